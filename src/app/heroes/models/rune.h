#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/error_code.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace ozu {

class AssetLoader;
class Backend;

// The rune and rune-set readers. No rune table ships and none is registered: a caller that has one
// implements this.
class RuneTables {
public:
    virtual ~RuneTables() = default;
    virtual std::string getAttrName(int attrID) const = 0;
    virtual bool isRatio(int attrID) const = 0;
    virtual double getMainAttrValue(int attrID, int star, int level) const = 0;
    virtual std::string getMainName(long long tableID) const = 0;
    virtual int getSlot(long long tableID) const = 0;
    virtual int getRuneSet(long long tableID) const = 0;
    virtual std::string getPrefixName(int extraAttrID) const = 0;
    virtual std::string getSuffixName(int rarity) const = 0;
    virtual double getUnequipPrice(int star) const = 0;
    virtual double getPowerupPrice(int level, int star) const = 0;
    virtual double getBaseSellPrice(int slot, int star) const = 0;
    virtual double getSellRatio(int setID, int rarity, int extraAttrID) const = 0;
    virtual std::vector<int> getSetIDList() const = 0;
    virtual std::string getRuneImage(long long tableID) const = 0;
    virtual std::string getCircleBackground(int rarity) const = 0;
    virtual std::string getSquareBackground(int rarity) const = 0;
};

// One attribute of a rune; ratio attributes hold parts of DECIMAL_BASE.
struct RuneAttr {
    static constexpr double DECIMAL_BASE = 10000;
    int id = 0;
    double value = 0;

    // "+12", or "+15%" for a ratio attribute of 1500.
    std::string valueText(const RuneTables& tables) const;
    // The attribute's name followed by its value text, for a label that holds both.
    std::string labelText(const RuneTables& tables) const {
        return tables.getAttrName(id) + valueText(tables);
    }
    // The name into the attribute label and the value into the value label; without one, both
    // into the attribute label.
    void outputToLabel(const RuneTables& tables, engine::Label& attrLabel, engine::Label* valueLabel) const;
};

class Rune {
public:
    static constexpr int MAX_POWER_LEVEL = 15;
    static constexpr int BONUS_NUM = 4;

    explicit Rune(const RuneTables& tables) : tables_(&tables) {}

    // Fields the record carries replace the rune's; the rest stay.
    void populate(const nlohmann::json& record);
    nlohmann::json toParams() const;
    std::string toString() const { return toParams().dump(); }

    long long getRuneID() const { return runeID_; }
    long long getTableID() const { return tableID_; }
    int getStar() const { return star_; }
    int getLevel() const { return level_; }
    int getRarity() const { return rarity_; }
    std::optional<RuneAttr> getMainAttr() const { return main_; }
    std::optional<RuneAttr> getExtraAttr() const { return extra_; }
    std::optional<RuneAttr> getBonusAttr(int index) const;
    int getSlot() const { return tables_->getSlot(tableID_); }
    int getSetID() const { return tables_->getRuneSet(tableID_); }
    std::string getName() const;
    // Empty at the top power level.
    std::string getNextMainAttrValue() const;
    long long getSellPrice() const;
    double getUnequipPrice() const { return tables_->getUnequipPrice(star_); }
    double getPowerupPrice() const { return tables_->getPowerupPrice(level_, star_); }
    // By rarity 1 to 5: white, green, blue, purple, orange.
    std::array<int, 3> getColor() const;
    // The rarity's circle or square background with the rune's picture on it; none when the
    // background cannot be loaded.
    std::shared_ptr<engine::Sprite> getIcon(AssetLoader& assets, bool circle) const;
    // Sends the power-up; the rune itself changes with the server's later record.
    void powerup(Backend& backend, std::function<void(error)> callback) const;

    bool isNew = false;

private:
    const RuneTables* tables_;
    long long runeID_ = -1;
    long long tableID_ = 0;
    int star_ = 0, level_ = 0, rarity_ = 1;
    std::optional<RuneAttr> main_, extra_;
    std::optional<std::array<RuneAttr, BONUS_NUM>> bonus_;
};

using RunePtr = std::shared_ptr<Rune>;

// The player's runes by rune set, each set's list ordered by slot, star, rarity and rune id.
class RuneBag {
public:
    explicit RuneBag(const RuneTables& tables) : tables_(tables) {}

    void populate(const nlohmann::json& record);
    void addRune(RunePtr rune);
    RunePtr addRuneWithRuneInfo(const nlohmann::json& record);
    RunePtr getRune(long long runeID) const;
    RunePtr removeRune(long long runeID);

    std::size_t count() const { return count_; }
    const std::vector<RunePtr>& runesOfSet(int setID) const;
    bool hasNewRune(int setID) const { return newSets_.count(setID) != 0; }

private:
    static void sortList(std::vector<RunePtr>& list);

    const RuneTables& tables_;
    std::map<int, std::vector<RunePtr>> sets_;
    std::size_t count_ = 0;
    std::map<int, bool> newSets_;
};

}  // namespace ozu
