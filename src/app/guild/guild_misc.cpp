/*
 * Reads guild settings from the misc table, testing first for a running client and a loaded table
 * so that callers may ask at any time.
 */
#include "app/guild/guild_misc.h"

#include "app/app_context.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"

namespace ozu {

long long guildMisc(std::string_view key, long long fallback) {
    if (!hasApp() || !app().tables().misc) return fallback;
    // The value passes through double and the cast drops a fraction: 2.9 gives 2.
    return static_cast<long long>(
        app().tables().misc->getNumber(key).value_or(static_cast<double>(fallback)));
}

std::vector<long long> guildEmblemIds() {
    std::vector<long long> ids;
    if (!hasApp() || !app().tables().misc) return ids;
    if (const auto* numbers = app().tables().misc->getNumbers("guild_avatar"))
        for (double n : *numbers) ids.push_back(static_cast<long long>(n));
    return ids;
}

}  // namespace ozu
