/*
 * Joins one item's own state (ids, enchant points, collected flag) with the item table's data for
 * its table id. populate has to run first: it caches the attributes and the enchant steps that the
 * attribute and level methods work from. Names, recipes and per-level enchant values are looked up
 * in the table at each call. Owned counts come from the backpack, and without one they read 0.
 */
#include "app/model/item.h"

#include <cmath>
#include <set>

#include "app/core/enums/attribute_type.h"
#include "app/core/json_number.h"
#include "app/model/backpack.h"
#include "app/tables/item_table.h"

namespace ozu {

namespace {

// Amounts gained per point of attributes 1, 2 and 3, applied in getAttrFloat.
constexpr double STRENGTH_HP_RATE = 18;
constexpr double STRENGTH_HUJIA_RATE = 0.14;
constexpr double WISE_AP_RATE = 2.4;
constexpr double WISE_MOKANG_RATE = 0.1;
constexpr double AGILE_AD_RATE = 0.4;
constexpr double AGILE_HUJIA_RATE = 0.07;
constexpr double AGILE_AD_BAOJI_RATE = 0.4;

int attr(AttributeType t) {
    return static_cast<int>(t);
}

}  // namespace

Item::Item(const ItemTable& items, const Backpack* bag) : items_(items), bag_(bag) {}

void Item::populate(const nlohmann::json& params) {
    itemID_ = readWholeField(params, "item_id").value_or(INVALID_ID);
    tableID_ = readWholeField(params, "table_id").value_or(0);
    moneng_ = readNumberField(params, "moneng").value_or(0);
    collected_ = params.is_object() && params.value("is_collected", false) == true;
    // Depends on the table id set above. An id the table does not know gets no attributes.
    attrs_ = items_.hasItem(tableID_) ? items_.attrs(tableID_) : AttrMap{};
    fumoNeed_ = items_.fumo(tableID_);
    // A lone 0 in the table stands for no enchant steps; kept, it would count as a step that costs
    // nothing.
    if (fumoNeed_.size() == 1 && fumoNeed_[0] == 0) fumoNeed_.clear();
}

nlohmann::json Item::toParams() const {
    return {{"item_id", itemID_}, {"table_id", tableID_}, {"moneng", moneng_}, {"is_collected", collected_}};
}

const std::string& Item::getName() const {
    return items_.name(tableID_);
}
const std::string& Item::getDesc() const {
    return items_.desc2(tableID_);
}
const std::string& Item::getSubDesc() const {
    return items_.desc1(tableID_);
}
long long Item::getColor() const {
    return static_cast<long long>(items_.quality(tableID_));
}
long long Item::getLevel() const {
    return static_cast<long long>(items_.level(tableID_).value_or(0));
}

Item::AttrMap Item::getAttrFloat(std::optional<int> heroType) const {
    AttrMap out = attrs_;
    auto value = [&](int id) {
        auto it = out.find(id);
        return it == out.end() ? 0.0 : it->second;
    };
    // Rounds up the new sum, not the amount, and does so at each call. With HUJIA 2, strength 10
    // gives 3.4 and so 4; agility 10 then gives 4.7 and so 5.
    auto add = [&](AttributeType to, double amount) { out[attr(to)] = std::ceil(value(attr(to)) + amount); };
    // Read before anything is added, so the derived amounts come from the item's own values.
    double s = value(1), w = value(2), a = value(3);
    if (s > 0) {
        add(AttributeType::HP, s * STRENGTH_HP_RATE);
        add(AttributeType::HUJIA, s * STRENGTH_HUJIA_RATE);
    }
    if (w > 0) {
        add(AttributeType::AP, w * WISE_AP_RATE);
        add(AttributeType::MOKANG, w * WISE_MOKANG_RATE);
    }
    if (a > 0) {
        add(AttributeType::AD, a * AGILE_AD_RATE);
        add(AttributeType::HUJIA, a * AGILE_HUJIA_RATE);
        add(AttributeType::AD_BAOJI, a * AGILE_AD_BAOJI_RATE);
    }
    // The hero type doubles as an attribute id: the item's own value of that attribute is added to
    // AD once more, this time without rounding.
    if (heroType && attrs_.count(*heroType))
        out[attr(AttributeType::AD)] = value(attr(AttributeType::AD)) + attrs_.at(*heroType);
    return out;
}

double Item::getTotalFumo() const {
    double total = 0;
    for (double need : fumoNeed_) total += need;
    return total;
}

// Spends the points step by step. With needs 10, 20, 30 and 35 points, the first two steps are
// paid and 5 remain, so the level is 2. A step paid exactly counts as reached.
int Item::getFumoLev() const {
    if (getTotalFumo() <= moneng_) return getMaxFumoStar();
    double left = moneng_;
    int level = 0;
    for (double need : fumoNeed_) {
        if (left - need < 0) break;
        left -= need;
        ++level;
    }
    return level;
}

// Points gathered towards the next step: 5 in the example of needs 10, 20, 30 and 35 points.
double Item::getCurrentLevelMoneng() const {
    if (fumoNeed_.empty()) return 0;
    int level = getFumoLev();
    double left = moneng_;
    for (int i = 0; i < level; ++i) left -= fumoNeed_[i];
    double last = fumoNeed_.back();
    // At the top level nothing is left over, so the last step's full need is returned: 60 points
    // on needs 10, 20, 30 give 30.
    if (left >= last || level == getMaxFumoStar()) return last;
    return left;
}

Item::AttrMap Item::getFumoByLevel(int level) const {
    if (level < 1 || !items_.hasItem(tableID_)) return {};
    const ItemTable::LevelMap* m = items_.fumoValuesByLevel(tableID_, level);
    return m ? *m : AttrMap{};
}

void Item::addFumo(long long materialID, double num) {
    moneng_ += items_.moneng(materialID).value_or(0) * num;
}
void Item::removeFumo(long long materialID) {
    moneng_ -= items_.moneng(materialID).value_or(0);
}

long long Item::getSelfNum() const {
    return bag_ ? bag_->getItemNumByID(tableID_) : 0;
}

const std::vector<double>& Item::getCompose() const {
    return items_.compose(tableID_);
}
const std::vector<double>& Item::getComposeNum() const {
    return items_.composeNum(tableID_);
}
double Item::composeMana() const {
    return items_.composeMana(tableID_).value_or(0);
}

// Tells whether the item can be made from what the backpack holds, making missing materials along
// the way. It plays the crafting through on working counts, so the real backpack does not change.
// Mana cost is not considered.
bool Item::isHasMaterial() const {
    auto recipe = [&](long long id) -> std::vector<std::pair<long long, long long>> {
        const auto& mats = items_.compose(id);
        const auto& nums = items_.composeNum(id);
        std::vector<std::pair<long long, long long>> out;
        for (std::size_t i = 0; i < mats.size(); ++i) {
            if (mats[i] <= 0) continue;  // "0": no recipe
            out.emplace_back(static_cast<long long>(mats[i]),
                             i < nums.size() ? static_cast<long long>(nums[i]) : 0);
        }
        return out;
    };
    std::map<long long, long long> bag;
    // Asks the backpack once per id and afterwards returns the working count by reference, so
    // amounts used or made stay booked for the whole run.
    auto count = [&](long long id) -> long long& {
        auto it = bag.find(id);
        if (it == bag.end()) it = bag.emplace(id, bag_ ? bag_->getItemNumByID(id) : 0).first;
        return it->second;
    };
    if (recipe(tableID_).empty()) return false;
    std::vector<long long> stack{tableID_};
    // The items being made: a material already on the way up cannot be made from itself.
    std::set<long long> making{tableID_};
    // The top of the stack is tried again after each material made for it. If it needs 2 of B, B
    // needs 2 of C, and only 4 of C are held, B is pushed and made, the top is still short, B is
    // made again, and then the top succeeds.
    while (!stack.empty()) {
        long long top = stack.back();
        auto mats = recipe(top);
        if (mats.empty()) return false;
        // Trial counts for this recipe alone. They catch a material listed twice: 2 and 2 with 3
        // held leaves the second entry short. Nothing is booked unless the whole recipe is
        // covered.
        std::map<long long, long long> scratch;
        std::optional<long long> shortOf;
        for (const auto& [id, num] : mats) {
            auto it = scratch.find(id);
            if (it == scratch.end()) it = scratch.emplace(id, count(id)).first;
            if (it->second < num) {
                if (!shortOf) shortOf = id;
            } else {
                it->second -= num;
            }
        }
        if (!shortOf) {
            for (const auto& [id, num] : mats) count(id) -= num;
            count(top) += 1;
            stack.pop_back();
            // Taken out again so that a further unit of the same material can be made later.
            making.erase(top);
            if (top == tableID_) return true;
            continue;
        }
        // Gives up when the short material has no recipe or is already being made further down the
        // stack; without the second test a circular recipe would loop forever.
        if (recipe(*shortOf).empty() || !making.insert(*shortOf).second) return false;
        stack.push_back(*shortOf);
    }
    return false;
}

}  // namespace ozu
