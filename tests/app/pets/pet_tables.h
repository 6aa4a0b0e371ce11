#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "app/tables/app_tables.h"

namespace ozu::test {

// Pet 10010001: growth 2/3/4 a level at star 1 (5/6/7 at star 2), initial strength 10, HP 100 and
// physical attack 5; four models; an egg (item 60001001) and fragments (item 60001002); equipment
// per colour from the shipped item table; hatching 30 seconds. Pet 10020001 has no egg and
// awakened links. Experience: 100 a level, complete at 100 x level.
nlohmann::json petTableFixture();

// The shipped tables with the fixture's pet table and the inscription exchange's three materials
// (60003001 to 60003003) installed, built once per program.
const AppTables& petAppTables();

}  // namespace ozu::test
