/*
 * Turns the battle's view commands into effects on the scene: a handler reads ids, positions and
 * layers from the command's numbered arguments, fetches files from the skill or buff tables and
 * places the resulting spine on a layer. What a later command must find again is kept in the
 * scene's own containers: unit views, ground effects, buff effects with their counts, and lines.
 * So a create or on command has to come before the move, pause or off that names the same id; when
 * the id is unknown, that part of the later command is skipped. A missing resource shows nothing
 * and raises no error.
 */
#include "app/battle/effect_commands.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/battle/battle_scene.h"
#include "app/ui/stage_size.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/consts.h"

namespace ozu::effect_commands {
namespace {

using battle::view_command;

// Cuts toward zero, so 7.9 reads as 7. Index 0 is the default because many handlers find their
// subject's id there.
int id(const view_command& c, int i = 0) {
    return static_cast<int>(c.number(i));
}

// The set lives as long as the program, so a text is logged once per run and not once per battle.
// Callers put the skill and model ids in the text to get one line for each pair.
void logOnce(const std::string& what) {
    static std::set<std::string> seen;
    if (seen.insert(what).second) engine::log(what);
}

// Reads a per-pawn column, with the fallback for an id outside it: with 12 values, ids 0 to 11
// read the column, while -1 and 12 give the fallback.
template <typename V>
double at(const V& values, int pawnId, double fallback = 0) {
    return pawnId >= 0 && pawnId < static_cast<int>(values.size()) ? values[pawnId] : fallback;
}

// A pawn id outside the columns gives the point (0, 0).
engine::Vec2 stagePos(const BattleScene& s, int pawnId) {
    return {static_cast<float>(at(s.world().c.pos_x, pawnId)),
            static_cast<float>(at(s.world().c.pos_y, pawnId))};
}

// The fallback is 1, so an unknown pawn counts as unmirrored: cast multiplies offsets by this
// value and flips the effect when it is below 1.
double direction(const BattleScene& s, int pawnId) {
    return at(s.world().c.direction_x, pawnId, 1);
}

// Null when either file is missing or the first one is empty; the callers test for it and show
// nothing.
ViewSpinePtr make(const battle::resource_pair_t& files, float scale = 1) {
    if (!files.first || !files.second || files.first->empty()) return nullptr;
    return ViewSpine::create(*files.first, *files.second, scale);
}

// Shakes the screen as a skill-model row asks: mode, delay and duration in frames, amplitudes.
void shakeBy(BattleScene& s, const std::vector<double>& row, int mode, const PawnViewPtr& timer, bool force) {
    // hit passes mode 2 and cast mode 1 with the same table row, so a row shakes at one of the two
    // moments and not at both. A row with fewer than five values asks for no shake.
    if (row.size() < 5 || static_cast<int>(row[0]) != mode) return;
    const float duration = static_cast<float>(row[2] / 30), x = static_cast<float>(row[3]),
                y = static_cast<float>(row[4]);
    // Without a pawn view to time it on, the delay is dropped but the shake still happens, at
    // once.
    if (row[1] == 0 || !timer) {
        s.shake(duration, x, y, force);
        return;
    }
    // The action fires later, by when the scene may be gone; the weak pointer is tested before the
    // raw one is used. Frames become seconds at 30 to the second, so a delay of 6 waits 0.2 s.
    std::weak_ptr<engine::Node> scene = s.shared_from_this();
    BattleScene* raw = &s;
    timer->getShakeNode()->runAction(
        engine::Sequence::create({engine::DelayTime::create(static_cast<float>(row[1] / 30)),
                                  engine::CallFunc::create([scene, raw, duration, x, y, force] {
                                      if (!scene.expired()) raw->shake(duration, x, y, force);
                                  })}));
}

// Plays once and stays, hidden, on its layer until the scene empties it.
void spotEffect(BattleScene& s, const battle::resource_pair_t& files, engine::Vec2 at, double layer,
                std::optional<int> depth = std::nullopt) {
    auto effect = make(files);
    if (!effect) return;
    effect->setPosition(at);
    s.placeEffect(effect, layer, depth);
    effect->playOnce({});
}

// The buff's view id; 0 for a buff, or a view, the tables lack (a data fault shows nothing).
int buffViewOf(const battle::table_buff& buffs, int buffTableId) {
    // The id is tested before the row is read, and a view id below 1 means the buff has nothing to
    // show.
    if (!buffs.hasID(buffTableId)) return 0;
    const int viewId = buffs.buffView(buffTableId);
    if (viewId < 1) return 0;
    // The row itself is not used: the call is made for the battle_error that tells a view is not
    // in the table.
    try {
        buffs.view_row(viewId);
    } catch (const battle::battle_error&) {
        return 0;
    }
    return viewId;
}

}  // namespace

// The sound is queued first and plays even when the target is already dead. The shake comes last,
// so a hit that has no effect to show does not shake the screen either.
void hit(BattleScene& s, const view_command& c) {
    const int target = id(c), skill = id(c, 1), model = id(c, 3);
    const auto& skills = s.tables().skill;
    if (const auto& sound = skills.hitSound(skill, model)) s.pushSoundQueue(*sound);
    // An id outside the hit point column reads as 0 and leaves here too, so the entity lookup
    // below is not reached with such an id.
    if (at(s.world().c.hp, target) <= 0) return;
    auto effect = make(skills.hurtResource(skill, model));
    if (!effect) return;
    const auto& entity = s.world().c.pawn_entity[target];
    const auto point = entity ? entity->model().hitPoint() : std::pair<double, double>{0, 0};
    const engine::Vec2 base = stagePos(s, target);
    // The table value scales the height alone, the sideways offset is taken whole: with base y
    // 200, hit point height 120 and factor 0.5 the effect sits at 200 + 60 = 260.
    effect->setPosition({static_cast<float>(base.x + point.first),
                         static_cast<float>(base.y + point.second * skills.spineHitPos(skill, model))});
    s.placeEffect(effect, c.number(6));
    effect->playOnce({});
    // Anything below 1 mirrors the effect, so 0 and -1 both flip it and 1 leaves it as drawn.
    if (c.number(5) < 1) effect->setFlippedX(true);
    shakeBy(s, skills.shake(skill, model), 2, s.pawnView(target), true);
}

// A cast is a list of steps, one per entry of the delay row; files, offsets, sound and clip of a
// step share its index. The shake is asked for before the delays are looked at, so a skill without
// steps can still shake.
void cast(BattleScene& s, const view_command& c) {
    const int pawn = id(c), skill = id(c, 1), model = id(c, 2);
    // The speed is optional: an absent or non-numeric argument plays at 1.
    const float speed = c.argc > 3 && c[3].is_number() ? static_cast<float>(c[3].num) : 1;
    const auto& skills = s.tables().skill;
    shakeBy(s, skills.shake(skill, model), 1, s.pawnView(pawn), false);
    const auto& delays = skills.spineDelayTime(skill, model);
    if (delays.empty()) return;
    const auto [jsons, atlases] = skills.castResource(skill, model);
    const auto& sounds = skills.sound(skill, model);
    const std::string ids = std::to_string(skill) + " model id: " + std::to_string(model);
    // Without spine files the cast is sound alone. Here the counts must match, because the loop
    // reads sounds[i] for every delay: three delays with two sounds are logged and play nothing.
    if (jsons->empty() || atlases->empty()) {
        if (sounds.size() != delays.size()) {
            logOnce("ERROR: sound sequence doesn't match time sequence skill id:" + ids);
            return;
        }
        BattleScene* raw = &s;
        for (std::size_t i = 0; i < delays.size(); ++i)
            s.addTimerCommand(
                static_cast<int>(delays[i]), [raw, sound = sounds[i]] { raw->pushSoundQueue(sound); }, pawn);
        return;
    }
    const auto [xs, ys] = skills.spineXY(skill, model);
    const auto& clips = skills.shifaAnimName(skill, model);
    const double layer = skills.layerShifa(skill, model);
    std::weak_ptr<engine::Node> scene = s.shared_from_this();
    BattleScene* raw = &s;
    // Spines are built and placed now, and the timers just start them. An effect therefore appears
    // where the pawn stood at the cast, even if it has moved by then, while the flip is read when
    // the timer fires.
    for (std::size_t i = 0; i < delays.size(); ++i) {
        // Steps scheduled before the gap still run: with three delays and two files, steps 0 and 1
        // play and step 2 is logged.
        if (i >= jsons->size() || i >= atlases->size() || (*jsons)[i].empty() || (*atlases)[i].empty()) {
            // A row short of files is a data fault: reported, and the cast shows nothing further.
            logOnce(" json and atlas nil with skill id: " + ids);
            return;
        }
        auto effect = ViewSpine::create((*jsons)[i], (*atlases)[i], 1);
        // The sideways offset follows the pawn's facing, the height does not: 40 with direction -1
        // becomes -40. A missing offset counts as 0.
        const float dx = static_cast<float>((i < xs->size() ? (*xs)[i] : 0) * direction(s, pawn));
        const float dy = static_cast<float>(i < ys->size() ? (*ys)[i] : 0);
        effect->setPosition(stagePos(s, pawn) + engine::Vec2{dx, dy});
        s.placeEffect(effect, layer);
        effect->setVisible(false);
        const std::string sound = i < sounds.size() ? sounds[i] : std::string();
        // A missing entry, or one of 0 or less, plays clip 1.
        const int clip = i < clips.size() && clips[i] > 0 ? static_cast<int>(clips[i]) : 1;
        // The timer must not keep the effect alive. If the effect has left the stage before its
        // delay is over, the sound is still queued, but nothing is played.
        std::weak_ptr<ViewSpine> weak = effect;
        s.addTimerCommand(
            static_cast<int>(delays[i]),
            [scene, raw, weak, sound, clip, speed, pawn] {
                if (scene.expired()) return;
                raw->pushSoundQueue(sound);
                auto e = weak.lock();
                if (!e || !e->getParent()) return;
                e->clearAfterPlay();
                e->setFlippedX(direction(*raw, pawn) < 1);
                e->playOnce({}, clip, speed);
            },
            pawn);
    }
}

// The view is stored under the unit id so that unitMove and unitArrive can find it; creating the
// same id again replaces the entry.
void unitCreate(BattleScene& s, const view_command& c) {
    const int unit = id(c);
    auto view = UnitView::create(s.tables(), unit, id(c, 1), id(c, 2));
    s.unitView()[unit] = view;
    if (id(c, 10) == 1) view->playOnce();
    view->setPosition({static_cast<float>(c.number(3)), static_cast<float>(c.number(4))});
    // 2 sets the view unflipped, 1 or anything above 2 flips it, and 0 or less turns it along the
    // movement given in arguments 5 and 6.
    const int flip = id(c, 7);
    if (flip == 2)
        view->setFlipX(false);
    else if (flip >= 1)
        view->setFlipX(true);
    else
        view->rotateMovement(static_cast<float>(c.number(5)), static_cast<float>(c.number(6)));
    const double length = c.argc > 9 && c[9].is_number() ? c[9].num : 1;
    if (length != 1) {
        // The scale is the wanted length over what getLength returns: 300 over 150 stretches by 2.
        // A length of 0 is left unscaled to avoid dividing by it, and a wanted length of exactly 1
        // does not get here.
        const float half = view->getLength();
        if (half != 0) view->setScaleX(static_cast<float>(length / half));
    }
    s.placeEffect(view, c.number(8));
}

void unitMove(BattleScene& s, const view_command& c) {
    const int unit = id(c);
    auto it = s.unitView().find(unit);
    if (it == s.unitView().end()) return;
    UnitViewPtr view = it->second;
    // A view that has left the stage is forgotten here, so further moves of this unit end at the
    // lookup above.
    if (!view->getParent()) {
        s.unitView().erase(it);
        return;
    }
    const engine::Vec2 to{static_cast<float>(c.number(1)), static_cast<float>(c.number(2))};
    const int flip = id(c, 3);
    if (flip >= 1) {
        view->rotateMovement(to.x >= 0 ? 1.0f : -1.0f, 0);
        view->setFlipX(flip != 1);
    } else {
        // The old position must be read before setPosition below overwrites it. The view turns
        // only when both axes together change by more than 2, so small steps keep the heading: 1.5
        // + 0.4 does not turn it, 2 + 1 does.
        const engine::Vec2 from = view->getPosition();
        if (std::abs(to.x - from.x) + std::abs(to.y - from.y) > 2)
            view->rotateMovement(to.x - from.x, to.y - from.y);
    }
    view->setPosition(to);
}

// A nonzero argument 6 leaves the unit alone, and a nonzero argument 7 skips its arrival clip and
// hiding. The ground effect is shown in both cases and for an unknown unit, but not when a unit
// handled here is already off the stage.
void unitArrive(BattleScene& s, const view_command& c) {
    const int unit = id(c), skill = id(c, 1), model = id(c, 2);
    auto it = s.unitView().find(unit);
    if (it != s.unitView().end() && id(c, 6) == 0) {
        UnitViewPtr view = it->second;
        if (!view->getParent()) return;
        if (id(c, 7) == 0) {
            view->playArrive();
            view->setVisible(false);
        }
    }
    const engine::Vec2 where{static_cast<float>(c.number(3)), static_cast<float>(c.number(4))};
    const auto& skills = s.tables().skill;
    auto ground = skills.groundResource(skill, model);
    // The effect built here is thrown away: it just tells whether the first resource can be shown,
    // otherwise the second table entry is tried. spotEffect then builds its own.
    if (!make(ground)) ground = skills.groundResourceChixu(skill, model);
    spotEffect(s, ground, where, c.number(5));
}

// Effects and counts are kept per pawn and view id, so different buffs with the same view share
// one effect and add to one count. A pawn without a view is left before anything is counted.
void buffOn(BattleScene& s, const view_command& c) {
    const int pawn = id(c);
    const auto& buffs = s.tables().buff;
    const int viewId = buffViewOf(buffs, id(c, 2));
    if (viewId < 1) return;
    auto view = s.pawnView(pawn);
    if (!view) return;
    auto& effects = s.buffView()[pawn];
    auto& counter = s.buffViewReference()[pawn];
    if (!effects.count(viewId)) {
        counter[viewId] = 0;
        auto effect = make(buffs.viewResource(viewId), static_cast<float>(buffs.viewScale(viewId)));
        if (effect) {
            const auto& entity = s.world().c.pawn_entity[pawn];
            const auto point = entity ? entity->model().hitPoint() : std::pair<double, double>{0, 0};
            // The effect becomes a child of the pawn view's layer, so the offset is relative to
            // the pawn and no stage position is added: a hit point height of 120 with viewPosition
            // 0.5 gives 60.
            effect->setPosition({static_cast<float>(point.first),
                                 static_cast<float>(buffs.viewPosition(viewId) * point.second)});
            (buffs.viewBack(viewId) > 0 ? view->getBuffLayerBack() : view->getBuffLayer())->addChild(effect);
        }
        // Stored even when null, so a missing resource is not tried again while the count goes on.
        // The entry also outlives buffOff, and the same effect plays again the next time.
        effects[viewId] = effect;
    }
    const int stacks = ++counter[viewId];
    // The clip number follows the stack count up to the view's limit: with a limit of 3, counts of
    // 1, 2 and 5 play clips 1, 2 and 3. A limit below 1 counts as 1.
    const int n = std::min(std::max(1, static_cast<int>(buffs.viewAnimIndex(viewId))), stacks);
    if (auto& effect = effects[viewId]) effect->play({}, true, std::nullopt, n > 1 ? n : 1);
}

void buffOff(BattleScene& s, const view_command& c) {
    const int pawn = id(c);
    const auto& buffs = s.tables().buff;
    const int viewId = buffViewOf(buffs, id(c, 2));
    if (viewId < 1) return;
    auto& counter = s.buffViewReference()[pawn];
    auto it = counter.find(viewId);
    // An off without a matching on is ignored, which keeps the count from going below 0.
    if (it == counter.end() || it->second == 0) return;
    const int stacks = --it->second;
    // With no stacks left the minimum is 0, and that selects stop below. With a limit of 3, going
    // from 5 to 4 stays on clip 3 and going from 3 to 2 plays clip 2.
    const int n = std::min(std::max(1, static_cast<int>(buffs.viewAnimIndex(viewId))), stacks);
    auto& effect = s.buffView()[pawn][viewId];
    if (!effect) return;
    if (n > 0)
        effect->play({}, true, std::nullopt, n);
    else
        effect->stop();
}

SightTimes sightTimes(double gameSpeed) {
    // Speeds below 1 do not stretch the steps. At speed 2 the six durations are 0.5, 0.2, 0.8,
    // 0.075, 0.5 and 1 second.
    const float k = gameSpeed > 1 ? static_cast<float>(gameSpeed) : 1;
    return {1 / k, 0.4f / k, 1.6f / k, 0.15f / k, 1 / k, 2 / k};
}

// Three spines run on separate action sequences that meet because their delays are sums of the
// same steps. At speed 1 the sight mark reaches the aim at 1.4 s and hides at 3 s, when lockOn
// starts; at 3.15 s shatter starts and the mark shows again for 1 s; shatter hides at 6.15 s. A
// change to one step must keep these sums in line.
void sight(BattleScene& s, const view_command& c) {
    const int pawn = id(c);
    auto model = s.animModel(pawn);
    if (!model) return;
    engine::Vec2 aim{static_cast<float>(c.number(2)), static_cast<float>(c.number(3))};
    const auto& bones = model->getData().bones;
    if (auto head = bones.find("Phead"); head != bones.end()) {
        // With a head bone the arguments are moved by the bone's place, mirrored sideways by the
        // facing: (400, 200) with the bone at (10, 150) and direction -1 aims at (390, 345).
        aim.y = head->second.y + aim.y - 5;
        aim.x = aim.x + head->second.x * static_cast<float>(direction(s, pawn));
    }
    const SightTimes t = sightTimes(s.gameSpeed());
    using battle::consts::yiwan_step_1_atlas, battle::consts::yiwan_step_1_json;
    auto sightMark = ViewSpine::create(std::string(yiwan_step_1_json), std::string(yiwan_step_1_atlas), 1);
    auto lockOn = ViewSpine::create(std::string(battle::consts::yiwan_step_2_json),
                                    std::string(battle::consts::yiwan_step_2_atlas), 1);
    auto shatter = ViewSpine::create(std::string(battle::consts::yiwan_step_3_json),
                                     std::string(battle::consts::yiwan_step_3_atlas), 1);
    for (const auto& e : {sightMark, lockOn, shatter}) s.unitLayer3()->addChild(e);
    std::weak_ptr<engine::Node> scene = s.shared_from_this();
    BattleScene* raw = &s;
    // Decided once at the start: the camera moves to the pawn at a speed of exactly 1, and a speed
    // change during the sequence does not alter that.
    const bool focus = s.gameSpeed() == 1;
    sightMark->setPosition({STAGE_WIDTH / 2, STAGE_HEIGHT / 2});
    sightMark->play({}, true);
    sightMark->runAction(engine::Sequence::create(
        {engine::DelayTime::create(t.t1), engine::MoveTo::create(t.t2, aim), engine::CallFunc::create([=] {
             if (focus && !scene.expired()) raw->cameraFocusOnPawns({pawn});
         }),
         engine::DelayTime::create(t.t3), engine::Hide::create(), engine::DelayTime::create(t.t4),
         engine::Show::create(), engine::DelayTime::create(t.t5), engine::Hide::create()}));
    auto showAndPlay = [](const ViewSpinePtr& e) {
        // The node runs this action itself, so a strong pointer here would make the effect keep
        // itself alive for as long as the action exists.
        std::weak_ptr<ViewSpine> weak = e;
        return engine::CallFunc::create([weak] {
            if (auto n = weak.lock()) n->playOnce({});
        });
    };
    for (const auto& e : {lockOn, shatter}) {
        e->setPosition(aim);
        e->setVisible(false);
    }
    lockOn->runAction(
        engine::Sequence::create({engine::DelayTime::create(t.t1 + t.t2 + t.t3), showAndPlay(lockOn),
                                  engine::DelayTime::create(t.t4), engine::Hide::create()}));
    shatter->runAction(
        engine::Sequence::create({engine::DelayTime::create(t.t1 + t.t2 + t.t3 + t.t4), showAndPlay(shatter),
                                  engine::DelayTime::create(t.t5 + t.t6), engine::Hide::create()}));
}

void groundOn(BattleScene& s, const view_command& c) {
    auto effect = make(s.tables().skill.groundResourceChixu(id(c, 1), id(c, 2)));
    if (!effect) return;
    effect->setPosition({static_cast<float>(c.number(3)), static_cast<float>(c.number(4))});
    // Kept under its id for groundExplode, groundPause and groundResume; without a resource
    // nothing is kept, and pause and resume do nothing for that id.
    s.groundUnit()[id(c)] = effect;
    s.placeEffect(effect, c.number(6));
    effect->playOnce({});
}

void groundExplode(BattleScene& s, const view_command& c) {
    // The lasting effect is stopped if it is known, but the burst is shown in either case.
    if (auto it = s.groundUnit().find(id(c)); it != s.groundUnit().end() && it->second) it->second->stop();
    spotEffect(s, s.tables().skill.groundResourceChixuShouji(id(c, 1), id(c, 2)),
               {static_cast<float>(c.number(3)), static_cast<float>(c.number(4))}, c.number(6));
}

void groundPause(BattleScene& s, const view_command& c) {
    if (auto it = s.groundUnit().find(id(c)); it != s.groundUnit().end() && it->second) it->second->pause();
}

void groundResume(BattleScene& s, const view_command& c) {
    if (auto it = s.groundUnit().find(id(c)); it != s.groundUnit().end() && it->second) it->second->resume();
}

void lineCreate(BattleScene& s, const view_command& c) {
    auto effect = make(s.tables().skill.groundResourceChixuShouji(id(c, 1), id(c, 2)));
    if (!effect) return;
    BattleScene::LineSpine line{effect, id(c), id(c, 3), id(c, 4)};
    // The list gets a copy, but both share one spine, so what is done to the effect below also
    // holds for the listed line.
    s.lineSpines().push_back(line);
    // The simulation sends no layer for lines; the pawn layer keeps them under their pawns' depth.
    const double layer = c.number(5);
    // Layers 2 and 3 are kept and any other value goes to layer 0; layer 2 alone gets an explicit
    // depth.
    if (layer == 2)
        s.placeEffect(effect, 2, 0);
    else
        s.placeEffect(effect, layer == 3 ? 3 : 0);
    effect->play({}, true, std::nullopt, 2);
    s.lineMove(line);
}

void lineDelete(BattleScene& s, const view_command& c) {
    const int pawn = id(c);
    auto& lines = s.lineSpines();
    // The pawn may be at either end of a line. Spines are stopped before the erase, since the list
    // is what leads to them, and both steps must use the same test.
    for (const auto& line : lines)
        if (line.source == pawn || line.target == pawn) line.spine->stop();
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [pawn](const auto& l) { return l.source == pawn || l.target == pawn; }),
                lines.end());
}

void screenEffect(BattleScene& s, const view_command& c) {
    // Unlike most handlers, this one has no subject id: arguments 0 and 1 name the resource and 2
    // is the layer.
    spotEffect(s, s.tables().skill.groundResourceChixuShouji(id(c), id(c, 1)),
               {STAGE_WIDTH / 2, STAGE_HEIGHT / 2}, c.number(2), 720);
}

}  // namespace ozu::effect_commands
