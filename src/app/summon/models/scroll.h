#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ozu {

enum class ScrollCostType : int { SOCIAL = 1, CRYSTAL = 2, MANA = 3, UNKNOWN = 0 };

// One row of the scroll table. No such table ships yet: whoever brings it fills these.
struct ScrollRow {
    std::string name, desc, icon;
    int minStar = 0, maxStar = 0, perfectStar = 0;
    // A price below 0 says the scroll is not sold for it.
    long long social = -1, crystal = -1, mana = -1;
    // The star a hero of the scroll starts at, by hero id; the hero's piece item by hero id.
    std::map<int64_t, int> initStar;
    std::map<int64_t, int64_t> heroPiece;
};

// Where scrolls find their rows.
class ScrollRows {
public:
    virtual ~ScrollRows() = default;
    virtual const ScrollRow* row(int64_t scrollID) const = 0;
};

// A summon scroll: its id, how many and, for a hero scroll, the hero.
class Scroll {
public:
    // {scroll_id, num, hero_id}; num and hero_id may be absent.
    Scroll(const nlohmann::json& record, const ScrollRows& rows);

    int64_t getScrollID() const { return scrollID_; }
    std::optional<long long> getScrollNum() const { return num_; }
    std::optional<int64_t> getHeroID() const { return heroID_; }

    std::string getName() const;
    std::string getDesc() const;
    // The scroll's icon; for a hero scroll the hero's avatar file, whose star is getIconStar().
    std::string getIcon() const;
    int getIconStar() const;
    int getMinStar() const;
    int getMaxStar() const;
    int getPerfectStar() const;
    ScrollCostType getCostType() const;
    long long getCost() const;
    int64_t getHeroPiece() const;

    // The count does not count.
    bool operator==(const Scroll& other) const {
        return scrollID_ == other.scrollID_ && heroID_ == other.heroID_;
    }

private:
    const ScrollRow* row() const { return rows_->row(scrollID_); }

    const ScrollRows* rows_;
    int64_t scrollID_ = 0;
    std::optional<long long> num_;
    std::optional<int64_t> heroID_;
};

}  // namespace ozu
