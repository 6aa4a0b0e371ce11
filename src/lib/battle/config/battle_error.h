#pragma once

#include <stdexcept>
#include <string>

namespace battle {

// Bad shipped data or a broken rule of the simulation; stops the load or the battle.
class battle_error : public std::runtime_error {
public:
    explicit battle_error(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace battle
