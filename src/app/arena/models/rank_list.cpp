/*
 * Looks up a kept rank reply; the pointer holds until that entry is erased.
 */
#include "app/arena/models/rank_list.h"

namespace ozu {

const nlohmann::json* RankList::getRankInfoByType(int rankType) const {
    auto it = rankInfo_.find(rankType);
    return it == rankInfo_.end() ? nullptr : &it->second;
}

}  // namespace ozu
