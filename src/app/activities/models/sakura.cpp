/*
 * Sends the sakura festival's requests, mirrors their effects in the record and the backpack held
 * here, and builds the foes and material cells its windows show. loadInfo brings the record; its
 * details carry the used_items list that composeItem adds to. Formations are read from the state
 * store at registration, kept as texts of ids parted by "|", and parsed anew by idsOf whenever
 * ids, heroes or pets are wanted. Foes take level, colour, star and equipment from one grade,
 * worked out from the player's own level.
 */
#include "app/activities/models/sakura.h"

#include <algorithm>
#include <charconv>

#include "app/activities/nodes/layout_nodes.h"
#include "app/core/cell_functions.h"
#include "app/core/enum_tables.h"
#include "app/core/enums/activities.h"
#include "app/core/json_number.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/pet.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/storage/database.h"
#include "app/storage/state_variable.h"
#include "app/tables/app_tables.h"
#include "app/tables/festival_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/translation_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/picture_sources.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// Goes out as activity_id with both the record request and the reward request.
constexpr long long FESTIVAL = static_cast<long long>(Activities::Sakura);
// The highest colour grade a hero reaches.
constexpr int MAX_COLOR_LEV = static_cast<int>(Color2Level.size());
// Monster skill slots Energy, Green, Blue, Purple, Awake, AwakeTwice; pets have the first five.
constexpr int MONSTER_SKILLS = 6;
// Both slot counts index SKILL_EXTRA from its start, so neither may exceed its length.
constexpr int PET_SKILLS = 5;
constexpr int PET_EQUIPS = 3;
// The cell texts' outline is 1.2 wide; the labels draw whole widths.
constexpr int OUTLINE_WIDTH = 1;

// May be null, so callers test it before use.
SelfPlayer* selfOf(const ModelContext& c) {
    return c.models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

Backpack* bagOf(const ModelContext& c) {
    SelfPlayer* self = selfOf(c);
    return self ? self->getBackpack() : nullptr;
}

// A slot's level is the given level less that slot's offset in SKILL_EXTRA, never below 0. With an
// offset of 20, say, level 35 gives 15 and level 15 gives 0.
nlohmann::json skillLevels(long long level, int slots) {
    nlohmann::json skills = nlohmann::json::array();
    for (int i = 0; i < slots; ++i)
        skills.push_back(std::max(0LL, level - SKILL_EXTRA[static_cast<std::size_t>(i)]));
    return skills;
}

}  // namespace

// Formations are stored per player, so the player's id must be known by now; without it both stay
// absent until they are set.
void Sakura::onRegister() {
    preHerosFormation_ = stored(SAKURA_PRE_HEROS_FORMATION);
    prePetFormation_ = stored(SAKURA_PRE_PET_FORMATION);
}

void Sakura::loadInfo(Callback callback) {
    request(mid::LOAD_SINGLE_ACTIVITY, {{"activity_id", FESTIVAL}},
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (err != error::OK) return;
                // A refused answer leaves the old record in place yet still reaches the callback,
                // so the caller has to look at the answer itself.
                if (succeeded(err, answer)) {
                    activity_ = answer;
                    // An answer without details clears the old ones to null. The is_object test
                    // comes first because value() throws on anything but an object.
                    details_ =
                        answer.is_object() ? answer.value("details", nlohmann::json()) : nlohmann::json();
                    engine::log("ozu: festival Sakura loaded");
                }
                if (callback) callback(err, answer);
            });
}

void Sakura::composeItem(const nlohmann::json& fields, Callback callback) {
    // The id is read now and captured by value, because fields is only a reference and the answer
    // comes later. A missing id counts as 0.
    const long long item = readWholeField(fields, "item_id").value_or(0);
    send(mid::COMPOSE_SAKURA_ITEM, fields, std::move(callback), [this, item](const nlohmann::json&) {
        // Comes before the early return below, so the item counts as made even when the cook table
        // or the backpack is absent.
        updateUsedItems(item);
        const ActivitySakura2CookTable* cook = context().tables().activitySakura2Cook.get();
        Backpack* bag = bagOf(context());
        if (!cook || !bag) return;
        // One piece goes per listing, so a material the table lists twice loses two.
        for (int64_t material : cook->material(item)) bag->removeItem(material, 1);
        // The made item is in the bag the server keeps, so it is in this one too.
        bag->addItemsByID(item, 1);
    });
}

void Sakura::openEvent(const nlohmann::json& fields, Callback callback) {
    const long long item = readWholeField(fields, "item_id").value_or(0);
    // The event uses up one of the item, taken from the local backpack when the answer is applied
    // and not when the request is sent.
    send(mid::OPEN_SAKURA_EVENT, fields, std::move(callback), [this, item](const nlohmann::json&) {
        if (Backpack* bag = bagOf(context())) bag->removeItem(item, 1);
    });
}

void Sakura::startFight(const nlohmann::json& fields, Callback callback) {
    send(mid::START_SAKURA_FIGHT, fields, std::move(callback));
}

void Sakura::fightResult(const nlohmann::json& fields, Callback callback) {
    send(mid::SAKURA_FIGHT_RESULT, fields, std::move(callback));
}

void Sakura::getReward(const nlohmann::json& fields, Callback callback) {
    // Works on a copy so that the festival's id can be set. It overrides an activity_id the caller
    // passed, and fields that are no object are sent as that id alone.
    nlohmann::json sent = fields.is_object() ? fields : nlohmann::json::object();
    sent["activity_id"] = FESTIVAL;
    send(mid::GET_ACTIVITY_REWARD, sent, std::move(callback));
}

// Answers false for every item until details hold a used_items array.
bool Sakura::isItemMaked(long long itemId) const {
    if (!details_.is_object() || !details_.contains("used_items") || !details_["used_items"].is_array())
        return false;
    for (const nlohmann::json& v : details_["used_items"])
        if (wholeNumber(v) == itemId) return true;
    return false;
}

void Sakura::updateUsedItems(long long itemId) {
    // Keeps the list free of duplicates: making the same item again leaves one entry.
    if (isItemMaked(itemId)) return;
    // Indexing by key needs an object, so anything else is replaced first; this lets an item be
    // noted even before a record was loaded.
    if (!details_.is_object()) details_ = nlohmann::json::object();
    if (!details_.contains("used_items") || !details_["used_items"].is_array())
        details_["used_items"] = nlohmann::json::array();
    details_["used_items"].push_back(itemId);
}

// Turns a stored text into ids in their stored order, repeats included. "12|x|7" gives 12 and 7;
// "0", an empty text and "12a" give no ids and so read as absent.
std::optional<std::vector<long long>> Sakura::idsOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::vector<long long> ids;
    for (const std::string& word : split(*text, "|")) {
        long long id = 0;
        const char* end = word.data() + word.size();
        auto [p, ec] = std::from_chars(word.data(), end, id);
        // A damaged or hand-edited store may hold words that are no id.
        if (ec != std::errc() || p != end || id <= 0) continue;
        ids.push_back(id);
    }
    // The store answers "0" for a name never set, and an absent pet team is stored as no ids.
    if (ids.empty()) return std::nullopt;
    return ids;
}

// Follows the order of the stored ids and skips those the player has no hero for, so the result
// can be shorter than the id list.
std::vector<HeroPtr> Sakura::getPreHeros() const {
    std::vector<HeroPtr> heroes;
    SelfPlayer* self = selfOf(context());
    const auto ids = getPreHeroIDs();
    if (!self || !ids) return heroes;
    for (long long id : *ids)
        if (HeroPtr h = self->getHeroByID(id)) heroes.push_back(std::move(h));
    return heroes;
}

// As with the heroes, ids without a matching pet are skipped and an absent formation gives an
// empty list.
std::vector<std::shared_ptr<Pet>> Sakura::getPrePet() const {
    std::vector<std::shared_ptr<Pet>> pets;
    SelfPlayer* self = selfOf(context());
    const auto ids = getPrePetIDs();
    if (!self || !ids) return pets;
    for (long long id : *ids)
        if (std::shared_ptr<Pet> p = self->getPetByID(id)) pets.push_back(std::move(p));
    return pets;
}

void Sakura::setPreHerosFormation(const std::optional<std::string>& text) {
    preHerosFormation_ = text;
    if (text) store(SAKURA_PRE_HEROS_FORMATION, *text);
}

// An absent hero formation can come back from the store at the next registration; an absent pet
// team overwrites the stored text and so stays absent.
void Sakura::setPrePetFormation(const std::optional<std::string>& text) {
    prePetFormation_ = text;
    store(SAKURA_PRE_PET_FORMATION, text.value_or(std::string()));
}

// 0 stands for no known player; stored and store both stop on it, so no state is read or written
// without an owner.
long long Sakura::playerId() const {
    SelfPlayer* self = selfOf(context());
    return self && self->playerID ? *self->playerID : 0;
}

std::optional<std::string> Sakura::stored(const char* name) const {
    Database* db = context().db();
    if (!db || !db->stateVariable() || playerId() == 0) return std::nullopt;
    std::optional<std::string> text = db->stateVariable()->getState(playerId(), name);
    // No ids stored reads as no formation.
    if (!idsOf(text)) return std::nullopt;
    return text;
}

// Without a database or a player this does nothing, and the formation then lives in memory only.
void Sakura::store(const char* name, const std::string& text) const {
    Database* db = context().db();
    if (!db || !db->stateVariable() || playerId() == 0) return;
    db->stateVariable()->setState({{"playerID", playerId()}, {"name", name}, {"state", text}});
}

// Without a player the level is 1; without the monster table the grade keeps colour 1, star 0 and
// no equipment.
Sakura::Grade Sakura::gradeAtPlayerLevel() const {
    Grade g;
    if (SelfPlayer* self = selfOf(context())) g.level = self->lev;
    if (const ActivitySakura2MonsterTable* t = context().tables().activitySakura2Monster.get()) {
        // The order matters: the star is looked up by the colour just found.
        g.color = t->getColorByLevel(g.level);
        g.star = t->star(g.color);
        // Equipment is on only above the level the table gives for the highest colour; at exactly
        // that level it is still 0.
        g.equip = g.level > t->level(MAX_COLOR_LEV) ? 1 : 0;
    }
    return g;
}

// Builds a new hero that is not added to the player's own. All six equipment slots share the
// grade's one flag.
HeroPtr Sakura::populateMonsterWithTableID(long long tableId) const {
    const Grade g = gradeAtPlayerLevel();
    auto hero = std::make_shared<Hero>();
    hero->initUnCollected(
        tableId, std::nullopt,
        {{"lev", g.level},
         {"color", g.color},
         {"star", g.star},
         {"equips", nlohmann::json::array({g.equip, g.equip, g.equip, g.equip, g.equip, g.equip})},
         {"skills", skillLevels(g.level, MONSTER_SKILLS)}});
    return hero;
}

// Uses the same grade as the hero foes, with three equipment flags and five skill levels. The
// parentheses in the vector matter: they give three copies of the flag, such as 1, 1, 1, where
// braces would give the two elements 3 and 1.
std::shared_ptr<Pet> Sakura::populatePetWithTableID(long long tableId) const {
    const Grade g = gradeAtPlayerLevel();
    auto pet = std::make_shared<Pet>(context());
    pet->initUnCollected(tableId, std::nullopt,
                         {{"lev", g.level},
                          {"color", g.color},
                          {"star", g.star},
                          {"equips", nlohmann::json(std::vector<int>(PET_EQUIPS, g.equip))},
                          {"skills", skillLevels(g.level, PET_SKILLS)}});
    return pet;
}

engine::NodePtr Sakura::createMaterialsItemContent(long long itemId) const {
    WindowManager* windows = context().windows();
    if (!windows) return nullptr;
    engine::NodePtr layout = windows->assets().loadNodeFromJson(MATERIAL_LAYOUT);
    engine::NodePtr container = layoutNode(layout, "container", MATERIAL_LAYOUT);
    Backpack* bag = bagOf(context());
    // Without a backpack the count is 0, so the cover shows.
    const long long held = bag ? bag->getItemNumByID(itemId) : 0;
    layoutNode(container, "cover", MATERIAL_LAYOUT)->setVisible(held < 1);
    setItemBorder(layoutNode(container, "icon_container", MATERIAL_LAYOUT), itemId,
                  PictureSources{windows->assets(), context().tables(), windows});
    const AppTables& tables = context().tables();
    const std::string name = tables.item ? tables.item->name(itemId) : std::string();
    const std::pair<const char*, std::string> texts[] = {
        {"name_txt", name},
        {"own_text",
         (tables.translation ? tables.translation->translation("HAS_TRANS") : std::string()) + ":"},
        {"own_num_txt", std::to_string(held)}};
    for (const auto& [node, text] : texts) {
        auto label = layoutNode<engine::Label>(container, node, MATERIAL_LAYOUT);
        label->setString(text);
        label->enableOutline({108, 24, 187, 255}, OUTLINE_WIDTH);
    }
    // The layout is wrapped in a plain node that takes its container's size, so the cell measures
    // as the container does.
    auto cell = engine::Node::create();
    cell->setAnchorPoint({0, 0});
    cell->setContentSize(container->getContentSize());
    layout->setName("source");
    cell->addChild(layout);
    return cell;
}

void Sakura::hideWindows() const {
    WindowManager* windows = context().windows();
    if (!windows) return;
    // A bar that is not there is passed over.
    for (std::string_view name : {"main_scene_top", "main_scene_bottom"})
        if (auto w = windows->getWindow(name)) w->setVisible(false);
}

}  // namespace ozu
