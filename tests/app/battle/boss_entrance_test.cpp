// The boss entrance: who the boss is, the warning's halt, the aim mark with the boss bar, the
// introduction's taps and timings with its one release of the fight, and the boss bar's moves.
#include <gtest/gtest.h>

#include <set>

#include "app/battle/campaign_battle_scene.h"
#include "app/battle/nodes/view_window.h"
#include "app/translate.h"
#include "app/ui/stage_size.h"
#include "battle_fixture.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "lib/battle/component/pawn.h"
#include "support/effect_package.h"

namespace ozu::test {
namespace {

// The shipped boss row.
constexpr int64_t BOSS_ROW = 1;
// Turns the seconds in these tests into driver frames: 0.3 s is 9 frames.
constexpr int FRAMES_PER_SECOND = 30;

// Offers two ways into the entrance. A test may call startBossEntrance() to go through warning and
// aim mark, or introduce() to begin directly at the introduction. Tests that depend on the bands'
// timing call plantBands() before start(), so the clip lengths are fixed before the battle is
// built.
class BossEntranceTest : public DevBattleFixture {
protected:
    // The first stage's battle against the development server (no alert over the stage).
    std::shared_ptr<WorldAdmin> start() { return startStage(false); }
    // The rear band's clip runs 6 s, so the introduction's halt outlasts the band's pause at 3.27 s.
    void plantBands() {
        package = std::make_unique<EffectPackage>(driver->sandbox().dir() / "effects");
        package->skeleton("skeletons/common/boss_xinxi.json", {{"texiao01", 1}, {"texiao02", 6}});
    }
    // The cast is unchecked: it relies on the stage battle running in a CampaignBattleScene and on
    // the scene still existing.
    CampaignBattleScene& scene(WorldAdmin& admin) {
        return static_cast<CampaignBattleScene&>(*admin.scene());
    }
    // The first enemy staged as the boss, its introduction started.
    CampaignBattleScene& introduce(WorldAdmin& admin) {
        auto& s = scene(admin);
        // The boss has to be set before runBossEffect(), which takes no arguments and works from
        // what was prepared.
        s.prepareBoss(admin.world().c.pawn_entity_2.front(), BOSS_ROW);
        s.runBossEffect();
        return s;
    }
    // Adds a half to round to the nearest frame, since a decimal time multiplied in floating point
    // may land just below the whole number: 8.1 s must give 243 frames, not 242.
    bool seconds(double s) { return driver->frames(static_cast<int>(s * FRAMES_PER_SECOND + 0.5)); }
    bool tap() { return driver->tap(engine::Vec2{STAGE_WIDTH / 2, STAGE_HEIGHT / 2}); }
    // Finds the holder by name and then the label "txt" inside it, as the same label name may
    // occur under several holders. A missing holder or label gives an empty string.
    std::string caption(const CampaignBattleScene& s, const char* node) {
        auto holder = engine::findNodeByName(s.bossTipContainer(), node);
        auto label = holder ? std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(holder, "txt"))
                            : nullptr;
        return label ? label->getString() : "";
    }

    // Right of the centre by half the portrait's width and the shipped row's offset of -20.
    static float portraitX(const HeroAnimation& m) {
        // The formula in numbers: a portrait 400 wide stands at the centre + 200 - 20, that is 180
        // right of the centre.
        return STAGE_WIDTH / 2 + (m.getRightPoint().x - m.getLeftPoint().x) / 2 - 20;
    }

    // Stays null in tests that don't plant the bands; otherwise it is held for the length of the
    // test.
    std::unique_ptr<EffectPackage> package;
};

TEST_F(BossEntranceTest, OnlyAFirstWaveMonsterWithABossRowIsTheBoss) {
    auto admin = start();
    auto& world = admin->world();
    const std::vector<int> side2(world.c.pawn_entity_2.begin(), world.c.pawn_entity_2.end());
    ASSERT_GE(side2.size(), 2u);
    // Stands in for the boss table: it gives row 5 for one monster and nothing for others, so the
    // search is tested without depending on the shipped rows.
    auto rowFor = [](int table) {
        return [table](int t) -> std::optional<int64_t> {
            if (t == table) return 5;
            return std::nullopt;
        };
    };
    const int second = side2[1];
    const int table = world.c.pawn_entity[second]->model().getTableID();
    const auto found = CampaignBattleScene::findBoss(world, side2, rowFor(table));
    ASSERT_TRUE(found);
    // Compares table ids, not pawn ids: if two pawns of the wave are the same monster, the one
    // found may be another than side2[1].
    EXPECT_EQ(world.c.pawn_entity[found->first]->model().getTableID(), table);
    EXPECT_EQ(found->second, 5);

    // A monster of the second wave is no side-2 pawn at entry.
    std::set<int> firstWave;
    for (int id : side2) firstWave.insert(world.c.pawn_entity[id]->model().getTableID());
    std::optional<int> later;
    // Looks for a monster that is absent from the first wave. One that appears in both would
    // rightly be found at entry and prove nothing.
    for (const auto& m : world.pawns.at(3))
        if (!firstWave.count(m->getTableID())) later = m->getTableID();
    ASSERT_TRUE(later) << "the fixture's second wave has a monster of its own";
    EXPECT_FALSE(CampaignBattleScene::findBoss(world, side2, rowFor(*later)));

    // The shipped first stage stages no boss.
    EXPECT_EQ(scene(*admin).bossPawnId(), 0);
    EXPECT_FALSE(scene(*admin).bossTipNode());
}

TEST_F(BossEntranceTest, ATapBeforeTheScanShowsThePanelWholeAndASecondTapResumesAtOnce) {
    plantBands();
    auto admin = start();
    auto& s = introduce(*admin);
    EXPECT_EQ(admin->pauseTag().value_or(0), 1) << "the introduction halts the fight";
    // The scan hasn't begun at 1 s, so this tap takes the path that shows the finished panel with
    // no clip window.
    ASSERT_TRUE(seconds(1));
    ASSERT_TRUE(tap());
    EXPECT_TRUE(s.bossShow());
    EXPECT_FALSE(s.clipBossNode()) << "the portrait shows unclipped";
    ASSERT_TRUE(s.bossModel());
    EXPECT_TRUE(s.bossModel()->isVisible());
    // The portrait hangs directly on the tip node; with a scan it would be inside the clip window.
    EXPECT_EQ(s.bossModel()->getParent(), s.bossTipNode().get());
    EXPECT_FLOAT_EQ(s.bossModel()->getPosition().x, portraitX(*s.bossModel())) << "the row's signed offset";
    EXPECT_EQ(caption(s, "pos_node"), tr("SET_POSITION", false));
    auto info = engine::findNodeByName(s.bossTipContainer(), "info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getOpacity(), 255);
    EXPECT_EQ(admin->pauseTag().value_or(0), 1);

    // Now 2 s in, past the 1.9 s at which the next test finds the scan running. The tap must have
    // cancelled it.
    ASSERT_TRUE(seconds(1)) << "the scan's time passes: nothing starts any more";
    EXPECT_FALSE(s.clipBossNode());
    ASSERT_TRUE(tap());
    EXPECT_FALSE(s.bossTipNode());
    EXPECT_EQ(admin->pauseTag().value_or(0), 0) << "the fight resumes at once";
    // The rear band would have ended in this time and resumed the fight by itself. The tag must
    // stay at 0, because a second release could undo a pause that belongs to something else.
    ASSERT_TRUE(seconds(10));
    EXPECT_EQ(admin->pauseTag().value_or(0), 0) << "released once only";
}

TEST_F(BossEntranceTest, ATapDuringTheScanJumpsTheWindowAndThePortraitToTheScansEnd) {
    plantBands();
    auto admin = start();
    auto& s = introduce(*admin);
    ASSERT_TRUE(seconds(1.9));
    ASSERT_TRUE(s.clipBossNode()) << "the scan has begun";
    const auto& portrait = *s.bossModel();
    // The portrait is a child of the clip window, so its height on screen is the sum of both
    // positions.
    const float shown = s.clipBossNode()->getPosition().y + portrait.getPosition().y;
    EXPECT_FLOAT_EQ(portrait.getPosition().x, portraitX(portrait)) << "the row's signed offset";
    ASSERT_TRUE(tap());
    // Moving the window alone would drag the portrait along, so the portrait moves the opposite
    // way: if the window drops from -100 to -300, the portrait's own y rises by 200 and the sum is
    // unchanged.
    EXPECT_FLOAT_EQ(s.clipBossNode()->getPosition().y, -300);
    EXPECT_FLOAT_EQ(s.clipBossNode()->getPosition().y + portrait.getPosition().y, shown)
        << "the portrait stays where it is on screen";
    ASSERT_TRUE(seconds(1));
    EXPECT_FLOAT_EQ(s.clipBossNode()->getPosition().y, -300) << "the scan's moves were stopped";
}

TEST_F(BossEntranceTest, WithoutATapThePanelGoesAt8_27sAndTheFirstLaterTapIsSwallowed) {
    plantBands();
    auto admin = start();
    auto& s = introduce(*admin);
    // The checks at 8.1 s and 8.4 s close in on the panel's removal at 8.27 s.
    ASSERT_TRUE(seconds(8.1));
    EXPECT_TRUE(s.bossTipContainer());
    EXPECT_FALSE(s.bossShow());
    ASSERT_TRUE(seconds(0.3));
    EXPECT_FALSE(s.bossTipContainer());
    EXPECT_FALSE(s.bossModel());
    // The flag is set though nobody tapped, so the next tap counts as the closing one and doesn't
    // try to show a panel that is gone.
    EXPECT_TRUE(s.bossShow());
    EXPECT_EQ(admin->pauseTag().value_or(0), 1) << "the band paused from 3.27 s to 8.27 s; 2.73 s are left";
    // Now at 10.8 s. The band has 2.73 s left from 8.27 s and so ends at 11 s; the next step, to
    // 11.3 s, passes that point.
    ASSERT_TRUE(seconds(2.4));
    EXPECT_EQ(admin->pauseTag().value_or(0), 1);
    ASSERT_TRUE(seconds(0.5));
    EXPECT_EQ(admin->pauseTag().value_or(0), 0) << "the band's end resumes the fight";
    ASSERT_TRUE(s.bossTipNode()) << "the touch layer is left";
    ASSERT_TRUE(tap());
    EXPECT_FALSE(s.bossTipNode());
    // The band's end has already released the fight, so this tap may remove the layer but must
    // leave the tag at 0.
    EXPECT_EQ(admin->pauseTag().value_or(0), 0) << "the swallowed tap releases nothing";
}

TEST_F(BossEntranceTest, TheWarningHaltsFor1_9sThenTheAimMarkBringsTheBossBarAndThePanel) {
    plantBands();
    auto admin = start();
    auto& s = scene(*admin);
    auto& world = admin->world();
    const int boss = world.c.pawn_entity_2.front();
    // Places the boss 300 beyond the right edge, inside the 400 at which the warning starts, so no
    // walking is needed.
    world.c.pos_x[boss] = STAGE_WIDTH + 300;
    s.startBossEntrance(boss, BOSS_ROW);
    ASSERT_TRUE(s.bossWarning()) << "within stage width + 400 the warning starts at once";
    EXPECT_EQ(admin->pauseTag().value_or(0), 1);
    ASSERT_TRUE(seconds(1));
    ASSERT_TRUE(driver->screenshot("boss_warning"));
    // Reaches 1.8 s, just before the halt ends at 1.9 s; the next step reaches 2.0 s, just after.
    ASSERT_TRUE(seconds(0.8));
    EXPECT_EQ(admin->pauseTag().value_or(0), 1);
    ASSERT_TRUE(seconds(0.2));
    EXPECT_EQ(admin->pauseTag().value_or(0), 0);
    EXPECT_FALSE(s.bossWarning()->isVisible());

    // Moves the boss onto the stage by hand before the 2.5 s mark, when its position decides
    // whether the bar may show.
    world.c.pos_x[boss] = STAGE_WIDTH - 300;
    auto* hud = dynamic_cast<ViewWindow*>(s.window());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->bossPawnId(), -1);
    ASSERT_TRUE(seconds(0.6));
    EXPECT_EQ(hud->bossPawnId(), boss) << "at 2.5 s the boss is on screen";
    ASSERT_TRUE(s.bossAim());
    // As a child of the pawn's view, the mark follows the boss as it moves.
    EXPECT_EQ(s.bossAim()->getParent(), s.pawnView(boss).get());
    EXPECT_FALSE(s.pawnView(boss)->getHeadLayer()->isVisible()) << "its own head bar goes";
    ASSERT_TRUE(seconds(0.5));
    ASSERT_TRUE(driver->screenshot("boss_aim"));
    // Now about 4.5 s in: the mark appeared at 2.5 s and lasts 1.8 s, so it went at 4.3 s. The
    // scene still holds the node, which is why its missing parent is checked and not the pointer.
    ASSERT_TRUE(seconds(1.4));
    EXPECT_FALSE(s.bossAim()->getParent()) << "the mark goes after 1.8 s";
    EXPECT_EQ(admin->pauseTag().value_or(0), 1) << "the introduction began";
    ASSERT_TRUE(seconds(3));
    ASSERT_TRUE(driver->screenshot("boss_introduction"));
}

TEST_F(BossEntranceTest, TheBossBarIgnoresReportsUntilItShowsThenJumpsDownAndRunsUp) {
    auto admin = start();
    // With the battle stopped, no fighting changes the boss's HP, and the values written below are
    // the ones the bar reports.
    admin->stop();
    BattleScene& s = *admin->scene();
    auto* hud = dynamic_cast<ViewWindow*>(s.window());
    ASSERT_NE(hud, nullptr);
    auto& world = admin->world();
    const int boss = world.c.pawn_entity_2.front();
    const double limit = world.d.hp_limit[boss];
    world.c.hp[boss] = limit / 2;
    hud->setPawnHPProgress(boss);
    EXPECT_FALSE(hud->bossHpProgress()) << "no boss before the bar shows";

    hud->showBossHpBar("images/avatar/none.png", boss);
    ASSERT_TRUE(hud->bossHpProgress());
    // The bar opens full although the boss is at half: it doesn't read the HP until the next
    // report.
    EXPECT_FLOAT_EQ(hud->bossHpProgress()->getPercentage(), 100);
    hud->setPawnHPProgress(boss);
    EXPECT_FLOAT_EQ(hud->bossHpProgress()->getPercentage(), 50) << "a drop shows at once";
    world.c.hp[boss] = limit * 0.8;
    hud->setPawnHPProgress(boss);
    // Read directly after the report, when the run from 50 towards 80 can't have finished; the 2 s
    // below let it arrive.
    EXPECT_LT(hud->bossHpProgress()->getPercentage(), 80) << "a rise runs";
    ASSERT_TRUE(seconds(2));
    EXPECT_NEAR(hud->bossHpProgress()->getPercentage(), 80, 0.01);
}

}  // namespace
}  // namespace ozu::test
