// Skill levels bought with skill points and mana, a batch of slots of one hero at a time.
#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

constexpr long long SKILL_OVER_HERO_LEVEL = 30017;
constexpr long long NOT_ENOUGH_SKILL_POINTS = 30018;
constexpr int SLOTS = 4;
constexpr long long MAX_SKILL_LEVEL = 999;

// The four slots as the skill_level table gives them: the colour that opens each, and the
// offset the client adds to the level it is sent.
struct SlotRule {
    long long color = 0;
    long long start = 0;
};

std::array<SlotRule, SLOTS> slotRules(const DevTables& tables) {
    const DevTable& t = tables.table("skill_level");
    std::array<SlotRule, SLOTS> rules{};
    for (int s = 1; s <= SLOTS; ++s) {
        // A missing row keeps the slot shut.
        rules[static_cast<std::size_t>(s - 1)] = {
            static_cast<long long>(t.number(s, "color").value_or(MAX_SKILL_LEVEL)),
            static_cast<long long>(t.number(s, "start").value_or(0))};
    }
    return rules;
}

// The record's four levels without offsets; a missing entry is level 0.
std::array<long long, SLOTS> storedSkills(const nlohmann::json& record) {
    std::array<long long, SLOTS> levels{};
    const auto it = record.find("skills");
    if (it == record.end() || !it->is_array()) return levels;
    for (std::size_t i = 0; i < levels.size() && i < it->size(); ++i)
        levels[i] = wholeNumber((*it)[i]).value_or(0);
    return levels;
}

// "2|4|1": every piece a whole number in range, none empty, nothing else.
std::vector<long long> strictList(const DevCall& call, std::string_view key, Range range) {
    const auto it = call.params().is_object() ? call.params().find(key) : call.params().end();
    if (!call.params().is_object() || it == call.params().end() || !it->is_string())
        call.refuse(code::BAD_REQUEST);
    std::string_view text = it->get_ref<const std::string&>();
    std::vector<long long> out;
    while (true) {
        const std::size_t bar = text.find('|');
        const std::optional<long long> n = wholeNumber(text.substr(0, bar));
        if (!n || !range.holds(*n) || out.size() == SLOTS) call.refuse(code::BAD_REQUEST);
        out.push_back(*n);
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return out;
}

// Raises the slots of one hero by the counts asked, all or nothing; the answer the client reads.
nlohmann::json raiseSkills(DevCall& call, long long partnerId, const std::map<long long, long long>& adds) {
    nlohmann::json record = ownHero(call, partnerId);
    const std::array<SlotRule, SLOTS> rules = slotRules(call.tables());
    std::array<long long, SLOTS> levels = storedSkills(record);
    const long long heroLev = record.value("lev", 1LL);
    const long long color = record.value("color", 0LL);
    const DevTable& prices = call.tables().table("skill_price");

    long long points = 0, mana = 0;
    for (const auto& [slot, n] : adds) {
        const SlotRule& rule = rules[static_cast<std::size_t>(slot - 1)];
        const long long stored = levels[static_cast<std::size_t>(slot - 1)] + rule.start;
        // A slot the colour has not opened, or one at level 0, shows locked on the client.
        if (color < rule.color || stored < 1) call.refuse(code::BAD_REQUEST);
        if (stored + n > heroLev || stored + n > MAX_SKILL_LEVEL) call.refuse(SKILL_OVER_HERO_LEVEL);
        points += n;
        for (long long lev = stored; lev < stored + n; ++lev) {
            const auto price = prices.number(lev, "mana");
            if (!price) call.refuse(code::BAD_REQUEST);
            mana += static_cast<long long>(*price);
        }
    }

    DevPlayer& p = call.player();
    const long long held = p.get("skill_point");
    if (held < points) call.refuse(NOT_ENOUGH_SKILL_POINTS);
    if (p.get("mana") < mana) call.refuse(code::NOT_ENOUGH_MANA);

    p.add("mana", -mana);
    p.set("skill_point", held - points);
    // Points grow back from the moment the stock first drops below its cap.
    const auto cap = call.rules().skillCap(p.get("vip"));
    if (cap && held - points < *cap && p.get("skill_time") == 0) p.set("skill_time", call.now());
    for (const auto& [slot, n] : adds) levels[static_cast<std::size_t>(slot - 1)] += n;
    record["skills"] = levels;
    storeHero(call, partnerId, record);
    return {{"is_success", 1},
            {"skills", levels},
            {"skill_point", p.get("skill_point")},
            {"skill_time", p.get("skill_time")}};
}

nlohmann::json setAllSkillLevel(DevCall& call) {
    const long long partnerId = call.whole("partner_id", range::ID);
    const std::vector<long long> slots = strictList(call, "skill_colors", Range{1, SLOTS});
    const std::vector<long long> counts = strictList(call, "skill_counts", range::COUNT);
    if (slots.size() != counts.size()) call.refuse(code::BAD_REQUEST);
    std::map<long long, long long> adds;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!adds.emplace(slots[i], counts[i]).second) call.refuse(code::BAD_REQUEST);
    return raiseSkills(call, partnerId, adds);
}

nlohmann::json setSkillLevel(DevCall& call) {
    const long long partnerId = call.whole("partner_id", range::ID);
    const long long slot = call.whole("skill_index", Range{1, SLOTS});
    return raiseSkills(call, partnerId, {{slot, 1}});
}

}  // namespace

void registerSkillHandlers(DevRegistry& r) {
    r.handle(mid::SET_ALL_SKILL_LEVEL, setAllSkillLevel);
    r.handle(mid::SET_SKILL_LEVEL, setSkillLevel);
}

}  // namespace ozu::dev
