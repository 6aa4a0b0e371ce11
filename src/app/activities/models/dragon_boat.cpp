/*
 * Keeps the state of the boat race and fills it from server answers: races left and bought, the
 * rank maps keyed by day, the last boat and the last race time. Each request hands send two
 * lambdas, and the one that changes the model runs first, so the callback reads updated values.
 * Buying, starting and ending also dispatch DRAGON_BOAT_UPDATE, while loading tells only its
 * callback. A successful start also builds a boat node for each match player record, kept until
 * the next successful start clears the list. The rank getters return copies of what the maps hold.
 */
#include "app/activities/models/dragon_boat.h"

#include <array>
#include <string>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/hero_animation.h"
#include "app/ui/picture_sources.h"
#include "app/ui/widgets/spine_effect.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

// The key a day's entry is stored under: the day as text, and "-1" for the one of every day.
std::string dayKey(long long day) {
    // Day 12 gives "12", while day 0 and day -5 both give "-1".
    return day <= 0 ? "-1" : std::to_string(day);
}

// No day returns the whole map, a day with an entry returns that entry, and a day without one
// returns an empty object rather than null.
nlohmann::json byDay(const nlohmann::json& map, std::optional<long long> day) {
    if (!day) return map;
    auto it = map.find(dayKey(*day));
    return it == map.end() ? nlohmann::json::object() : *it;
}

// Built once and shared. getSelfRank returns by value, so a caller that edits its result cannot
// alter this one.
const nlohmann::json& zeroRank() {
    static const nlohmann::json zero = {{"cost_time", 0}, {"rank", 0}};
    return zero;
}

// Rowers sit from the stern forward; a fourth or later partner has no seat and stays ashore.
constexpr std::array<engine::Vec2, 3> ROWER_SEATS{{{400, 65}, {240, 65}, {80, 65}}};

// The position is measured inside the 500 by 200 boat node, before BOAT_SCALE halves it: {250, 30}
// ends up 125 across and 15 up in the parent's units.
struct Effect {
    const char* name;
    float scale;
    engine::Vec2 at;
    int z;
};
// The order matters: the index gives the child its name, effect1_ to effect3_, so moving an entry
// changes which effect a name finds.
constexpr std::array<Effect, 3> EFFECTS{{{"dragonboat_normal", 1.0f, {250, 30}, -1},
                                         {"dragonboat_move", 1.3f, {25, 20}, -1},
                                         {"dragonboat_accelerate", 1.0f, {180, 50}, 1}}};

}  // namespace

DragonBoat::DragonBoat(ModelContext& context) : FestivalModel(context) {
    // Without a window manager sources_ stays null, and getBoatResource returns no node until
    // setPictureSources supplies one.
    if (WindowManager* windows = context.windows())
        sources_ =
            std::make_shared<PictureSources>(PictureSources{windows->assets(), context.tables(), windows});
}

void DragonBoat::loadInfo(std::function<void()> callback) {
    send(
        mid::DRAGON_BOAT_LOAD_INFO, nlohmann::json::object(),
        [callback = std::move(callback)](error err, const nlohmann::json& answer) {
            // send reports refusals and failures too, so success is tested again before the caller
            // hears of it.
            if (callback && succeeded(err, answer)) callback();
        },
        [this](const nlohmann::json& answer) {
            // A missing count reads as no races left, whereas a missing daily_buy_times keeps the
            // held value.
            times_ = readWholeField(answer, "times").value_or(0);
            if (auto v = readWholeField(answer, "daily_buy_times")) buyTimes_ = *v;
            // Here the rank maps lie at the top level of the answer; after a race they come inside
            // rank_info.
            takeRanks(answer);
            if (answer.contains("boat_id")) lastBoatID_ = answer["boat_id"];
        });
}

void DragonBoat::buyTimes(std::function<void()> callback) {
    send(
        mid::DRAGON_BOAT_BUY_TIMES, nlohmann::json::object(),
        [callback = std::move(callback)](error err, const nlohmann::json& answer) {
            if (callback && succeeded(err, answer)) callback();
        },
        [this](const nlohmann::json& answer) {
            if (auto v = readWholeField(answer, "times")) times_ = *v;
            if (auto v = readWholeField(answer, "daily_buy_times")) buyTimes_ = *v;
            context().dispatcher().dispatchEvent(Event(event::DRAGON_BOAT_UPDATE));
        });
}

void DragonBoat::startBoating(const nlohmann::json& fields, std::function<void()> callback) {
    // Copied now because the answer may arrive when the caller's fields are gone. It is null when
    // the request named no boat, and the held boat is then kept.
    const nlohmann::json boat =
        fields.is_object() && fields.contains("boat_id") ? fields["boat_id"] : nlohmann::json();
    send(
        mid::DRAGON_BOAT_START, fields,
        [callback = std::move(callback)](error err, const nlohmann::json& answer) {
            if (callback && succeeded(err, answer)) callback();
        },
        [this, boat](const nlohmann::json& answer) {
            // Cleared before the list is looked for, so an answer without match_players leaves no
            // boats of the race before.
            matchPlayers_.clear();
            if (auto it = answer.find("match_players"); it != answer.end() && it->is_array()) {
                for (const nlohmann::json& record : *it)
                    matchPlayers_.push_back({record, getBoatResource(record)});
            }
            if (!boat.is_null()) lastBoatID_ = boat;
            if (auto v = readWholeField(answer, "times")) times_ = *v;
            context().dispatcher().dispatchEvent(Event(event::DRAGON_BOAT_UPDATE));
        });
}

// The callback is not filtered by success, so it must inspect the answer itself; the state changes
// only on success.
void DragonBoat::endBoating(const nlohmann::json& fields,
                            std::function<void(const nlohmann::json&)> callback) {
    send(
        mid::DRAGON_BOAT_END_BOAT, fields,
        [callback = std::move(callback)](error, const nlohmann::json& answer) {
            if (callback) callback(answer);
        },
        [this](const nlohmann::json& answer) {
            if (auto it = answer.find("rank_info"); it != answer.end()) takeRanks(*it);
            if (answer.contains("boat_id")) lastBoatID_ = answer["boat_id"];
            // The race time the server counted for the race just ended.
            if (auto v = readWholeField(answer, "cost_time")) costTime_ = *v;
            context().dispatcher().dispatchEvent(Event(event::DRAGON_BOAT_UPDATE));
        });
}

// Replaces a map whole, without merging days, and only when the new value is an object. Both maps
// therefore stay objects from their initial value on, as the lookup by key in byDay expects.
void DragonBoat::takeRanks(const nlohmann::json& from) {
    if (!from.is_object()) return;
    if (auto it = from.find("rank"); it != from.end() && it->is_object()) rankInfos_ = *it;
    if (auto it = from.find("self_rank"); it != from.end() && it->is_object()) selfRanInfos_ = *it;
}

std::optional<long long> DragonBoat::getBuyTimesCost() const {
    // A table that is not there counts as a missing setting.
    const MiscTable* misc = context().tables().misc.get();
    auto v = misc ? misc->getNumber("dragonBoatBuyTimesCost") : std::nullopt;
    if (!v) return std::nullopt;
    return static_cast<long long>(*v);
}

nlohmann::json DragonBoat::getRankData(std::optional<long long> day) const {
    return byDay(rankInfos_, day);
}

nlohmann::json DragonBoat::getSelfRankInfos(std::optional<long long> day) const {
    return byDay(selfRanInfos_, day);
}

// Joins the two maps: the day's rank data gives the player's rank number, and the day's own list
// gives the entry that carries it. With {"3": {"self_rank": 12}} in the first and {"3": [{"rank":
// 11}, {"rank": 12, "cost_time": 48}]} in the second, day 3 returns the entry with cost_time 48.
// No day, a rank of 0 or less, or no matching entry gives the zero record.
nlohmann::json DragonBoat::getSelfRank(std::optional<long long> day) const {
    if (!day) return zeroRank();
    const long long rank = readWholeField(getRankData(day), "self_rank").value_or(0);
    if (rank <= 0) return zeroRank();
    const nlohmann::json list = getSelfRankInfos(day);
    if (!list.is_array()) return zeroRank();
    for (const nlohmann::json& entry : list)
        if (readWholeField(entry, "rank") == rank) return entry;
    return zeroRank();
}

std::optional<long long> DragonBoat::rowerModel(const nlohmann::json& partner) const {
    // A skin marked as worn but without a readable skin_id falls through to the hero table.
    if (readWholeField(partner, "is_skin_on").value_or(0) == 1) {
        if (auto skin = readWholeField(partner, "skin_id")) return skin;
    }
    const HeroTable* heroes = context().tables().hero.get();
    const auto table = readWholeField(partner, "table_id");
    if (!heroes || !table) return std::nullopt;
    auto model = heroes->modelID(static_cast<int>(*table));
    if (!model) return std::nullopt;
    return *model;
}

// Returns null without picture sources or for a record that is not an object. Past that point a
// part that cannot be created is left out and the rest of the boat is still built.
engine::NodePtr DragonBoat::getBoatResource(const nlohmann::json& record) const {
    if (!sources_ || !record.is_object()) return nullptr;
    AssetLoader& assets = sources_->assets;
    engine::NodePtr node = engine::Node::create();
    node->setContentSize({BOAT_WIDTH, BOAT_HEIGHT});

    // A missing or unreadable boat_id falls back to boat1.png.
    const std::string boatId =
        record.contains("boat_id") ? std::to_string(readWholeField(record, "boat_id").value_or(1)) : "1";
    if (engine::SpritePtr boat = assets.loadSprite("windows/activities/1060/boat" + boatId + ".png")) {
        boat->setAnchorPoint({0.5f, 0});
        // 250 is half of BOAT_WIDTH, so with the bottom-centre anchor the hull stands in the
        // middle of the node's lower edge.
        boat->setPosition(250, 0);
        node->addChild(boat, 1, "boat");
    }

    LabelOptions name;
    name.text = record.value("player_name", std::string());
    name.size = 46;
    name.color = engine::Color4B{62, 151, 253, 255};
    name.align = engine::TextHAlign::LEFT;
    name.valign = engine::TextVAlign::BOTTOM;
    if (engine::LabelPtr label = assets.loadLabel(name)) {
        label->enableOutline(engine::Color4B{255, 255, 255, 255}, 5);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(250, 400);
        node->addChild(label, 1, "name");
    }

    if (auto it = record.find("partners"); it != record.end() && it->is_array()) {
        // The index picks both the seat and the child name, even after a skipped partner: if the
        // second of three has no model, the others are still rower1 at x 400 and rower3 at x 80.
        for (std::size_t i = 0; i < it->size() && i < ROWER_SEATS.size(); ++i) {
            const nlohmann::json& partner = (*it)[i];
            const auto table = readWholeField(partner, "table_id");
            const auto model = rowerModel(partner);
            if (!table || !model) continue;
            auto rower =
                HeroAnimation::create(static_cast<int>(*table), static_cast<int>(*model), 1, *sources_);
            if (!rower) continue;
            rower->idle();
            rower->setPosition(ROWER_SEATS[i]);
            // The rowers get z 0, below the hull's 1, so that the hull covers their lower part.
            node->addChild(rower, 0, "rower" + std::to_string(i + 1));
        }
    }

    for (std::size_t i = 0; i < EFFECTS.size(); ++i) {
        const Effect& e = EFFECTS[i];
        const std::string base = std::string(EFFECT_DIR) + e.name;
        auto effect = SpineEffect::create(assets, base + ".json", base + ".atlas", e.scale);
        if (!effect) continue;
        effect->setPosition(e.at);
        effect->setVisible(false);
        node->addChild(effect, e.z, "effect" + std::to_string(i + 1) + "_");
    }
    node->setScale(BOAT_SCALE);
    return node;
}

}  // namespace ozu
