/*
 * Holds story and guide progress in memory and copies it to and from one row. The id lists are
 * turned into text by joinIds for storage and back by readIds on load.
 */
#include "app/storage/story_guide_data.h"

#include "app/storage/id_text.h"
#include "app/storage/schema.h"

namespace ozu {

StoryGuideData::StoryGuideData(DbFile& file) : file_(file) {
    load_();
}

// loaded_ stays as it is, so a persist after this overwrites the stored progress with the
// defaults.
void StoryGuideData::reset() {
    storyID = 0;
    guideID = 0;
    isolateShowID = 0;
    funcIDs.clear();
    buildIDs.clear();
    gnfGuideIDs.clear();
}

void StoryGuideData::load_() {
    reset();
    if (SqliteDb* db = file_.open()) {
        // Must run before the SELECT, which names this column and would not prepare without it.
        schema::addColumnIfMissing(
            *db, "storyGuideData", "isolateShowID",
            "ALTER TABLE storyGuideData ADD COLUMN isolateShowID INT NOT NULL DEFAULT 0");
        Statement select = db->prepare(
            "SELECT storyID, guideID, isolateShowID, funcIDs, buildIDs, gnfGuideIDs FROM storyGuideData "
            "LIMIT 1");
        if (select.step()) {
            // Result columns count from 0, in the order of the SELECT list.
            storyID = select.columnInt(0);
            guideID = select.columnInt(1);
            isolateShowID = select.columnInt(2);
            funcIDs = readIds(select.columnText(3));
            buildIDs = readIds(select.columnText(4));
            gnfGuideIDs = readIds(select.columnText(5));
        }
    }
    loaded_ = true;
}

void StoryGuideData::persist() {
    if (!loaded_) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec(
        "INSERT OR REPLACE INTO storyGuideData (id, storyID, guideID, isolateShowID, funcIDs, buildIDs, "
        "gnfGuideIDs) "
        "VALUES (0, ?, ?, ?, ?, ?, ?)",
        storyID, guideID, isolateShowID, joinIds(funcIDs), joinIds(buildIDs), joinIds(gnfGuideIDs));
}

}  // namespace ozu
