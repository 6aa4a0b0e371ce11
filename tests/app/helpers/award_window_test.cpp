// The award window worked as a player works it: pages of five, a tap that completes a page, the
// last page, the close; and the award tip's size and rows.
#include "app/dialogs/award_window.h"

#include <cmath>
#include <filesystem>

#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/helpers/guide_functions.h"
#include "app/model/story_data.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/mission_table.h"
#include "app/tables/new_guide_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/render/software_renderer.h"
#include "engine/scene/director.h"
#include "shared_fixture.h"
#include "support/guide_step.h"

namespace ozu::test {
namespace {

// The expected ids show the rules readAward follows for table_id -1. A currency key counts only
// when positive, so crystal 0 is passed over and mana 5 gives -17. With energy 2 and crystal 2 the
// answer is -7, so precedence is not the JSON key order, which would meet crystal first. Without a
// currency key the table_id stands and no name is given. Numbers written as strings are read,
// table_id wins over item_id, and a missing item_num counts as 0.
TEST(AwardRecord, CurrenciesAreKnownByTheirFirstPositiveKey) {
    struct Case {
        nlohmann::json record;
        std::int64_t id;
        std::optional<std::string> name;
        double count;
    };
    const Case cases[] = {
        {{{"table_id", -1}, {"top_coin", 1}, {"item_num", 50}}, -3, "EXERCISE_EMBLEM", 50},
        {{{"table_id", -1}, {"crystal", 0}, {"mana", 5}, {"item_num", 5}}, -17, "MANA", 5},
        {{{"table_id", -1}, {"energy", 2}, {"crystal", 2}, {"item_num", 2}}, -7, "GAS", 2},
        {{{"table_id", -5}, {"item_num", 1}}, -5, std::nullopt, 1},
        {{{"item_id", "20001001"}, {"item_num", "3"}}, 20001001, std::nullopt, 3},
        {{{"table_id", 30001002}, {"item_id", 1}}, 30001002, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const AwardShown shown = readAward(c.record);
        EXPECT_EQ(shown.id, c.id) << c.record.dump();
        EXPECT_EQ(shown.currencyName, c.name) << c.record.dump();
        EXPECT_EQ(shown.count, c.count) << c.record.dump();
    }
}

class AwardWindowTest : public SharedTest {
protected:
    // The window is fetched by name after opening, and the cast yields null if another class is
    // registered for it, so callers assert the result before using it.
    std::shared_ptr<AwardWindow> open(const nlohmann::json& params) {
        windows().openWindow("award", params);
        return std::dynamic_pointer_cast<AwardWindow>(windows().getWindow("award"));
    }
    // A tap on the dim layer, away from the panel.
    testing::AssertionResult tapOutside() { return client->tap(engine::Vec2{40, 40}); }
    // An item's position is relative to its parent. Converting through the parent gives world
    // points that can be compared with the list's middle, used for touches and read as pixels.
    std::vector<engine::Vec2> itemCentres(const AwardWindow& w) {
        std::vector<engine::Vec2> out;
        for (const auto& item : w.pageItems())
            out.push_back(item->getParent()->convertToWorldSpace(item->getPosition()));
        return out;
    }
    // Seven records fill one page of five and leave two for the last. The order matters to the
    // tests: the second id, 30001002, is the one whose tip is checked, and cutting the list at
    // index 5 leaves exactly one full page. Ids are strings here and numbers for the currencies,
    // so both kinds pass through the window.
    static nlohmann::json sevenRecords() {
        nlohmann::json list = nlohmann::json::array();
        for (const char* id : {"20001001", "30001002", "70001003", "20001004"})
            list.push_back({{"table_id", id}, {"item_num", 2}});
        list.push_back({{"table_id", -1}, {"top_coin", 1}, {"item_num", 50}});
        list.push_back({{"table_id", -1}, {"crystal", 120}, {"item_num", 120}});
        list.push_back({{"table_id", "60001001"}, {"item_num", 150000}});
        return list;
    }
};

TEST_F(AwardWindowTest, SevenRecordsInTwoPages) {
    auto w = open({{"awards", sevenRecords()}});
    ASSERT_TRUE(w);
    // Earlier than the first page a tap does nothing.
    ASSERT_TRUE(client->frames(6));
    EXPECT_FALSE(w->pageLoaded());
    ASSERT_TRUE(tapOutside());
    EXPECT_TRUE(windows().isWindowOpen("award"));
    // After 6 and then 20 frames the page is in but its effect is still running. The next step
    // needs exactly this state, because a tap during the effect finishes it, while a tap after it
    // turns the page.
    ASSERT_TRUE(client->frames(20));
    ASSERT_TRUE(w->pageLoaded());
    ASSERT_EQ(w->pageItems().size(), 5u);
    EXPECT_TRUE(w->effectRunning());

    // The first tap completes the page: every item at full size, every name fully shown.
    ASSERT_TRUE(tapOutside());
    EXPECT_FALSE(w->effectRunning());
    for (const auto& item : w->pageItems()) {
        EXPECT_TRUE(item->isVisible());
        EXPECT_FLOAT_EQ(item->getScaleX(), 1);
        EXPECT_EQ(engine::findNodeByName(item, "name")->getOpacity(), 255);
    }
    const auto first = itemCentres(*w);
    const engine::NodePtr list = w->require("list");
    const engine::Vec2 middle =
        list->convertToWorldSpace({list->getContentSize().width / 2, list->getContentSize().height / 2});
    // Five items are centred on the list 140 apart: k - 2 runs from -2 to 2, so the offsets are
    // -280, -140, 0, 140 and 280.
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_NEAR(first[k].x, middle.x + 140 * (static_cast<float>(k) - 2), 0.01) << k;
        EXPECT_NEAR(first[k].y, middle.y, 0.01);
    }
    // Item names count from 1 through the whole list and not per page, which is why the second
    // page begins with item6.
    EXPECT_EQ(w->pageItems()[0]->getName(), "item1");
    ASSERT_TRUE(client->screenshot("award_first_page"));
    // Pixels where the items stand differ from the panel between them.
    engine::SoftwareRenderer renderer(1280, 720);
    auto& director = engine::Director::getInstance();
    director.setRenderer(&renderer);
    director.step(0);
    // The renderer is a local of this test, so the director must let go of it before it is
    // destroyed. The pixels stay readable from the renderer itself.
    director.setRenderer(nullptr);
    // Half the spacing to the right of the middle lies between the third and fourth items, so this
    // samples the bare panel.
    const engine::Rgba panel = renderer.readPixel(middle.x + 70, middle.y + 60);
    for (const auto& centre : first) {
        const engine::Rgba item = renderer.readPixel(centre.x, centre.y + 30);
        // One differing channel is enough; the check fails only when red, green and blue all match
        // the panel.
        EXPECT_FALSE(item.r == panel.r && item.g == panel.g && item.b == panel.b) << centre.x;
    }

    // The next tap shows the last two, centred 140 apart.
    ASSERT_TRUE(tapOutside());
    // No frame is run between the tap and this check: the items of the new page are in place as
    // soon as the tap is handled, and only their effect needs time.
    ASSERT_EQ(w->pageItems().size(), 2u);
    EXPECT_EQ(w->pageItems()[0]->getName(), "item6");
    ASSERT_TRUE(client->frames(40));
    EXPECT_FALSE(w->effectRunning());
    const auto second = itemCentres(*w);
    EXPECT_NEAR(second[0].x, middle.x - 70, 0.01);
    EXPECT_NEAR(second[1].x, middle.x + 70, 0.01);
    // Turning the page must take the old items out of the list, not just cover them.
    EXPECT_EQ(engine::findNodeByName(list, "item1"), nullptr);
    ASSERT_TRUE(client->screenshot("award_last_page"));

    ASSERT_TRUE(tapOutside());
    // The close plays over some frames, so the window is looked for only after these have run.
    ASSERT_TRUE(client->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("award"));
}

TEST_F(AwardWindowTest, FiveRecordsCloseAfterOnePageAndNoneCountAsEmpty) {
    nlohmann::json five = sevenRecords();
    // Erasing from index 5 keeps the first five records, a full page with nothing after it. Once
    // the effect has ended, a single tap must therefore close the window instead of showing an
    // empty second page.
    five.erase(five.begin() + 5, five.end());
    auto w = open({{"awards", five}});
    ASSERT_TRUE(client->frames(60));
    EXPECT_FALSE(w->effectRunning());
    ASSERT_TRUE(tapOutside());
    ASSERT_TRUE(client->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("award"));

    // The params hold no awards key at all. The window must still open, read that as an empty
    // list, and close on one tap like any other last page.
    auto empty = open(nlohmann::json::object());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->records().empty());
    ASSERT_TRUE(client->frames(60));
    ASSERT_TRUE(tapOutside());
    ASSERT_TRUE(client->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("award"));
}

TEST_F(AwardWindowTest, HoldingAnItemShowsItsTip) {
    standIn({"ItemTipsWindow"});
    auto w = open({{"awards", sevenRecords()}});
    ASSERT_TRUE(client->frames(60));
    const engine::NodePtr item = w->pageItems()[1];
    const engine::Vec2 centre = item->getParent()->convertToWorldSpace(item->getPosition());
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    // The touch goes straight to the dispatcher because the tip has to be seen between the press
    // and the release, which a whole tap would not allow.
    touches.touchBegan(1, centre);
    ASSERT_TRUE(windows().isWindowOpen("item_tips"));
    // The record carries its id as the string "30001002", but the tip is expected to receive a
    // number; a string would not compare equal here.
    EXPECT_EQ(windows().getWindow("item_tips")->openParams()["table_id"], 30001002);
    touches.touchEnded(1, centre);
    ASSERT_TRUE(client->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("item_tips"));
    // Holding an item is no tap on the window.
    EXPECT_EQ(w->pageItems().size(), 5u);
}

TEST_F(AwardWindowTest, AMissionNamesItselfAndAHeroShowsTheHeroTip) {
    standIn({"ItemTipsWindow"});
    const std::int64_t hero = 10001001;
    ASSERT_TRUE(context().tables().hero->isHero(hero));
    auto w = open(
        {{"awards", nlohmann::json::array({{{"table_id", hero}, {"item_num", 1}}})}, {"mission_id", 20003}});
    auto text = w->require<engine::Label>("mission_text");
    // Waits are worked out from the frame interval to keep them right at any frame rate. At 1/60 s
    // the first wait is about 27 frames and the second about 6, so the checks fall near 0.45 s and
    // 0.55 s, on either side of the delay.
    const double frame = engine::Director::getInstance().getAnimationInterval();
    // Shown 0.5 s after the opening.
    ASSERT_TRUE(client->frames(static_cast<int>(0.45 / frame)));
    EXPECT_FALSE(text->isVisible());
    ASSERT_TRUE(client->frames(static_cast<int>(0.1 / frame)));
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getString(), tr("FINISH_MISSION") + ":" + *context().tables().mission->name(20003));
    ASSERT_TRUE(client->frames(30));
    EXPECT_FLOAT_EQ(text->getScaleX(), 1);

    const engine::NodePtr item = w->pageItems().at(0);
    const engine::Vec2 centre = item->getParent()->convertToWorldSpace(item->getPosition());
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(1, centre);
    ASSERT_TRUE(windows().isWindowOpen("item_tips"));
    // The whole params object is compared, so a hero's tip must carry is_partner and its id and
    // nothing else.
    EXPECT_EQ(windows().getWindow("item_tips")->openParams(),
              (nlohmann::json{{"is_partner", true}, {"table_id", hero}}));
    // A cancelled touch has to close the tip just as a release does, or the tip would be left
    // hanging.
    touches.touchCancelled(1);
    ASSERT_TRUE(client->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("item_tips"));
    windows().closeWindow("award", {}, {.skipAnimation = true});

    // A mission the table does not know shows the text without a name.
    auto unknown = open({{"awards", nlohmann::json::array()}, {"mission_id", 987654321}});
    ASSERT_TRUE(client->frames(45));
    EXPECT_EQ(unknown->require<engine::Label>("mission_text")->getString(), tr("FINISH_MISSION") + ":");
}

// A window with a guide step of its own, counting how often it is asked to look again.
struct GuideStepWindow : BaseWindow, GuideStepHost {
    static constexpr std::array<std::string_view, 0> REQUIRED_NODES{};
    using BaseWindow::BaseWindow;
    void checkGuide() override { ++checks; }
    int checks = 0;
};

// Only counts the calls and leaves the guide where it is, so the step in force is the one each
// part of the test sets.
struct Progress : ModelAccess, GuideProgressAccess {
    void setNextGuideID() override { ++moved; }
    int moved = 0;
};

TEST_F(AwardWindowTest, ClosingDuringTheGuideMovesItOnAndLetsItsWindowsLook) {
    standIn({"SignInWindow"});
    windows().classes().add<GuideStepWindow>("TowerWindow");
    windows().classes().add<GuideStepWindow>("MainBottomWindow");
    // The bar that is already open has to go first, and the classes have to be registered before
    // the windows open; otherwise the casts below find the ordinary windows and yield null.
    windows().closeWindow("main_bottom_main", {}, {.skipAnimation = true});
    auto tower = std::dynamic_pointer_cast<GuideStepWindow>(windows().openWindow("tower"));
    auto bottom = std::dynamic_pointer_cast<GuideStepWindow>(windows().openWindow("main_bottom_main"));
    ASSERT_TRUE(tower && bottom);
    auto progress = std::make_shared<Progress>();
    setModelAccess(ModelType::SELF_PLAYER, progress);
    auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get());
    ASSERT_TRUE(scene);
    // Opens the awards, looks while they show, and taps through both pages to the close.
    auto tapThrough = [&](const std::function<void()>& whileOpen) {
        open({{"awards", sevenRecords()}});
        EXPECT_TRUE(client->frames(2));
        // Passing {} makes an empty std::function, and calling one throws, so it is tested first.
        if (whileOpen) whileOpen();
        // The wait outlasts the first page's effect, so one tap turns the page. The 40 frames
        // after it do the same for the second page, and the next tap closes. With shorter waits a
        // tap would only finish an effect and the window would stay open.
        EXPECT_TRUE(client->frames(90));
        EXPECT_TRUE(tapOutside());
        EXPECT_TRUE(client->frames(40));
        EXPECT_TRUE(tapOutside());
        EXPECT_TRUE(client->frames(30));
        EXPECT_FALSE(windows().isWindowOpen("award"));
    };
    // A login at the step resumes from its sequence's origin; the jump brings it back to the step.
    auto guideAt = [&](std::int64_t id) { test::standAtGuideStep(self().storyData(), id); };

    // At the tower's level-up step the guide moves on; the shelter is off while the awards show.
    guideAt(wire(GuideVersionB::LEVEL_UP_3));
    ASSERT_TRUE(isDuringForceGuide());
    windows().openWindow("sign_in");
    scene->showGuildShelterLayerForce();
    tapThrough([&] { EXPECT_FALSE(scene->isShelterShown()); });
    EXPECT_TRUE(scene->isShelterShown());
    EXPECT_FALSE(windows().isWindowOpen("sign_in"));
    // The counters are never reset, so later expectations are running totals: moved stays at 1
    // from here on, and the two checks counters end at 1 each.
    EXPECT_EQ(progress->moved, 1);
    EXPECT_EQ(tower->checks, 1);
    EXPECT_EQ(bottom->checks, 0);

    // At the hero-button step only the bottom bar looks again.
    guideAt(wire(GuideVersionB::CLICK_HERO_BUTTON_2));
    tapThrough({});
    EXPECT_EQ(progress->moved, 1);
    EXPECT_EQ(tower->checks, 1);
    EXPECT_EQ(bottom->checks, 1);

    // Past the forced guide nothing moves, and the shelter stays off.
    guideAt(*context().tables().newGuide->getLastID());
    // The shelter is put out of the way by hand, so that the last check shows whether this closing
    // brought it back and not what an earlier step left behind.
    scene->hideGuildShelterLayer();
    tapThrough({});
    EXPECT_EQ(progress->moved, 1);
    EXPECT_EQ(tower->checks + bottom->checks, 2);
    EXPECT_FALSE(scene->isShelterShown());
}

// The title is the effect played over its plate, with its picture: no stand-in block, nothing the
// window names missing.
TEST_F(AwardWindowTest, TheTitleEffectAndEveryPictureOfTheWindowShip) {
    // Capturing starts before the window opens, since pictures may be reported missing while it is
    // being built as well as in its first frames.
    testing::internal::CaptureStdout();
    auto window = open({{"awards", nlohmann::json::array({{{"table_id", 20001001}, {"item_num", 2}},
                                                          {{"table_id", -2}, {"item_num", 500}}})}});
    ASSERT_TRUE(window);
    ASSERT_TRUE(client->frames(40));
    const std::string log = testing::internal::GetCapturedStdout();
    // The log excerpt is evaluated only when the check fails. On a log without the text, find
    // returns npos and substr would throw, so the excerpt must stay inside the failure message.
    for (const char* missing : {"missing skeleton", "missing image", "missing bitmap font"})
        EXPECT_EQ(log.find(missing), std::string::npos) << log.substr(log.find(missing), 160);
    std::shared_ptr<engine::SkeletonNode> title;
    for (const auto& child : window->require("title")->getChildren())
        if (auto s = std::dynamic_pointer_cast<engine::SkeletonNode>(child)) title = s;
    ASSERT_TRUE(title) << "the title effect plays over the plate";
    EXPECT_TRUE(title->hasAnimation("texiao02")) << "the descriptor, not a stand-in";
}

TEST_F(AwardWindowTest, TheTipIsSizedByItsRecords) {
    auto tip = MissionAwardTipWindow::create(
        {{"awards", nlohmann::json::array({{{"table_id", 20001001}, {"item_num", 2}},
                                           {{"table_id", -1}, {"crystal", 5}, {"item_num", 5}},
                                           {{"table_id", -1}, {"item_num", 1}}})}});
    // Without a maxWidth the tip is 300 wide. The heights in this test fit 65 plus 50 for each
    // record: three records give 215 and none gives 65.
    EXPECT_FLOAT_EQ(tip->getContentSize().width, 300);
    EXPECT_FLOAT_EQ(tip->getContentSize().height, 215);
    std::vector<std::string> texts;
    // A std::function held by reference lets the lambda call itself. Labels are collected parent
    // first and then child by child, so the indexes checked below depend on the order in which the
    // tip adds its rows.
    std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& n) {
        if (auto label = std::dynamic_pointer_cast<engine::Label>(n)) texts.push_back(label->getString());
        for (const auto& child : n->getChildren()) walk(child);
    };
    for (const auto& child : tip->getChildren()) walk(child);
    // One heading and one label for each of the three records. The last record has table_id -1
    // with no currency key and still gets its row.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], context().translate("MISSION_REWARD_TIPS", true));
    EXPECT_EQ(texts[1], context().tables().item->name(20001001) + " X 2");
    // A currency row gives just the count, while an item's row puts the name before it.
    EXPECT_EQ(texts[2], "X 5");
    auto wide = MissionAwardTipWindow::create(
        {{"awards", nlohmann::json::array()}, {"maxWidth", 420}, {"isMission", true}});
    EXPECT_FLOAT_EQ(wide->getContentSize().width, 420);
    EXPECT_FLOAT_EQ(wide->getContentSize().height, 65);
}

}  // namespace
}  // namespace ozu::test
