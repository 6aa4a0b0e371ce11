#pragma once

#include <cstdint>
#include <string>

#include "app/storage/db_file.h"

namespace ozu {

// The assistant panel: one row with id 0.
class XiaoZhuShou {
public:
    static constexpr std::int64_t DEFAULT_ID = 60001001;

    explicit XiaoZhuShou(DbFile& file);

    std::int64_t xiaoZhuShouID = DEFAULT_ID;  // a stored 0 reads as the default assistant
    std::int64_t noShowEvent = 0;
    std::string banners;
    std::int64_t latestEventTime = 0;
    std::int64_t noEventTime = 0;

    void persist();
    // Back to the default assistant; the other fields stay.
    void reset() { xiaoZhuShouID = DEFAULT_ID; }

private:
    DbFile& file_;
    bool loaded_ = false;
};

}  // namespace ozu
