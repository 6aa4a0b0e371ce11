#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/net/message_ids.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {

// An in-process development server with the seeded `dev` player logged in: its requests and the
// numbers of its stored record.
class PlayerServerTest : public testing::Test {
protected:
    void SetUp() override {
        dev::DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        ASSERT_EQ(r.status, 200);
        token = r.body.value("token", "");
        player = r.body.value("player_id", 0LL);
    }
    nlohmann::json send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params).body;
    }
    // A whole number of the player's record; -1 when it has none.
    long long record(const std::string& key) {
        auto st = host.server().store().prepare(
            "SELECT json_extract(record, '$.' || ?) FROM players WHERE player_id = ?");
        st.bind(1, key).bind(2, player);
        return st.step() ? st.integer(0) : -1;
    }
    void setRecord(const std::string& key, long long value) {
        auto st = host.server().store().prepare(
            "UPDATE players SET record = json_set(record, '$.' || ?, ?) WHERE player_id = ?");
        st.bind(1, key).bind(2, value).bind(3, player);
        st.run();
    }

    DevServerHost host;
    std::string token;
    long long player = 0;
};

}  // namespace ozu::test
