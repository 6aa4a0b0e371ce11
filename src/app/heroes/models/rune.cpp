/*
 * Turns server records into runes and keeps them in a bag grouped by rune set. A rune stores ids,
 * levels and attributes, and asks the shared RuneTables for whatever follows from them: names,
 * slot, set, prices and the main attribute's value. The bag files each rune under the set its
 * table id gives, re-sorts that list after an insertion and keeps a running count beside the
 * lists. The tables are held by pointer or reference, so they must outlive both runes and bag.
 */
#include "app/heroes/models/rune.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "app/core/json_number.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"

namespace ozu {

namespace {

// %.14g drops trailing zeros: 12.0 becomes "12" and 12.5 stays "12.5".
std::string runeNumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

}  // namespace

// Ratios are rounded to whole percents: 1260 / 10000 * 100 is 12.6 and shows as "+13%".
std::string RuneAttr::valueText(const RuneTables& tables) const {
    if (!tables.isRatio(id)) return "+" + runeNumberText(value);
    char buf[32];
    std::snprintf(buf, sizeof buf, "+%.0f%%", value / DECIMAL_BASE * 100);
    return buf;
}

// Star and level are read before the main attribute because its value is looked up from both. A
// record that is not an object changes nothing.
void Rune::populate(const nlohmann::json& record) {
    if (!record.is_object()) return;
    if (auto v = readWholeField(record, "rune_id")) runeID_ = *v;
    if (auto v = readWholeField(record, "table_id")) tableID_ = *v;
    if (auto v = readWholeField(record, "star")) star_ = static_cast<int>(*v);
    // Kept beyond this step because the main attribute below depends on whether the record carried
    // a level.
    const auto level = readWholeField(record, "power_lev");
    if (level) level_ = static_cast<int>(*level);
    if (auto v = readWholeField(record, "rarity")) rarity_ = static_cast<int>(*v);
    if (auto v = readWholeField(record, "attr_main_id")) {
        const int id = static_cast<int>(*v);
        main_ = RuneAttr{id, tables_->getMainAttrValue(id, star_, level_)};
    } else if (main_ && level) {
        // A record with a new level but no attr_main_id still moves the main value, since that
        // value follows the level.
        main_->value = tables_->getMainAttrValue(main_->id, star_, level_);
    }
    // Unlike the main value, this one comes from the record, and is 0 when the record has none.
    if (auto v = readWholeField(record, "attr_extra_id"))
        extra_ = RuneAttr{static_cast<int>(*v), readNumberField(record, "attr_extra_value").value_or(0)};
    // After the first object record the array exists, so an unfilled bonus place reads as an
    // attribute with id 0 rather than as nothing.
    if (!bonus_) bonus_.emplace();
    for (int n = 1; n <= BONUS_NUM; ++n) {
        const std::string key = "attr_bonus_" + std::to_string(n);
        if (auto id = readWholeField(record, key + "_id"))
            (*bonus_)[static_cast<std::size_t>(n - 1)] =
                RuneAttr{static_cast<int>(*id), readNumberField(record, key + "_value").value_or(0)};
    }
}

// Uses the keys populate reads. The main attribute goes out as its id alone because populate looks
// its value up again, while all bonus places are written, empty ones as id 0 and value 0.
nlohmann::json Rune::toParams() const {
    nlohmann::json p = {{"rune_id", runeID_},
                        {"table_id", tableID_},
                        {"star", star_},
                        {"power_lev", level_},
                        {"rarity", rarity_}};
    if (main_) p["attr_main_id"] = main_->id;
    if (extra_) {
        p["attr_extra_id"] = extra_->id;
        p["attr_extra_value"] = extra_->value;
    }
    for (int n = 1; n <= BONUS_NUM; ++n) {
        const RuneAttr a = getBonusAttr(n).value_or(RuneAttr{});
        p["attr_bonus_" + std::to_string(n) + "_id"] = a.id;
        p["attr_bonus_" + std::to_string(n) + "_value"] = a.value;
    }
    return p;
}

// Places count from 1, as in the record's keys: index 1 reads element 0. Outside 1 to BONUS_NUM,
// or before any record, there is none.
std::optional<RuneAttr> Rune::getBonusAttr(int index) const {
    if (!bonus_ || index < 1 || index > BONUS_NUM) return std::nullopt;
    return (*bonus_)[static_cast<std::size_t>(index - 1)];
}

// Prefix, main name and suffix are joined without spaces. With parts "A", "B" and "C", level 3
// gives "+3 ABC" and level 0 gives "ABC".
std::string Rune::getName() const {
    std::string name = (extra_ ? tables_->getPrefixName(extra_->id) : std::string()) +
                       tables_->getMainName(tableID_) + tables_->getSuffixName(rarity_);
    if (level_ > 0) name = "+" + std::to_string(level_) + " " + name;
    return name;
}

// Also empty while the rune has no main attribute.
std::string Rune::getNextMainAttrValue() const {
    if (level_ >= MAX_POWER_LEVEL || !main_) return {};
    return RuneAttr{main_->id, tables_->getMainAttrValue(main_->id, star_, level_ + 1)}.valueText(*tables_);
}

long long Rune::getSellPrice() const {
    const double base = tables_->getBaseSellPrice(getSlot(), star_);
    const double ratio = tables_->getSellRatio(getSetID(), rarity_, extra_ ? extra_->id : 0);
    return static_cast<long long>(std::floor(base * ratio / RuneAttr::DECIMAL_BASE));
}

std::array<int, 3> Rune::getColor() const {
    switch (rarity_) {
        case 2:
            return {108, 255, 0};
        case 3:
            return {0, 152, 255};
        case 4:
            return {234, 0, 255};
        case 5:
            return {255, 150, 0};
        default:
            return {255, 255, 255};
    }
}

// The request captures only the callback, so the rune need not live until the answer. An empty
// callback is allowed.
void Rune::powerup(Backend& backend, std::function<void(error)> callback) const {
    backend.request(mid::POWERUP_RUNE, {{"rune_id", runeID_}},
                    [callback](error err, const nlohmann::json&, const nlohmann::json&) {
                        if (callback) callback(err);
                    });
}

// Later keys decide only between equal earlier ones: slot 1 with star 5 comes before slot 2 with
// star 1.
void RuneBag::sortList(std::vector<RunePtr>& list) {
    std::stable_sort(list.begin(), list.end(), [](const RunePtr& a, const RunePtr& b) {
        const auto key = [](const Rune& r) {
            return std::make_tuple(r.getSlot(), r.getStar(), r.getRarity(), r.getRuneID());
        };
        return key(*a) < key(*b);
    });
}

// Replaces the whole content. Every listed set gets an entry even when it stays empty, and a
// record without a list leaves an empty bag.
void RuneBag::populate(const nlohmann::json& record) {
    count_ = 0;
    sets_.clear();
    for (int id : tables_.getSetIDList()) sets_[id];
    if (!record.is_object() || !record.contains("list") || !record["list"].is_array()) return;
    for (const auto& entry : record["list"]) {
        auto rune = std::make_shared<Rune>(tables_);
        rune->populate(entry);
        sets_[rune->getSetID()].push_back(std::move(rune));
        ++count_;
    }
    // Sorted once after all runes are in, instead of after each one as addRune does.
    for (auto& [id, list] : sets_) sortList(list);
}

void RuneBag::addRune(RunePtr rune) {
    if (!rune) return;
    // Read before the pointer is moved into the list, after which rune is null.
    const int set = rune->getSetID();
    if (rune->isNew) newSets_[set] = true;
    std::vector<RunePtr>& list = sets_[set];
    list.push_back(std::move(rune));
    sortList(list);
    ++count_;
}

RunePtr RuneBag::addRuneWithRuneInfo(const nlohmann::json& record) {
    auto rune = std::make_shared<Rune>(tables_);
    rune->populate(record);
    // Must be set before addRune, which reads it to mark the set as having a new rune.
    rune->isNew = true;
    addRune(rune);
    return rune;
}

// Searches every set, since the id alone does not tell the set. The first match in set order is
// returned.
RunePtr RuneBag::getRune(long long runeID) const {
    for (const auto& [id, list] : sets_)
        for (const RunePtr& r : list)
            if (r->getRuneID() == runeID) return r;
    return nullptr;
}

RunePtr RuneBag::removeRune(long long runeID) {
    // The last one met when ids repeat.
    std::vector<RunePtr>* from = nullptr;
    std::size_t at = 0;
    for (auto& [id, list] : sets_)
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->getRuneID() == runeID) {
                from = &list;
                at = i;
            }
    if (!from) return nullptr;
    // Takes a share of the rune before the erase drops the list's own, so the caller receives it
    // alive.
    RunePtr rune = (*from)[at];
    from->erase(from->begin() + static_cast<std::ptrdiff_t>(at));
    --count_;
    return rune;
}

// An unknown set gives a shared empty list, so the reference is valid and the lookup adds no
// entry. For a known set it is the bag's own list and changes with the bag.
const std::vector<RunePtr>& RuneBag::runesOfSet(int setID) const {
    static const std::vector<RunePtr> none;
    auto it = sets_.find(setID);
    return it == sets_.end() ? none : it->second;
}

}  // namespace ozu
