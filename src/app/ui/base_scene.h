#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/touch.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"

namespace ozu {

class EventProxy;
class WindowManager;

// What the scene asks of the city's top-right bar when a broadcast arrives.
class BroadcastHost {
public:
    virtual ~BroadcastHost() = default;
    virtual void showBroadcast(const nlohmann::json& broadcast) = 0;
};

// What the top-right bar asks of the open broadcast banner: the next broadcast in place of the one
// it shows.
class BroadcastBannerHost {
public:
    virtual ~BroadcastBannerHost() = default;
    virtual void updateText(const nlohmann::json& params) = 0;
};

// A scene that shows windows: a clipped 1280 x 720 stage centred on the screen, border bars over
// the margins, the window layers, the guide shelter and the broadcast banner.
class BaseScene : public engine::Scene {
public:
    static constexpr int WINDOW_LAYER_FROM_Z_ORDER = 10000;
    static constexpr int GUILD_SHELTERLAYER_Z_ORDER = 20000;
    static constexpr std::string_view BORDER_FRAME = "button/scene_border.png";
    static const std::vector<std::string>& GUIDE_SCENE_LIST();

    explicit BaseScene(WindowManager& manager);
    ~BaseScene() override;
    // Second step of construction, once the scene is owned: stage, shelter and border bars.
    virtual void init();

    // The class name the guide checks look at.
    virtual std::string sceneClassName() const { return "BaseScene"; }

    // Everything the scene adds goes onto the stage.
    void addChild(const engine::NodePtr& node, int zOrder = 0, const std::string& name = {});
    engine::Size getContentSize() const;
    void addWindowLayer(const engine::NodePtr& layer, int windowType);

    void hideGuildShelterLayer();
    void showGuildShelterLayerForce();
    void showGuildShelterLayerIfNeccesary();
    bool isShelterShown() const;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    const engine::ClippingNodePtr& stage() const { return stage_; }
    const std::vector<engine::SpritePtr>& borderBars() const { return bars_; }
    engine::Vec2 margins() const { return margin_; }
    WindowManager& manager() const { return manager_; }

private:
    void addBorderBars();
    bool guideKeepsShelter() const;

    WindowManager& manager_;
    engine::ClippingNodePtr stage_;
    engine::LayerColorPtr shelter_;
    std::shared_ptr<engine::TouchListener> shelterListener_;
    std::vector<engine::SpritePtr> bars_;
    engine::Vec2 margin_;
    std::unique_ptr<EventProxy> proxy_;
    int backKey_ = 0;
};

// True where the platform has a back key (Android builds).
bool platformHasBackKey();

}  // namespace ozu
