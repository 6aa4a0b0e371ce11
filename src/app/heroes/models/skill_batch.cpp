/*
 * Applies bought skill levels to the hero and player at once, then reports them hero by hero. Each
 * add changes the live amounts and records the change in the hero's entry. Sending moves all
 * entries into a shared chain, which sends one request, settles its answer and only then sends the
 * next. Settling takes over the server's levels, keeps the client's or undoes the entry, depending
 * on the answer.
 */
#include "app/heroes/models/skill_batch.h"

#include <memory>
#include <string>

#include "app/core/json_number.h"
#include "app/model/hero.h"
#include "app/model/self_player.h"

namespace ozu {

// The default sender captures the player, not the batch, so the copy a chain holds does not depend
// on the batch. The player must outlive pending requests.
SkillBatch::SkillBatch(SelfPlayer& self, Sender sender) : self_(self), sender_(std::move(sender)) {
    if (!sender_) {
        SelfPlayer* player = &self_;
        sender_ = [player](nlohmann::json params, Answer answer) {
            player->setAllSkillLevel(std::move(params), std::move(answer));
        };
    }
}

void SkillBatch::add(Hero& hero, int row, long long price, std::optional<long long> now) {
    auto [it, fresh] = entries_.try_emplace(hero.getHeroID());
    Entry& e = it->second;
    // Taken only at the entry's first purchase and before the level changes, so a rollback undoes
    // all its purchases together.
    if (fresh) e.before = hero_skills::storedLevels(hero);
    const long long limit = self_.getSkillPointLimit();
    // Read before the point is spent, since the clock test below needs the stock from before.
    const bool wasFull = self_.getSkillPoint() >= limit;
    self_.mana -= price;
    self_.skillPointDecr();
    e.mana += price;
    ++e.points;
    hero_skills::setStoredLevel(hero, row, hero_skills::storedLevel(hero, row) + 1);
    ++e.counts[row];
    // With a limit of 10, going from 10 to 9 starts the clock; going from 12 to 11 does not, as
    // the stock is still full.
    if (wasFull && self_.getSkillPoint() == limit - 1 && now) {
        // Only the first start in an entry saves the old clock, so a second one cannot overwrite
        // the value to restore.
        if (!e.clockStarted) {
            e.clockStarted = true;
            e.clockBefore = self_.lastSkillPoint;
        }
        self_.updateLastSkillPoint(now);
    }
}

std::map<long long, std::map<int, long long>> SkillBatch::pending() const {
    std::map<long long, std::map<int, long long>> out;
    for (const auto& [id, e] : entries_) out[id] = e.counts;
    return out;
}

void SkillBatch::send(std::function<void()> then) {
    if (entries_.empty()) {
        if (then) then();
        return;
    }
    // Each answer callback shares the chain, which keeps the queue alive until the last answer.
    auto chain = std::make_shared<Chain>();
    chain->self = &self_;
    chain->sender = sender_;
    chain->then = std::move(then);
    // Cleared before any answer: levels bought meanwhile start a new entry.
    for (auto& [id, e] : entries_) chain->queue.emplace_back(id, std::move(e));
    entries_.clear();
    sendNext(chain);
}

// One hero's request at a time: each answer carries the player's amounts as the server then held
// them, so two answers taken in another order than the server served them would leave the older.
void SkillBatch::sendNext(const std::shared_ptr<Chain>& chain) {
    // A declined entry does not stop the remaining heroes' requests; it only keeps `then` from
    // running at the end.
    if (chain->next == chain->queue.size()) {
        if (!chain->cancelled && chain->then) chain->then();
        return;
    }
    const auto& [id, e] = chain->queue[chain->next];
    // Two parallel lists in ascending row order: two levels in row 1 and one in row 3 give "1|3"
    // and "2|1".
    std::string rows, counts;
    for (const auto& [row, n] : e.counts) {
        rows += (rows.empty() ? "" : "|") + std::to_string(row);
        counts += (counts.empty() ? "" : "|") + std::to_string(n);
    }
    chain->sender({{"partner_id", id}, {"skill_colors", rows}, {"skill_counts", counts}},
                  [chain](error err, const nlohmann::json& answer) {
                      const auto& [heroId, entry] = chain->queue[chain->next];
                      settle(*chain->self, heroId, entry, err, answer, chain->cancelled);
                      // Advanced only after settling, because the entry is found through this
                      // index.
                      ++chain->next;
                      sendNext(chain);
                  });
}

// The hero may be gone by now; its rows are then skipped, but points and mana are still returned
// after a failed request.
void SkillBatch::settle(SelfPlayer& self, long long heroId, const Entry& entry, error err,
                        const nlohmann::json& answer, bool& cancelled) {
    HeroPtr hero = self.getHeroByID(heroId);
    const bool taken = err == error::OK && answer.is_object();
    // An answer without is_success counts as a success.
    const bool declined = taken && readWholeField(answer, "is_success").value_or(1) == 0;
    if (declined) cancelled = true;
    const auto skills = answer.is_object() ? answer.find("skills") : answer.end();
    const bool hasSkills = answer.is_object() && skills != answer.end() && skills->is_array();
    if (taken && hasSkills) {
        // The server's levels of the rows sent, with the rows' offsets.
        if (hero)
            for (const auto& [row, n] : entry.counts) {
                // Rows count from 1, the answer's array from 0. Rows beyond its end keep the
                // client's level.
                const auto i = static_cast<std::size_t>(row - 1);
                if (i >= skills->size()) continue;
                if (auto level = readWhole((*skills)[i], "skill level"))
                    hero_skills::setStoredLevel(*hero, row, *level + hero_skills::rowOffset(row));
            }
        return;
    }
    // Accepted without levels: the ones set by add stand.
    if (taken && !declined) return;
    // Refused, unanswered, or declined without levels: as it was before the entry.
    if (hero)
        for (const auto& [row, n] : entry.counts)
            hero_skills::setStoredLevel(*hero, row, entry.before[static_cast<std::size_t>(row - 1)]);
    // Added to the current amounts rather than restored from a copy, so purchases made while the
    // request was out stay paid for.
    if (!taken) {
        self.skillPoint += entry.points;
        self.mana += entry.mana;
        if (entry.clockStarted) self.lastSkillPoint = entry.clockBefore;
    }
}

}  // namespace ozu
