/*
 * Holds a hero's state twice: as typed members for direct reads and as a JSON record that also
 * keeps the fields without a member. populate merges a server record into both, and changes to a
 * mirrored field are written to both, because toParams and buildBattleModel start from the record.
 * Two caches hang on this state: the equipment list, built on first use, and the battle model,
 * which setPanelAttr or buildBattleModel must create before getZhandouli and getAttr can give
 * anything but 0.
 */
#include "app/model/hero.h"

#include <algorithm>
#include <cmath>

#include "app/core/enum_tables.h"
#include "app/core/json_number.h"
#include "app/model/backpack.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/partner_exp_table.h"
#include "engine/base/log.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu {

namespace {

// Leaves the array as it is when the key is missing or holds no list. Otherwise it clears the
// array first, so [1, 0, 1] fills the first three slots and the rest are 0; an unreadable entry
// also ends as 0.
template <typename T>
void readSix(const nlohmann::json& record, const char* key, std::array<T, Hero::MAX_ITEM_NUM>& out) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_array()) return;
    out = {};
    for (std::size_t i = 0; i < out.size() && i < it->size(); ++i) {
        auto v = readNumber((*it)[i], key);
        if (v) out[i] = static_cast<T>(*v);
    }
}

bool inSlots(int slot) {
    return slot >= 1 && slot <= Hero::MAX_ITEM_NUM;
}

}  // namespace

void Hero::populate(const nlohmann::json& record) {
    if (!record.is_object()) return;
    // A partial record (a level, an exp) keeps the skills and marks only the record holds.
    record_.update(record);
    // Built from the table id, colour and slots, which this record may change.
    totalEquipList_.reset();
    takeSlots(record);
    if (auto v = readWholeField(record, "partner_id")) heroID_ = *v;
    if (auto v = readWholeField(record, "table_id")) tableID_ = *v;
    if (auto v = readWholeField(record, "player_id")) playerID_ = *v;
    if (auto v = readWholeField(record, "star")) star_ = static_cast<int>(*v);
    if (auto v = readWholeField(record, "lev")) lev_ = static_cast<int>(*v);
    if (auto v = readWholeField(record, "color")) color_ = static_cast<int>(*v);
    if (auto v = readWholeField(record, "exp")) exp_ = *v;
}

void Hero::initUnCollected(long long tableID, std::optional<long long> partnerID,
                           const nlohmann::json& params) {
    const nlohmann::json& p = params.is_object() ? params : nlohmann::json::object();
    nlohmann::json record = {{"table_id", tableID},
                             {"partner_id", partnerID.value_or(0)},
                             {"star", readWholeField(p, "star").value_or(1)},
                             {"color", readWholeField(p, "color").value_or(1)},
                             {"lev", readWholeField(p, "lev").value_or(1)},
                             {"exp", readWholeField(p, "exp").value_or(0)},
                             {"equips", nlohmann::json::array()},
                             {"fumos", nlohmann::json::array()},
                             {"fumo_levels", nlohmann::json::array()},
                             {"skills", nlohmann::json::array()}};
    for (const char* key : {"equips", "fumos", "fumo_levels", "skills"})
        if (p.contains(key) && p[key].is_array()) record[key] = p[key];
    // Nothing of a record taken before stays: the slots and the models are this hero's own.
    heroID_ = tableID_ = playerID_ = exp_ = 0;
    star_ = lev_ = color_ = 0;
    equip_ = {};
    moneng_ = {};
    fumo_ = {};
    battle_.reset();
    // populate assigns only the fields that are present, so player_id, absent from this record,
    // keeps the 0 set above.
    populate(record);
    collected_ = false;
}

// The battle model was built for the old star, so getZhandouli and getAttr give 0 until it is
// built again.
void Hero::setStar(int star) {
    star_ = star;
    record_["star"] = star;
    battle_.reset();
}

// The skin state has no members: it lives only in the record, as 1 or 0, and the three getters
// below read it there.
void Hero::setSkinInfo(bool isSkinOn, bool hasSkin, long long skinId) {
    record_["is_skin_on"] = isSkinOn ? 1 : 0;
    record_["has_skin"] = hasSkin ? 1 : 0;
    record_["skin_id"] = skinId;
}

bool Hero::isSkinOn() const {
    return readWholeField(record_, "is_skin_on").value_or(0) != 0;
}

bool Hero::hasSkin() const {
    return readWholeField(record_, "has_skin").value_or(0) != 0;
}

long long Hero::getSkinID() const {
    return readWholeField(record_, "skin_id").value_or(0);
}

bool Hero::addExp(long long added, int maxLev, const PartnerExpTable& levels) {
    return setExp(exp_ + std::max(0LL, added), maxLev, levels);
}

// Without a cap it changes nothing and returns false. The table gives the total that completes a
// level: with 100, 300 and 600 for levels 1 to 3 and a cap of 3, a level 1 hero set to 350
// completes two levels and reaches level 3; set to 700, it stops at 600, still level 3. A smaller
// total lowers the experience but not the level.
bool Hero::setExp(long long total, int maxLev, const PartnerExpTable& levels) {
    if (maxLev <= 0) {
        engine::log("hero " + std::to_string(heroID_) + ": no level cap, experience kept");
        return false;
    }
    auto completed = [&](long long level) { return static_cast<long long>(levels.totalExp(level)); };
    // A cap below the level keeps the level; the bar still stops at what the cap completes.
    exp_ = std::clamp(total, 0LL, completed(maxLev));
    if (completed(lev_) <= exp_) {
        // A level the table lacks ends the climb: its total of 0 would otherwise count as reached
        // and lift the hero to the cap.
        for (int n = lev_; n <= maxLev && completed(n) > 0 && completed(n) <= exp_; ++n)
            lev_ = std::min(n + 1, maxLev);
    }
    record_["exp"] = exp_;
    record_["lev"] = lev_;
    return true;
}

void Hero::takeLevel(int lev, long long exp) {
    lev_ = lev;
    exp_ = exp;
    record_["lev"] = lev_;
    record_["exp"] = exp_;
}

void Hero::takeSlots(const nlohmann::json& record) {
    if (!record.is_object()) return;
    readSix(record, "equips", equip_);
    readSix(record, "fumos", moneng_);
    readSix(record, "fumo_levels", fumo_);
    for (const char* key : {"equips", "fumos", "fumo_levels"}) {
        if (record.contains(key) && record[key].is_array()) record_[key] = record[key];
    }
}

// Slots count from 1, so slot 3 is equip_[2]. The equipment list may exist already, so the piece
// in it is marked too.
void Hero::wearSlots(const std::vector<int>& slots, const HeroTable& heroes, const ItemTable& items,
                     const Backpack* bag) {
    for (int slot : slots) {
        if (!inSlots(slot)) continue;
        equip_[static_cast<std::size_t>(slot - 1)] = 1;
        if (Item* item = getEquipByIndex(slot, heroes, items, bag)) item->setCollected();
    }
    record_["equips"] = equip_;
    battle_.reset();
}

// At the top colour the full set is worn; below it the hero moves up with empty slots. The
// equipment list isn't rebuilt: its pieces for the next colour were not marked as worn when it was
// built, which matches those slots.
void Hero::advanceColor(int maxColor, const HeroTable& heroes, const ItemTable& items, const Backpack* bag) {
    // Built before the colour moves, so the colour left keeps its worn pieces.
    getEquipList(color_, heroes, items, bag);
    if (color_ >= maxColor) {
        std::vector<int> all;
        for (int slot = 1; slot <= MAX_ITEM_NUM; ++slot)
            if (getEquipByIndex(slot, heroes, items, bag)) all.push_back(slot);
        wearSlots(all, heroes, items, bag);
        return;
    }
    equip_ = {};
    moneng_ = {};
    fumo_ = {};
    ++color_;
    record_["equips"] = equip_;
    record_["fumos"] = moneng_;
    record_["fumo_levels"] = fumo_;
    record_["color"] = color_;
    // The slot was closed below this colour, so its level was 0: it opens at its first level (the
    // record holds levels without the slot's extra).
    if (std::optional<SKILL_INDEX> opened = color2Quality(color_)) {
        nlohmann::json& skills = record_["skills"];
        if (!skills.is_array()) skills = nlohmann::json::array({10, 10, 10, 10});
        // The enum counts from 1. Padding first keeps null out of the gap: for index 3 and a list
        // of two, one 10 is added and skills[2] then becomes 1.
        const auto at = static_cast<std::size_t>(*opened) - 1;
        while (skills.size() <= at) skills.push_back(10);
        skills[at] = 1;
    }
    battle_.reset();
}

// Members overwrite the record's copies, while fields held only in the record, such as the skin
// and lock flags, pass through.
nlohmann::json Hero::toParams() const {
    nlohmann::json p = record_;
    p["table_id"] = tableID_;
    if (heroID_ != 0) p["partner_id"] = heroID_;
    if (playerID_ != 0) p["player_id"] = playerID_;
    p["star"] = star_;
    p["lev"] = lev_;
    p["color"] = color_;
    p["exp"] = exp_;
    p["equips"] = equip_;
    p["fumos"] = moneng_;
    p["fumo_levels"] = fumo_;
    p.erase("fumo");
    return p;
}

// Renames the key fumo to fumos, the one takeSlots reads; under the old name populate would not
// fill moneng_.
nlohmann::json Hero::paramsOf(const nlohmann::json& battleParams) {
    nlohmann::json p = battleParams;
    if (p.is_object() && p.contains("fumo")) {
        p["fumos"] = p["fumo"];
        p.erase("fumo");
    }
    return p;
}

bool Hero::isEquipped(int slot) const {
    return inSlots(slot) && equip_[static_cast<std::size_t>(slot - 1)] > 0;
}

double Hero::getMoneng(int slot) const {
    return inSlots(slot) ? moneng_[static_cast<std::size_t>(slot - 1)] : 0;
}

int Hero::getFumoLevel(int slot) const {
    return inSlots(slot) ? fumo_[static_cast<std::size_t>(slot - 1)] : 0;
}

// Splits the attributes into a part from level and colour and a part from equipment, fumo and
// skills. With 20 from level, 5 from colour, 3 from equipment and 2 from fumo, attribute 1 has
// prefix 25 and suffix 5 before apply_attr_funcs works on each. If constructing the model throws a
// battle_error, both parts stay at their initial values, the battle model is dropped and the
// result is false.
bool Hero::setPanelAttr(const battle::battle_tables& tables) {
    panelPrefix_ = battle::init_attr();
    panelSuffix_ = battle::init_attr();
    std::shared_ptr<battle::pawn_model> model;
    try {
        model = std::make_shared<battle::pawn_model>(tables, toParams());
    } catch (const battle::battle_error& e) {
        engine::log(std::string("hero ") + std::to_string(heroID_) + ": " + e.what());
        battle_.reset();
        return false;
    }
    model->setAttrByLevel();
    model->setAttrByColor();
    model->setAttrByEquip();
    model->setAttrByFumo();
    model->setAttrBySkill();
    for (int i = 1; i <= battle::enums::attr::TOTAL_ATTR_NUM; ++i) {
        panelPrefix_[i] = model->attr_color[i];
        panelSuffix_[i] = model->attr_equip[i] + model->attr_fumo[i] + model->attr_skill[i];
    }
    // Only the first three attributes take a share from the level.
    for (int a = 1; a <= 3; ++a) panelPrefix_[a] += model->attr_level[a];
    model->apply_attr_funcs(panelPrefix_);
    model->apply_attr_funcs(panelSuffix_);
    model->setAttr();
    model->setAttrScore();
    battle_ = std::move(model);
    return true;
}

long long Hero::getZhandouli() const {
    return battle_ && battle_->attr_score ? *battle_->attr_score : 0;
}

// Builds the pieces of all colours on the first call and serves them from the cache afterwards, so
// items and bag matter only to the call that builds. The reference holds until populate or
// setBuild drops the list.
const std::vector<Item>& Hero::getEquipList(int color, const HeroTable& heroes, const ItemTable& items,
                                            const Backpack* bag) {
    if (!totalEquipList_) {
        totalEquipList_.emplace();
        const int table = static_cast<int>(tableID_);
        for (int k = 1; k <= EQUIP_COLORS && heroes.hasID(table); ++k) {
            const std::vector<int>* list = heroes.equipList(table, k);
            std::vector<Item>& out = (*totalEquipList_)[k];
            if (!list) continue;
            for (std::size_t i = 0; i < list->size() && i < MAX_ITEM_NUM; ++i) {
                const int slot = static_cast<int>(i) + 1;
                Item item(items, bag);
                // The item id joins colour and slot: colour 3, slot 2 gives 32. Only the current
                // colour gets slot values, since moneng_ and equip_ describe no other.
                item.populate({{"item_id", k * 10 + slot},
                               {"table_id", (*list)[i]},
                               {"moneng", k == color_ ? getMoneng(slot) : 0.0}});
                if (k == color_ && isEquipped(slot)) item.setCollected();
                out.push_back(std::move(item));
            }
        }
    }
    static const std::vector<Item> none;
    auto it = totalEquipList_->find(color);
    return it == totalEquipList_->end() ? none : it->second;
}

// A colour of 0 or less stands for the current one. The pointer leads into the cached list, so
// changes to the item last as long as that list, and the pointer must not outlive it.
Item* Hero::getEquipByIndex(int slot, const HeroTable& heroes, const ItemTable& items, const Backpack* bag,
                            int color) {
    if (color <= 0) color = color_;
    getEquipList(color, heroes, items, bag);
    auto it = totalEquipList_->find(color);
    if (!inSlots(slot) || it == totalEquipList_->end() || it->second.size() < static_cast<std::size_t>(slot))
        return nullptr;
    Item& item = it->second[static_cast<std::size_t>(slot - 1)];
    return item.getTableID() > 0 ? &item : nullptr;
}

bool Hero::isLock() const {
    return readWholeField(record_, "is_lock").value_or(0) != 0;
}

void Hero::setIsLock(bool locked) {
    record_["is_lock"] = locked ? 1 : 0;
}

bool Hero::isAwaken() const {
    return readWholeField(record_, "is_awaken").value_or(0) != 0;
}

bool Hero::isAwakenForm(const HeroTable& heroes) const {
    return isAwaken() || heroes.beforeAwaken(static_cast<int>(tableID_)).has_value();
}

bool Hero::isAwakenTwiceDone() const {
    return readWholeField(record_, "is_awaken_twice").value_or(0) != 0;
}

void Hero::setBuild(const Build& build) {
    color_ = build.color;
    lev_ = build.level;
    equip_ = build.equips;
    moneng_ = {};
    for (std::size_t i = 0; i < moneng_.size(); ++i) moneng_[i] = build.fumos[i];
    fumo_ = build.fumoLevels;
    nlohmann::json skills = nlohmann::json::array();
    // A missing level becomes null instead of being skipped, so later skills keep their positions.
    for (const std::optional<int>& level : build.skills)
        skills.push_back(level ? nlohmann::json(*level) : nlohmann::json(nullptr));
    record_["color"] = color_;
    record_["lev"] = lev_;
    record_["skills"] = std::move(skills);
    record_["equips"] = equip_;
    record_["fumos"] = moneng_;
    record_["fumo_levels"] = fumo_;
    // Its worn marks belong to the old colour and slots.
    totalEquipList_.reset();
    battle_.reset();
}

// Awards add up by type: two rules of type 2, needing 100 for 5 and 50 for 3, give 8 for values
// 100 and 60, and 3 for 99 and 60. They are computed only when there is one rule per slot.
void Hero::setPractice(const std::array<double, PRACTICE_SLOTS>& values,
                       const std::vector<HeroPracticeRule>& rules) {
    practice_ = values;
    if (rules.size() != PRACTICE_SLOTS) return;
    practiceAwards_.clear();
    for (std::size_t i = 0; i < PRACTICE_SLOTS; ++i)
        if (practice_[i] >= rules[i].need) practiceAwards_[rules[i].type] += rules[i].value;
}

double Hero::getPracticeAttr(int slot) const {
    return slot >= 1 && slot <= static_cast<int>(PRACTICE_SLOTS)
               ? practice_[static_cast<std::size_t>(slot - 1)]
               : 0;
}

double Hero::getPracticeAwardAttr(int type) const {
    auto it = practiceAwards_.find(type);
    return it == practiceAwards_.end() ? 0 : it->second;
}

bool Hero::isRep() const {
    return readWholeField(record_, "is_rep").value_or(0) != 0;
}

void Hero::setIsRep(bool rep) {
    record_["is_rep"] = rep ? 1 : 0;
}

std::optional<long long> Hero::getModelID() const {
    return readWholeField(record_, "model_id");
}

std::optional<int> Hero::getHeroClass() const {
    auto v = readWholeField(record_, "hero_class");
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

// Works from the record alone, so a member changed without its record field would not reach this
// model. It runs none of the attribute and score steps of setPanelAttr. A battle_error is logged,
// drops the earlier model and returns false.
bool Hero::buildBattleModel(const battle::battle_tables& tables) {
    try {
        battle_ = std::make_shared<const battle::pawn_model>(tables, record_);
        return true;
    } catch (const battle::battle_error& e) {
        engine::log(std::string("hero ") + std::to_string(heroID_) + ": " + e.what());
        battle_.reset();
        return false;
    }
}

double Hero::getAttr(int battleAttr) const {
    return battle_ ? battle_->getAttr(battleAttr) : 0;
}

// The HP attribute of the battle library; slot 1 there is strength.
double Hero::getHP() const {
    return getAttr(battle::enums::attr::HP);
}

// The base takes the shared fields first; a name or point missing from the record leaves the
// earlier value standing.
void RepHero::populate(const nlohmann::json& record) {
    Hero::populate(record);
    if (!record.is_object()) return;
    if (auto it = record.find("player_name"); it != record.end() && it->is_string())
        playerName_ = it->get<std::string>();
    if (auto v = readNumberField(record, "point")) point_ = *v;
}

nlohmann::json RepHero::toParams() const {
    nlohmann::json p = Hero::toParams();
    if (playerName_) p["player_name"] = *playerName_;
    if (point_) p["point"] = *point_;
    return p;
}

}  // namespace ozu
