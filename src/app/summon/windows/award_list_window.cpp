/*
 * Opening the window turns the dropboxId parameter, given as text or as a whole number, into the
 * list of heroes in that pool, leaving out items that are not heroes. The list is filled in
 * willOpen(), and a missing or unusable parameter leaves it empty.
 */
#include "app/summon/windows/award_list_window.h"

#include <charconv>

#include "app/app_context.h"
#include "app/tables/app_tables.h"
#include "app/tables/dropbox_table.h"
#include "app/tables/hero_table.h"

namespace ozu {

std::vector<int64_t> poolHeroes(const std::string& dropboxCell) {
    std::vector<int64_t> heroes;
    int64_t pool = 0;
    const char* end = dropboxCell.data() + dropboxCell.size();
    auto [at, ec] = std::from_chars(dropboxCell.data(), end, pool);
    // Parsing stops at the first character that is not part of a number, so "12|13" ends before
    // the end of the cell and is turned down; an empty cell fails with an error.
    if (ec != std::errc() || at != end || !hasApp()) return heroes;
    const AppTables& tables = app().tables();
    for (int64_t item : tables.dropbox->itemsFromDropbox(pool))
        if (tables.hero->isHero(static_cast<int>(item))) heroes.push_back(item);
    return heroes;
}

void AwardListWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const auto it = params.find("dropboxId");
    std::string cell;
    if (it != params.end() && it->is_string()) cell = it->get<std::string>();
    if (it != params.end() && it->is_number_integer()) cell = std::to_string(it->get<long long>());
    heroes_ = poolHeroes(cell);
}

void AwardListWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
