// The online reward and its siege show as a player meets them against the development server: the
// count-down on the plate, the tip, the claim with its award, a refused claim, and the show with
// its abort.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/city/windows/main_building_npc_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "city_support.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/nodes/label.h"
#include "support/screen_box.h"

namespace ozu::test {
namespace {

std::string plateText(ClientDriver& driver) {
    auto label = std::dynamic_pointer_cast<engine::Label>(driver.findNode("online_reward_txt"));
    return label ? label->getString() : "(no text)";
}

bool tipShown(MainBuildingWindow& city) {
    return city.laba() && city.laba()->getChildByName("laba_tips") != nullptr;
}

MainBuildingWindow* rewardCity(ClientDriver& driver) {
    return windowOf<MainBuildingWindow>(driver, "main_building_main");
}

TEST(OnlineReward, TheCountDownShowsMinutesAndSecondsAndTurnsClaimableOneTickAfterZero) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    MainBuildingWindow* city = rewardCity(driver);
    ASSERT_NE(city, nullptr);
    // The first reward's information has come: a count-down runs.
    EXPECT_TRUE(city->onlineRewardCounting());
    EXPECT_TRUE(city->require("online_reward_btn")->isVisible());

    struct Case {
        long long need, spent;
        const char* shown;
        bool claimable;
    } cases[] = {
        {300, 100, "03:20", false}, {3725, 0, "62:05", false}, {60, 1, "00:59", false},
        {60, 60, "00:00", false},   {60, 61, "00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        city->online_reward_can_click = false;
        city->delLabaTips();
        city->showOnlineRewardTime(0, c.need, c.spent);
        EXPECT_EQ(plateText(driver), c.shown);
        EXPECT_EQ(city->online_reward_can_click, c.claimable);
        EXPECT_EQ(tipShown(*city), c.claimable);
    }

    // 300 with 100 spent: "00:00" first shows 200 ticks on, and only the tick after is claimable.
    city->online_reward_can_click = false;
    city->delLabaTips();
    city->showOnlineRewardTime(0, 300, 100);
    for (int i = 0; i < 200; ++i) city->updateOnlineRewardTime();
    EXPECT_EQ(plateText(driver), "00:00");
    EXPECT_FALSE(city->online_reward_can_click);
    city->updateOnlineRewardTime();
    EXPECT_TRUE(city->online_reward_can_click);
    EXPECT_TRUE(tipShown(*city));

    // No further reward: plate and text go, the count-down stops, the horn ignores taps.
    city->showOnlineRewardTime(3, -1, 0);
    EXPECT_FALSE(city->require("online_reward_btn")->isVisible());
    EXPECT_FALSE(city->require("online_reward_txt")->isVisible());
    EXPECT_FALSE(city->onlineRewardCounting());
    EXPECT_FALSE(city->online_reward_can_click);
    city->onlineRewardBtnCheck();
    EXPECT_FALSE(city->unitLayer());
}

// The horn stands between its count-down plate and its tip: the bubble sits over the horn's top
// (its tail may touch it) and clear of the plate, so neither hides the horn nor peeks from under it.
TEST(OnlineReward, TheTipSitsOverTheHornAndClearOfItsPlate) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    MainBuildingWindow* city = rewardCity(driver);
    ASSERT_NE(city, nullptr);
    city->showOnlineRewardTime(0, 60, 61);
    ASSERT_TRUE(tipShown(*city));
    engine::NodePtr bubble = city->laba()->getChildByName("laba_tips");
    bubble->stopAllActions();
    bubble->setPosition({0, 100});
    // The horn's picture, from its origin up to its top.
    const auto& figure = city->laba()->getData().figure;
    ASSERT_TRUE(figure);
    const engine::Vec2 foot = city->laba()->convertToWorldSpace({0, 0});
    const engine::Vec2 top = city->laba()->convertToWorldSpace({0, figure->height - figure->anchorY});
    const engine::Rect horn{foot.x, foot.y, 1, top.y - foot.y};
    const engine::Rect tip = screenBox(*bubble);
    const engine::Rect plate = screenBox(*city->require("online_reward_btn"));
    // At the low end of its bob (10 down) the bubble's body, above its tail (the lowest 20 of its
    // 80 rows), stays over the horn; the tail points at it.
    const float unit = tip.size.height / 80, bob = 10 * unit / 0.8f;
    EXPECT_GE(tip.getMinY() + 20 * unit - bob, horn.getMaxY()) << tip.getMinY() << " over " << horn.getMaxY();
    EXPECT_GT(tip.getMinY() - bob, plate.getMaxY());
    EXPECT_LT(plate.getMaxY(), horn.getMaxY()) << "the horn shows over its plate";
}

// A claim the server refuses changes nothing: the reward stays claimable and a second tap plays
// the show again and claims again, which the server now grants.
TEST(OnlineReward, AFailedClaimStaysClaimableAndTheNextTapClaimsAgain) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    MainBuildingWindow* city = rewardCity(driver);
    ASSERT_NE(city, nullptr);
    SelfPlayer* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_NE(self, nullptr);
    // The client believes the time is up; the server's clock says it is not.
    city->showOnlineRewardTime(0, 60, 61);
    ASSERT_TRUE(city->online_reward_can_click);
    city->onlineRewardBtnCheck();
    EXPECT_FALSE(tipShown(*city));
    ASSERT_TRUE(city->unitLayer());
    ASSERT_TRUE(driver.waitForNetwork(600));
    EXPECT_TRUE(city->online_reward_can_click);
    EXPECT_FALSE(driver.context().windowManager().isWindowOpen("award"));
    auto stored = storedPlayer(server, "dev");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->get("_online_gift_count"), 0);

    server.clock().advance(60);
    const long long potionsBefore = self->getBackpack()->getItemNumByID(40001001);
    city->onlineRewardBtnCheck();
    ASSERT_TRUE(driver.waitForNetwork(600));
    EXPECT_TRUE(driver.context().windowManager().isWindowOpen("award"));
    EXPECT_EQ(self->getBackpack()->getItemNumByID(40001001), potionsBefore + 2);
    stored = storedPlayer(server, "dev");
    EXPECT_EQ(stored->get("_online_gift_count"), 1);
    // The next reward's count-down has begun.
    EXPECT_FALSE(city->online_reward_can_click);
    EXPECT_EQ(city->need_time, 600);
    EXPECT_EQ(plateText(driver), "10:00");
}

// The reward box no one asks for: asked for, an aborted show with the reward claimable places it,
// and a tap on it claims.
TEST(OnlineReward, AnAskedForRewardBoxComesWithAnAbortAndClaims) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    MainBuildingWindow* city = rewardCity(driver);
    ASSERT_NE(city, nullptr);
    server.clock().advance(61);
    city->showOnlineRewardTime(0, 60, 61);
    ASSERT_TRUE(city->online_reward_can_click);
    city->remove_online_reward_layer();
    EXPECT_FALSE(city->myMap()->getChildByName("reward_box")) << "nothing asked for a box";
    city->is_reward_start = true;
    city->remove_online_reward_layer();
    engine::NodePtr box = city->myMap()->getChildByName("reward_box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getPosition(), (engine::Vec2{1400, 650}));
    EXPECT_EQ(box->getLocalZOrder(), 1000);
    EXPECT_EQ(city->laba()->getCurrentAnimation(), "idle");
    city->mapTouch().reset(city->require("map_size")->getPosition() +
                           (engine::Vec2{640, 360} - box->convertToWorldSpace({0, 0})));
    ASSERT_TRUE(driver.frames(2));
    ASSERT_TRUE(driver.tap("reward_box/box_area"));
    ASSERT_TRUE(driver.waitForNetwork(600));
    EXPECT_TRUE(driver.context().windowManager().isWindowOpen("award"));
    auto stored = storedPlayer(server, "dev");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->get("_online_gift_count"), 1);
}

engine::RecordingAudio* recording() {
    return dynamic_cast<engine::RecordingAudio*>(&engine::audio());
}

long long played(const engine::RecordingAudio& audio, std::size_t from, const std::string& file) {
    return std::count_if(audio.calls().begin() + static_cast<long>(from), audio.calls().end(),
                         [&file](const engine::RecordingAudio::Call& c) {
                             return c.op == "effect" && c.path.find(file) != std::string::npos;
                         });
}

TEST(SiegeShow, TheShowRunsItsScriptAndTheCityFiguresVanishByTheirTimesAndReturnAfterAMinute) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    MainBuildingWindow* city = rewardCity(driver);
    ASSERT_NE(city, nullptr);
    MainBuildingNpcWindow* npc = city->buildingNpc();
    ASSERT_NE(npc, nullptr);
    engine::RecordingAudio* audio = recording();
    ASSERT_NE(audio, nullptr);
    const std::size_t start = audio->calls().size();
    city->attack_start();
    ASSERT_TRUE(city->unitLayer());
    EXPECT_EQ(city->laba()->getCurrentAnimation(), "texiao01");
    const auto& children = city->unitLayer()->getChildren();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](const engine::NodePtr& n) { return n->getName() == "horde"; }),
              29);

    // The figure clock, tick by tick: figure 7 (gone at 8) is still there at 8.0 s and gone at 8.1.
    auto* seven = npc->figure(7);
    ASSERT_NE(seven, nullptr);
    for (int i = 0; i < 80; ++i) city->updateNPCRemove();
    EXPECT_TRUE(seven->node->isVisible());
    EXPECT_FALSE(npc->figure(16)->node->isVisible());  // gone at 7
    city->updateNPCRemove();
    EXPECT_FALSE(seven->node->isVisible());
    EXPECT_TRUE(npc->figure(1)->node->isVisible());  // a worker never vanishes
    for (int i = 81; i < 600; ++i) city->updateNPCRemove();
    EXPECT_FALSE(seven->node->isVisible());
    city->updateNPCRemove();
    EXPECT_TRUE(seven->node->isVisible());
    EXPECT_FALSE(city->npcClockRunning());

    // The timed script on the frame clock: the explosion 0.2 s after the missile, once each.
    ASSERT_TRUE(driver.frames(30 * 8));
    EXPECT_EQ(played(*audio, start, "zhuchangjing_daodan.mp3"), 1);
    EXPECT_EQ(played(*audio, start, "zhuchangjing_daodanbaozha.mp3"), 1);
    EXPECT_EQ(played(*audio, start, "zhuchangjing_jianta.mp3"), 1);
    ASSERT_TRUE(driver.frames(30 * 5));
    EXPECT_EQ(played(*audio, start, "zhuchangjing_leida.mp3"), 1);
    EXPECT_EQ(played(*audio, start, "zhuchangjing_sanbing.mp3"), 1);
    EXPECT_GE(city->soldierStep(), 4);
    ASSERT_TRUE(driver.frames(30 * 11));
    EXPECT_EQ(city->soldierStep(), 7);
    EXPECT_EQ(city->laba()->getCurrentAnimation(), "idle");
}

// Covered by another window and shown again at 3 s: the layer hides, the horn is idle, the home
// music plays, the figures still due vanish at once, and the sounds still due stay silent.
TEST(SiegeShow, AnAbortSilencesWhatIsStillDueAndTheFiguresReturnAtTheMinute) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    MainBuildingWindow* city = rewardCity(driver);
    ASSERT_NE(city, nullptr);
    MainBuildingNpcWindow* npc = city->buildingNpc();
    engine::RecordingAudio* audio = recording();
    ASSERT_TRUE(npc && audio);
    city->isGongChengMusic = true;
    const std::size_t start = audio->calls().size();
    city->attack_start();
    ASSERT_TRUE(driver.frames(30 * 3));
    city->remove_online_reward_layer();
    EXPECT_FALSE(city->unitLayer()->isVisible());
    EXPECT_EQ(city->laba()->getCurrentAnimation(), "idle");
    EXPECT_FALSE(city->isGongChengMusic);
    EXPECT_NE(audio->music().find("zhujiemian"), std::string::npos);
    for (long long id : {7, 8, 15, 16, 17}) EXPECT_FALSE(npc->figure(id)->node->isVisible()) << id;
    EXPECT_TRUE(npc->figure(1)->node->isVisible());

    ASSERT_TRUE(driver.frames(30 * 20));
    for (const char* file : {"zhuchangjing_daodan.mp3", "zhuchangjing_daodanbaozha.mp3",
                             "zhuchangjing_jianta.mp3", "zhuchangjing_leida.mp3", "zhuchangjing_sanbing.mp3"})
        EXPECT_EQ(played(*audio, start, file), 0) << file;
    for (long long id : {7, 8}) EXPECT_FALSE(npc->figure(id)->node->isVisible()) << id;
    ASSERT_TRUE(driver.frames(30 * 38));
    for (long long id : {7, 8, 15, 16, 17}) EXPECT_TRUE(npc->figure(id)->node->isVisible()) << id;
    EXPECT_FALSE(city->npcClockRunning());
}

}  // namespace
}  // namespace ozu::test
