#pragma once

#include <nlohmann/json.hpp>

namespace ozu {

// A march hero's carried-over state, the same record for own heroes, the hired hero and enemies.
// health 0 is unhurt (enters with full hit points), 1 wounded (hp and mp hold), 2 dead.
struct MarchHeroStatus {
    long long health = 0;
    double hp = 0;
    double mp = 0;
    long long isReborn = 0;

    // Reads a status record; anything missing or unreadable counts as unhurt.
    static MarchHeroStatus of(const nlohmann::json& record);
    // Dead for the bars and the refusals: health 2, or wounded with nothing left.
    bool isDead() const { return health == 2 || (health == 1 && hp <= 0); }
    // The start button only asks whether the health state lets the hero fight at all.
    bool mayStart() const { return health == 0 || health == 1; }
    // The hit points a bar shows against the hero's full ones.
    double barHp(double fullHp) const { return health == 0 ? fullHp : hp; }
    double barMp() const { return health == 1 ? mp : 0; }
};

}  // namespace ozu
