/*
 * Turns a class name held in data into a freshly parsed activity reader. One static list pairs
 * each name with a function that builds the reader; makeActivityTable searches it and
 * activityTableNames copies its names, so a pair added to the list serves both. The caller owns
 * the result, and no reader is cached here, so asking twice parses twice.
 */
#include "app/tables/activity_table_factory.h"

#include <functional>
#include <string>
#include <utility>

#include "app/tables/activity_level_tables.h"
#include "app/tables/activity_mark_tables.h"
#include "app/tables/activity_page_tables.h"
#include "app/tables/activity_spending_tables.h"
#include "app/tables/login_days_table.h"
#include "app/tables/recharge_stalls_table.h"
#include "engine/base/log.h"

namespace ozu {
namespace {

using Builder = std::function<std::unique_ptr<ActivityTable>(const TableParser&, const TranslationTable&)>;

// Wraps a reader whose constructor needs the parser alone and drops the translation argument to
// fit Builder. Reader must derive from ActivityTable, or the returned pointer does not convert.
template <class Reader>
Builder plain() {
    return
        [](const TableParser& parser, const TranslationTable&) { return std::make_unique<Reader>(parser); };
}

const std::vector<std::pair<std::string_view, Builder>>& builders() {
    static const std::vector<std::pair<std::string_view, Builder>> list = {
        {"ActivitySevenLoginTable", plain<ActivitySevenLoginTable>()},
        {"ActivityChristmasLoginTable", plain<ActivityChristmasLoginTable>()},
        {"ActivitySignInTable", plain<ActivitySignInTable>()},
        {"ActivityLevelUpTable", plain<ActivityLevelUpTable>()},
        {"ActivityNewLevUpTable", plain<ActivityNewLevUpTable>()},
        {"ActivityFundTable", plain<ActivityFundTable>()},
        {"ActivityChargeTable", plain<ActivityChargeTable>()},
        {"ActivityChargeNewTable", plain<ActivityChargeNewTable>()},
        {"ActivityConsumeTable", plain<ActivityConsumeTable>()},
        {"ActivityDailyChargeTable", plain<ActivityDailyChargeTable>()},
        {"ActivityDailyChargeNewTable", plain<ActivityDailyChargeNewTable>()},
        {"ActivityServerChargeTable", plain<ActivityServerChargeTable>()},
        {"ActivityStoneTable", plain<ActivityStoneTable>()},
        {"ActivitySakuraChargeTable", plain<ActivitySakuraChargeTable>()},
        {"ActivityFBTable",
         [](const TableParser& parser, const TranslationTable& translation) {
             // This constructor also takes the translation table, so plain() does not fit it.
             return std::make_unique<ActivityFBTable>(parser, translation);
         }},
    };
    return list;
}

}  // namespace

std::unique_ptr<ActivityTable> makeActivityTable(std::string_view className, const TableParser& parser,
                                                 const TranslationTable& translation) {
    for (const auto& [name, build] : builders()) {
        // The match is exact and case-sensitive.
        if (name == className) return build(parser, translation);
    }
    engine::log("activity table: no reader class " + std::string(className));
    return nullptr;
}

const std::vector<std::string_view>& activityTableNames() {
    // Filled on the first call, in list order. The views point at string literals, so they stay
    // valid for the whole run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : builders()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

}  // namespace ozu
