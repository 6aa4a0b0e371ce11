#pragma once

#include <cstdint>
#include <map>

#include "app/storage/db_file.h"

namespace ozu {

// New-mission marks by mission table id, read once when the record is made.
class MissionStorage {
public:
    explicit MissionStorage(DbFile& file);

    int isNew(std::int64_t tableID) const;
    // Stores the mark; the marks in memory stay as read, so isNew sees it from the next start.
    void persist(std::int64_t tableID, int isNew);
    void deleteItem(std::int64_t tableID);
    // Forgets every mark and deletes the rows.
    void reset();

private:
    DbFile& file_;
    bool loaded_ = false;
    std::map<std::int64_t, int> marks_;
};

}  // namespace ozu
