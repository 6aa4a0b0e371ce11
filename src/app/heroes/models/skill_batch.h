#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/error_code.h"
#include "app/heroes/models/hero_skills.h"

namespace ozu {

class Hero;
class SelfPlayer;

// Skill levels bought on the client at once and told to the server later, one request per hero.
// Each hero's entry remembers what it changed, so a refused or unanswered request puts the rows,
// the points, the mana and the point clock back.
class SkillBatch {
public:
    using Answer = std::function<void(error, const nlohmann::json&)>;
    // How a hero's entry goes out; the player's SET_ALL_SKILL_LEVEL unless a test replaces it.
    using Sender = std::function<void(nlohmann::json params, Answer)>;

    explicit SkillBatch(SelfPlayer& self, Sender sender = {});

    // One level of the row for `price` mana; the caller has checked it may be bought. `now`
    // starts the point clock when this spends the first point from a full stock.
    void add(Hero& hero, int row, long long price, std::optional<long long> now);
    bool empty() const { return entries_.empty(); }
    // Row -> levels added, by hero id.
    std::map<long long, std::map<int, long long>> pending() const;
    // Sends every hero's entry, one after another, and forgets them. `then` runs once after the last answer
    // (at once when nothing was pending), unless the server said the levels were not taken.
    void send(std::function<void()> then = {});

private:
    struct Entry {
        std::map<int, long long> counts;
        std::array<long long, hero_skills::ROWS> before{};
        long long points = 0;
        long long mana = 0;
        bool clockStarted = false;
        std::optional<long long> clockBefore;
    };
    struct Chain {
        SelfPlayer* self = nullptr;
        Sender sender;
        std::vector<std::pair<long long, Entry>> queue;
        std::size_t next = 0;
        bool cancelled = false;
        std::function<void()> then;
    };
    static void sendNext(const std::shared_ptr<Chain>& chain);
    static void settle(SelfPlayer& self, long long heroId, const Entry& entry, error err,
                       const nlohmann::json& answer, bool& cancelled);

    SelfPlayer& self_;
    Sender sender_;
    std::map<long long, Entry> entries_;
};

}  // namespace ozu
