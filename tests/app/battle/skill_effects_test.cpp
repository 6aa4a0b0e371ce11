// What skills show on the stage: hits with their sound and height, cast effects on frame timers
// bound to the caster, projectiles turned and mirrored along their path, buff effects that grow
// with their stack, and lines tied to two pawns.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "app/battle/effect_commands.h"
#include "app/tables/skill_table.h"
#include "battle_fixture.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/enums.h"

namespace ozu::test {
namespace {

using battle::view_command;
using battle::enums::state_modify;
using SkillEffectsTest = BattleFixture;

// A first-hero skill row, changed for one test and put back after it.
constexpr int SKILL = 10010001;
// Skill rows are looked up by skill and model together, so both ids are needed to reach the row
// that the tests change.
constexpr int MODEL = 10001001;

// Changes a table row in place for the length of a scope. The tables hand out const rows, so the
// const is cast away and the scene reads the changed values through its usual lookup. The
// destructor puts the copy back even when a failed assertion leaves the test early, so the next
// test finds the row as it was. Overrides of one row may be nested, because they are undone in
// reverse order.
template <typename Row>
class RowOverride {
public:
    // The copy is taken here, before the caller can change anything through the arrow operator.
    explicit RowOverride(const Row& row) : row_(const_cast<Row&>(row)), saved_(row) {}
    ~RowOverride() { row_ = saved_; }
    Row* operator->() { return &row_; }

private:
    Row& row_;
    Row saved_;
};

// A snapshot of a layer's nodes by address, for telling old nodes from new ones. The pointers are
// only compared and own nothing.
std::set<engine::Node*> children(const engine::NodePtr& layer) {
    std::set<engine::Node*> out;
    for (const auto& c : layer->getChildren()) out.insert(c.get());
    return out;
}

// The nodes a layer gained since `before`.
template <typename T = ViewSpine>
std::vector<std::shared_ptr<T>> added(const engine::NodePtr& layer, const std::set<engine::Node*>& before) {
    // Results keep the layer's child order. Nodes of another type are skipped, so the size counts
    // new nodes of type T, not everything the layer gained.
    std::vector<std::shared_ptr<T>> out;
    for (const auto& c : layer->getChildren())
        if (!before.count(c.get()))
            if (auto t = std::dynamic_pointer_cast<T>(c)) out.push_back(t);
    return out;
}

// A scene and its world with the first pawn of each team at hand. It keeps references, so the
// battle and the scene have to outlive it.
class Stage {
public:
    Stage(BattleScene& scene, battle::model_admin& world) : scene(scene), world(world) {
        // Handled first, so that nodes made by the set-up are already there when a test takes its
        // snapshot and are not counted as the work of its own command.
        scene.handleCommand();  // the set-up commands
        hero = world.c.pawn_entity_1.front();
        enemy = world.c.pawn_entity_2.front();
    }
    // Moves the battle's frame count and runs the timers that are due, without drawing a frame.
    // The count goes up before the timers run, so an effect with a delay of 4 shows within the
    // fourth step.
    void advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++world.count;
            scene.performTimerCommand();
        }
    }
    BattleScene& scene;
    battle::model_admin& world;
    int hero = 0, enemy = 0;
};

TEST_F(SkillEffectsTest, AHitPlaysItsSoundAndStandsAtTheHitPointByTheRowsHeight) {
    auto admin = start(1);
    Stage st(standingScene(*admin), admin->world());
    RowOverride row(st.scene.tables().skill.model_row(SKILL, MODEL));
    // An offset from the pawn's feet: first sideways, second the height that the row's value
    // scales.
    const auto point = st.world.c.pawn_entity[st.enemy]->model().hitPoint();
    // With a height of 0 the full, half and unset cases would all land on the same point and prove
    // nothing.
    ASSERT_NE(point.second, 0) << "the fixture's enemy has a hit height";
    const float x = static_cast<float>(st.world.c.pos_x[st.enemy]),
                y = static_cast<float>(st.world.c.pos_y[st.enemy]);

    struct Case {
        const char* name;
        double hitPos;
        double layer;
        int facing;
        bool dead;
    };
    // The layer number picks the parent: 2 is the pawn layer, 3 the layer under the pawns, and 0
    // the remaining effect layer. A facing below 1 mirrors the effect.
    const Case cases[] = {
        {"unset height: at the feet, shifted by the hit point's x", 0, 0, 1, false},
        {"full height, under the pawns", 1, 3, 1, false},
        {"half height, on the pawn layer, mirrored", 0.5, 2, 0, false},
        {"a pawn at 0 HP shows nothing", 1, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row->sp_hit_pos = c.hitPos;
        // Kept and put back right after the command, so that one case's death does not carry over
        // to another.
        const double hp = st.world.c.hp[st.enemy];
        if (c.dead) st.world.c.hp[st.enemy] = 0;
        const auto layer = c.layer == 2   ? st.scene.playerLayer1()
                           : c.layer == 3 ? st.scene.unitLayer1()
                                          : st.scene.unitLayer2();
        // Taken just before the command, so the nodes of earlier cases do not count.
        const auto before = children(layer);
        st.scene.handle(
            view_command(state_modify::unit_hit, {st.enemy, SKILL, 7, MODEL, 0, c.facing, c.layer}));
        st.world.c.hp[st.enemy] = hp;
        // Checked before the dead case is split off: a pawn at 0 HP gets no effect but is still
        // heard.
        EXPECT_EQ(st.scene.soundQueue().count(*row->hit_sound), 1u) << "the hit sound plays whatever follows";
        st.scene.updatePerFrames();
        const auto made = added(layer, before);
        if (c.dead) {
            EXPECT_TRUE(made.empty());
            continue;
        }
        ASSERT_EQ(made.size(), 1u);
        const engine::Vec2 at = made[0]->getPosition();
        EXPECT_FLOAT_EQ(at.x, x + static_cast<float>(point.first));
        // Only the height is scaled, the sideways offset is not. A hit height of 80 with a value
        // of 0.5 puts the effect 40 above the feet.
        EXPECT_FLOAT_EQ(at.y, y + static_cast<float>(point.second * c.hitPos));
        EXPECT_EQ(made[0]->isFlippedX(), c.facing < 1);
        EXPECT_EQ(made[0]->getCurrentAnimation(), "texiao01");
        if (c.layer == 2) {
            // On the pawn layer the depth comes from the height on the stage, so what stands lower
            // is drawn in front: y 200 gives 520, y 300 gives 420.
            EXPECT_EQ(made[0]->getLocalZOrder(), static_cast<int>(720 - at.y));
        }
    }
}

TEST_F(SkillEffectsTest, CastEffectsWaitForTheirFramesWhileTheCasterIsPausedAndDieWithAnotherClip) {
    auto admin = start(1);
    Stage st(standingScene(*admin), admin->world());
    RowOverride row(st.scene.tables().skill.model_row(SKILL, MODEL));
    // The lists of the row belong together by index: the effect due at frame 4 uses the first
    // files, sound and clip, the one due at frame 8 the second.
    row->spine_delay_time = {4, 8};
    row->jsonShifa = {"skill/test/cast_a.json", "skill/test/cast_b.json"};
    row->atlasShifa = {"skill/test/cast_a.atlas", "skill/test/cast_b.atlas"};
    row->sound = {"sound/cast_a.mp3", "sound/cast_b.mp3"};
    row->shifa_anim_name = {1, 2};
    row->layer_shifa = 0;
    const auto& layer = st.scene.unitLayer2();

    // Sends one cast and returns the effects it made. It returns a value, so it cannot use the
    // fatal assertions, which need a void function; callers therefore check the size again before
    // indexing.
    auto cast = [&] {
        const auto before = children(layer);
        st.scene.handle(view_command(state_modify::skill_effect, {st.hero, SKILL, MODEL, 1.5}));
        auto made = added(layer, before);
        EXPECT_EQ(made.size(), 2u);
        for (const auto& e : made) EXPECT_FALSE(e->isVisible()) << "made at once, shown on its frame";
        return made;
    };
    auto made = cast();
    ASSERT_EQ(made.size(), 2u);
    // Uses up two of the first effect's four frames before the pause.
    st.advance(2);
    st.scene.pawnView(st.hero)->pause();
    // Longer than both delays, so a timer that kept counting through the pause would have shown
    // both effects by now.
    st.advance(30);
    EXPECT_FALSE(made[0]->isVisible()) << "the caster is paused";
    st.scene.pawnView(st.hero)->resume();
    // The third counted frame: the pause must not have shortened the wait, nor started it over.
    st.advance(1);
    EXPECT_FALSE(made[0]->isVisible());
    st.advance(1);
    EXPECT_TRUE(made[0]->isVisible()) << "two frames were left at the pause";
    EXPECT_EQ(made[0]->getCurrentAnimation(), "texiao01");
    EXPECT_FLOAT_EQ(made[0]->timeScale(), 1.5f) << "the attack speed";
    EXPECT_EQ(st.scene.soundQueue().count("sound/cast_a.mp3"), 1u);
    // The second effect is due at frame 8, and 2 + 1 + 1 + 4 counted frames make 8; the 30 paused
    // ones do not count.
    st.advance(4);
    EXPECT_TRUE(made[1]->isVisible());
    EXPECT_EQ(made[1]->getCurrentAnimation(), "texiao02");
    st.scene.updatePerFrames();

    // Another clip of the caster between the two delays: the rest of the cast never shows.
    made = cast();
    ASSERT_EQ(made.size(), 2u);
    // Brings the new cast to its first effect and leaves the second one with four frames to go.
    st.advance(4);
    EXPECT_TRUE(made[0]->isVisible());
    // A new clip on the caster breaks the cast off: effects already shown stay as they are, those
    // still waiting are dropped.
    st.scene.pawnView(st.hero)->playAnimation("hurt", false);
    st.scene.updatePerFrames();
    // More than the four frames left, so the second effect would have appeared if it were still
    // waiting.
    st.advance(10);
    EXPECT_FALSE(made[1]->isVisible());
    // The sound belongs to the dropped effect and has to go with it.
    EXPECT_EQ(st.scene.soundQueue().count("sound/cast_b.mp3"), 0u);
}

TEST_F(SkillEffectsTest, ACastRowShortOfFilesIsLoggedOnceAndEndsTheCastThere) {
    auto admin = start(1);
    Stage st(standingScene(*admin), admin->world());
    RowOverride row(st.scene.tables().skill.model_row(SKILL, MODEL));
    // Three delays, but the middle one has no files. The third has files again, which shows that
    // the cast ends at the gap instead of skipping over it.
    row->spine_delay_time = {3, 6, 9};
    row->jsonShifa = {"skill/test/cast_b.json", "", "skill/test/cast_b.json"};
    row->atlasShifa = {"skill/test/cast_b.atlas", "", "skill/test/cast_b.atlas"};
    const auto& layer = st.scene.unitLayer2();
    const auto before = children(layer);
    testing::internal::CaptureStdout();
    // Cast twice, because the message may appear only for the first one.
    for (int i = 0; i < 2; ++i)
        st.scene.handle(view_command(state_modify::skill_effect, {st.hero, SKILL, MODEL, 1}));
    const std::string log = testing::internal::GetCapturedStdout();
    const std::string line = " json and atlas nil with skill id: " + std::to_string(SKILL);
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and the last match are the same place, so there is one match. The check before it
    // is needed, since two failed searches would be equal too.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
    const auto made = added(layer, before);
    // Two casts made one effect each, already there before any frame has passed.
    ASSERT_EQ(made.size(), 2u) << "one effect per cast: the delay before the missing files";
    st.advance(6);
    EXPECT_TRUE(made[0]->isVisible());
}

TEST_F(SkillEffectsTest, AProjectileTurnsAndMirrorsAlongItsPathAndHidesWhenNoHitIsLeft) {
    auto admin = start(1);
    Stage st(standingScene(*admin), admin->world());
    RowOverride row(st.scene.tables().skill.model_row(SKILL, MODEL));
    row->jsonDandao = "skill/test/bullet.json";
    row->atlasDandao = "skill/test/bullet.atlas";
    auto& s = st.scene;
    // Makes a projectile at (300, 300) flying along (dx, dy) and returns its view. The lookup
    // throws if the scene made no view for the id.
    auto create = [&](int unit, double dx, double dy, int flip, double length = 1) {
        s.handle(view_command(state_modify::unit_create,
                              {unit, SKILL, MODEL, 300, 300, dx, dy, flip, 0, length, 0}));
        return s.unitView().at(unit);
    };

    // Turning by the direction: stage y points up, the engine turns clockwise.
    EXPECT_FLOAT_EQ(create(1, 0, -1, 0)->movementSpine()->getRotation(), 90) << "down";
    // Up is 90 degrees counterclockwise on the stage, so the clockwise engine needs the opposite
    // sign.
    EXPECT_FLOAT_EQ(create(2, 0, 1, 0)->movementSpine()->getRotation(), -90) << "up";
    EXPECT_FLOAT_EQ(create(3, 1, 0, 0)->movementSpine()->getRotation(), 0);

    // A flip-mode-1 projectile is mirrored when made and unmirrored from its first move.
    auto flipped = create(4, 1, 0, 1);
    EXPECT_TRUE(flipped->movementSpine()->isFlippedX());
    s.handle(view_command(state_modify::unit_pos, {4, 320, 300, 1}));
    EXPECT_FALSE(flipped->movementSpine()->isFlippedX());
    EXPECT_EQ(flipped->getPosition(), (engine::Vec2{320, 300}));
    s.handle(view_command(state_modify::unit_pos, {4, -20, 300, 3}));
    EXPECT_TRUE(flipped->movementSpine()->isFlippedX());
    // Half a turn may come out as 180 or -180, which look the same, so the sign is left out of the
    // comparison.
    EXPECT_FLOAT_EQ(std::abs(flipped->movementSpine()->getRotation()), 180) << "a negative x turns it round";

    // A step of 2 pixels or less keeps the rotation.
    auto free = create(5, 1, 0, 0);
    // From (300, 300) this is a step of about 1.4 pixels, too short to give a dependable
    // direction; followed, it would have turned the projectile by 45 degrees.
    s.handle(view_command(state_modify::unit_pos, {5, 301, 301, 0}));
    EXPECT_FLOAT_EQ(free->movementSpine()->getRotation(), 0);
    // From (301, 301) to (301, 280) is 21 pixels straight down, enough to turn it to 90.
    s.handle(view_command(state_modify::unit_pos, {5, 301, 280, 0}));
    EXPECT_FLOAT_EQ(free->movementSpine()->getRotation(), 90);

    // A beam is stretched by its length over its half-length (the stand-in's bones are 100 apart).
    auto beam = create(6, 1, 0, 0, 250);
    ASSERT_FLOAT_EQ(beam->getLength(), 50);
    // A length of 250 over a half-length of 50 gives a scale of 5.
    EXPECT_FLOAT_EQ(beam->movementSpine()->getScaleX(), 5);

    // Arrival: hits left keep it flying; none left hides it.
    s.handle(view_command(state_modify::unit_arrive, {5, SKILL, MODEL, 301, 280, 0, 0, 2}));
    EXPECT_TRUE(free->isVisible());
    EXPECT_TRUE(free->movementSpine()->isVisible());
    // Differs from the arrival before it only in the last value, the hits left: 2 there, 0 here.
    s.handle(view_command(state_modify::unit_arrive, {5, SKILL, MODEL, 301, 280, 0, 0, 0}));
    EXPECT_FALSE(free->isVisible());

    // A projectile on the pawn layer follows the battle's speed like those on the effect layers.
    s.handle(view_command(state_modify::unit_create, {8, SKILL, MODEL, 300, 300, 1, 0, 0, 2, 1, 0}));
    auto onPawnLayer = s.unitView().at(8);
    // The layer number 2 means the pawn layer here too, as it does for hits.
    ASSERT_EQ(onPawnLayer->getParent(), s.playerLayer1().get());
    // Set after the projectiles were made, so the new speed has to reach those already in flight,
    // on either layer.
    s.setGameSpeed(2);
    EXPECT_FLOAT_EQ(onPawnLayer->movementSpine()->gameSpeed(), 2);
    EXPECT_FLOAT_EQ(beam->movementSpine()->gameSpeed(), 2);
    s.setGameSpeed(1);

    // A skill without projectile files still gets an empty view that nothing changes.
    RowOverride none(s.tables().skill.model_row(SKILL, MODEL));
    // Removing the skeleton file alone is enough, though the atlas is still named. This override
    // saved the row with the projectile files in it and is undone before the outer one.
    none->jsonDandao.reset();
    // Direction and flip mode are chosen so that a real projectile would be both turned and
    // mirrored; with no spine to act on, both steps have to be skipped.
    auto empty = create(7, 0, 1, 1);
    EXPECT_EQ(empty->movementSpine(), nullptr);
    s.handle(view_command(state_modify::unit_pos, {7, 10, 10, 0}));
    EXPECT_EQ(empty->getChildrenCount(), 0u);

    s.removeUnitViews();
    EXPECT_TRUE(s.unitView().empty());
    // Clearing the map is not enough: the views must also leave their layer, or they would go on
    // being drawn.
    EXPECT_EQ(beam->getParent(), nullptr);
}

TEST_F(SkillEffectsTest, ABuffEffectGrowsWithItsStackUpToItsHighestClip) {
    auto admin = start(1);
    Stage st(standingScene(*admin), admin->world());
    const auto& buffs = st.scene.tables().buff;
    constexpr int BUFF = 101;
    // Effects are kept per pawn and view id, not per buff id, so the tests look them up by this
    // number.
    const int viewId = buffs.buffView(BUFF);
    ASSERT_GT(viewId, 0);
    RowOverride row(buffs.view_row(viewId));
    // The highest clip of the view. The clip follows the stack up to it: stacks of 1, 2 and 3 give
    // clips 1, 2 and 2, and an empty stack gives none.
    row->anim_index = 2;
    // Chooses the pawn's front buff layer over its back one, so the parent can be checked exactly.
    row->back = 0;
    auto on = [&] { st.scene.handle(view_command(state_modify::buff_create, {st.hero, 9, BUFF})); };
    auto off = [&] { st.scene.handle(view_command(state_modify::buff_remove, {st.hero, 9, BUFF})); };
    // One more stack than there are clips, so that the first removal must leave the clip alone.
    for (int i = 0; i < 3; ++i) on();
    auto effect = st.scene.buffView()[st.hero][viewId];
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->getParent(), st.scene.pawnView(st.hero)->getBuffLayer().get());
    EXPECT_EQ(effect->getCurrentAnimation(), "texiao02");
    off();
    EXPECT_EQ(effect->getCurrentAnimation(), "texiao02") << "two stacks still reach the highest clip";
    off();
    EXPECT_EQ(effect->getCurrentAnimation(), "texiao01");
    EXPECT_TRUE(effect->isVisible());
    off();
    // At zero stacks the clip is cleared and the node hidden, but the node stays in the map for
    // the next buff.
    EXPECT_EQ(effect->getCurrentAnimation(), "");
    EXPECT_FALSE(effect->isVisible());
    // The count must stop at zero. If it fell to -1, the next buff would only bring it back to 0
    // and show nothing.
    off();  // nothing left to remove
    on();
    EXPECT_EQ(st.scene.buffView()[st.hero][viewId], effect) << "made once, played again";
    EXPECT_EQ(effect->getCurrentAnimation(), "texiao01");
}

TEST_F(SkillEffectsTest, ThePauseButtonHoldsTheBuffEffectsTooUntilItsResume) {
    auto admin = start(1);
    Stage st(standingScene(*admin), admin->world());
    constexpr int BUFF = 101;
    const int viewId = st.scene.tables().buff.buffView(BUFF);
    st.scene.handle(view_command(state_modify::buff_create, {st.hero, 9, BUFF}));
    auto effect = st.scene.buffView()[st.hero][viewId];
    ASSERT_TRUE(effect);
    // Real frames are needed here, because stepping the battle's timers does not play the clip.
    ASSERT_TRUE(driver->frames(3));
    // The clip's own time shows whether it is running; it must be above 0 first, or standing still
    // would prove nothing.
    const float running = effect->getAnimation().trackTime();
    ASSERT_GT(running, 0) << "the effect plays";

    st.scene.pauseBtnClick();
    ASSERT_TRUE(driver->frames(10));
    EXPECT_FLOAT_EQ(effect->getAnimation().trackTime(), running);
    st.scene.pauseBtnResume();
    ASSERT_TRUE(driver->frames(10));
    EXPECT_GT(effect->getAnimation().trackTime(), running);
}

// A pawn whose view is built again starts without stacks: its next buff shows on the new view.
TEST_F(SkillEffectsTest, AViewBuiltAgainShowsItsNextBuffFromTheFirstStack) {
    auto admin = start(1);
    Stage st(standingScene(*admin), admin->world());
    constexpr int BUFF = 101;
    const int viewId = st.scene.tables().buff.buffView(BUFF);
    st.scene.handle(view_command(state_modify::buff_create, {st.hero, 9, BUFF}));
    st.scene.handle(view_command(state_modify::buff_create, {st.hero, 10, BUFF}));
    // The count of stacks behind the effect, two before the view is built again.
    EXPECT_EQ(st.scene.buffViewReference()[st.hero][viewId], 2);
    const auto& c = admin->world().c;
    // Builds the pawn's view anew at the place and facing it already has.
    st.scene.loadAnimModel(st.hero, c.pos_x[st.hero], c.pos_y[st.hero], c.direction_x[st.hero]);
    st.scene.handle(view_command(state_modify::buff_create, {st.hero, 11, BUFF}));
    // A count of 3 would mean that the stacks of the old view had been carried over.
    EXPECT_EQ(st.scene.buffViewReference()[st.hero][viewId], 1);
    auto effect = st.scene.buffView()[st.hero][viewId];
    ASSERT_TRUE(effect);
    auto view = st.scene.pawnView(st.hero);
    // The row is not changed in this test, so its own setting picks the front or the back layer;
    // what matters is that the layer belongs to the new view.
    const bool onNewView = effect->getParent() == view->getBuffLayer().get() ||
                           effect->getParent() == view->getBuffLayerBack().get();
    EXPECT_TRUE(onNewView);
}

TEST_F(SkillEffectsTest, LinesFollowTheirPawnsAndAllGoWithOne) {
    auto admin = start(1);
    Stage st(standingScene(*admin), admin->world());
    RowOverride row(st.scene.tables().skill.model_row(SKILL, MODEL));
    row->ground_json_chixushouji = "skill/test/line.json";
    row->ground_atlas_chixushouji = "skill/test/line.atlas";
    auto& s = st.scene;
    // The third line must not touch the hero, so its source has to be another pawn of the team.
    const int other = st.world.c.pawn_entity_1.back();
    ASSERT_NE(other, st.hero);
    s.handle(view_command(state_modify::line_unit_create, {1, SKILL, MODEL, st.hero, st.enemy}));
    s.handle(view_command(state_modify::line_unit_create, {2, SKILL, MODEL, other, st.hero}));
    s.handle(view_command(state_modify::line_unit_create, {3, SKILL, MODEL, other, st.enemy}));
    ASSERT_EQ(s.lineSpines().size(), 3u);
    // Kept so that the line can still be looked at after the scene has removed it from its list.
    auto line = s.lineSpines()[0].spine;
    EXPECT_EQ(line->getParent(), s.unitLayer2().get());
    EXPECT_EQ(line->getCurrentAnimation(), "texiao02");

    // The world moves its pawns, then tells the view.
    auto move = [&](int pawn, double x, double y) {
        st.world.c.pos_x[pawn] = x;
        st.world.c.pos_y[pawn] = y;
        s.handle(view_command(state_modify::pos, {pawn, x, y}));
    };
    move(st.hero, 100, 200);
    move(st.enemy, 400, 600);
    const engine::Vec2 from = s.chestPoint(st.hero, {100, 200});
    // Lines run between chest points rather than feet, so the expected place is asked from the
    // scene.
    EXPECT_EQ(line->getPosition(), from) << "a move of a pawn moves its lines";
    const engine::Vec2 to = s.chestPoint(st.enemy, {400, 600});
    // The art is 600 long at scale 1. If both chests sit at the same offset, the pawns are 300 and
    // 400 apart, the distance is 500 and the scale about 0.83.
    EXPECT_FLOAT_EQ(line->getScaleX(), std::hypot(to.x - from.x, to.y - from.y) / 600);
    // Mirrored art turned by -atan2(y - ty, x - tx): the target lies up and right of the source, so
    // the turn is a little more than half a turn the other way.
    const float turn = -std::atan2(from.y - to.y, from.x - to.x) * 180 / std::numbers::pi_v<float>;
    EXPECT_FLOAT_EQ(line->getRotation(), turn);
    // With equal chest offsets the difference from target to source is (-300, -400), whose angle
    // is about -126.9 degrees; negated, that is a turn of 126.9.
    EXPECT_GT(line->getRotation(), 90);
    EXPECT_TRUE(line->isFlippedX());

    // A pawn the world does not hold hides the line.
    s.handle(view_command(state_modify::line_unit_create, {4, SKILL, MODEL, st.hero, 999}));
    // The line is still made and listed although one end is missing; it is merely hidden.
    ASSERT_EQ(s.lineSpines().size(), 4u);
    EXPECT_FALSE(s.lineSpines()[3].spine->isVisible());
    // Deleting works by pawn id, even one the world does not hold, and takes away the fourth line
    // alone.
    s.handle(view_command(state_modify::line_unit_delete, {999}));

    s.handle(view_command(state_modify::line_unit_delete, {st.hero}));
    ASSERT_EQ(s.lineSpines().size(), 1u) << "both lines of the pawn went";
    EXPECT_EQ(s.lineSpines()[0].lineId, 3);
    EXPECT_FALSE(line->isVisible());
}

TEST_F(SkillEffectsTest, TheSightRunsAtHalfItsDurationsAtDoubleSpeed) {
    const auto normal = effect_commands::sightTimes(1), fast = effect_commands::sightTimes(2),
               slow = effect_commands::sightTimes(0.5);
    EXPECT_FLOAT_EQ(normal.t1 + normal.t2, 1.4f) << "the sight reaches the aim at 1.4 s";
    // At speed 1 these three parts take 1.4 + 1.6 = 3 seconds, so half of that is 1.5.
    EXPECT_FLOAT_EQ(fast.t1 + fast.t2 + fast.t3, 1.5f);
    EXPECT_FLOAT_EQ(fast.t6, 1);
    EXPECT_FLOAT_EQ(slow.t3, 1.6f) << "below 1 nothing stretches";

    auto admin = start(1);
    Stage st(standingScene(*admin), admin->world());
    const auto& camera = st.scene.cameraNode();
    // Sends one sight at the enemy and checks that it adds three spines to its layer.
    auto sight = [&] {
        const auto before = children(st.scene.unitLayer3());
        st.scene.handle(view_command(state_modify::effect_movement, {st.enemy, 0, 900, 300, SKILL, MODEL}));
        EXPECT_EQ(added(st.scene.unitLayer3(), before).size(), 3u);
    };
    sight();
    ASSERT_TRUE(driver->frames(50));
    EXPECT_FLOAT_EQ(camera->getScale(), 1.2f) << "at speed 1 the camera focuses on the target";
    ASSERT_TRUE(driver->frames(70));
    // The camera must be back at its normal scale before the second part, or the check for no
    // focus would start from a wrong state.
    ASSERT_FLOAT_EQ(camera->getScale(), 1);

    st.scene.setGameSpeed(2);
    sight();
    // The durations are halved, so the moment seen after 50 frames at speed 1 falls at about 25
    // here; 30 frames are late enough to notice a focus.
    ASSERT_TRUE(driver->frames(30));
    EXPECT_FLOAT_EQ(camera->getScale(), 1) << "no focus at double speed";
}

}  // namespace
}  // namespace ozu::test
