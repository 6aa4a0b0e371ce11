/*
 * Turns the mission table into rows by id, with name and description translated during the read,
 * and answers lookups from those rows. The kind in task_req decides whether task_num is stored as
 * a single number or a short list, and task_num() reads it back by the same listTarget flag.
 * Time-span rows also fill meals_, each one looking up an earlier row, so the order of rows
 * matters. For an unknown id the goto methods and getAward() log the missing row and return 0 or
 * an empty list.
 */
#include "app/tables/mission_table.h"

#include <algorithm>

#include "app/core/cell_functions.h"
#include "app/core/enum_value.h"
#include "app/core/enums/item_enums.h"
#include "app/core/enums/task_req.h"

namespace ozu {
namespace {

// An empty optional is equal to no number, so a row without task_req matches no kind and takes the
// plain single-number path.
bool isKind(std::optional<double> kind, TaskReq req) {
    return kind == double(wire(req));
}

}  // namespace

MissionTable::MissionTable(const TableParser& parser, const TranslationTable& translation) {
    // Lives outside the row callback because it has to carry over from one row to the next.
    bool sawSpan = false;
    parser.parse("mission", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.name = translation.translation(row.text("name"));
        r.desc = translation.translation(row.text("desc"));
        r.icon = row.text("icon");
        r.req = row.text("req");
        r.award = row.text("award_id");
        r.type = row.number("type");
        r.display = row.number("display");
        r.medal = row.number("medal");
        r.taskReq = row.number("task_req");
        r.money = row.number("money");
        r.exp = row.number("exp");
        r.diamond = row.number("diamond");
        r.soul = row.number("soul");
        r.badge = row.number("badge");
        r.num = row.number("num");
        r.vip = row.number("vip");
        r.exBadge = row.number("ex_badge");
        r.go = row.numbers("go_id");

        const std::vector<double> numbers = row.numbers("task_num");
        if (isKind(r.taskReq, TaskReq::TIME_SPAN) || isKind(r.taskReq, TaskReq::STAGE_COUNT) ||
            isKind(r.taskReq, TaskReq::CENTER_ACTIVITY_UPGRADE)) {
            r.listTarget = true;
            // Keeps at most the first two numbers; the min stops the copy at the end of a shorter
            // list.
            r.targetList.assign(numbers.begin(), numbers.begin() + std::min<size_t>(2, numbers.size()));
        } else if (isKind(r.taskReq, TaskReq::SUMMON_SPECIFIC_HERO)) {
            r.listTarget = true;
            // The cell's number goes first and a fixed 1 second, the place where task_num() looks
            // for the count, so this kind has a target of 1.
            r.targetList = {row.number("task_num").value_or(0), 1};
        } else {
            // Stays optional, so task_num() can pass on a missing number as missing and not as 0.
            r.target = row.number("task_num");
        }

        if (isKind(r.taskReq, TaskReq::TIME_SPAN)) {
            MealTime meal;
            // The first number of task_num becomes the end time, or 0 when the cell holds no
            // numbers.
            meal.endTime = r.targetList.empty() ? 0 : r.targetList.front();
            // The first time-span row has no predecessor and keeps the default start without a log
            // entry.
            if (sawSpan) {
                // Each meal's window opens where the meal with the id one lower opens.
                auto before = meals_.find(id - 1);
                if (before != meals_.end()) {
                    // The row with the lower id must have been read already. If meals 7 and 8 have
                    // first numbers 14 and 20, meal 8 gets start 14 and end 20; were row 8 read
                    // after some other span but before row 7, it would be logged and keep the
                    // default start.
                    meal.startTime = before->second.endTime;
                } else {
                    logMissingRow("mission", "getMealTimeTable (the time-span row before)", id);
                }
            }
            sawSpan = true;
            meals_[id] = meal;
        }
    });
}

const std::string* MissionTable::name(int64_t id) const {
    return rows_.ptr(id, &Row::name);
}
const std::string* MissionTable::des(int64_t id) const {
    return rows_.ptr(id, &Row::desc);
}
const std::string& MissionTable::icon(int64_t id) const {
    return rows_.text(id, &Row::icon);
}
std::optional<double> MissionTable::type(int64_t id) const {
    return rows_.maybe(id, &Row::type);
}
const std::string& MissionTable::open_req(int64_t id) const {
    static const std::string none = "0";
    const std::string* req = rows_.ptr(id, &Row::req);
    return req ? *req : none;
}
double MissionTable::display(int64_t id) const {
    return rows_.number(id, &Row::display, 0);
}
double MissionTable::medal(int64_t id) const {
    return rows_.number(id, &Row::medal, 0);
}
double MissionTable::task_req(int64_t id) const {
    return rows_.number(id, &Row::taskReq, 0);
}

// Fills either count or span, depending on the kind. A stage count stored as {3, 10} gives a count
// of 10, and one with a single number gives 0. An unknown id returns the target as
// default-constructed.
MissionTarget MissionTable::task_num(int64_t id) const {
    MissionTarget out;
    const Row* row = rows_.find(id);
    if (!row) return out;
    if (!row->listTarget) {
        out.count = row->target;
    } else if (isKind(row->taskReq, TaskReq::TIME_SPAN)) {
        out.span = row->targetList;
    } else {
        // A stage count, an activity upgrade and a summoned hero count to the second number.
        out.count = row->targetList.size() >= 2 ? row->targetList[1] : 0.0;
    }
    return out;
}

double MissionTable::gold(int64_t id) const {
    return rows_.number(id, &Row::money, 0);
}
std::optional<double> MissionTable::exp(int64_t id) const {
    return rows_.maybe(id, &Row::exp);
}
double MissionTable::crystal(int64_t id) const {
    return rows_.number(id, &Row::diamond, 0);
}
double MissionTable::spiritStone(int64_t id) const {
    return rows_.number(id, &Row::soul, 0);
}
double MissionTable::guildCoin(int64_t id) const {
    return rows_.number(id, &Row::badge, 0);
}
const std::string& MissionTable::award(int64_t id) const {
    // The text "0" stands for no award: getAward() skips it, and power() finds fewer than two
    // parts in it and gives 0.
    static const std::string none = "0";
    const std::string* award = rows_.ptr(id, &Row::award);
    return award ? *award : none;
}
double MissionTable::award_num(int64_t id) const {
    return rows_.number(id, &Row::num, 0);
}
double MissionTable::vip(int64_t id) const {
    return rows_.number(id, &Row::vip, 0);
}
double MissionTable::exCoin(int64_t id) const {
    return rows_.number(id, &Row::exBadge, 0);
}

// Reads the pair form of the award and, unlike getAward(), requires its first number to be 1:
// "1|50" gives 50, while "2|50" and "50" give 0.
double MissionTable::power(int64_t id) const {
    const std::vector<double> parts = splitToNumber(award(id), "|");
    return parts.size() >= 2 && parts[0] == 1 ? parts[1] : 0;
}

// The go_id list holds the type first and its values after it: {4, 12, 30} gives type 4 here, 12
// from goto_value() and {12, 30} from goto_values().
double MissionTable::goto_type(int64_t id) const {
    const Row* row = rows_.find(id);
    if (!row) {
        logMissingRow("mission", "goto_type", id);
        return 0;
    }
    return row->go.empty() ? 0 : row->go[0];
}

double MissionTable::goto_value(int64_t id) const {
    const Row* row = rows_.find(id);
    if (!row) {
        logMissingRow("mission", "goto_value", id);
        return 0;
    }
    return row->go.size() < 2 ? 0 : row->go[1];
}

std::vector<double> MissionTable::goto_values(int64_t id) const {
    const Row* row = rows_.find(id);
    if (!row) {
        logMissingRow("mission", "goto_values", id);
        return {};
    }
    // The size check also keeps begin() + 1 from stepping past the end of an empty list.
    return row->go.size() < 2 ? std::vector<double>{}
                              : std::vector<double>(row->go.begin() + 1, row->go.end());
}

// Lists the awards in a fixed order: diamonds, the award cell, then money. Diamond 50, award
// "1001" with num 3 and money 200 give three entries, {crystal, 50}, {1001, 3} and {mana, 200}. A
// known id gives at least one entry, because of the medal fallback at the end; an empty list means
// the row is missing.
std::vector<MissionAward> MissionTable::getAward(int64_t id) const {
    std::vector<MissionAward> out;
    const Row* row = rows_.find(id);
    if (!row) {
        logMissingRow("mission", "getAward", id);
        return out;
    }
    if (row->diamond && *row->diamond != 0) out.push_back({double(wire(ItemEnums::crystal)), *row->diamond});
    if (!row->award.empty() && row->award != "0") {
        if (row->award.find('|') == std::string::npos) {
            // A text that is no number adds nothing, while a missing num still adds the item with
            // a count of 0.
            if (auto item = parseNumber(row->award)) out.push_back({*item, row->num.value_or(0)});
        } else {
            // The pair form: the second number is energy; the first is not used.
            const std::vector<double> pair = splitToNumber(row->award, "|");
            if (pair.size() >= 2) out.push_back({double(wire(ItemEnums::power_img)), pair[1]});
        }
    }
    if (row->money && *row->money != 0) out.push_back({double(wire(ItemEnums::mana)), *row->money});
    // Medals appear only when nothing above was added, so a mission with both money and medals
    // lists just the money. Without a medal number the entry has a count of 0.
    if (out.empty()) out.push_back({double(wire(ItemEnums::act_img)), row->medal.value_or(0)});
    return out;
}

}  // namespace ozu
