// A stored battle report, as --replay reads it: storage is no more trusted than a client.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/replay_runner.h"
#include "shipped_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        battle::replay_report(fuzz::shipped_tables(),
                              std::string_view(reinterpret_cast<const char*>(data), size), "report");
    } catch (const battle::battle_error&) {
    } catch (const std::exception& e) {
        fuzz::fault(e.what());
    }
    return 0;
}
