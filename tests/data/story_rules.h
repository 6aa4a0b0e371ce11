#pragma once

#include <filesystem>

#include "support/table_check.h"

namespace ozu::story_data {

using test::CheckReport;
using test::LoadedTable;
using test::LoadedTables;

// Every script a battle names (story1_id, story2_id; the prologue's mode keeps times there) and
// every script the code opens has its table "story" and the id.
void checkStoriesNamed(const LoadedTables& tables, CheckReport& report);
// Each script: 17 columns for 10000 and the seven-digit ids, 15 for the rest; every side 1 or 2;
// every portrait a file under `res`.
void checkStoryScripts(const LoadedTables& tables, const std::filesystem::path& res, CheckReport& report);

}  // namespace ozu::story_data
