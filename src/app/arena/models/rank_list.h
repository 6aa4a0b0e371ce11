#pragma once

#include <map>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

// RANK_LIST: the last reply of each rank board, by rank type (1 to 15), kept until the server
// clock clears them twice a day or the account is switched.
class RankList : public BaseModel, public RankListAccess {
public:
    explicit RankList(ModelContext& context) : BaseModel(context) {}

    // Null when nothing is kept for the type.
    const nlohmann::json* getRankInfoByType(int rankType) const;
    void setRankInfoByType(int rankType, nlohmann::json info) { rankInfo_[rankType] = std::move(info); }
    void delRankInfoByType(int rankType) { rankInfo_.erase(rankType); }
    void cleanRankInfo() override { rankInfo_.clear(); }
    const std::map<int, nlohmann::json>& all() const { return rankInfo_; }

private:
    std::map<int, nlohmann::json> rankInfo_;
};

}  // namespace ozu
