/*
 * Opens windows that need something first, such as downloaded files, march data or the
 * scene-change effect, with the later steps running in callbacks of the earlier ones. The effect
 * keeps its skeleton and its touch block as named children of one window layer, so a later call
 * finds and reuses them. The remaining functions read battle and campaign tables, and for a
 * stage's fight and shown monsters the guide check picks one of two table variants.
 */
#include "app/helpers/window_openers.h"

#include "app/app_context.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/helpers/asset_download.h"
#include "app/model/guide_checks.h"
#include "app/model/hero.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/battle_table.h"
#include "app/tables/campaign_table.h"
#include "app/tables/hero_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/stage_size.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/director.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu {

namespace {

constexpr const char* EFFECT_SKELETON = "skeletons/common/fx_ui_changescence001";
constexpr const char* EFFECT_CLIP = "texiao01";
constexpr const char* EFFECT_NAME = "scene_effect";
constexpr const char* BLOCK_NAME = "block_Layer";
constexpr const char* VEIL_NAME = "veil";
// How long touches stay blocked when the effect has no clip to wait for.
constexpr float BLOCK_FALLBACK = 1.0f;

// Without a running scene the layer simply stays unattached; showChangeSceneEffect tests for a
// parent on each call, so the next one tries again.
void attachToRunningScene(const engine::NodePtr& layer) {
    engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
    if (auto* base = dynamic_cast<BaseScene*>(scene.get())) {
        base->addWindowLayer(layer, SCENE_EFFECT_LAYER);
    } else if (scene) {
        // The qualified call runs Node's own addChild even if the scene's class overrides it. The
        // z-order adds the layer number to the base that BaseScene defines for window layers.
        scene->engine::Node::addChild(layer, BaseScene::WINDOW_LAYER_FROM_Z_ORDER + SCENE_EFFECT_LAYER);
    }
}

// Finds the block by name or builds it once. The touch listener is registered in the building
// branch alone, so reusing a block does not stack a second listener on it.
engine::NodePtr blockLayer(const engine::NodePtr& layer) {
    engine::NodePtr block = layer->getChildByName(BLOCK_NAME);
    if (block) return block;
    block = engine::Node::create();
    block->setContentSize({STAGE_WIDTH, STAGE_HEIGHT});
    block->setAnchorPoint({0, 0});
    block->setPosition(0, 0);
    block->setName(BLOCK_NAME);
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // With no bounds test and an onBegan that accepts everything, a touch is claimed wherever it
    // lands, not just inside the block's rectangle.
    listener->hitTestBounds = false;
    listener->onBegan = [](const engine::Touch&) { return true; };
    layer->addChild(block);
    engine::Director::getInstance().getTouchDispatcher().addListener(block, listener);
    return block;
}

// Runs fn after the delay on the layer, so nothing runs once the layer is gone.
void afterOnLayer(const engine::NodePtr& layer, float delay, std::function<void()> fn) {
    layer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))}));
}

// Android gets a separate alpha file next to the picture: "atlases/chapter_web" gives .png,
// .png_alpha and .plist there, and just .png and .plist elsewhere.
std::vector<std::string> withAlpha(PlatformId platform, const std::string& base) {
    if (platform == PlatformId::ANDROID) return {base + ".png", base + ".png_alpha", base + ".plist"};
    return {base + ".png", base + ".plist"};
}

}  // namespace

std::vector<std::string> chapterAtlasFiles(PlatformId platform) {
    return withAlpha(platform, "atlases/chapter_web");
}

std::vector<std::string> trasherAtlasFiles(PlatformId platform) {
    return withAlpha(platform, "atlases/trasher_web");
}

std::vector<std::string> marchAtlasFiles() {
    return {"atlases/march_RGB_web.png", "atlases/march_RGB_web.plist"};
}

void showChangeSceneEffect(std::function<void()> callback) {
    engine::NodePtr layer = app().windowManager().getLayer_(SCENE_EFFECT_LAYER);
    // The layer can still be attached from an earlier call, so it is added to the scene just when
    // it has no parent.
    if (!layer->getParent()) attachToRunningScene(layer);
    auto effect = std::dynamic_pointer_cast<engine::SkeletonNode>(layer->getChildByName(EFFECT_NAME));
    if (!effect) {
        const std::string file = EFFECT_SKELETON;
        effect = app().assets().loadSkeletonAnimation(file + ".json", file + ".atlas", 1);
        if (effect) {
            layer->addChild(effect);
            effect->setPosition(STAGE_WIDTH / 2, STAGE_HEIGHT / 2);
            effect->setName(EFFECT_NAME);
            // Its art does not ship: the clip only times the change, and a veil stands in for it.
            effect->setVisible(false);
        }
    }
    engine::NodePtr block = blockLayer(layer);
    block->setVisible(true);
    // Dark at the moment the callback changes the screen, clear again as the clip ends.
    if (engine::NodePtr old = block->getChildByName(VEIL_NAME)) old->removeFromParent();
    auto veil = engine::LayerColor::create({0, 0, 0, 0}, STAGE_WIDTH, STAGE_HEIGHT);
    veil->setName(VEIL_NAME);
    block->addChild(veil);
    // Two fades of 0.5 s each: the veil is fully dark at 0.5 s, when the callback is due, and
    // clear at 1.0 s, after which it removes itself.
    veil->runAction(engine::Sequence::create({engine::FadeTo::create(SCENE_EFFECT_CALLBACK_DELAY, 255),
                                              engine::FadeTo::create(SCENE_EFFECT_CALLBACK_DELAY, 0),
                                              engine::RemoveSelf::create()}));
    if (callback) afterOnLayer(layer, SCENE_EFFECT_CALLBACK_DELAY, std::move(callback));
    // Weak handles, because the completion listener is stored on the effect itself: a shared
    // pointer to the effect in there would keep it alive through its own listener. If a node is
    // gone by then, lock() gives null and the step is skipped.
    std::weak_ptr<engine::Node> blockHandle = block;
    auto unblock = [blockHandle] {
        if (auto b = blockHandle.lock()) b->setVisible(false);
    };
    if (effect) effect->setVisible(true);
    std::weak_ptr<engine::Node> effectHandle = effect;
    if (effect && effect->setAnimation(0, EFFECT_CLIP, false)) {
        // Once played the effect goes: a skeleton standing in for the picture would stay on screen.
        effect->setCompleteListener([unblock, effectHandle](int, const std::string&, int) {
            unblock();
            if (auto e = effectHandle.lock()) e->setVisible(false);
        });
    } else {
        // Without the clip no completion comes: touches come back after a while all the same.
        engine::log("showChangeSceneEffect: no clip " + std::string(EFFECT_CLIP));
        afterOnLayer(layer, BLOCK_FALLBACK, unblock);
    }
}

// Collects the table ids of the player's heroes, skipping empty entries, and opens the window from
// the preload's callback. Without a player or hero list the ids stay empty and the preload is
// still asked for, so the window takes the same path. An absent `mercenary` counts as false.
void openSelectTeamWindowAsync(nlohmann::json params, std::optional<bool> mercenary) {
    std::vector<long long> heroIDs;
    if (SelfPlayer* self = selfPlayer(); self && self->heros_) {
        for (const HeroPtr& hero : *self->heros_) {
            if (hero) heroIDs.push_back(hero->getTableID());
        }
    }
    const bool hired = mercenary.value_or(false);
    assetDownload().preloadCharacters(heroIDs, [params = std::move(params), hired] {
        app().windowManager().openWindow(hired ? "select_team_mercenary" : "select_team", params);
    });
}

// Does nothing unless one of the two team windows is open, so it can be called after any attempt
// to open one. The caller owns `watching` and must keep it as long as the window: once it is true,
// later calls hide the window again but add no further listener.
void giveWayToTeamWindow(BaseWindow& window, bool& watching) {
    WindowManager& windows = window.manager();
    if (!windows.isWindowOpen("select_team") && !windows.isWindowOpen("select_team_mercenary")) return;
    window.setVisible(false);
    if (watching) return;
    watching = true;
    // The listener holds a plain pointer to the window, so it must not outlive it; it is
    // registered through the window's own event proxy for that reason.
    BaseWindow* shown = &window;
    window.eventProxy().addEventListener(event::WINDOW_DID_CLOSE, [shown](Event& e) {
        if (e.windowName == "select_team" || e.windowName == "select_team_mercenary") shown->setVisible(true);
    });
}

void openChapterWindowAsync(nlohmann::json params, std::function<void()> callback) {
    // Both branches below pass this on as the effect's callback, so the map opens about 0.5 s into
    // the effect, under the dark veil, and the caller's callback follows the opening.
    auto open = [params = std::move(params), callback = std::move(callback)] {
        app().windowManager().openWindow("campaign_map", params);
        if (callback) callback();
    };
    SelfPlayer* self = selfPlayer();
    // A missing player or a value that is no whole number counts as chapter 1, which skips the
    // download. Chapter 3, for example, fetches the atlas and reloads the atlas info before the
    // effect starts.
    const long long chapter = self ? wholeNumber(self->normal_chapter_id).value_or(1) : 1;
    if (chapter > 1) {
        assetDownload().downloadRes(chapterAtlasFiles(app().platform().id), [open] {
            app().assets().loadAtlasInfo_();
            showChangeSceneEffect(open);
        });
    } else {
        showChangeSceneEffect(open);
    }
}

void loadTrasherImageAsync(std::function<void()> callback) {
    assetDownload().downloadRes(trasherAtlasFiles(app().platform().id), [callback = std::move(callback)] {
        // The frames are registered before the callback runs, so the callback can already look
        // them up by name.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlases/trasher_web.plist");
        if (callback) callback();
    });
}

void openMarchWindowAsync() {
    assetDownload().downloadRes(marchAtlasFiles(), [] {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlases/march_RGB_web.plist");
        auto* map = modelAccess<MarchMapAccess>(ModelType::MARCH);
        auto* loader = modelAccess<MarchInfoLoader>(ModelType::MARCH);
        // Map info already present opens the window at once. Otherwise the loader fetches it
        // first, and the window opens just on error::OK; a failed load opens nothing.
        if (map && map->hasMapInfo()) {
            app().windowManager().openWindow("march");
        } else if (loader) {
            loader->loadMarchInfo(nlohmann::json::object(), [](error err) {
                if (err == error::OK) app().windowManager().openWindow("march");
            });
        } else {
            // No march model yet: the window (a stand-in until the march is built) says so.
            app().windowManager().openWindow("march");
        }
    });
}

// A hero without a partner row adds nothing. Entries already in the list stay, and duplicates are
// not filtered out.
void pushSummonMonsterID(std::vector<long long>& list, int heroID) {
    const battle::table_partner& partners = app().battleTables().partner;
    if (!partners.hasID(heroID)) return;
    for (int id : partners.summon(heroID)) {
        if (id > 0) list.push_back(id);
    }
}

std::int64_t getFightID(std::int64_t stageID) {
    const CampaignTable& table = *app().tables().campaign;
    return static_cast<std::int64_t>(GuideChecks::guideABTestisNew() ? table.fightID(stageID)
                                                                     : table.fightID2(stageID));
}

// Makes the same choice between the two variants as getFightID, and the two must stay in step, or
// a stage would show the monsters of one variant and fight those of the other. The table's doubles
// lose any fraction on the way to whole ids.
std::vector<std::int64_t> getMonsterDisplay(std::int64_t stageID) {
    const CampaignTable& table = *app().tables().campaign;
    const std::vector<double>& list =
        GuideChecks::guideABTestisNew() ? table.monsterDisplay(stageID) : table.monsterDisplay2(stageID);
    return {list.begin(), list.end()};
}

DropStage getDropStage(std::int64_t stageID) {
    DropStage stage;
    stage.battleId = getFightID(stageID);
    // A battle without wave data leaves groups and weights at their defaults, while the item
    // display and the boss count are still filled in below.
    if (const BattleTable::Waves* waves = app().tables().battle->monsters(stage.battleId)) {
        for (std::size_t w = 0; w < 3; ++w) stage.groups[w] = (*waves)[w].size();
        stage.weights = dropGroupWeights();
    }
    stage.itemDisplay = app().tables().campaign->itemDisplay(stageID);
    stage.bossShown = getMonsterDisplay(stageID).size();
    return stage;
}

}  // namespace ozu
