#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/item.h"
#include "lib/battle/config/attr_array.h"

namespace battle {
class battle_tables;
class pawn_model;
class table_item;
class table_partner;
}  // namespace battle

namespace ozu {

class Backpack;
class HeroTable;
struct HeroPracticeRule;
class ItemTable;
class PartnerExpTable;

// One hero the player owns, as the server describes it. The hero screens build its battle model
// and panel attributes on top of this record.
class Hero {
public:
    static constexpr int MAX_ITEM_NUM = 6;
    static constexpr int MAX_HERO_COLOR = 10;
    // Colours with an equipment list in the hero table: one past the last a hero reaches.
    static constexpr int EQUIP_COLORS = 11;

    virtual ~Hero() = default;
    // Takes the server's hero record; fields it lacks keep their values.
    virtual void populate(const nlohmann::json& record);
    // The hero as a record construction reads back: the current star, colour, slots and skills.
    virtual nlohmann::json toParams() const;
    // A battle model's record as a hero is built from: the battle library names the enchant points
    // "fumo", a hero record "fumos".
    static nlohmann::json paramsOf(const nlohmann::json& battleParams);

    // A hero the player does not own (an opponent's, a friend's): the table id, its server id when
    // one is known, and whatever the params give of {star, color, lev, exp, equips, fumos,
    // fumo_levels, skills}; star, colour and level are 1 without them.
    void initUnCollected(long long tableID, std::optional<long long> partnerID, const nlohmann::json& params);
    // False only for a hero made by initUnCollected.
    bool isCollected() const { return collected_; }
    void setStar(int star);
    // The skin state other players' records carry.
    void setSkinInfo(bool isSkinOn, bool hasSkin, long long skinId);
    bool isSkinOn() const;
    bool hasSkin() const;
    long long getSkinID() const;

    long long getHeroID() const { return heroID_; }
    long long getTableID() const { return tableID_; }
    int getStar() const { return star_; }
    int getLevel() const { return lev_; }
    int getColor() const { return color_; }
    long long getExp() const { return exp_; }
    long long getPlayerID() const { return playerID_; }
    void setPlayerID(long long id) { playerID_ = id; }
    // Experience is one running total: the level follows it up to the cap `maxLev` and never goes
    // down, and the total stops at what the cap level completes.
    // A cap of 0 or less (the player's level has no row) is refused: false, nothing changes.
    bool addExp(long long added, int maxLev, const PartnerExpTable& levels);
    bool setExp(long long total, int maxLev, const PartnerExpTable& levels);
    // The level and experience an answer reports; the rest of the record stays.
    void takeLevel(int lev, long long exp);
    // Slots 1 to 6; out of range answers 0.
    bool isEquipped(int slot) const;
    double getMoneng(int slot) const;
    int getFumoLevel(int slot) const;
    const std::array<int, MAX_ITEM_NUM>& equips() const { return equip_; }
    // Worn flags, points and levels of an answer's record, when it carries them.
    void takeSlots(const nlohmann::json& record);
    // What the server did on success, made here because its answer carries no record. Wearing:
    // each slot worn and its cached item collected. Advancing: below `maxColor`, the next colour
    // with nothing worn or enchanted and the skill slot that colour opens at its first level; at
    // it, every slot of the colour with an item worn. Evolving: one star more. The cached items of
    // other colours keep their state; the battle model is built again when next asked for.
    void wearSlots(const std::vector<int>& slots, const HeroTable& heroes, const ItemTable& items,
                   const Backpack* bag);
    void advanceColor(int maxColor, const HeroTable& heroes, const ItemTable& items, const Backpack* bag);

    // Panel attributes: base (colour and level) and bonus (equipment, enchantment, skills), each
    // with the derived rules applied. Rebuilds the battle model too. False for a record the
    // battle library cannot read.
    bool setPanelAttr(const battle::battle_tables& tables);
    const battle::attr_array& panelPrefixAttr() const { return panelPrefix_; }
    const battle::attr_array& panelSuffixAttr() const { return panelSuffix_; }
    // The power of the battle model; 0 before one was built.
    long long getZhandouli() const;

    // The equipment of a colour, one item per slot of the hero table's list (empty for a colour
    // without one). Built for every colour on first use and kept until dropEquipList.
    const std::vector<Item>& getEquipList(int color, const HeroTable& heroes, const ItemTable& items,
                                          const Backpack* bag);
    // The item of a slot (1 to 6) of a colour (0: the current one); none when the slot is empty.
    Item* getEquipByIndex(int slot, const HeroTable& heroes, const ItemTable& items, const Backpack* bag,
                          int color = 0);
    void dropEquipList() { totalEquipList_.reset(); }

    // Kept in the record, so a replaced record carries the server's state.
    bool isLock() const;
    void setIsLock(bool locked);
    bool isRep() const;
    void setIsRep(bool rep);
    bool isAwaken() const;
    // An awakened form: the record says so, or the table id is the form another hero awakens into.
    bool isAwakenForm(const HeroTable& heroes) const;
    // The second awakening is the record's alone: no table marks it.
    bool isAwakenTwiceDone() const;

    // A hero set to a given strength rather than grown to it (festival teams): every slot's worn
    // and enchant flags and levels, and the skill level of each slot 1 to 6 (none: the slot is
    // closed). The battle model is dropped, to be built from the new record.
    struct Build {
        int color = 1;
        int level = 1;
        std::array<std::optional<int>, 6> skills{};
        std::array<int, MAX_ITEM_NUM> equips{};
        std::array<int, MAX_ITEM_NUM> fumos{};
        std::array<int, MAX_ITEM_NUM> fumoLevels{};
    };
    void setBuild(const Build& build);

    // Practice: three trained values, each earning its award attribute once it reaches the rule's
    // need. Rules other than three leave the awards as they are.
    static constexpr std::size_t PRACTICE_SLOTS = 3;
    void setPractice(const std::array<double, PRACTICE_SLOTS>& values,
                     const std::vector<HeroPracticeRule>& rules);
    double getPracticeAttr(int slot) const;
    // The award attribute of a type; 0 for a type nothing earned.
    double getPracticeAwardAttr(int type) const;
    // The hero on the player's board is the one the player shows to others: the representative.
    bool isBoardHero() const { return isRep(); }
    // The record as it arrived (equipment, enchantments, skills).
    const nlohmann::json& record() const { return record_; }
    // The affinity with the player, copied in by the hero-affinity model; none before it filled.
    std::optional<double> favorDegree;

    // The hero's 45 attributes at each colour 1 to MAX_HERO_COLOR, each colour's values joined by
    // "|": the initial values at colour 1, then each colour adds the equipment of the one below it
    // and the colour bonus on the main attributes. Only the table id enters them.
    std::vector<std::string> exportAttrByColor(const battle::table_partner& heroes,
                                               const battle::table_item& items) const;

    // The model shown when the record names one ("model_id"); the hero table's first otherwise.
    std::optional<long long> getModelID() const;
    // No table gives a hero's class: only a record that carries "hero_class" has one.
    std::optional<int> getHeroClass() const;

    // The battle library's model of the hero, whose attributes the sorts and panels read. False,
    // and no model, for a record the library cannot read.
    bool buildBattleModel(const battle::battle_tables& tables);
    const std::shared_ptr<const battle::pawn_model>& battleModel() const { return battle_; }
    // By the battle library's attribute ids; 0 before a battle model was built.
    double getAttr(int battleAttr) const;
    double getHP() const;

private:
    long long heroID_ = 0;
    long long tableID_ = 0;
    long long playerID_ = 0;
    int star_ = 0;
    int lev_ = 1;
    int color_ = 0;
    long long exp_ = 0;
    bool collected_ = true;
    std::array<int, MAX_ITEM_NUM> equip_{};
    std::array<double, MAX_ITEM_NUM> moneng_{};
    std::array<int, MAX_ITEM_NUM> fumo_{};
    battle::attr_array panelPrefix_{};
    battle::attr_array panelSuffix_{};
    std::optional<std::map<int, std::vector<Item>>> totalEquipList_;
    nlohmann::json record_ = nlohmann::json::object();
    std::shared_ptr<const battle::pawn_model> battle_;
    std::array<double, PRACTICE_SLOTS> practice_{};
    std::map<int, double> practiceAwards_;
};

using HeroPtr = std::shared_ptr<Hero>;

// A guild member's or friend's hero: the hero with its owner's name and a point value.
class RepHero : public Hero {
public:
    void populate(const nlohmann::json& record) override;
    nlohmann::json toParams() const override;
    const std::optional<std::string>& getPlayerName() const { return playerName_; }
    const std::optional<double>& getPoint() const { return point_; }

private:
    std::optional<std::string> playerName_;
    std::optional<double> point_;
};

}  // namespace ozu
