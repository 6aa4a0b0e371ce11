// The rating prompt and the click sample against the development server.
#include <gtest/gtest.h>

#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// The second call still reaches the server, which is why two requests are counted: showCommentTips
// does not stop at canShowComment, so callers who want to spare the request have to ask that
// first.
TEST(PromptsAgainstServerTest, ThePromptShowsOnceInThreeDaysAsTheServerCounts) {
    DevServerHost host;
    ClientServices client(host.url());
    auto* self = client.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(client.login("dev").is_object());
    ASSERT_TRUE(self->canShowComment());

    // Waits until no request is live instead of waiting for the callback, since a refused prompt
    // never calls back and such a wait would fail. The empty optional then stands for the refusal.
    auto show = [&] {
        std::optional<error> shown;
        self->showCommentTips([&](error e, const nlohmann::json&) { shown = e; });
        EXPECT_TRUE(client.pumpUntil([&] { return client.backend->liveRequests() == 0; }));
        return shown;
    };
    EXPECT_EQ(show(), error::OK);
    EXPECT_EQ(self->showCommentTimes, 1);
    EXPECT_FALSE(self->canShowComment());
    // Asked again at once, the server refuses too, and nothing is counted.
    EXPECT_EQ(show(), std::nullopt);
    EXPECT_EQ(self->showCommentTimes, 1);
    EXPECT_EQ(host.server().received(mid::SHOW_COMMENT_TIPS), 2);
}

// Clicks are collected in the model, sent together by sendFunctionClick and then read from the
// server's database.
TEST(PromptsAgainstServerTest, SampledClicksAreCountedPerButton) {
    DevServerHost host;
    ClientServices client(host.url());
    auto* self = client.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    // A new player is in the sample when the id leaves 1 by 100.
    nlohmann::json token;
    // Without an id the remainder is 0, so at least one login takes place. Each round drops the
    // models and logs in under a new name until an id such as 101 turns up; the limit of 200 keeps
    // the loop finite.
    for (int i = 0; i < 200 && self->playerID.value_or(0) % 100 != 1; ++i) {
        client.models->reset();
        self = client.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        token = client.login("new-" + std::to_string(i));
    }
    ASSERT_EQ(self->playerID.value_or(0) % 100, 1);
    // Two clicks on 23 and one on 24 must arrive as the counts 2 and 1, not as three rows.
    self->saveClickButtonInfo(23);
    self->saveClickButtonInfo(23);
    self->saveClickButtonInfo(24);
    self->sendFunctionClick();
    ASSERT_TRUE(client.pumpUntil([&] { return client.backend->liveRequests() == 0; }));
    // Sorted by button so that the rows can be compared with a fixed list.
    auto st = host.server().store().prepare(
        "SELECT button_id, count FROM button_clicks WHERE player_id = ? ORDER BY button_id");
    // The remainder of 1 checked above proves that the id is set, so it can be read directly.
    st.bind(1, *self->playerID);
    std::vector<std::pair<long long, long long>> counts;
    while (st.step()) counts.emplace_back(st.integer(0), st.integer(1));
    EXPECT_EQ(counts, (std::vector<std::pair<long long, long long>>{{23, 2}, {24, 1}}));
}

}  // namespace
}  // namespace ozu::test
