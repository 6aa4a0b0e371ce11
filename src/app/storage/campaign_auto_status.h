#pragma once

#include <map>

#include "app/storage/db_file.h"
#include "app/storage/storage_hooks.h"

namespace ozu {

// The automatic-battle switch per campaign type, stored under the current self-player.
class CampaignAutoStatus {
public:
    CampaignAutoStatus(DbFile& file, const StorageHooks& hooks) : file_(file), hooks_(hooks) {}

    bool getCampaignAutoStatus(int type);
    void setCampaignAutoStatus(int campaignType, bool autoStatus);
    void reset() { statuses_.clear(); }

private:
    DbFile& file_;
    const StorageHooks& hooks_;
    std::map<int, int> statuses_;
};

}  // namespace ozu
