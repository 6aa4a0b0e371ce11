#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/guide_checks.h"
#include "app/model/model_access.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace ozu {

class AssetLoader;

class BaseWindow;

// Where the guide overlay's pointing hand stands beside the hole.
enum class GuideHand : int { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };

// What showGuideWnd asks of the "guide" window, which the tutorial builds.
class GuideOverlay {
public:
    virtual ~GuideOverlay() = default;
    // What runs when the player taps the hole.
    virtual void setCallback(std::function<void()> callback) = 0;
    // From now on the window captures the touches outside the hole.
    virtual void addNode() = 0;
    virtual void setStencil(float width, float height, float x, float y, GuideHand hand,
                            const nlohmann::json& tip) = 0;
};

// A window that calls its opener back once when it closes ("function_open_guide").
class CallbackOnClose {
public:
    virtual ~CallbackOnClose() = default;
    virtual void setCallback(std::function<void()> callback) = 0;
};

// A window with a guide step of its own looks again whether it is its turn.
class GuideStepHost {
public:
    virtual ~GuideStepHost() = default;
    virtual void checkGuide() = 0;
};

// The campaign map looks again whether its guide step has come.
class CampaignGuideHost {
public:
    virtual ~CampaignGuideHost() = default;
    virtual void checkNewGuide() = 0;
};

// The checks over the logged-in player's guide progress (every check false while it is unknown).
GuideChecks guideChecks();
bool isDuringForceGuide();
bool nowGuideLowerThan(std::int64_t id);
bool nowGuideEqualTo(std::int64_t id);
bool nowGuideIdLowerThen(std::int64_t id);
bool storyIDLowerThen(const std::vector<std::int64_t>& storyIDs);
bool ABTest();
// The guide's speaker, by the A/B group, fitted into the tip layout's "avter_container".
void addGuideTipAvatar(AssetLoader& assets, const engine::NodePtr& tip);
bool isFunctionOpen(std::int64_t functionID);
// A one-button alert naming the level or the stage the function needs; nothing when it needs none.
void functionOpenCondition(std::int64_t functionID);

// A window that draws the not-forced guide's markers remembers whether it drew any.
class GnfGuideHost {
public:
    virtual ~GnfGuideHost() = default;
    bool gnfBtn = false;
};
// The not-forced guide belongs to the old guide: with the new guide in force it draws nothing.
void showGnfGuide(engine::Node& window);
// Draws the markers again when the window showed some.
void gnfWindowNext(engine::Node& window);
// Takes the window's first marker set away.
void finishNFGuide(engine::Node& window);

struct GuideWindowOptions {
    std::optional<engine::Vec2> point;
    std::optional<engine::Size> size;
    GuideHand hand = GuideHand::TOP;
    // The value true opens the overlay without its tip text.
    nlohmann::json tipType = nullptr;
    bool canClick = false;
    std::function<void()> callback;
    // The node's world position is the hole's centre as it is (not a button in a window).
    bool notButton = false;
};
// Opens the guide overlay with its hole over the node, or over the given point.
void showGuideWnd(const engine::NodePtr& node, const GuideWindowOptions& options);

}  // namespace ozu
