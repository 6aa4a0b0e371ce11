#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ozu::dev {

class DevPlayer;
class DevTables;

// The function table's guild: every guild request needs it open.
inline constexpr const char* GUILD_FUNCTION_ID = "15";

// The game's rules as the shipped tables give them, as a real server would apply them.
class DevRules {
public:
    // The day turns at 05:00 at UTC+8.
    static constexpr long long ZONE_OFFSET = 8 * 3600;
    static constexpr long long DAILY_RESET_SECOND = 5 * 3600;
    static constexpr long long MAX_VIP = 15;
    // The level cap the server has opened.
    static constexpr long long MAX_TEAM_LEV = 60;

    explicit DevRules(const DevTables& tables) : tables_(tables) {}

    // The game day of a time: it changes at the daily reset.
    static long long dayOf(long long now);

    long long energyCap(long long lev) const;
    long long energyPeriod() const;
    // Nothing while the vip table does not ship.
    std::optional<long long> skillCap(long long vip) const;
    long long skillPeriod() const;
    // Experience needed to leave a level; nothing for a level without a row.
    std::optional<long long> totalExp(long long lev) const;
    // The level an experience total reaches from `lev`, at most `maxLev` and never onto a level the
    // table lacks.
    long long levelFor(long long lev, long long exp, long long maxLev) const;
    // Raises the player's level as far as the experience reaches (up to the player's level cap),
    // granting each level's award energy as the level-up window promises. True when it rose.
    bool raiseLevel(DevPlayer& player, long long now) const;
    long long vipFor(long long vip, long long charge) const;
    // The function table's condition of a function at the player's level, stage and VIP level.
    bool isFuncOpen(const DevPlayer& player, const std::string& funcId) const;
    // The rows of the function table open to the player, in table order.
    std::vector<long long> openFunctions(const DevPlayer& player) const;

    // The counters that grow with time, the daily reset included. True when the day turned.
    bool bringUpToDate(DevPlayer& player, long long now) const;

    // One counter by the rule the client uses: whole periods since the last time, at most to the
    // cap; the clock stops at the cap. A clock set backwards adds nothing.
    static void recover(DevPlayer& player, std::string_view value, std::string_view last, long long period,
                        long long cap, long long now);

private:
    const DevTables& tables_;
};

}  // namespace ozu::dev
