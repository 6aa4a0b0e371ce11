// The handlers of the view commands that act on the pawns, and the table of every code's handler.
#include <array>
#include <cmath>
#include <set>

#include "app/app_context.h"
#include "app/battle/battle_scene.h"
#include "app/battle/effect_commands.h"
#include "app/battle/world_admin.h"
#include "app/tables/model_table.h"
#include "app/ui/asset_loader.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/config/enums.h"

namespace ozu {
namespace {

using battle::view_command;
using battle::enums::state_modify;
using Handler = void (*)(BattleScene&, const view_command&);

constexpr int COLOR_TAG = 0x636f6c;

// Reads argument i as an integer, dropping any fraction. Argument 0 is the pawn's id in most
// handlers, hence the default, but the same helper also reads styles, indexes and flags.
int id(const view_command& c, int i = 0) {
    return static_cast<int>(c.number(i));
}

// A clip given by key becomes its name; a text stays as it is.
std::string clipOf(const battle::vc_arg& a) {
    // A number indexes the name table; one past its end gives an empty name rather than reading
    // outside the table.
    if (a.is_number()) {
        const auto key = static_cast<std::size_t>(a.num);
        return key < battle::enums::anim_name.size() ? std::string(battle::enums::anim_name[key])
                                                     : std::string();
    }
    return std::string(a.text());
}

// The set lives as long as the program, so a text is logged once across all battles, however often
// its command comes.
void logOnce(const std::string& what) {
    static std::set<std::string> seen;
    if (seen.insert(what).second) engine::log(what);
}

void notShown(BattleScene&, const view_command& c) {
    logOnce("battle view: command " + std::to_string(static_cast<int>(c.code)) + " shows nothing yet");
}

// For a code that is known and needs no display. Unlike notShown it logs nothing.
void nothing(BattleScene&, const view_command&) {}

void pos(BattleScene& s, const view_command& c) {
    if (auto v = s.pawnView(id(c))) {
        v->setPosition({static_cast<float>(c.number(1)), static_cast<float>(c.number(2))});
        // The lines tied to this pawn are moved after the view, since they have to follow its new
        // place.
        s.moveLinesOf(id(c));
    }
}

void dirX(BattleScene& s, const view_command& c) {
    // A direction of 1 faces unflipped; anything below, such as -1, flips the model.
    if (auto m = s.animModel(id(c))) m->flipX(c.number(1) < 1);
}

void textFloat(BattleScene& s, const view_command& c) {
    if (auto v = s.pawnView(id(c))) v->playFloatText(id(c, 1));
}

// Arguments after the pawn are the duration, the clip, an optional clip to follow and an optional
// scale. The sign of the duration chooses the path: zero or more restarts the pawn's queue and
// plays from it, while a negative one plays the clip directly on the view and leaves the queued
// entries in place.
void anim(BattleScene& s, const view_command& c) {
    const int pawnId = id(c);
    auto view = s.pawnView(pawnId);
    auto model = s.animModel(pawnId);
    if (!view || !model) return;
    const std::string clip = clipOf(c[2]);
    const std::string next = c.argc > 3 && !c[3].is_empty() ? clipOf(c[3]) : std::string();
    const double scale = c.argc > 4 && c[4].is_number() ? c[4].num : 1;
    const double duration = c.number(1);
    auto& queue = s.animQueue(pawnId);
    // die ends its queue with a callback. Letting a later clip clear that queue would drop the
    // callback, and deathCallback would not run for the pawn.
    if (!queue.empty() && std::holds_alternative<BattleScene::Callback>(queue.back())) return;
    // A clip the model lacks leaves the queue and the current animation as they were. A missing
    // "stand" is passed over without a log.
    if (!model->hasAnimation(clip)) {
        if (clip != "stand") {
            engine::log("not anim_model:hasAnimation(anim_name) " + clip);
            const auto& json = s.tables().model.json(model->modelId());
            engine::log("model " + std::to_string(model->modelId()) + " " + json.value_or(""));
        }
        return;
    }
    // With duration 0.5, clip "run" and next "stand" the queue becomes run, stand. With duration
    // -1 "stand" is just appended behind whatever was waiting.
    if (duration >= 0) {
        queue.clear();
        queue.emplace_back(clip);
    }
    if (!next.empty()) queue.emplace_back(next);
    s.setMoving(pawnId, clip == "run" || clip == "hurt" || clip == "stand");
    if (duration < 0)
        view->playAnimation(clip, true);
    else
        s.playAnimModel(pawnId, static_cast<float>(scale));
    // Only a scale above 1 adds the cast effects, so the default of 1 shows none. They hang on the
    // scene's unit layers at the pawn's position of this moment, so they don't follow it if it
    // moves. The bottom effect goes to the first layer and the centre one to the second.
    if (scale > 1) {
        const engine::Vec2 at = view->getPosition();
        const std::pair<std::string_view, std::string_view> files[] = {
            {battle::consts::common_cast_json_bottom, battle::consts::common_cast_atlas_bottom},
            {battle::consts::common_cast_json_center, battle::consts::common_cast_atlas_center}};
        const engine::NodePtr layers[] = {s.unitLayer1(), s.unitLayer2()};
        for (int i = 0; i < 2; ++i) {
            auto effect = ViewSpine::create(std::string(files[i].first), std::string(files[i].second), 1);
            effect->setPosition(at);
            layers[i]->addChild(effect);
            effect->playOnce({});
        }
    }
}

// Argument 1 is the change, 2 the hit points left and 3 the style of the number. A style of 0 or
// less shows no number, yet the bar still moves: 300 left of a limit of 1200 sets it to 0.25. A
// limit of 0 gives an empty bar instead of a division by zero.
void hp(BattleScene& s, const view_command& c) {
    const int pawnId = id(c);
    auto view = s.pawnView(pawnId);
    if (!view) return;
    const int style = id(c, 3);
    if (style > 0) view->playHPDelta(c.number(1), style);
    const double limit = s.world().d.hp_limit[pawnId];
    view->setHPProgress(limit > 0 ? static_cast<float>(c.number(2) / limit) : 0, true, true);
    if (s.window()) s.window()->setPawnHPProgress(pawnId);
}

// Holds the world while a pawn's cut-in plays. The first request pauses the scene and starts its
// cut-in; requests that arrive meanwhile only join the queue, and mpEffectCallback is called when
// a cut-in ends.
void mpEffect(BattleScene& s, const view_command& c) {
    const int pawnId = id(c);
    // Marked before any return, so a pawn without a cut-in is recorded as well.
    s.mpPawn()[pawnId] = 1;
    auto& queue = s.mpEffectQueue();
    if (s.mpEffectOn() == 0 || !s.isDisplayPawn(pawnId)) {
        // The queue is asked whether it holds any pawn: a cut-in playing for one already holds the world.
        if (!queue.empty()) return;
        s.pause();
        s.switchLoopFunc();
        return;
    }
    // The spines are built at a pawn's first cut-in and kept by id. A null is stored too, so files
    // that weren't ready then are not tried again while the entry stands.
    if (!s.mpEffect().count(pawnId)) {
        const auto& entity = s.world().c.pawn_entity[pawnId];
        auto make = [&s](const battle::resource_pair_t& files, int z) -> ViewSpinePtr {
            if (!s.assets().isSkeletonAnimationReady(files.first, files.second)) return nullptr;
            auto spine = ViewSpine::create(*files.first, *files.second, 1);
            spine->setPosition({640, 360});
            spine->setVisible(false);
            spine->setTimeScale(2);
            s.mpLayer1()->addChild(spine, z);
            return spine;
        };
        s.mpEffect()[pawnId] = entity ? make(entity->model().mpEffect(), 0) : nullptr;
        s.mpEffectBg()[pawnId] = entity ? make(entity->model().mpEffectBG(), -1) : nullptr;
    }
    queue.push_back(pawnId);
    // The pawn is pushed before this test, so a size of 1 means nothing was playing. A larger size
    // means the scene is already paused and a cut-in is under way.
    if (queue.size() > 1) return;
    s.pause();
    ViewSpinePtr cut = s.mpEffect()[pawnId];
    // With no spine there is no end of animation to wait for, so the callback is called at once;
    // otherwise the scene would stay paused with this pawn at the head of the queue.
    if (!cut) {
        s.mpEffectCallback();
        return;
    }
    s.playSound("ui_dazhaohuaping");
    // The animation may finish after the scene is gone. The weak pointer tells whether it still
    // exists, and the raw one is used only after that check.
    std::weak_ptr<engine::Node> scene = s.shared_from_this();
    BattleScene* raw = &s;
    cut->playOnce([scene, raw] {
        if (!scene.expired()) raw->mpEffectCallback();
    });
    if (auto bg = s.mpEffectBg()[pawnId]) bg->playOnce({});
}

void die(BattleScene& s, const view_command& c) {
    const int pawnId = id(c);
    auto view = s.pawnView(pawnId);
    if (!view) return;
    view->hideLayers();
    auto& queue = s.animQueue(pawnId);
    // Clips still waiting are dropped, so death starts at once. The queue then holds "dead"
    // followed by the callback, which runs deathCallback after the clip and, while it is last,
    // makes anim ignore further commands for this pawn.
    queue.clear();
    queue.emplace_back(std::string("dead"));
    std::weak_ptr<engine::Node> scene = s.shared_from_this();
    BattleScene* raw = &s;
    queue.emplace_back(BattleScene::Callback([scene, raw, pawnId] {
        if (!scene.expired()) raw->deathCallback(pawnId);
    }));
    s.playAnimModel(pawnId);
    s.playDeadSound(pawnId);
    if (s.window()) {
        s.window()->setPawnHPProgress(pawnId);
        s.window()->setAvatarGray(pawnId);
        s.window()->setPawnMPProgress(pawnId);
    }
}

void mp(BattleScene& s, const view_command& c) {
    const int pawnId = id(c);
    // A change of 0 shows no number, but the window's bar is refreshed all the same.
    if (c.number(2) != 0)
        if (auto v = s.pawnView(pawnId)) v->playMPDelta(c.number(2));
    if (s.window()) s.window()->setPawnMPProgress(pawnId);
}

// Serves both join_pawn and load_anim; the three numbers after the id go to loadAnimModel
// unchanged.
void newPawn(BattleScene& s, const view_command& c) {
    s.loadAnimModel(id(c), c.number(1), c.number(2), c.number(3));
}

void switchLoop(BattleScene& s, const view_command& c) {
    const int index = id(c);
    s.admin().switchLogicLoop(index);
    // The logic loop is switched first, so the big skill phase ends with loop 1 already chosen.
    if (index == 1) s.endBigSkillPhase();
}

void pushSkill(BattleScene& s, const view_command& c) {
    auto v = s.pawnView(id(c));
    if (!v) return;
    // The slide takes 0.1 s unless argument 5 gives a number. It starts from wherever the view now
    // stands and ends at arguments 3 and 4.
    const double duration = c.argc > 5 && c[5].is_number() ? c[5].num : 0.1;
    v->runAction(engine::MoveTo::create(static_cast<float>(duration),
                                        {static_cast<float>(c.number(3)), static_cast<float>(c.number(4))}));
}

void shield(BattleScene& s, const view_command& c) {
    auto v = s.pawnView(id(c));
    if (!v) return;
    const double total = c.number(2);
    // A shield of 50 out of 200 gives 0.25; a total of 0 gives 0 and avoids the division.
    v->setShiledProgress(total > 0 ? static_cast<float>(c.number(1) / total) : 0, true);
}

void pawnScale(BattleScene& s, const view_command& c) {
    // An argument that is not a number puts the scale back to 1.
    if (auto v = s.pawnView(id(c))) v->setBuffScale(c[1].is_number() ? static_cast<float>(c[1].num) : 1);
}

void skin(BattleScene& s, const view_command& c) {
    const int pawnId = id(c);
    const auto& entity = s.world().c.pawn_entity[pawnId];
    auto m = s.animModel(pawnId);
    // Only pawns built on a monster model change skin. The entity is tested first because the cast
    // dereferences it.
    if (!entity || !m || !dynamic_cast<const battle::monster_model*>(&entity->model())) return;
    const auto& skins = s.tables().model.skin(m->modelId());
    const int index = id(c, 1);
    // Skins count from 1 in the command and from 0 in the list: index 1 takes skins[0]. Index 0 or
    // one past the end keeps the present skin.
    if (index >= 1 && index <= static_cast<int>(skins.size())) m->setSkin(skins[index - 1]);
}

void castLight(BattleScene& s, const view_command& c) {
    if (s.window()) s.window()->castHighLight(id(c), id(c, 1));
}

// Swaps the pawn to another of its view's models. The new model is turned and, if asked, given its
// clip before transformModel shows the change.
void modifyModel(BattleScene& s, const view_command& c) {
    const int pawnId = id(c);
    auto v = s.pawnView(pawnId);
    if (!v) return;
    auto m = v->getAnimModelByIndex(id(c, 1));
    if (!m) return;
    const auto& dir = s.world().c.direction_x;
    // dirX flips only the current model, so the incoming one may face the wrong way; its side is
    // taken from the world. An id beyond the direction list stays unflipped.
    m->flipX(pawnId < static_cast<int>(dir.size()) && dir[pawnId] < 1);
    if (id(c, 2) == 1) m->playAnimation_("wait3", true);
    v->transformModel(id(c, 1));
    // Later commands find the model through animModel, so without this they would go on acting on
    // the former one.
    s.setAnimModel(pawnId, m);
}

// Acts only when argument 2 is 1 and the flag is exactly 0 or 1. It shows or hides the layers
// around the pawn, and the model itself is not among them.
void viewVisible(BattleScene& s, const view_command& c) {
    auto v = s.pawnView(id(c));
    if (!v || id(c, 2) != 1) return;
    const int flag = id(c, 1);
    if (flag != 0 && flag != 1) return;
    for (const auto& layer : {v->getEffectLayer(), v->getBuffLayer(), v->getBuffLayerBack(),
                              v->getFloatLayer(), v->getHeadLayer()})
        layer->setVisible(flag == 1);
}

void animInvisibleModel(BattleScene& s, const view_command& c) {
    // Addresses a model by its index, which need not be the current one, and bypasses the pawn's
    // animation queue.
    if (auto v = s.pawnView(id(c))) v->playAnimationOfModel(id(c, 1), clipOf(c[2]), false);
}

void modelColor(BattleScene& s, const view_command& c) {
    auto m = s.animModel(id(c));
    const int index = c[1].is_number() ? id(c, 1) : 0;
    if (!m || (index != 1 && index != 2)) return;
    const auto& rgba = battle::enums::blend_color[static_cast<std::size_t>(index)];
    m->setColor({static_cast<uint8_t>(rgba.r), static_cast<uint8_t>(rgba.g), static_cast<uint8_t>(rgba.b)});
    // Cancels the restore left by an earlier tint, which would otherwise turn the model white
    // partway through this one. Every other action on the model stops too.
    m->stopAllActions();
    // The duration is counted in thirtieths of a second and shortened by the game speed: a count
    // of 30 at speed 2 would last 0.5 s.
    const float seconds = static_cast<float>(battle::consts::model_color_duration / 30.0 / s.gameSpeed());
    // The model runs this action itself, so a shared pointer in the callback would make it hold a
    // reference to itself; the raw one avoids that.
    auto back = engine::Sequence::create(
        {engine::DelayTime::create(seconds),
         engine::CallFunc::create([raw = m.get()] { raw->setColor(BattleScene::WHITE); })});
    back->setTag(COLOR_TAG);
    m->runAction(back);
}

void animSpeed(BattleScene& s, const view_command& c) {
    if (auto m = s.animModel(id(c))) m->setTimeScale(static_cast<float>(c.number(1)));
}

// Has one more slot than there are codes, so a code is its own index and slot 0 goes unused.
std::array<Handler, battle::enums::state_modify_count + 1> makeTable() {
    std::array<Handler, battle::enums::state_modify_count + 1> t{};
    // Filled first, so a code without an entry below is logged by notShown instead of calling a
    // null pointer.
    t.fill(&notShown);
    auto set = [&t](state_modify code, Handler h) { t[static_cast<std::size_t>(code)] = h; };
    set(state_modify::pos, pos);
    set(state_modify::dir_x, dirX);
    set(state_modify::text_float, textFloat);
    set(state_modify::anim, anim);
    set(state_modify::hp, hp);
    set(state_modify::mp_effect, mpEffect);
    set(state_modify::die, die);
    set(state_modify::mp, mp);
    set(state_modify::join_pawn, newPawn);
    set(state_modify::load_anim, newPawn);
    set(state_modify::target_grid, nothing);
    set(state_modify::switch_loop, switchLoop);
    set(state_modify::push_skill, pushSkill);
    set(state_modify::shield, shield);
    set(state_modify::pawn_scale, pawnScale);
    set(state_modify::skin, skin);
    set(state_modify::cast_light, castLight);
    set(state_modify::modify_model, modifyModel);
    set(state_modify::view_visible, viewVisible);
    set(state_modify::anim_invisible_model, animInvisibleModel);
    set(state_modify::model_color, modelColor);
    set(state_modify::anim_speed, animSpeed);
    namespace fx = effect_commands;
    set(state_modify::unit_hit, fx::hit);
    set(state_modify::skill_effect, fx::cast);
    set(state_modify::unit_create, fx::unitCreate);
    set(state_modify::unit_pos, fx::unitMove);
    set(state_modify::unit_arrive, fx::unitArrive);
    set(state_modify::buff_create, fx::buffOn);
    set(state_modify::buff_remove, fx::buffOff);
    set(state_modify::effect_movement, fx::sight);
    set(state_modify::unit_ground, fx::groundOn);
    set(state_modify::unit_ground_explode, fx::groundExplode);
    set(state_modify::unit_ground_pause, fx::groundPause);
    set(state_modify::unit_ground_resume, fx::groundResume);
    set(state_modify::line_unit_create, fx::lineCreate);
    set(state_modify::line_unit_delete, fx::lineDelete);
    set(state_modify::screen_unit_create, fx::screenEffect);
    return t;
}

}  // namespace

void BattleScene::handle(const view_command& command) {
    // Built on the first command and then shared by all battle scenes. Handlers keep no state in
    // it; they get the scene as an argument.
    static const auto table = makeTable();
    const auto code = static_cast<std::size_t>(command.code);
    // The bound is checked before indexing. A negative code turns into a huge unsigned value and
    // is rejected here as well.
    if (code == 0 || code >= table.size()) {
        logOnce("battle view: no handler for command " + std::to_string(code));
        return;
    }
    table[code](*this, command);
}

}  // namespace ozu
