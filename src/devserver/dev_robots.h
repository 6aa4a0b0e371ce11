#pragma once

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

// What the ladders' robots are named and pictured from: the name table's first and last names and
// the avatars players can choose.
struct RobotLooks {
    std::vector<std::string> first, last;
    std::vector<long long> avatars;

    // A first and a last name drawn, or the stand-in when the table has none of one kind.
    std::string name(std::mt19937_64& draw, const std::string& standIn) const;
    long long avatar(std::mt19937_64& draw) const;
};
RobotLooks robotLooks(DevCall& call);

// A robot's hero: no equipment, every skill at its first level, the colour following its level.
nlohmann::json robotHero(long long partnerId, long long tableId, long long star, long long lev);

}  // namespace ozu::dev
