// The dev player of the region the login picks (the highest), made as a first login makes it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "app/net/message_ids.h"
#include "support/dev_client.h"

namespace ozu::test {

inline long long devPlayer(DevServerHost& host) {
    long long region = 1;
    auto regions = host.server().handle({{"mid", mid::LOAD_USER_REGIONS}, {"sid", "dev"}});
    for (const auto& r : regions.body["regions"]) region = std::max(region, r.value("region_id", 1LL));
    auto first = host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", region}});
    EXPECT_EQ(first.status, 200);
    return first.body.value("player_id", 0LL);
}

}  // namespace ozu::test
