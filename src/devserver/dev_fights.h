#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/dev_battle_tables.h"

namespace ozu::dev {

class DevCall;

struct Fought {
    bool won = false;
    std::string report;
    // What the attackers took off the defenders (a boss fight's score).
    double damage = 0;
};

// A fight the server judges: the battle library runs it headless from the two teams and the seed;
// nothing when the library refuses the teams (the reason goes to the server's log).
std::optional<Fought> runFight(DevCall& call, int type, const nlohmann::json& attackers,
                               const nlohmann::json& defender, long long seed);

}  // namespace ozu::dev
