/*
 * Holds one pet's state and computes its attributes, skill levels and power from the pet, item and
 * attribute tables. populate fills it from a full record, initUnCollected from a table id with
 * optional values. Attributes build up in layers: getMainAttr gives strength, wisdom and agility,
 * sideRate turns these into the derived values, and getTotalAttr adds equipment and buff skills.
 * Items are built once into equipCache_ and battle totals into battleAttrs_; both depend on colour
 * and equipment, so setBuild drops them.
 */
#include "app/model/pet.h"

#include <algorithm>
#include <cmath>

#include "app/core/enum_tables.h"
#include "app/core/enum_value.h"
#include "app/core/enums/attribute_type.h"
#include "app/core/enums/awake_twice_stage.h"
#include "app/core/enums/equip_quality.h"
#include "app/core/enums/pet_star_type.h"
#include "app/core/enums/skill_index.h"
#include "app/core/enums/skill_type.h"
#include "app/core/json_number.h"
#include "app/model/backpack.h"
#include "app/model/hero.h"
#include "app/model/model_context.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/item_table.h"
#include "app/tables/pet_table.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

constexpr double PET_JINJIE_ATTR_RATE = 2;
constexpr double STRENGTH_HP_RATE_PET = 24;
constexpr double STRENGTH_AD_RATE_PET = 1.7;
constexpr double WISE_AP_RATE_PET = 2.1;
constexpr double AGILE_HUJIA_RATE_PET = 0.2;
constexpr double STRENGTH_HUJIA_RATE_PET = 0.14;
constexpr double WISE_MOKANG_RATE_PET = 0.21;
constexpr double AGILE_AD_BAOJI_RATE_PET = 0.6;

// The numbering carries meaning: 1 to 3 are the main attributes and also select the entry of
// practice_, 4 to 9 are derived from them in sideRate. Tests such as type < PET_HP rely on this
// order.
constexpr int PET_STRENGTH = 1, PET_WISE = 2, PET_AGILE = 3, PET_HP = 4, PET_AD = 5, PET_AP = 6,
              PET_HUJIA = 7, PET_MOKANG = 8, PET_AD_BAOJI = 9;
constexpr int PET_TOTAL_NUM = static_cast<int>(AttributeType::TOTAL_NUM);
constexpr int PET_TOTAL_ATTR_NUM = static_cast<int>(AttributeType::TOTAL_ATTR_NUM);
constexpr int PET_AWAKE = static_cast<int>(SKILL_INDEX::Awake);
constexpr int PET_PURPLE = static_cast<int>(SKILL_INDEX::Purple);

long long petWhole(const nlohmann::json& record, const char* key, long long fallback) {
    return readWholeField(record, key).value_or(fallback);
}

// The first three entries of a list field; missing entries read 0.
template <typename T>
std::array<T, Pet::EQUIP_NUM> petThree(const nlohmann::json& record, const char* key) {
    std::array<T, Pet::EQUIP_NUM> out{};
    auto it = record.find(key);
    if (it == record.end() || !it->is_array()) return out;
    for (std::size_t i = 0; i < out.size() && i < it->size(); ++i)
        out[i] = static_cast<T>(readNumber((*it)[i], key).value_or(0));
    return out;
}

// Missing or unreadable entries read 1, where petThree gives 0. A "skills" list of [4] read for
// three slots gives 4, 1, 1.
std::vector<long long> petSkillBases(const nlohmann::json& record, std::size_t slots) {
    std::vector<long long> out(slots, 1);
    auto it = record.find("skills");
    if (it == record.end() || !it->is_array()) return out;
    for (std::size_t i = 0; i < slots && i < it->size(); ++i)
        out[i] = static_cast<long long>(readNumber((*it)[i], "skills").value_or(1));
    return out;
}

// The colour at which a levelled slot opens: Green, Blue and Purple by equipment quality.
int petOpeningColor(int slot) {
    switch (static_cast<SKILL_INDEX>(slot)) {
        case SKILL_INDEX::Green:
            return static_cast<int>(EquipQuality::GREEN);
        case SKILL_INDEX::Blue:
            return static_cast<int>(EquipQuality::BLUE);
        case SKILL_INDEX::Purple:
            return static_cast<int>(EquipQuality::PURPLE);
        // Any other slot counts as open from colour 1, the colour a record without one gets.
        default:
            return 1;
    }
}

bool inPetSlots(int slot) {
    return slot >= 1 && slot <= Pet::EQUIP_NUM;
}

double petItemAttr(const Item& item, int type) {
    const Item::AttrMap& attrs = item.getAttr();
    auto it = attrs.find(type);
    return it == attrs.end() ? 0 : it->second;
}

}  // namespace

Pet::Pet(ModelContext& context) : context_(&context) {
    const AppTables& t = context.tables();
    readers_ = {t.pet.get(), t.item.get(), t.attr.get()};
}

const PetTable* Pet::pets() const {
    return readers_.pets;
}

const ItemTable* Pet::items() const {
    return readers_.items;
}

// Uses existing, not loadModel, so a pet never sets off the making of the player model. While that
// model is still inside its factory the answer is null, since the registry stores a model only
// after the factory returns. Callers must handle null.
SelfPlayer* Pet::player() const {
    if (!context_) return nullptr;
    return dynamic_cast<SelfPlayer*>(context_->models().existing(ModelType::SELF_PLAYER));
}

Backpack* Pet::bag() const {
    SelfPlayer* p = player();
    return p ? p->getBackpack() : nullptr;
}

// A record that is not an object changes nothing. The pet id, table id and star keep their held
// values when the record lacks them, while level, experience, colour and the other plain fields go
// back to defaults, so a partial record resets those.
void Pet::populate(const nlohmann::json& record) {
    if (!record.is_object()) return;
    playerID_ = petWhole(record, "player_id", 0);
    if (auto v = readWholeField(record, "pet_id")) petID_ = *v;
    if (auto v = readWholeField(record, "table_id")) tableID_ = *v;
    if (auto v = readWholeField(record, "star")) star_ = static_cast<int>(*v);
    level_ = static_cast<int>(petWhole(record, "lev", 1));
    exp_ = readNumberField(record, "exp").value_or(0);
    color_ = static_cast<int>(petWhole(record, "color", 1));
    birthday_ = petWhole(record, "birthday", 0);
    isBorn_ = static_cast<int>(petWhole(record, "is_born", 0));
    isShow_ = static_cast<int>(petWhole(record, "is_show", 0));
    isCollected_ = true;

    // Colour and table id must be set by now, since they decide which slots are open. A slot whose
    // colour is not reached stays 0, which getSkillForce and getSkillAttr treat as no skill. In an
    // open slot, a base of 3 with an offset of 2 is held as 5.
    const std::vector<long long> bases = petSkillBases(record, PET_AWAKE);
    skillLev_.assign(PET_AWAKE, 0);
    for (int slot = 1; slot <= PET_PURPLE; ++slot) {
        if (color_ >= petOpeningColor(slot))
            skillLev_[slot - 1] =
                static_cast<int>(bases[slot - 1]) + petSkillExtra(static_cast<SKILL_INDEX>(slot)).value_or(0);
    }
    // The awakened slot carries the general offset, not the pets' own.
    skillLev_[PET_AWAKE - 1] =
        isAwaken() ? static_cast<int>(bases[PET_AWAKE - 1]) + skillExtra(SKILL_INDEX::Awake).value_or(0) : 0;

    equips_ = petThree<int>(record, "equips");
    practice_ = petThree<double>(record, "practice_attr");
    // Must follow the new practice_ values, which decide the awards.
    updatePracticeAwardAttr();
    fumo_ = petThree<double>(record, "fumos");
}

void Pet::initUnCollected(long long tableID, std::optional<long long> partnerID,
                          const nlohmann::json& params) {
    // The conditional yields a temporary object on either branch, and binding it to the const
    // reference keeps it alive to the end of the method.
    const nlohmann::json& p = params.is_object() ? params : nlohmann::json::object();
    tableID_ = tableID;
    petID_ = partnerID.value_or(INVALID_ID);
    const PetTable* t = pets();
    // The default star comes from the pet table, so the table id has to be set first; without a
    // table it is 1.
    star_ = static_cast<int>(petWhole(p, "star", t ? static_cast<long long>(t->initialStar(table())) : 1));
    level_ = static_cast<int>(petWhole(p, "lev", 1));
    color_ = static_cast<int>(petWhole(p, "color", 1));
    isCollected_ = p.value("isCollected", false);
    exp_ = readNumberField(p, "exp").value_or(0);
    practice_ = {};
    // With no awards held, getPracticeAwardAttr answers 0 until updatePractice works them out
    // again.
    practiceAwards_.reset();
    birthday_ = petWhole(p, "birthday", 0);
    isBorn_ = static_cast<int>(petWhole(p, "is_born", 0));
    isShow_ = static_cast<int>(petWhole(p, "is_show", 0));
    // Stops at the Purple slot. The awakened slot is left out of skillLev_, and getSkillLevel
    // answers 0 for it through its range check.
    const std::vector<long long> bases = petSkillBases(p, PET_PURPLE);
    skillLev_.assign(PET_PURPLE, 0);
    for (int slot = 1; slot <= PET_PURPLE; ++slot) {
        if (color_ >= petOpeningColor(slot))
            skillLev_[slot - 1] =
                static_cast<int>(bases[slot - 1]) + skillExtra(static_cast<SKILL_INDEX>(slot)).value_or(0);
    }
    equips_ = petThree<int>(p, "equips");
    fumo_ = petThree<double>(p, "fumos");
}

// Writes skill bases, not held levels: a held 5 with an offset of 2 goes out as 3, the form
// populate expects. A closed slot, held as 0, goes out as 1, the same value petSkillBases gives a
// missing entry.
nlohmann::json Pet::toParams() const {
    nlohmann::json skills = nlohmann::json::array();
    for (std::size_t i = 0; i < skillLev_.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        const int stored = skillLev_[i];
        skills.push_back(stored < 1 ? 1 : stored - petSkillExtra(static_cast<SKILL_INDEX>(slot)).value_or(0));
    }
    return {{"player_id", playerID_}, {"pet_id", petID_},   {"table_id", tableID_},
            {"star", star_},          {"lev", level_},      {"exp", exp_},
            {"color", color_},        {"equips", equips_},  {"fumos", fumo_},
            {"birthday", birthday_},  {"is_born", isBorn_}, {"practice_attr", practice_},
            {"is_show", isShow_},     {"skills", skills}};
}

double Pet::hatchTime() const {
    return pets() ? pets()->getHatchTime(table()) : 0;
}

const std::string& Pet::getName() const {
    static const std::string none;
    return pets() ? pets()->name(table()) : none;
}

const std::string& Pet::getDes() const {
    static const std::string none;
    return pets() ? pets()->getDes(table()) : none;
}

// Star 1 and below use the single model id; higher stars index the list from star 2, so star 3
// reads entry 1. A star past the end of the list gives no id.
std::optional<int> Pet::getModelID() const {
    if (!pets()) return std::nullopt;
    if (star_ <= 1) return pets()->modelID(table());
    const std::vector<int>& list = pets()->modelIDs(table());
    const std::size_t at = static_cast<std::size_t>(star_ - 2);
    if (at >= list.size()) return std::nullopt;
    return list[at];
}

std::vector<int> Pet::getCircle() const {
    return pets() ? pets()->circle(table()) : std::vector<int>{};
}

std::vector<int> Pet::getStartCircle() const {
    return pets() ? pets()->startCircle(table()) : std::vector<int>{};
}

// Works out to colour times colour minus one: 0 at colour 1, 2 at colour 2, 12 at colour 4. The
// same amount goes to each main attribute.
double Pet::colorBonus() const {
    return PET_JINJIE_ATTR_RATE * (color_ - 1) / 2 * color_;
}

double Pet::getAttrGlow(int type) const {
    return pets() ? pets()->getHeroAttrGrow(table(), type, star_) : 0;
}

// Sums star and level growth, the colour bonus, the table's initial value, equipment of past
// colours, worn equipment of the current one, and practice. Buff skills are left out; getTotalAttr
// adds them.
double Pet::getMainAttr(int type) const {
    const PetTable* t = pets();
    const double main = t ? t->getHeroMainAttr(table(), type, star_, level_) : 0;
    const double initial = t ? t->getInitialAttr(table(), type) : 0;
    // The equipment sums may fill the item cache on first use, hence the cast. It is valid only
    // while the Pet object itself is not declared const.
    Pet& self = const_cast<Pet&>(*this);
    return main + colorBonus() + initial + self.getJinjieEquipAttr(type) + self.getEquipAttr(type) +
           getTotalPracticeAttr(type);
}

// Practice exists for the three main attributes only, so the attribute type doubles as the slot
// number and types above 3 give 0.
double Pet::getPracticeAttr(int type) const {
    return inPetSlots(type) ? practice_[static_cast<std::size_t>(type - 1)] : 0;
}

double Pet::getPracticeAwardAttr(int type) const {
    if (!practiceAwards_) return 0;
    auto it = practiceAwards_->find(type);
    return it == practiceAwards_->end() ? 0 : it->second;
}

// Swaps in a whole set of colour, level, skill levels and equipment. The levels are taken as held
// values, with offsets already in them. Both caches go, because the item list marks worn items and
// the battle totals count them; item pointers handed out earlier may dangle afterwards.
void Pet::setBuild(const Build& build) {
    color_ = build.color;
    level_ = build.level;
    skillLev_ = build.skills;
    equips_ = build.equips;
    equipCache_.reset();
    battleAttrs_.reset();
}

void Pet::updatePractice(const std::array<double, EQUIP_NUM>& values) {
    practice_ = values;
    updatePracticeAwardAttr();
}

// An award is granted once its practice value reaches the need: with a need of 100, 99 gives
// nothing and 100 gives the full value. If two entries name the same attribute type, the later one
// replaces the earlier. Without a table, or with a list of another length, the held awards stay as
// they are.
void Pet::updatePracticeAwardAttr() {
    if (!pets()) return;
    const std::vector<PetTable::Practice>& list = pets()->practices(table());
    if (list.size() != EQUIP_NUM) return;
    std::map<int, double> awards;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (practice_[i] >= list[i].need) awards[list[i].type] = list[i].value;
    }
    practiceAwards_ = std::move(awards);
}

// With current set, counts the worn slots of the pet's present colour. Otherwise counts every item
// of all lower colours, whatever equips_ says, since equips_ describes the present colour only. At
// colour 3 that means the full lists of colours 1 and 2.
double Pet::sumEquip(int type, bool current) {
    double sum = 0;
    if (current) {
        const std::vector<ItemPtr>& list = getEquipList(color_);
        for (std::size_t i = 0; i < list.size() && i < EQUIP_NUM; ++i)
            if (equips_[i] > 0) sum += petItemAttr(*list[i], type);
        return sum;
    }
    for (int c = 1; c < color_; ++c)
        for (const ItemPtr& item : getEquipList(c)) sum += petItemAttr(*item, type);
    return sum;
}

double Pet::getEquipAttr(int type) {
    return sumEquip(type, true);
}

double Pet::getJinjieEquipAttr(int type) {
    return sumEquip(type, false);
}

// Counts buffs of self-buff skills whose level is above 0. The level only switches a buff on; the
// change itself is not scaled by it. Percent buffs are logged and skipped, because the sum is a
// flat amount.
double Pet::getSkillAttr(int type) const {
    const PetTable* t = pets();
    if (!t) return 0;
    double sum = 0;
    for (int skillID : t->buffSkill(table())) {
        const PetTable::Skill* s = t->skill(skillID);
        if (!s || s->skillType != static_cast<int>(SkillType::BUFF_SELF) || getSkillLevelByID(skillID) <= 0)
            continue;
        for (int buffID : s->buffs) {
            const PetTable::Buff* b = t->buff(buffID);
            if (!b || b->attr != type) continue;
            if (b->percent) {
                engine::log("error : buff skill attribute type use percent increase " +
                            std::to_string(buffID));
                continue;
            }
            sum += b->change;
        }
    }
    return sum;
}

// Turns main attributes into one derived value, 0 for types without a rate. Strength 100 gives
// 2400 for PET_HP and 170 for PET_AD; with agility 50 as well, PET_HUJIA gets 10 + 14 = 24.
double Pet::sideRate(int type, double strength, double wisdom, double agility) const {
    switch (type) {
        case PET_HP:
            return STRENGTH_HP_RATE_PET * strength;
        case PET_AD:
            return STRENGTH_AD_RATE_PET * strength;
        case PET_AP:
            return WISE_AP_RATE_PET * wisdom;
        case PET_HUJIA:
            return AGILE_HUJIA_RATE_PET * agility + STRENGTH_HUJIA_RATE_PET * strength;
        case PET_MOKANG:
            return WISE_MOKANG_RATE_PET * wisdom;
        case PET_AD_BAOJI:
            return AGILE_AD_BAOJI_RATE_PET * agility;
        default:
            return 0;
    }
}

namespace {
// Rounds down once, after the table's initial value is added: an initial 100.5 with a rate of 240
// gives 340. The getters below pass 0 for main attributes their type does not use.
long long petDerived(const Pet& pet, const PetTable* t, int type, double rate) {
    const double initial = t ? t->getInitialAttr(static_cast<int>(pet.getTableID()), type) : 0;
    return static_cast<long long>(std::floor(initial + rate));
}
}  // namespace

long long Pet::getMaxHP() {
    return petDerived(*this, pets(), PET_HP, sideRate(PET_HP, getMainAttr(PET_STRENGTH), 0, 0));
}
long long Pet::getAD() {
    return petDerived(*this, pets(), PET_AD, sideRate(PET_AD, getMainAttr(PET_STRENGTH), 0, 0));
}
long long Pet::getAP() {
    return petDerived(*this, pets(), PET_AP, sideRate(PET_AP, 0, getMainAttr(PET_WISE), 0));
}
long long Pet::getHujia() {
    return petDerived(*this, pets(), PET_HUJIA,
                      sideRate(PET_HUJIA, getMainAttr(PET_STRENGTH), 0, getMainAttr(PET_AGILE)));
}
long long Pet::getMokang() {
    return petDerived(*this, pets(), PET_MOKANG, sideRate(PET_MOKANG, 0, getMainAttr(PET_WISE), 0));
}
long long Pet::getADBaoji() {
    return petDerived(*this, pets(), PET_AD_BAOJI, sideRate(PET_AD_BAOJI, 0, 0, getMainAttr(PET_AGILE)));
}

// Puts the main attributes gained from buff skills through the same rates. The derived getters
// start from getMainAttr, which lacks those gains, so without this part a buff of 10 strength
// would not bring its 240 PET_HP.
double Pet::getSkill2Attr(int type) const {
    return sideRate(type, getSkillAttr(PET_STRENGTH), getSkillAttr(PET_WISE), getSkillAttr(PET_AGILE));
}

double Pet::getTotalAttr(int type) {
    const double skill = getSkillAttr(type);
    // getMainAttr already holds the equipment sums, so adding them again here would count them
    // twice.
    if (type < PET_HP) return getMainAttr(type) + skill;
    double base = 0;
    switch (type) {
        case PET_HP:
            base = static_cast<double>(getMaxHP());
            break;
        case PET_AD:
            base = static_cast<double>(getAD());
            break;
        case PET_AP:
            base = static_cast<double>(getAP());
            break;
        case PET_HUJIA:
            base = static_cast<double>(getHujia());
            break;
        case PET_MOKANG:
            base = static_cast<double>(getMokang());
            break;
        case PET_AD_BAOJI:
            base = static_cast<double>(getADBaoji());
            break;
        // Types above the derived ones have no rate. Up to PET_TOTAL_NUM they take the initial
        // value, equipment and skills; beyond it, equipment is left out.
        default: {
            const double initial = pets() ? pets()->getInitialAttr(table(), type) : 0;
            if (type > PET_TOTAL_NUM) return initial + skill;
            return getJinjieEquipAttr(type) + initial + getEquipAttr(type) + skill;
        }
    }
    return base + getJinjieEquipAttr(type) + getEquipAttr(type) + skill + getSkill2Attr(type);
}

// Entry 0 stays unused so that an attribute type can index the list directly.
void Pet::setupBattleAttrInfo() {
    std::vector<double> all(PET_TOTAL_ATTR_NUM + 1, 0);
    for (int t = 1; t <= PET_TOTAL_ATTR_NUM; ++t) all[static_cast<std::size_t>(t)] = getTotalAttr(t);
    battleAttrs_ = std::move(all);
}

// The totals are taken at the first read and then kept, so a later change shows only after
// setBuild drops them or setupBattleAttrInfo runs again.
double Pet::getBattleAttr(int type) {
    if (!battleAttrs_) setupBattleAttrInfo();
    return type >= 1 && type <= PET_TOTAL_ATTR_NUM ? (*battleAttrs_)[static_cast<std::size_t>(type)] : 0;
}

// Scores only what the pet has by itself. Equipment and practice belong to getEquipForce and
// skills to getSkillForce; including them here would count them twice in getZhandouli. Derived
// types add just their initial value.
double Pet::getBasicForce() const {
    const PetTable* t = pets();
    if (!t || !readers_.attrs) return 0;
    double sum = 0;
    for (int type = 1; type <= PET_TOTAL_NUM; ++type) {
        double value = t->getInitialAttr(table(), type);
        if (type <= PET_AGILE) value += t->getHeroMainAttr(table(), type, star_, level_) + colorBonus();
        sum += value * readers_.attrs->attrScore(type);
    }
    return sum;
}

double Pet::getEquipForce() {
    if (!readers_.attrs) return 0;
    double sum = 0;
    for (int type = 1; type <= PET_TOTAL_NUM; ++type)
        sum += (getJinjieEquipAttr(type) + getEquipAttr(type) + getTotalPracticeAttr(type)) *
               readers_.attrs->attrScore(type);
    return sum;
}

// Each open slot with a skill adds its initial power plus a step per level: 50 with a step of 10
// at level 4 gives 90. A closed slot must be skipped, or it would still add the initial power.
double Pet::getSkillForce() const {
    const PetTable* t = pets();
    if (!t) return 0;
    double sum = 0;
    for (int slot = 1; slot <= PET_AWAKE; ++slot) {
        const int level = getSkillLevel(slot);
        const int id = getSkillId(slot);
        if (level <= 0 || id <= 0) continue;
        if (const PetTable::Skill* s = t->skill(id)) sum += s->initPower + s->stepPower * level;
    }
    return sum;
}

// Rounds up the sum, not the parts: 100.2 + 50.3 + 30.1 = 180.6 gives 181, where rounding each
// part first would give 183.
long long Pet::getZhandouli() {
    return static_cast<long long>(std::ceil(getBasicForce() + getEquipForce() + getSkillForce()));
}

// Slots count from 1, and a slot outside the held list reads 0, the same as a closed one.
int Pet::getSkillLevel(int slot) const {
    if (slot < 1 || slot > static_cast<int>(skillLev_.size())) return 0;
    return skillLev_[static_cast<std::size_t>(slot - 1)];
}

int Pet::getSkillId(int slot) const {
    return pets() ? pets()->getSkill(table(), slot) : 0;
}

// Extra levels a star-type skill brings to its slot, read from the second number of desc4NumStep
// and cut to a whole number. Any condition that fails gives 0, so callers can add the result
// without a check.
int Pet::getPetStarSkillLevel(int skillID, int slot) const {
    if (skillID <= 0 || slot <= 0 || !checkSkillChange(slot) || !pets()) return 0;
    const PetTable::Skill* s = pets()->skill(skillID);
    if (!s || s->petStarType != static_cast<int>(PetStarType::ADD_SKILL) || s->desc4NumStep.size() < 2)
        return 0;
    return s->desc4NumStep[1] > 0 ? static_cast<int>(s->desc4NumStep[1]) : 0;
}

// The pugong skill has no slot and follows the pet's own level. Others are held to the pet level
// plus the star's extra: a slot level of 35 on a level 30 pet with 3 extra gives 33. Ids of 0
// never match, as empty slots carry them too.
int Pet::getSkillLevelByID(int skillID) const {
    if (pets() && skillID == pets()->pugong(table()) && skillID > 0) return level_;
    for (int slot = 1; slot <= PET_AWAKE; ++slot) {
        if (getSkillId(slot) == skillID && skillID > 0)
            return std::min(getSkillLevel(slot), level_ + getPetStarSkillLevel(skillID, slot));
    }
    return 0;
}

// The same ceiling that getSkillLevelByID applies; slot 0 or below has no star extra.
int Pet::getSkillLimitLevel(int slot) const {
    if (slot <= 0) return level_;
    return level_ + getPetStarSkillLevel(getSkillId(slot), slot);
}

double Pet::getExtraSkillLevel() {
    const int type = static_cast<int>(AttributeType::ADD_SKILL);
    return getEquipAttr(type) + getJinjieEquipAttr(type);
}

// Builds the items of all colours at the first call, then answers from the cache. Items are added
// in slot order without gaps, so entry 0 is slot 1. An unknown colour gives an empty list. The
// returned reference points into the cache and ends when setBuild drops it.
const std::vector<Pet::ItemPtr>& Pet::getEquipList(int color) {
    static const std::vector<ItemPtr> none;
    if (!equipCache_) {
        equipCache_.emplace();
        const PetTable* t = pets();
        const ItemTable* it = items();
        for (int c = 1; t && it && c <= Hero::EQUIP_COLORS; ++c) {
            const std::vector<int>* list = t->equipList(table(), c);
            if (!list) continue;
            std::vector<ItemPtr>& out = (*equipCache_)[c];
            for (std::size_t i = 0; i < list->size() && i < EQUIP_NUM; ++i) {
                const int id = (*list)[i];
                const bool worn = equips_[i] > 0;
                if (t->isAwakenItem(id)) {
                    // Made once, at the lowest colour it stands in.
                    if (!awakeItem_) {
                        awakeItem_ = std::make_shared<Item>(*it, bag());
                        awakeItem_->populate({{"item_id", c * 10 + static_cast<int>(i) + 1},
                                              {"table_id", id},
                                              {"moneng", fumo_[i]}});
                        // Tests for a colour at or below the pet's, not an equal one, because the
                        // shared item is made at its lowest colour and the pet may already be past
                        // that.
                        if (worn && c <= color_) awakeItem_->setCollected();
                    }
                    out.push_back(awakeItem_);
                    continue;
                }
                auto item = std::make_shared<Item>(*it, bag());
                // The item id is made up from colour and slot, so colour 3, slot 2 gives 32. Only
                // the present colour takes its fumo value and worn mark from the pet, whose lists
                // cover that one colour.
                item->populate({{"item_id", c * 10 + static_cast<int>(i) + 1},
                                {"table_id", id},
                                {"moneng", c == color_ ? fumo_[i] : 0.0}});
                if (c == color_ && worn) item->setCollected();
                out.push_back(std::move(item));
            }
        }
    }
    auto found = equipCache_->find(color);
    return found == equipCache_->end() ? none : found->second;
}

// A colour of 0 or below means the present one. An entry with table id 0 holds the place of an
// empty slot and comes back as null. The item stays owned by the pet.
Item* Pet::getEquipByIndex(int slot, int color) {
    if (color <= 0) color = color_;
    const std::vector<ItemPtr>& list = getEquipList(color);
    if (!inPetSlots(slot) || list.size() < static_cast<std::size_t>(slot)) return nullptr;
    Item* item = list[static_cast<std::size_t>(slot - 1)].get();
    return item->getTableID() > 0 ? item : nullptr;
}

double Pet::getEquipAttrByType(int type, const Item& item) {
    return petItemAttr(item, type);
}

double Pet::getEquipFumoAttrByType(int type, const Item& item) {
    const Item::AttrMap attrs = item.getFumoAttr();
    auto it = attrs.find(type);
    return it == attrs.end() ? 0 : it->second;
}

// Worn slots only. When fumoLev_ is set, its levels take the place of the items' own fumo values,
// and a slot missing from it counts as level 0.
double Pet::getEquipFumoAttr(int type) {
    double sum = 0;
    for (int slot = 1; slot <= EQUIP_NUM; ++slot) {
        Item* item = isEquipped(slot) ? getEquipByIndex(slot) : nullptr;
        if (!item) continue;
        const auto index = static_cast<std::size_t>(slot - 1);
        const Item::AttrMap attrs = fumoLev_.empty()
                                        ? item->getFumoAttr()
                                        : item->getFumoByLevel(index < fumoLev_.size() ? fumoLev_[index] : 0);
        if (auto it = attrs.find(type); it != attrs.end()) sum += it->second;
    }
    return sum;
}

bool Pet::getItemHeroHasNotEquip(long long itemID) {
    for (const ItemPtr& item : getEquipList(color_))
        if (item->getTableID() == itemID && !item->isCollected()) return true;
    return false;
}

bool Pet::canComposeItem(int slot) {
    Item* item = getEquipByIndex(slot);
    return item && item->isHasMaterial();
}

bool Pet::isAwakeTwice() const {
    return awakeTwiceStage() == wire(AwakeTwiceStage::COMPLETE);
}

bool Pet::isEquipped(int slot) const {
    return inPetSlots(slot) && equips_[static_cast<std::size_t>(slot - 1)] > 0;
}

double Pet::getFumo(int slot) const {
    return inPetSlots(slot) ? fumo_[static_cast<std::size_t>(slot - 1)] : 0;
}

bool Pet::isHasItem(int slot) {
    Item* item = getEquipByIndex(slot);
    Backpack* b = bag();
    return item && b && b->getItemNumByID(item->getTableID()) > 0;
}

// The item must not be worn yet, must be in the bag or have its materials at hand, and must not
// ask for more than the pet's level. An item without a level in the table asks for 0.
bool Pet::canEquipItem(int slot) {
    Item* item = getEquipByIndex(slot);
    if (!item || item->isCollected()) return false;
    if (!isHasItem(slot) && !item->isHasMaterial()) return false;
    const double need = items() ? items()->level(item->getTableID()).value_or(0) : 0;
    return level_ >= need;
}

void Pet::updateFumo(double value, int slot) {
    if (!inPetSlots(slot)) return;
    // The cached item took its value when the list was built, so it is changed together with
    // fumo_. An empty slot still keeps the new value in fumo_.
    if (Item* item = getEquipByIndex(slot)) item->moneng_ = value;
    fumo_[static_cast<std::size_t>(slot - 1)] = value;
}

double Pet::getFumoCount() const {
    return fumo_[0] + fumo_[1] + fumo_[2];
}

// Skips empty slots and slots holding an awaken item, so the result can be lower than getFumoCount
// even when no awaken item is present.
double Pet::getWithoutAwakeFumoCount() {
    double sum = 0;
    for (int slot = 1; slot <= EQUIP_NUM; ++slot) {
        Item* item = getEquipByIndex(slot);
        if (item && !(pets() && pets()->isAwakenItem(item->getTableID()))) sum += getFumo(slot);
    }
    return sum;
}

bool Pet::isAwaken() const {
    return pets() && pets()->beforeAwaken(table()) > 0;
}

bool Pet::isCanAwaken() const {
    return pets() && pets()->isCanAwaken(table()) > 0;
}

long long Pet::afterAwakenID() const {
    return pets() ? static_cast<long long>(pets()->afterAwaken(table())) : 0;
}

namespace {
// An awaken item or an empty slot in a colour's list.
bool petAwakeSlotIn(const PetTable& t, const std::vector<int>* list) {
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [&](int id) { return id == 0 || t.isAwakenItem(id); });
}
}  // namespace

bool Pet::isLastColorHasAwakeItem() const {
    // Colour 1 has no colour before it to look at.
    if (color_ <= 1 || !pets()) return false;
    return petAwakeSlotIn(*pets(), pets()->equipList(table(), color_ - 1));
}

bool Pet::isHaveAwakenItem() const {
    return pets() && petAwakeSlotIn(*pets(), pets()->equipList(table(), color_));
}

bool Pet::isInAwakingPeriod() const {
    return !isAwaken() && isHaveAwakenItem();
}

// exp_ is a running total across levels, capped at the total of maxLev. The level is raised when
// the total of the present level is reached and never lowered, so a smaller amount changes exp_
// alone. Without a pet table nothing changes.
void Pet::setExp(double exp, int maxLev) {
    const PetTable* t = pets();
    if (!t) return;
    exp_ = std::min(exp, t->totalExp(maxLev));
    if (t->totalExp(level_) <= exp_) setLevel(exp_, level_, maxLev);
}

void Pet::addExp(double exp, int maxLev) {
    setExp(exp_ + exp, maxLev);
}

// Climbs one level for each total reached. With totals of 100, 250 and 450 for levels 1 to 3, 260
// from level 1 passes the first two and stops at level 3. The result is held to maxLev, but a
// level already above it stays.
void Pet::setLevel(double exp, int lev, int maxLev) {
    const PetTable* t = pets();
    level_ = std::max(level_, lev);
    if (!t) return;
    // A level the table lacks ends the climb.
    for (int n = lev; n <= maxLev && t->totalExp(n) > 0 && t->totalExp(n) <= exp; ++n)
        level_ = std::max(level_, std::min(n + 1, maxLev));
}

double Pet::getAddExp() const {
    return pets() ? pets()->exp(level_) : 0;
}

long long Pet::getSuiPianID() const {
    return pets() ? static_cast<long long>(pets()->stoneID(table())) : 0;
}

// Reads 0 when the table names no item or there is no bag, so isHasEgg can compare it directly.
long long Pet::getSuiPian() const {
    const long long id = getSuiPianID();
    Backpack* b = bag();
    return id == 0 || !b ? 0 : b->getItemNumByID(id);
}

long long Pet::getEgg() const {
    return pets() ? static_cast<long long>(pets()->getEgg(table())) : 0;
}

// Two ways lead to true: enough suipian for the total at the present star, or the egg item itself
// in the bag. When the star has no such total, only the egg counts.
bool Pet::isHasEgg() const {
    if (auto need = totalStarSuipian(star_); need && getSuiPian() >= *need) return true;
    const long long egg = getEgg();
    Backpack* b = bag();
    return egg != 0 && b && b->getItemNumByID(egg) > 0;
}

}  // namespace ozu
