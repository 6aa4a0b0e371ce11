/*
 * Declares three tables that are filled in their constructors and only read afterwards; a getter
 * names the row field it wants by a member pointer. The kind of getter decides what a missing row
 * looks like: number getters here fall back to 0, pointer getters answer null, and `getPos` gives
 * empty coordinates. A returned pointer leads into the table and holds only as long as the table
 * lives.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The five daily trial places, keyed by their kind 11 to 15.
class TrialConfigTable {
public:
    // Either coordinate may be missing on its own, since each comes from its own cell.
    struct Pos {
        std::optional<double> x, y;
    };

    // Name and description are translated while loading, so `translation` isn't kept after this
    // returns.
    TrialConfigTable(const TableParser& parser, const TranslationTable& translation);

    // The four stage ids, difficulty I to IV.
    const std::vector<double>& trials(int64_t id) const { return rows_.list(id, &Row::trials); }
    // Weekdays 1 (Monday) to 7.
    const std::vector<double>& openDates(int64_t id) const { return rows_.list(id, &Row::openDates); }
    // A stored 0, an empty cell and an unknown id look alike here.
    double energyCost(int64_t id) const { return rows_.number(id, &Row::energyCost, 0); }
    const std::string& desc(int64_t id) const { return rows_.text(id, &Row::desc); }
    const std::vector<double>& showItems(int64_t id) const { return rows_.list(id, &Row::items); }
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    double limit(int64_t id) const { return rows_.number(id, &Row::limit, 0); }
    const std::string& icon(int64_t id) const { return rows_.text(id, &Row::icon); }
    const std::string& textIcon(int64_t id) const { return rows_.text(id, &Row::textIcon); }
    const std::string& cardIcon(int64_t id) const { return rows_.text(id, &Row::cardIcon); }
    const std::string& nameBg(int64_t id) const { return rows_.text(id, &Row::nameBg); }
    // Keeps a missing coordinate empty, because a default of 0 couldn't be told from a real
    // position 0.
    Pos getPos(int64_t id) const { return Pos{rows_.maybe(id, &Row::x), rows_.maybe(id, &Row::y)}; }

private:
    // Numbers are optional so that an empty cell stays distinct from 0 until a getter picks the
    // default.
    struct Row {
        std::vector<double> trials, openDates, items;
        std::optional<double> energyCost, limit, x, y;
        std::string desc, name, icon, textIcon, cardIcon, nameBg;
    };
    RowsById<Row> rows_;
};

// The three kinds of daily challenge, keyed by challenge id.
class ChallengeConfigTable {
public:
    // Uses the translation table only during this call: names and skill texts are stored
    // translated, the description isn't.
    ChallengeConfigTable(const TableParser& parser, const TranslationTable& translation);

    const std::string& challengeName(int64_t id) const { return rows_.text(id, &Row::name); }
    // 0 where the row names no successor, and for an unknown id as well.
    double nextChallenge(int64_t id) const { return rows_.number(id, &Row::next, 0); }
    // The description key, not translated; nothing without a row.
    const std::string* challengeTypedes(int64_t id) const { return rows_.ptr(id, &Row::descKey); }
    const std::string& skillType1(int64_t id) const { return rows_.text(id, &Row::skillTitle1); }
    const std::string& skillTranslation1(int64_t id) const { return rows_.text(id, &Row::skillText1); }
    const std::string& skillType2(int64_t id) const { return rows_.text(id, &Row::skillTitle2); }
    const std::string& skillTranslation2(int64_t id) const { return rows_.text(id, &Row::skillText2); }
    // The cell as text; nothing without a row.
    const std::string* dailyLimit(int64_t id) const { return rows_.ptr(id, &Row::dailyLimit); }
    // Null for an unknown id, unlike `challenges`, which returns a reference; check before use.
    const std::vector<double>* itemDisplay(int64_t id) const { return rows_.ptr(id, &Row::items); }
    const std::string* icon(int64_t id) const { return rows_.ptr(id, &Row::icon); }
    // The difficulty stages in order.
    const std::vector<double>& challenges(int64_t id) const { return rows_.list(id, &Row::stages); }
    double energyCost(int64_t id) const { return rows_.number(id, &Row::energyCost, 0); }
    // This getter and the next two read the columns ending in 80, 85 and 90; 0 stands for an empty
    // cell.
    double lastCampEighty(int64_t id) const { return rows_.number(id, &Row::last80, 0); }
    double lastCampEightyFive(int64_t id) const { return rows_.number(id, &Row::last85, 0); }
    double lastCampNinety(int64_t id) const { return rows_.number(id, &Row::last90, 0); }
    const std::vector<double>* hero_recommend(int64_t id) const { return rows_.ptr(id, &Row::heroes); }
    // The boss figure's monster id.
    double monster(int64_t id) const { return rows_.number(id, &Row::boss, 0); }
    // 0 for a missing scale, not 1, so a caller that multiplies by it has to handle that value
    // first.
    double modleScale(int64_t id) const { return rows_.number(id, &Row::scale, 0); }
    double battleModleScale(int64_t id) const { return rows_.number(id, &Row::battleScale, 0); }
    double upPosition(int64_t id) const { return rows_.number(id, &Row::position, 0); }
    // The challenge ids of a type, in file order.
    const std::vector<int64_t>& heroCount(int64_t type) const;

private:
    // `descKey` holds an untranslated key and `dailyLimit` the raw cell; the name and the skill
    // strings are ready to show.
    struct Row {
        std::string name, descKey, skillTitle1, skillText1, skillTitle2, skillText2, dailyLimit, icon;
        std::vector<double> items, stages, heroes;
        std::optional<double> next, energyCost, last80, last85, last90, boss, scale, battleScale, position;
    };
    RowsById<Row> rows_;
    // Built beside `rows_` in the constructor; it holds ids only, so the fields of a listed
    // challenge still come from `rows_`.
    std::map<int64_t, std::vector<int64_t>> byType_;
};

// The power thresholds that grade a march team, by level.
class MarchAdvancedTable {
public:
    explicit MarchAdvancedTable(const TableParser& parser);

    // Four rising thresholds; nothing for a level without a row.
    const std::vector<double>* rateValue(int64_t level) const { return rows_.ptr(level, &Row::rates); }

private:
    struct Row {
        std::vector<double> rates;
    };
    // Keyed by the `college_level` column.
    RowsById<Row> rows_;
};

}  // namespace ozu
