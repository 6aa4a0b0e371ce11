#pragma once

// Files the tables name: every picture, skeleton (with the clips the battle plays) and sound must
// ship under res/, so a missing one is a data fault found here, not a stand-in seen at run time.
// Every failure names the table, the row and the column.

#include <filesystem>

#include "support/table_check.h"

namespace ozu::asset_data {

using test::CheckReport;
using test::LoadedTable;
using test::LoadedTables;

// The resource folder the rules look in (res/ of the checkout).
std::filesystem::path& resourceRoot();

// Item icons, hero portraits, card pictures and drawings, stage backdrops and the other pictures
// the tables name exist.
void checkPictures(const LoadedTables& tables, CheckReport& report);
// Skeleton descriptors and their atlases exist; a fighter's descriptor has every clip the battle
// plays on it (its skills' clips too), a city figure's the clips its row names.
void checkSkeletons(const LoadedTables& tables, CheckReport& report);
// Sound files exist, and the sound keys other tables give are rows of the sound table.
void checkSounds(const LoadedTables& tables, CheckReport& report);
// The pictures and skeleton descriptors the client's code names by a whole constant (a string
// literal under `images/` or `skeletons/`) exist; each failure names the source file and line.
// Atlases are not asked for: the engine reads a skeleton from its descriptor alone.
void checkCodeNamedFiles(const std::filesystem::path& sources, CheckReport& report);

}  // namespace ozu::asset_data
