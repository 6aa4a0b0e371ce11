// The windows that close a stage battle, against the development server: the victory window's
// clips, hero cards and drops (credited to the bag), the defeat window, and the damage statistics
// of both teams.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/app_context.h"
#include "app/battle/harm_result.h"
#include "app/battle/nodes/view_spine.h"
#include "app/battle/windows/battle_result_window.h"
#include "app/battle/windows/battle_win_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/player_table.h"
#include "app/ui/window_manager.h"
#include "battle_fixture.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "lib/battle/component/pawn.h"
#include "support/screen_box.h"

namespace ozu::test {
namespace {

// Test fixture that reaches the client's models and windows through the driver and the server's
// stored record through the store. The helpers look the model and window manager up on each call,
// so no test holds a reference to them across a scene change.
class ResultWindowsTest : public DevBattleFixture {
protected:
    SelfPlayer& self() { return *driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER); }
    WindowManager& windows() { return driver->context().windowManager(); }
    // Loading ends in a callback, so frames are pumped until it has fired, for at most 300 of
    // them. The callback's error is not looked at: having hero 1 in the roster afterwards decides
    // whether the load worked.
    void loadHeroes() {
        bool done = false;
        self().loadHeros(nlohmann::json::object(), [&done](error) { done = true; });
        for (int i = 0; i < 300 && !done; ++i) driver->frames(1);
        ASSERT_TRUE(self().getHeroByID(1)) << "the dev heroes are loaded";
    }
    // The screen's colour at a design point (origin bottom-left).
    engine::Rgba pixelAt(const std::filesystem::path& shot, float x, float y) {
        // A picture that cannot be loaded gives a default colour, which then fails the caller's
        // comparison.
        const auto picture = engine::Texture::load(shot.string());
        if (!picture) return {};
        // Pixels per design point, so the check does not depend on the screenshot's size: in a
        // picture twice as wide as the design this is 2, and x 640 reads column 1280.
        const float pixels =
            static_cast<float>(picture->width()) / engine::Director::getInstance().getWinSize().width;
        // Picture rows count down from the top while y counts up, hence the flip. The extra 1 puts
        // y 0 on the last row instead of one past it.
        return picture->pixel(static_cast<int>(x * pixels),
                              picture->height() - 1 - static_cast<int>(y * pixels));
    }
    // Reads the stored record, not the client's copy, so it shows what the server has really
    // charged. It takes the first player row; no row gives -1, and a record without the field
    // gives 0.
    long long energy() {
        auto row = server.server().store().prepare("SELECT record FROM players");
        return row.step() ? nlohmann::json::parse(row.text(0)).value("energy", 0LL) : -1;
    }
};

TEST_F(ResultWindowsTest, VictoryClipsByStarCount) {
    // The first clip of a pair plays once and the second loops after it: three stars give 1 and 2,
    // seen in the next test as texiao01 followed by texiao02.
    const std::pair<int, std::pair<int, int>> cases[] = {{1, {4, 6}}, {2, {3, 5}}, {3, {1, 2}}};
    for (const auto& [star, clips] : cases) EXPECT_EQ(BattleWinWindow::effectIndex(star), clips) << star;
    // Cards count from 1 and stand 130 apart, so card 3 is at 60 + 2 * 130 = 320.
    const float places[] = {60, 190, 320};
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(BattleWinWindow::cardX(i), places[i - 1]);
}

TEST_F(ResultWindowsTest, AWonStageShowsItsCardsCreditsTheDropsAndConfirmReturnsToTheCity) {
    loadHeroes();
    // Taken before the battle, because the win raises the roster's totals. It is later the base
    // for the first card's hero, so the test relies on that hero having started with the same
    // total as hero 1.
    const long long heroExp = self().getHeroByID(1)->getExp();
    auto admin = startStage(true);
    // The drops are already in the battle's parameters when it starts, which lets the bag be
    // counted before they are credited.
    const nlohmann::json items = admin->params()["items"];
    ASSERT_FALSE(items.empty()) << "the first stage drops something";
    // Keyed by item id, so an item that drops in several entries is counted once here.
    std::map<long long, long long> before;
    for (const auto& item : items)
        before[item["item_id"].get<long long>()] = self().getBackpack()->getItemNumByID(item["item_id"]);
    // The limit is far larger than for the windows opened by a tap, since the whole battle has to
    // play out first.
    ASSERT_TRUE(driver->waitForWindow("battle_victory", 6000));
    auto win = std::dynamic_pointer_cast<BattleWinWindow>(windows().getWindow("battle_victory"));
    ASSERT_TRUE(win);
    EXPECT_EQ(win->star(), 3);
    auto victory = std::dynamic_pointer_cast<ViewSpine>(driver->findNode("victory_effect"));
    ASSERT_TRUE(victory);
    EXPECT_EQ(victory->getCurrentAnimation(), "texiao01");

    // One card per hero of the team, 130 apart from x 60; each shows the stage's experience.
    ASSERT_EQ(win->heros().size(), 5u);
    for (int i = 1; i <= 5; ++i) {
        auto card = driver->findNode("hero_card_" + std::to_string(i));
        ASSERT_TRUE(card) << i;
        EXPECT_FLOAT_EQ(card->getPositionX(), -70 + 130.0f * i);
    }
    const long long gain = win->heros()[0].gain;
    EXPECT_GT(gain, 0);
    EXPECT_EQ(self().getHeroByID(win->heros()[0].hero->getHeroID())->getExp(), heroExp + gain)
        << "the roster holds the new total, the card the difference";

    // Entries with the same id are added up before comparing: drops of 3 and 2 of one item must
    // raise its count by 5, not by either number alone.
    for (const auto& [id, num] : before) {
        long long dropped = 0;
        for (const auto& item : items)
            if (item["item_id"].get<long long>() == id) dropped += item["item_num"].get<long long>();
        EXPECT_EQ(self().getBackpack()->getItemNumByID(id), num + dropped) << id;
    }

    // The panels move in once the first clip has played; the looped clip follows.
    ASSERT_TRUE(driver->frames(90));
    EXPECT_EQ(victory->getCurrentAnimation(), "texiao02");
    // The title shows its frames, not a stand-in figure: the middle of its three stars is gold, high
    // over the effect node at (640, 530).
    EXPECT_EQ(victory->shownFrame().rfind("fx_ui_victory003_texiao02_", 0), 0u) << victory->shownFrame();
    std::filesystem::path shot;
    ASSERT_TRUE(driver->screenshot("battle_victory", &shot));
    // The point lies 66 above the effect node. The comparison is exact, alpha included, so a
    // changed shade in the art fails here as well.
    EXPECT_EQ(pixelAt(shot, 640, 596), (engine::Rgba{250, 205, 60, 255}));
    // Each drop shows its item's picture inside the quality frame.
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The cells are numbered from 1, the drops from 0.
        auto cell = driver->findNode("drop_" + std::to_string(i + 1));
        ASSERT_TRUE(cell) << i;
        const std::string* picture =
            driver->context().tables().item->icon(items[i]["item_id"].get<long long>());
        ASSERT_TRUE(picture);
        engine::SpritePtr shown;
        // Walks the whole cell, because the picture's depth below it is not fixed by the test. It
        // is a std::function rather than a plain auto lambda so that it can call itself by name.
        std::function<void(const engine::NodePtr&)> look = [&](const engine::NodePtr& node) {
            auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node);
            if (sprite && sprite->getResourceName() == *picture) shown = sprite;
            for (const auto& child : node->getChildren()) look(child);
        };
        look(cell);
        ASSERT_TRUE(shown) << *picture;
        // Finding the sprite by resource name proves which picture was asked for; this second
        // check proves that its file was there to draw.
        EXPECT_FALSE(shown->isPlaceholder()) << *picture << " is shipped";
    }
    ASSERT_TRUE(driver->tap("battle_victory/data_btn"));
    ASSERT_TRUE(driver->waitForWindow("battle_result", 30));
    ASSERT_TRUE(driver->frames(30));
    // Five heroes fought, so row 5 must exist and row 6 must not.
    EXPECT_TRUE(driver->findNode("self_row_5"));
    EXPECT_FALSE(driver->findNode("self_row_6"));
    ASSERT_TRUE(driver->tap(Target::at({40, 40})));
    EXPECT_FALSE(windows().isWindowOpen("battle_result")) << "a tap outside closes the statistics";
    // The tap that closes the statistics must not reach the victory window underneath.
    EXPECT_TRUE(windows().isWindowOpen("battle_victory"));

    ASSERT_TRUE(driver->tap("battle_victory/confirm_btn"));
    ASSERT_TRUE(driver->waitForScene("MainScene", 30));
    // Confirming also has to let go of the battle, not just change the scene.
    EXPECT_EQ(WorldAdmin::running(), nullptr);
}

TEST_F(ResultWindowsTest, AHeroPastTheLevelCapIsHeldThereWhileItsCardShowsTheWholeGain) {
    loadHeroes();
    auto admin = startStage(false);
    // Stopped at once, so that the test opens the victory window with its own parameters instead
    // of the battle's end doing it.
    admin->stop();
    // The same record is read again after the window has opened, which shows that the window
    // updates it in place.
    const HeroPtr hero = self().getHeroByID(1);
    const long long before = hero->getExp();
    // The cap depends on the player's own level, so it is looked up rather than written here; the
    // next value is the total experience that belongs to that level.
    const int cap = static_cast<int>(driver->context().tables().player->heroMaxLev(self().lev));
    const long long held = static_cast<long long>(driver->context().tables().partnerExp->totalExp(cap));
    // Well past the cap, so the limit has to act whatever the table holds.
    const long long huge = held + 100000;
    // The entries in exps are new totals, not gains, and lastExps holds the old totals under the
    // hero's id as text. With an old total of 200 and a new one of 5200 the card would show a gain
    // of 5000.
    ASSERT_TRUE(windows().openWindow("battle_victory", {{"campaignId", STAGE_1},
                                                        {"star", 1},
                                                        {"exps", {{{"partner_id", 1}, {"exp", huge}}}},
                                                        {"lastExps", {{"1", before}}}}));
    auto win = std::dynamic_pointer_cast<BattleWinWindow>(windows().getWindow("battle_victory"));
    ASSERT_TRUE(win);
    EXPECT_EQ(win->star(), 1);
    ASSERT_FALSE(win->heros().empty());
    for (const auto& card : win->heros()) {
        if (card.hero->getHeroID() == 1) {
            // The gain comes from the total before it is limited, the level and experience from
            // the total after. If the cap were at 3000 and the total went from 200 to 5200, the
            // card would gain 5000 and hold 3000.
            EXPECT_EQ(card.gain, huge - before);
            EXPECT_EQ(card.level, cap);
            EXPECT_EQ(card.exp, held);
        } else {
            EXPECT_EQ(card.gain, 0) << "a hero without an entry gains nothing";
            EXPECT_EQ(card.exp, card.hero->getExp());
        }
    }
    EXPECT_EQ(hero->getExp(), held) << "the own record takes the new total, held at the cap";
    EXPECT_EQ(hero->getLevel(), cap);
    auto victory = std::dynamic_pointer_cast<ViewSpine>(driver->findNode("victory_effect"));
    ASSERT_TRUE(victory);
    // One star starts with clip 4, the first of its pair.
    EXPECT_EQ(victory->getCurrentAnimation(), "texiao04");
}

// The card picture carries a badge in its lower right corner: the experience line stands under the
// picture, where a long gain reads whole, and above the drops.
TEST_F(ResultWindowsTest, TheCardsGainReadsWholeUnderThePicture) {
    loadHeroes();
    auto admin = startStage(false);
    admin->stop();
    const long long before = self().getHeroByID(1)->getExp();
    ASSERT_TRUE(
        windows().openWindow("battle_victory", {{"campaignId", STAGE_1},
                                                {"exps", {{{"partner_id", 1}, {"exp", before + 123456}}}},
                                                {"lastExps", {{"1", before}}}}));
    auto win = std::dynamic_pointer_cast<BattleWinWindow>(windows().getWindow("battle_victory"));
    ASSERT_TRUE(win);
    ASSERT_FALSE(win->heros().empty());
    // All boxes are taken in screen coordinates, because the compared nodes have different parents
    // and their own positions would not be comparable.
    const engine::Rect drops = screenBox(*win->require("item_contain"));
    for (std::size_t i = 1; i <= win->heros().size(); ++i) {
        const std::string name = "hero_card_" + std::to_string(i);
        engine::NodePtr card = driver->findNode(name);
        ASSERT_TRUE(card) << name;
        engine::NodePtr holder = engine::findNodeByName(card, "card");
        ASSERT_TRUE(holder && !holder->getChildren().empty()) << name;
        const engine::Rect picture = screenBox(*holder->getChildren().front());
        const engine::Rect container = screenBox(*engine::findNodeByName(card, "container"));
        for (const char* part : {"exp_num", "exp_text", "progress_bg"}) {
            engine::NodePtr node = engine::findNodeByName(card, part);
            ASSERT_TRUE(node) << name << " " << part;
            const engine::Rect box = screenBox(*node);
            // With y pointing up, a top edge at or below the picture's bottom edge means the part
            // lies wholly under it.
            EXPECT_LE(box.getMaxY(), picture.getMinY()) << name << " " << part;
            EXPECT_GE(box.getMinX(), container.getMinX()) << name << " " << part;
            EXPECT_LE(box.getMaxX(), container.getMaxX()) << name << " " << part;
            // The lower bound: no part may reach down into the area of the drops.
            EXPECT_GE(box.getMinY(), drops.getMaxY()) << name << " " << part;
        }
    }
    // The order of the team is not assumed; the card of hero 1 is searched for, and its node name
    // is the index plus one.
    std::size_t first = 0;
    while (first < win->heros().size() && win->heros()[first].hero->getHeroID() != 1) ++first;
    ASSERT_LT(first, win->heros().size());
    // A missing label becomes an empty text, which fails the comparison instead of reading an
    // empty optional.
    EXPECT_EQ(driver->labelText("hero_card_" + std::to_string(first + 1) + "/exp_num").value_or(""),
              "+ 123456");
}

TEST_F(ResultWindowsTest, ALostStageChargesTheDefeatCostAndItsStatisticsShowTheDead) {
    // The first stage after the guided ones: the guided stages' monsters are too weak to fell
    // even heroes left at 1 HP.
    constexpr long long STAGE = 100007;
    constexpr int BATTLE = 110007;
    // The player is moved to this stage in the server's store, and this has to be saved before the
    // stage is started.
    auto player = dev::DevPlayer::load(server.server().store(), self().playerID.value_or(0));
    ASSERT_TRUE(player);
    player->set("normal_campaign_id", STAGE);
    player->save(server.server().store());
    // Read after the save and before the start, so the difference holds nothing but the cost of
    // this battle.
    const long long energyBefore = energy();
    auto admin = startStage(true, STAGE, BATTLE);
    // Only the own team is weakened, which makes the defeat certain enough to wait for while the
    // enemies fight at full strength.
    for (int id : admin->world().c.alive_pawn_1) admin->world().c.hp[id] = 1;
    ASSERT_TRUE(driver->waitForWindow("battle_defeat", 3000));
    ASSERT_TRUE(driver->frames(30));
    ASSERT_TRUE(driver->screenshot("battle_defeat"));
    EXPECT_FALSE(windows().isWindowOpen("battle_victory"));
    EXPECT_EQ(energy(), energyBefore - 1) << "the defeat cost of the stage";
    for (int i = 1; i <= 4; ++i) {
        auto card = driver->findNode("way_card_" + std::to_string(i));
        ASSERT_TRUE(card) << i;
        // Four cards, 227 apart from x 3: 3, 230, 457 and 684.
        EXPECT_FLOAT_EQ(card->getPositionX(), (i - 1) * 227 + 3.0f);
        EXPECT_EQ(engine::findNodeByName(card, "recommend")->isVisible(), i >= 3) << i;
        // Each advice has its own drawing, made in the card's proportions rather than stretched.
        engine::NodePtr pic = engine::findNodeByName(card, "pic");
        ASSERT_TRUE(pic) << i;
        // Equal scales on both axes mean no stretching; the tolerance leaves room for picture
        // sizes rounded to whole pixels.
        EXPECT_NEAR(pic->getScaleX() / pic->getScaleY(), 1.0, 0.02) << i;
    }
    ASSERT_TRUE(driver->tap("battle_defeat/data_btn"));
    ASSERT_TRUE(driver->waitForWindow("battle_result", 30));
    ASSERT_TRUE(driver->frames(30));
    ASSERT_TRUE(driver->screenshot("battle_defeat_statistics"));
    // Own rows fill their left container and enemy rows their right one, so the opposite container
    // of an own row has to stay hidden.
    EXPECT_TRUE(driver->expect(Condition::visible("self_row_1/left_container/die_text")));
    EXPECT_FALSE(driver->expect(Condition::visible("self_row_1/right_container")));
    EXPECT_TRUE(driver->expect(Condition::visible("side_row_1/right_container")));
    // The statistics lie over the defeat window and are closed before its confirm button is
    // tapped.
    ASSERT_TRUE(driver->tap(Target::at({40, 40})));
    ASSERT_TRUE(driver->tap("battle_defeat/confirm_btn"));
    ASSERT_TRUE(driver->waitForScene("MainScene", 30));
}

// The harm lists: summons left out, the dead by their end HP, and bars over one maximum of both
// teams from the whole part of each harm.
TEST_F(ResultWindowsTest, TheStatisticsShareOneMaximumAndDropFractions) {
    auto admin = startStage(false);
    // A stopped battle no longer changes harm or HP, so the values set below are the ones the
    // result is built from.
    admin->stop();
    auto& world = admin->world();
    // The first pawn of each team is used, since its entry also comes first in that team's list.
    const int own = world.c.pawn_entity_1.front();
    const int enemy = world.c.pawn_entity_2.front();
    world.o.harm[own] = 250.75;
    world.o.harm[enemy] = 1000;
    world.c.hp[own] = 0;
    const nlohmann::json result = setHarmResult(world);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].size(), world.c.pawn_entity_1.size());
    EXPECT_TRUE(result[0][0]["isDead"].get<bool>());
    EXPECT_FALSE(result[0][1]["isDead"].get<bool>());
    EXPECT_DOUBLE_EQ(BattleResultWindow::maxHarm(result), 1000);
    // The fraction is dropped before dividing: 250 of 1000 is 25, where 250.75 would give 25.075.
    EXPECT_FLOAT_EQ(BattleResultWindow::barPercent(250.75, 1000), 25);
    // A maximum of 0 must give an empty bar rather than a division by zero.
    EXPECT_FLOAT_EQ(BattleResultWindow::barPercent(0, 0), 0) << "nobody dealt damage";

    ASSERT_TRUE(windows().openWindow("battle_result", {{"result", result}}));
    EXPECT_EQ(driver->labelText("self_row_1/left_container/harm_num").value_or(""), "250");
    auto top = std::dynamic_pointer_cast<engine::LoadingBar>(
        driver->findNode("side_row_1/right_container/progress"));
    ASSERT_TRUE(top);
    EXPECT_FLOAT_EQ(top->getPercent(), 100) << "the largest harm fills its bar";
}

}  // namespace
}  // namespace ozu::test
