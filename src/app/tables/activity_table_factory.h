#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/tables/activity_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// Builds the reward reader that an activity row's table_class_name names. A name no reader
// answers to gives nothing and a log line.
std::unique_ptr<ActivityTable> makeActivityTable(std::string_view className, const TableParser& parser,
                                                 const TranslationTable& translation);

// Every class name makeActivityTable builds.
const std::vector<std::string_view>& activityTableNames();

}  // namespace ozu
