/*
 * Answers guide and function-open questions for the logged-in player and opens the guide overlay.
 * The progress checks go through guideChecks(), which builds a fresh GuideChecks from the story
 * data, the guide table and the window switch on each call, so no result is kept. Their wrappers
 * test hasApp() first, because guideChecks() calls app(), and answer false without one.
 * showGuideWnd() works out the hole, opens the "guide" window and hands the hole over through
 * GuideOverlay.
 */
#include "app/helpers/guide_functions.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/story_data.h"
#include "app/tables/campaign_table.h"
#include "app/tables/function_open_table.h"
#include "app/tables/new_guide_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

bool guideWindowsOff() {
    return app().switches().GUIDE_WINDOW_NOT_SHOW;
}

}  // namespace

GuideChecks guideChecks() {
    // The progress used without a player is static, so it outlives the returned checks whether or
    // not they keep a reference to it.
    static const StoryData unknown;
    SelfPlayer* self = selfPlayer();
    return GuideChecks(self ? self->storyData() : unknown, app().tables().newGuide.get(), guideWindowsOff());
}

bool isDuringForceGuide() {
    return hasApp() && guideChecks().isDuringForceGuide();
}

bool nowGuideLowerThan(std::int64_t id) {
    return hasApp() && guideChecks().nowGuideLowerThan(id);
}

bool nowGuideEqualTo(std::int64_t id) {
    return hasApp() && guideChecks().nowGuideEqualTo(id);
}

bool nowGuideIdLowerThen(std::int64_t id) {
    return hasApp() && guideChecks().nowGuideIdLowerThen(id);
}

bool storyIDLowerThen(const std::vector<std::int64_t>& storyIDs) {
    return hasApp() && guideChecks().storyIDLowerThen(storyIDs);
}

void addGuideTipAvatar(AssetLoader& assets, const engine::NodePtr& tip) {
    engine::NodePtr holder = tip ? engine::findNodeByName(tip, "avter_container") : nullptr;
    if (!holder) return;
    // Without an app the group is not asked for and the second picture is used.
    const bool even = hasApp() && ABTest();
    engine::SpritePtr face =
        assets.loadSprite(std::string(even ? "images/avatars/10001027.png" : "images/avatars/10001032.png"));
    if (!face) return;
    const engine::Size box = holder->getContentSize(), own = face->getContentSize();
    // The smaller ratio fits the whole picture in: a 200x200 face in a 100x80 box gets min(0.5,
    // 0.4) = 0.4 and is drawn 80x80. A zero size on either side leaves the scale alone and avoids
    // a division by zero.
    if (own.width > 0 && own.height > 0 && box.width > 0 && box.height > 0)
        face->setScale(std::min(box.width / own.width, box.height / own.height));
    face->setPosition(box.width / 2, box.height / 2);
    holder->addChild(face);
}

bool ABTest() {
    SelfPlayer* self = selfPlayer();
    return ABTest(self ? self->playerID : std::nullopt);
}

bool isFunctionOpen(std::int64_t functionID) {
    SelfPlayer* self = selfPlayer();
    // Without a player every function counts as closed. Below, a campaign id that is not a whole
    // number counts as stage 0.
    if (!self) return false;
    return isFunctionOpen(*app().tables().functionOpen, functionID, self->lev,
                          wholeNumber(self->normal_campaign_id).value_or(0));
}

void functionOpenCondition(std::int64_t functionID) {
    const FunctionOpenTable& table = *app().tables().functionOpen;
    const double level = table.level(functionID);
    const double stage = table.stage(functionID);
    std::string text;
    // Level 1 or less is no condition. The level is looked at first, so a function with level 12
    // and a stage names only the level; the stage is named when the level asks for nothing.
    if (level > 1) {
        text = formatText(app().translate("FUNCTION_OPEN_CONDITION_LEVEL", false),
                          static_cast<long long>(level));
    } else if (stage > 0) {
        const std::string& name = app().tables().campaign->campaignName(static_cast<std::int64_t>(stage));
        text = formatText(app().translate("FUNCTION_OPEN_CONDITION_MAP", false), name);
    } else {
        return;
    }
    AlertWindow::open(app().windowManager(), AlertType::CONFIRM, {text});
}

void showGnfGuide(engine::Node& window) {
    // Markers belong to the old guide, which this build never selects: nothing is drawn.
    if (GuideChecks::guideABTestisNew()) return;
    engine::log("showGnfGuide: the old guide is not built; no markers on " + window.getName());
}

// Windows that are not a GnfGuideHost are passed over. The flag is only read here.
void gnfWindowNext(engine::Node& window) {
    auto* host = dynamic_cast<GnfGuideHost*>(&window);
    if (host && host->gnfBtn) showGnfGuide(window);
}

void finishNFGuide(engine::Node& window) {
    // "circle_1" stands for the whole set: without it the hand and the dialog are not looked for.
    if (!window.getChildByName("circle_1")) return;
    for (const char* name : {"circle_1", "hand_1", "dialog_1"}) {
        if (engine::NodePtr node = window.getChildByName(name)) node->removeFromParent();
    }
}

void showGuideWnd(const engine::NodePtr& node, const GuideWindowOptions& options) {
    // None of the early returns in this method runs options.callback, so a caller must not wait
    // for it as a sign that the overlay was shown.
    if (guideWindowsOff()) return;
    // With a node, a missing point or size is taken from it; without one, both must be given.
    if (!node && (!options.point || !options.size)) {
        engine::log("showGuideWnd: no node, and no point or size");
        return;
    }
    const engine::Size hole = options.size ? *options.size : node->getContentSize();
    WindowManager& windows = app().windowManager();
    if (windows.isWindowOpen("activities")) windows.closeWindow("activities", {}, {.skipAnimation = true});
    if (windows.isWindowOpen("guide")) windows.closeWindow("guide", {}, {.skipAnimation = true});
    // The is_boolean() test comes first because get<bool>() throws on other kinds. A tipType that
    // is not a boolean leaves noTip false and still reaches setStencil() below.
    nlohmann::json params{{"noTip", options.tipType.is_boolean() && options.tipType.get<bool>()},
                          {"canClick", options.canClick}};
    WindowPtr window = windows.openWindow("guide", params);
    if (!window) return;
    engine::Vec2 centre;
    if (options.point) {
        centre = *options.point;
    } else {
        // The middle of the node's box, whatever its anchor: a plain node of a layout stands on
        // its corner.
        const engine::Size box = node->getContentSize();
        // For a 120x60 node the point converted is (60, 30). A node without a parent gives its
        // position unchanged.
        const engine::Vec2 world = node->getParent()
                                       ? node->convertToWorldSpace({box.width / 2, box.height / 2})
                                       : node->getPosition();
        // By default the centre is turned into the guide window's own coordinates. A given point
        // skips this conversion, so it is passed on exactly as the caller wrote it.
        centre = options.notButton ? world : window->convertToNodeSpace(world);
    }
    auto* overlay = dynamic_cast<GuideOverlay*>(window.get());
    if (!overlay) {
        engine::log("showGuideWnd: the guide window draws no hole");
        return;
    }
    // The callback is in place before addNode() starts capturing touches.
    overlay->setCallback(options.callback);
    overlay->addNode();
    overlay->setStencil(hole.width, hole.height, centre.x, centre.y, options.hand,
                        {{"tipPosition", nullptr}, {"tipType", options.tipType}});
}

}  // namespace ozu
