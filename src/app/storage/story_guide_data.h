#pragma once

#include <cstdint>
#include <vector>

#include "app/storage/db_file.h"

namespace ozu {

// Story and guide progress of the current player: one row with id 0.
class StoryGuideData {
public:
    explicit StoryGuideData(DbFile& file);

    std::int64_t storyID = 0;
    std::int64_t guideID = 0;
    std::int64_t isolateShowID = 0;
    std::vector<std::int64_t> funcIDs;
    std::vector<std::int64_t> buildIDs;
    std::vector<std::int64_t> gnfGuideIDs;

    void persist();
    // Reads the row again; the city window calls it to pick up what was stored.
    void load_();
    // Defaults in memory only.
    void reset();

private:
    DbFile& file_;
    bool loaded_ = false;
};

}  // namespace ozu
