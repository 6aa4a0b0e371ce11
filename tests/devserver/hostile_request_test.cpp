// What a cheating or broken client may send: counts and ids out of range, numbers that wrap, bodies
// too large. Each is refused with a code of the message table, nothing of the player changes, and
// the server goes on answering.
#include <gtest/gtest.h>

#include <fstream>

#include <httplib.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/request_payload.h"
#include "engine/net/zlib_stream.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// A reel is made of ten of these fragments; the energy item gives 120; the veteran holds 20 of
// the experience item, which sells for 50.
constexpr long long REEL = 30001001;
constexpr long long FRAGMENT = 70001001;
constexpr long long ENERGY_ITEM = 40001013;
constexpr long long EXP_ITEM = 40001001;

class HostileRequestTest : public testing::Test {
protected:
    void SetUp() override {
        token = send(mid::RETRIEVE_TOKEN, {{"sid", "dev"}, {"region", 1}}).body.value("token", "");
        ASSERT_FALSE(token.empty());
        player = send(mid::LOAD_PLAYER_INFO).body.value("player_id", 0LL);
        ASSERT_NE(player, 0);
        for (auto [item, num] : {std::pair{FRAGMENT, 35LL}, std::pair{ENERGY_ITEM, 10LL}}) {
            auto st =
                host.server().store().prepare("INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
            st.bind(1, player).bind(2, item).bind(3, num);
            st.run();
        }
    }
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object()) {
        if (!params.contains("mid")) params["mid"] = mid;
        if (!token.empty()) params["token"] = token;
        return host.server().handle(params);
    }
    // What the client sees of the player.
    nlohmann::json snapshot() {
        nlohmann::json all = nlohmann::json::object();
        for (int mid : {mid::LOAD_PLAYER_INFO, mid::LOAD_BACKPACK, mid::LOAD_HEROS}) {
            nlohmann::json body = send(mid).body;
            body.erase("server_time");
            all[std::to_string(mid)] = body;
        }
        return all;
    }

    DevServerHost host;
    std::string token;
    long long player = 0;
};

TEST_F(HostileRequestTest, CountsAndIdsOutOfRangeAreRefusedAndChangeNothing) {
    const nlohmann::json wrapping = 5534023222112865485LL;  // times the reel's recipe wraps to a few
    const nlohmann::json past64 = 18446744073709551615ULL;
    struct Case {
        const char* what;
        int mid;
        nlohmann::json params;
    };
    const Case cases[] = {
        {"a count that wraps the cost", mid::COMPOSE_ITEM, {{"item_id", REEL}, {"item_num", wrapping}}},
        {"a count past 64 bits", mid::COMPOSE_ITEM, {{"item_id", REEL}, {"item_num", past64}}},
        {"a count past 64 bits as text",
         mid::COMPOSE_ITEM,
         {{"item_id", REEL}, {"item_num", "9223372036854775808"}}},
        {"more than a bag holds", mid::COMPOSE_ITEM, {{"item_id", REEL}, {"item_num", 100000}}},
        {"a negative count", mid::COMPOSE_ITEM, {{"item_id", REEL}, {"item_num", -1}}},
        {"a fraction", mid::COMPOSE_ITEM, {{"item_id", REEL}, {"item_num", 1.5}}},
        {"a padded count", mid::COMPOSE_ITEM, {{"item_id", REEL}, {"item_num", " 2"}}},
        {"a signed count", mid::COMPOSE_ITEM, {{"item_id", REEL}, {"item_num", "+2"}}},
        {"a count with a leading zero", mid::COMPOSE_ITEM, {{"item_id", REEL}, {"item_num", "02"}}},
        {"an energy gain that wraps",
         mid::USE_ENERGY_ITEM,
         {{"item_id", ENERGY_ITEM}, {"item_num", 153722867280912931LL}}},
        {"a negative use", mid::USE_ENERGY_ITEM, {{"item_id", ENERGY_ITEM}, {"item_num", -3}}},
        {"a fractional use", mid::USE_ENERGY_ITEM, {{"item_id", ENERGY_ITEM}, {"item_num", 0.5}}},
        {"a sale that wraps the price",
         mid::SELL_ITEM,
         {{"item_id", EXP_ITEM}, {"item_num", 184467440737095517LL}}},
        {"a sale list with one wrapping entry",
         mid::SELL_ITEMS,
         {{"items",
           {{{"item_id", EXP_ITEM}, {"item_num", 1}}, {{"item_id", EXP_ITEM}, {"item_num", wrapping}}}}}},
        {"a sale list too long", mid::SELL_ITEMS, {{"items", nlohmann::json::array()}}},  // filled below
        {"an item id past 32 bits", mid::SELL_ITEM, {{"item_id", 4294967296LL + EXP_ITEM}, {"item_num", 1}}},
        {"tickets bought past 32 bits",
         mid::SWEEP_CAMPAIGN,
         {{"campaign_id", 100001}, {"sweep_num", 4294967297LL}}},
        {"a fractional purchase", mid::SWEEP_CAMPAIGN, {{"campaign_id", 100001}, {"sweep_num", "2.5"}}},
        {"a message id past 32 bits",
         mid::SELL_ITEM,
         {{"mid", 4294967296LL + mid::SELL_ITEM}, {"item_id", EXP_ITEM}, {"item_num", 1}}},
    };
    const nlohmann::json before = snapshot();
    for (Case c : cases) {
        if (std::string_view(c.what) == "a sale list too long")
            for (int i = 0; i < 1001; ++i)
                c.params["items"].push_back({{"item_id", EXP_ITEM}, {"item_num", 1}});
        const DevServer::Reply r = send(c.mid, c.params);
        EXPECT_EQ(r.status, 200) << c.what;
        EXPECT_EQ(r.body.value("error_code", 0LL), dev::code::BAD_REQUEST) << c.what << ": " << r.body.dump();
        EXPECT_EQ(r.body.value("error_msg", "?"), "") << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    // The same requests within range are served.
    EXPECT_FALSE(send(mid::COMPOSE_ITEM, {{"item_id", REEL}, {"item_num", "2"}}).body.contains("error_code"));
    EXPECT_FALSE(
        send(mid::SELL_ITEM, {{"item_id", EXP_ITEM}, {"item_num", 2.0}}).body.contains("error_code"));
}

// Over HTTP, as the client sends: the body and an inflated payload have one limit, and a refused
// body leaves the connection answering.
TEST_F(HostileRequestTest, BodiesPastTheLimitAreRefusedAndTheServerGoesOn) {
    httplib::Client http("127.0.0.1", host.server().port());
    http.set_keep_alive(true);
    auto post = [&](const nlohmann::json& payload) {
        auto res = http.Post("/api", httplib::Params{{"payload", payload.dump()}});
        return res ? std::make_pair(res->status, nlohmann::json::parse(res->body, nullptr, false))
                   : std::make_pair(0, nlohmann::json());
    };
    auto postDeflated = [&](const nlohmann::json& payload) {
        httplib::MultipartFormDataItems parts = {
            {"payload", engine::deflateZlib(payload.dump()), "payload", "application/octet-stream"}};
        auto res = http.Post("/api", parts);
        return res ? std::make_pair(res->status, nlohmann::json::parse(res->body, nullptr, false))
                   : std::make_pair(0, nlohmann::json());
    };
    nlohmann::json record = {{"mid", mid::LOAD_PLAYER_INFO}, {"token", token}};

    // A thousand taps are a real request, eight times the library's own limit on forms.
    nlohmann::json taps = {
        {"mid", mid::FUNCTION_CLICK}, {"token", token}, {"click_infos", nlohmann::json::array()}};
    for (int i = 0; i < 1000; ++i) taps["click_infos"].push_back(100000 + i);
    auto [status, answer] = post(taps);
    EXPECT_EQ(status, 200);
    EXPECT_FALSE(answer.contains("error_code")) << answer.dump();
    // Deflated, the payload is read the same way.
    std::tie(status, answer) = postDeflated(record);
    EXPECT_EQ(answer.value("player_id", 0LL), player) << answer.dump();

    const std::string pad(dev::MAX_REQUEST_BYTES, ' ');
    for (bool deflated : {false, true}) {
        nlohmann::json huge = record;
        huge["pad"] = pad;
        std::tie(status, answer) = deflated ? postDeflated(huge) : post(huge);
        EXPECT_EQ(status, 200) << deflated;
        EXPECT_EQ(answer.value("error_code", 0LL), dev::code::BAD_REQUEST) << deflated << answer.dump();
        EXPECT_EQ(answer.value("error_msg", "?"), "") << deflated;
        std::tie(status, answer) = post(record);
        EXPECT_EQ(answer.value("player_id", 0LL), player) << deflated;
    }
}

// A store with a damaged page would answer 500 to everything: the server refuses to start, naming
// the file and what is wrong.
TEST(DevStoreTest, ADamagedStoreIsRefusedAtStart) {
    DevServerHost host;
    dev::DevServerOptions options;
    options.db = host.dir() / "damaged.db";
    options.tables = shippedTableDir();
    long long page = 0, pageSize = 0;
    {
        DevServer server(options);
        EXPECT_FALSE(server.handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}})
                         .body.contains("error_code"));
        auto root = server.store().prepare("SELECT rootpage FROM sqlite_master WHERE name = 'players'");
        ASSERT_TRUE(root.step());
        page = root.integer(0);
        auto size = server.store().prepare("PRAGMA page_size");
        ASSERT_TRUE(size.step());
        pageSize = size.integer(0);
    }
    // The server is gone, its log folded into the file: one page of the players' table is overwritten.
    {
        std::fstream file(options.db, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp((page - 1) * pageSize);
        const std::string junk(static_cast<std::size_t>(pageSize), '\xA5');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    try {
        DevServer again(options);
        ADD_FAILURE() << "a damaged store was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(options.db.string() + " is damaged: "), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace ozu::test
