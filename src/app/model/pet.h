#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/hero_type.h"
#include "app/core/error_code.h"
#include "app/model/item.h"
#include "app/model/registered_model.h"

namespace ozu {

class AttrTable;
class Backpack;
class ItemTable;
class ModelContext;
class PetTable;
class SelfPlayer;

// What a pet record reads: the pet rows, the item table for its equipment and the attribute
// scores for its force. Any may be missing; what it would give then reads as 0.
struct PetReaders {
    const PetTable* pets = nullptr;
    const ItemTable* items = nullptr;
    const AttrTable* attrs = nullptr;
};

// The record of one pet: its growth, skills, equipment and hatching. Pets are hero-like rows, but
// the record is plain: it is not built on the battle model. Made with a model context it is the
// client's own pet, reaching the player's bag and the server; made with readers alone it only
// computes.
class Pet : public RegisteredModel, public std::enable_shared_from_this<Pet> {
public:
    static constexpr int EQUIP_NUM = 3;
    static constexpr long long INVALID_ID = -1;
    static constexpr int MAX_HERO_COLOR = 10;

    using Callback = std::function<void(error, const nlohmann::json&)>;

    Pet() = default;
    explicit Pet(PetReaders readers) : readers_(readers) {}
    explicit Pet(ModelContext& context);

    // A server pet record; every value is read as a number, absent ones take their defaults.
    void populate(const nlohmann::json& record);
    // A pet the player does not own, from its table id: {star, lev, color, isCollected, exp,
    // birthday, is_born, is_show, skills, equips, fumos}, each optional.
    void initUnCollected(long long tableID, std::optional<long long> partnerID, const nlohmann::json& params);
    nlohmann::json toParams() const;
    std::string toString() const { return toParams().dump(); }

    long long getPetID() const { return petID_; }
    long long getPlayerID() const { return playerID_; }
    void setPlayerID(long long id) { playerID_ = id; }
    long long getTableID() const { return tableID_; }
    // Changes the id only: the caches stay.
    void setTableID(long long id) { tableID_ = id; }
    int getStar() const { return star_; }
    int getLevel() const { return level_; }
    double getExp() const { return exp_; }
    int getColor() const { return color_; }
    bool isCollected() const { return isCollected_; }
    // The shown flag: a pet is born for the player once it is shown.
    bool isBorn() const { return isShow_ != 0; }
    HeroType getHeroType() const { return HeroType::NONE; }

    // Hatching: the server time hatching began, the shown flag and the seconds left while the
    // timer counts.
    long long birthday() const { return birthday_; }
    int isShowFlag() const { return isShow_; }
    void markShown() { isShow_ = 1; }
    const std::optional<long long>& hatchLeft() const { return time_; }
    void setHatchLeft(std::optional<long long> left) { time_ = left; }
    // Seconds a pet hatches, from its row.
    double hatchTime() const;

    const std::string& getName() const;
    const std::string& getDes() const;
    // Star 1 shows the first model; star s from 2 the (s - 1)-th of the list.
    std::optional<int> getModelID() const;
    // Every pet shows the same small card.
    static std::string getSmallCard() { return "images/small_card/10001001.png"; }
    std::vector<int> getCircle() const;
    std::vector<int> getStartCircle() const;

    // The colour bonus on every main attribute: colour x (colour - 1).
    double colorBonus() const;
    double getMainAttr(int type) const;
    double getAttrGlow(int type) const;
    double getPracticeAttr(int type) const;
    double getPracticeAwardAttr(int type) const;
    double getTotalPracticeAttr(int type) const { return getPracticeAttr(type) + getPracticeAwardAttr(type); }
    // Equipment of the current colour (worn slots); of every lower colour (worn or not).
    double getEquipAttr(int type);
    double getJinjieEquipAttr(int type);
    double getSkillAttr(int type) const;
    long long getMaxHP();
    long long getAD();
    long long getAP();
    long long getHujia();
    long long getMokang();
    long long getADBaoji();
    double getSkill2Attr(int type) const;
    double getTotalAttr(int type);
    // Takes the total attributes again into the cache getBattleAttr reads.
    void setupBattleAttrInfo();
    // Built on first use and kept.
    double getBattleAttr(int type);
    double getBasicForce() const;
    double getEquipForce();
    double getSkillForce() const;
    long long getZhandouli();

    // Slots 1 to 5 (Energy to Awake); out of range reads 0.
    int getSkillLevel(int slot) const;
    const std::vector<int>& getSkillLevels() const { return skillLev_; }
    int getSkillId(int slot) const;
    int getSkillLevelByID(int skillID) const;
    bool checkSkillChange(int slot) const { return slot <= star_ - 1; }
    int getPetStarSkillLevel(int skillID, int slot) const;
    int getSkillLimitLevel(int slot) const;
    double getExtraSkillLevel();

    // Items of a colour, one per slot (empty for a colour without a list); built once.
    using ItemPtr = std::shared_ptr<Item>;
    const std::vector<ItemPtr>& getEquipList(int color);
    // The slot's item (1 to 3) of a colour, the current one by default; none for an empty slot.
    Item* getEquipByIndex(int slot, int color = 0);
    bool isEquipped(int slot) const;
    double getFumo(int slot) const;
    bool isHasItem(int slot);
    bool canEquipItem(int slot);
    void updateFumo(double value, int slot);
    double getFumoCount() const;
    double getWithoutAwakeFumoCount();
    // An item's attribute of the type, and its enchant attribute at its enchant level; 0 when none.
    static double getEquipAttrByType(int type, const Item& item);
    static double getEquipFumoAttrByType(int type, const Item& item);
    // Enchant attribute of the type over the worn slots of the current colour, at the levels set
    // by setFumoLevels when there are any, else at each item's own level.
    double getEquipFumoAttr(int type);
    void setFumoLevels(std::vector<int> levels) { fumoLev_ = std::move(levels); }
    Item* getEquipByIndexShow(int slot, int color = 0) { return getEquipByIndex(slot, color); }
    // An item of the current colour with that table id is not worn yet.
    bool getItemHeroHasNotEquip(long long itemID);
    // The slot's item of the current colour can be made from what the bag holds.
    bool canComposeItem(int slot);
    bool isAwaken() const;
    bool isCanAwaken() const;
    // The second awakening: its stage, set from outside (0 while unset).
    int awakeTwiceStage() const { return awakeTwiceStage_.value_or(0); }
    void setAwakeTwiceStage(int stage) { awakeTwiceStage_ = stage; }
    bool isAwakeTwice() const;
    long long afterAwakenID() const;
    bool isLastColorHasAwakeItem() const;
    bool isHaveAwakenItem() const;
    bool isInAwakingPeriod() const;

    // A pet set to a given strength in place (a cross-region fight's standard): colour, level, the
    // skill levels as held (slots 1 to 5) and the worn flags. The built attributes go.
    struct Build {
        int color = 1;
        int level = 1;
        std::vector<int> skills;
        std::array<int, EQUIP_NUM> equips{};
    };
    void setBuild(const Build& build);

    const std::array<double, EQUIP_NUM>& getPractice() const { return practice_; }
    void updatePractice(const std::array<double, EQUIP_NUM>& values);
    void updatePracticeAwardAttr();

    void setExp(double exp, int maxLev);
    void addExp(double exp, int maxLev);
    void setLevel(double exp, int lev, int maxLev);
    double getAddExp() const;

    long long getSuiPianID() const;
    long long getSuiPian() const;
    long long getEgg() const;
    bool isHasEgg() const;
    bool canSummon() const { return !isCollected_ && isHasEgg(); }

    // Requests. Each changes the record and the bag only when the server did what was asked.
    void clearCD(Callback callback);
    void setShow(Callback callback, long long petID);
    void evolution(Callback callback);
    void feed(const nlohmann::json& params,
              std::function<void(error, const nlohmann::json&, const nlohmann::json&)> callback);
    void equipItems(int slot, Callback callback);
    void skilllevelUp(const std::vector<int>& colors, Callback callback, const std::vector<int>& counts);
    void stoneSummonHero(Callback callback);
    void oneKeyPowerUp(Callback callback);
    void oneKeyEquip(const std::vector<int>& slots, Callback callback);
    void selfDrink(const nlohmann::json& items, Callback callback);
    void powerUp(Callback callback);

    // A fighter report kept for the caller.
    void setReportData(nlohmann::json data) { fighterReport_ = std::move(data); }
    const nlohmann::json& getReportData() const { return fighterReport_; }

private:
    const PetTable* pets() const;
    const ItemTable* items() const;
    SelfPlayer* player() const;
    Backpack* bag() const;
    int table() const { return static_cast<int>(tableID_); }
    bool slotOpenAt(int slot) const;
    double sumEquip(int type, bool current);
    double sideRate(int type, double strength, double wisdom, double agility) const;
    // Sends a request whose answer reaches the record while it lives.
    void send(int mid, nlohmann::json params,
              std::function<void(Pet&, error, const nlohmann::json&)> onAnswer);
    void advanceColor();
    void removeFromBag(long long itemID, long long num);

    PetReaders readers_;
    ModelContext* context_ = nullptr;

    long long petID_ = INVALID_ID;
    long long playerID_ = 0;
    double exp_ = 0;
    long long tableID_ = 0;
    int star_ = 1;
    int level_ = 1;
    int color_ = 1;
    bool isCollected_ = false;
    long long birthday_ = 0;
    int isBorn_ = 0;
    int isShow_ = 0;
    std::vector<int> skillLev_;
    std::array<int, EQUIP_NUM> equips_{};
    std::array<double, EQUIP_NUM> fumo_{};
    std::array<double, EQUIP_NUM> practice_{};
    std::optional<std::map<int, double>> practiceAwards_;
    std::optional<std::map<int, std::vector<ItemPtr>>> equipCache_;
    // One object for every list an awaken item stands in.
    ItemPtr awakeItem_;
    std::optional<std::vector<double>> battleAttrs_;
    std::optional<long long> time_;
    std::optional<int> awakeTwiceStage_;
    std::vector<int> fumoLev_;
    nlohmann::json fighterReport_;
};

}  // namespace ozu
