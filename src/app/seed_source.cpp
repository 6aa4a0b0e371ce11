#include "app/seed_source.h"

#include <ctime>

#include "lib/battle/config/battle_config.h"

namespace ozu {

SeedSource SeedSource::system() {
    SeedSource source;
    source.wallSeconds = [] { return static_cast<std::uint64_t>(std::time(nullptr)); };
    // The battle library's own clock rule, so the client reseeds as the battle host does.
    source.processClock = [] { return static_cast<std::uint64_t>(battle::default_seed()); };
    return source;
}

}  // namespace ozu
