// A fight request as the game server hands it over, from a player's client in the end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/diagnostics.h"
#include "lib/battle/entity/admin_server.h"
#include "shipped_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto request = nlohmann::json::parse(data, data + size, nullptr, false);
    if (request.is_discarded()) return 0;
    battle::collected_diagnostics log(battle::severity::error);
    try {
        // A request that passes every check must make a battle that runs to its end.
        if (battle::run_fight_request(fuzz::shipped_tables(), request, 1, &log).empty())
            fuzz::fault(("an accepted request failed in battle:\n" + log.text).c_str());
    } catch (const battle::battle_error&) {
    } catch (const std::exception& e) {
        fuzz::fault(e.what());
    }
    return 0;
}
