/*
 * Plays a story script as a dialogue, line by line, until the script runs out or the player skips
 * it. Opening loads the script and hides the city's buttons; after that taps and the last line's
 * timer both go through nextPlayNew, which draws the line at playIndex_ and moves the index on, so
 * between lines the index is one past what is on screen. The last line, the skip and an empty
 * script all meet in onEnded, where the ended_ latch lets the story be recorded and closed once.
 * The close then restores the shelter layer and the city's buttons.
 */
#include "app/guide/windows/story_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/helpers/sounds.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/story_data.h"
#include "app/tables/story_data_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/table_source.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/city_host.h"
#include "app/ui/stage_size.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Shared by the empty script's end and the last line's timer, so one unschedule cancels whichever
// is pending.
constexpr const char* TIMED_END_KEY = "story_timed_end";
constexpr const char* STORY_SHELTER_KEY = "story_hide_shelter";
constexpr int ARROW_TAG = 7101;

// Null when the running scene is not a BaseScene, so callers test it. The pointer owns nothing:
// use it at once and do not keep it across frames.
BaseScene* runningStoryScene() {
    return dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get());
}

// True hides the buttons while a story plays; nullopt takes the overload without an argument, used
// once the story is over. Without an open city window nothing happens.
void cityButtons(WindowManager& windows, std::optional<bool> hide) {
    auto city = std::dynamic_pointer_cast<CityHost>(windows.getWindow("main_building_main"));
    if (!city) return;
    if (hide)
        city->checkButtonOpen(*hide);
    else
        city->checkButtonOpen();
}

}  // namespace

WindowPtr StoryWindow::open(WindowManager& manager, long long storyID, std::function<void()> callback,
                            const Options& options) {
    nlohmann::json params{
        {"story_id", storyID}, {"story_state", options.storyState}, {"hide_skip", options.hideSkip}};
    if (options.battleID) params["battle_id"] = *options.battleID;
    return manager.openWindow("story", std::move(params), {}, std::move(callback));
}

StoryWindow::StoryWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {
    const nlohmann::json& p = openParams();
    // A missing key, params that are no object, and a value that is not a whole number all give
    // the fallback: "12" as a string or 12.0 reads as 0 here.
    auto whole = [&](const char* key, long long fallback) {
        const auto it = p.is_object() ? p.find(key) : p.end();
        return it != p.end() && it->is_number_integer() ? it->get<long long>() : fallback;
    };
    storyID_ = whole("story_id", 0);
    storyState_ = whole("story_state", 0);
    // value() throws on anything but an object, so the object test must come first.
    hideSkip_ = p.is_object() && p.value("hide_skip", false);
}

// The search goes on in the source text, never in the output. With "Hi =playername=!" and "Bo":
// "Hi " is copied, "Bo" added, from becomes 3 + 12 = 15, and the tail "!" closes the result.
std::string StoryWindow::replacePlayerName(const std::string& text, const std::string& name) {
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(PLAYER_NAME_TOKEN, from);
        if (at == std::string::npos) break;
        out.append(text, from, at - from);
        out += name;
        from = at + PLAYER_NAME_TOKEN.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Two dots are refused anywhere, even inside a file name: "images/a..b.png" fails just as
// "images/../b.png" does. Refusal is no error; updateNew falls back to the default portrait.
bool StoryWindow::portraitPathAllowed(const std::string& path) {
    if (!path.starts_with("images/")) return false;
    if (path.find("..") != std::string::npos || path.find('\\') != std::string::npos) return false;
    return path.find("//") == std::string::npos;
}

void StoryWindow::init() {
    BaseWindow::init();
    if (hasApp()) {
        script_ = std::make_unique<StoryDataTable>(
            TableParser(TableSource::fromDirectories(app().scriptRoots())), storyID_);
    } else {
        // Without an app the table is built over no directories, so script_ is still set for
        // didOpen and updateNew, which use it without a null check.
        script_ = std::make_unique<StoryDataTable>(TableParser(TableSource::fromDirectories({})), storyID_);
    }
    playIndex_ = script_->startIndex();
    if (manager().isWindowOpen("guide")) manager().closeWindow("guide", {}, {.skipAnimation = true});
    cityButtons(manager(), true);
}

void StoryWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    layoutNew();
}

void StoryWindow::layoutNew() {
    // Every completed tap anywhere on the window shows the next line.
    tapListener_ = std::make_shared<engine::TouchListener>();
    tapListener_->swallowTouches = true;
    tapListener_->hitTestBounds = false;
    tapListener_->onBegan = [](const engine::Touch&) { return true; };
    tapListener_->onEnded = [this](const engine::Touch&) {
        // tapsAllowed_ is false between enterStoryPoint and resumeBattleStory; ended_ covers taps
        // that arrive while the window closes.
        if (ended_ || !tapsAllowed_) return;
        if (hasApp()) playSound("yindao_music");
        nextPlayNew();
    };
    // The one listener of the window, so the taps reach it rather than the window's default.
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    // The removal has to come before addListener, or it would take the new listener away as well.
    touches.removeListenersForNode(this);
    touches.addListener(shared_from_this(), tapListener_);
    for (const char* old : {"node1", "node2", "bottom"}) require(old)->setVisible(false);
    require("new_container")->setVisible(true);
    for (const char* side : {"new_node1", "new_node2", "new_name1", "new_name2"})
        require(side)->setVisible(false);
}

void StoryWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // The timers below capture a raw this; the weak pointer tells them whether the window still
    // exists without keeping it alive.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    if (!script_->hasStoryID(playIndex_)) {
        // Nothing to show (a missing or empty script): ends on the next frame, callback and all.
        scheduleOnce(
            [this, alive](float) {
                if (!alive.expired()) onEnded();
            },
            0, TIMED_END_KEY);
        return;
    }
    nextPlayNew();
    addSkipButton();
    scheduleOnce(
        [alive](float) {
            if (alive.expired()) return;
            if (BaseScene* scene = runningStoryScene()) scene->hideGuildShelterLayer();
        },
        0, STORY_SHELTER_KEY);
}

void StoryWindow::nextPlayNew() {
    if (ended_) return;
    functionCode_ = 0;
    if (!script_ || !script_->hasStoryID(playIndex_)) {
        onEnded();
        return;
    }
    updateNew();
    // The index moves before the test for a next line, and the old value is kept to look up the
    // time of the line now on screen.
    const long long shown = playIndex_++;
    if (script_->hasStoryID(playIndex_)) return;
    // Reached for the last line only. A time of 0 or less starts no timer, and the line waits for
    // a tap.
    const double seconds = script_->time(shown);
    if (seconds > 0) {
        std::weak_ptr<engine::Node> alive = shared_from_this();
        scheduleOnce(
            [this, alive](float) {
                if (!alive.expired()) nextPlayNew();
            },
            static_cast<float>(seconds), TIMED_END_KEY);
    }
}

// A single space stands in when there is no app, no player or an empty name, so the token itself
// is not shown.
std::string StoryWindow::getPlayerName() const {
    if (!hasApp()) return " ";
    SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    return self && !self->playerName.empty() ? self->playerName : std::string(" ");
}

// Draws the line at playIndex_ without moving the index; editPlayerName relies on this when it
// steps back by one, redraws and steps forward again.
void StoryWindow::updateNew() {
    const long long id = playIndex_;
    std::string name = script_->name(id) ? *script_->name(id) : std::string();
    std::string text = script_->text(id) ? *script_->text(id) : std::string();
    const std::string img = script_->icon(id) ? *script_->icon(id) : std::string();
    const int side = static_cast<int>(script_->position(id).value_or(0));
    // Read and kept; the script's codes trigger nothing.
    functionCode_ = script_->functions(id);
    // The speaker's name is replaced whole when it holds the token, while the text has just its
    // tokens swapped: "Sir =playername=" as a name becomes "Bo", as text "Sir Bo".
    if (name.find(PLAYER_NAME_TOKEN) != std::string::npos) name = getPlayerName();
    if (text.find(PLAYER_NAME_TOKEN) != std::string::npos) text = replacePlayerName(text, getPlayerName());
    // Any other position, including a missing one read as 0, leaves the portraits, names and text
    // untouched.
    if (side == 1 || side == 2) {
        engine::NodePtr holder = require(side == 1 ? "new_node1" : "new_node2");
        // A reference to the member, so the assignment after loading updates portrait1_ or
        // portrait2_ itself. The old picture leaves its parent first, or portraits would pile up
        // in the holder.
        engine::NodePtr& current = side == 1 ? portrait1_ : portrait2_;
        if (current) current->removeFromParent();
        const std::optional<std::string> path =
            portraitPathAllowed(img) ? std::optional<std::string>(img) : std::nullopt;
        engine::SpritePtr picture = manager().assets().loadSpriteDefault(path, std::string(DEFAULT_PORTRAIT));
        if (picture) {
            // Side 1 hangs from its lower left corner and side 2 from its lower right, mirrored.
            picture->setAnchorPoint({side == 1 ? 0.0f : 1.0f, 0});
            picture->setPosition(0, 0);
            picture->setFlippedX(side == 2);
            holder->addChild(picture, -1);
        }
        current = picture;
        setStringByType(*require<engine::Label>(side == 1 ? "new_name1" : "new_name2"), name,
                        wire(fontType::YELLOW_LIGHT));
        setStringByType(*require<engine::Label>("new_text"), text, wire(fontType::BROWN_DESC));
        // Needed even though iconFilterNew follows: that method passes over a side whose picture
        // failed to load.
        holder->setVisible(true);
    }
    iconFilterNew(side);
    engine::NodePtr arrow = require("new_arrow");
    if (!script_->hasStoryID(id + 1)) arrow->setVisible(false);
    // This runs for each line, so the latch keeps a second nudge from being stacked on the first.
    // The two moves cancel out, -10 then +10, bringing the arrow back to its place each second.
    if (arrow->isVisible() && !arrowStarted_) {
        arrowStarted_ = true;
        auto nudge = engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, {-10, 0}), engine::MoveBy::create(0.5f, {10, 0})}));
        nudge->setTag(ARROW_TAG);
        arrow->runAction(nudge);
    }
}

// Shows the speaking side and hides the other. A side that has no portrait yet is left as it is,
// hidden since layoutNew.
void StoryWindow::iconFilterNew(int side) {
    for (int s : {1, 2}) {
        if (!portrait(s)) continue;
        const bool speaking = s == side;
        require(s == 1 ? "new_node1" : "new_node2")->setVisible(speaking);
        require(s == 1 ? "new_name1" : "new_name2")->setVisible(speaking);
    }
    // Any side but 1 flips the bubble, 0 included.
    if (auto bg = std::dynamic_pointer_cast<engine::Sprite>(require("new_text_bg")))
        bg->setFlippedX(side != 1);
}

void StoryWindow::addSkipButton() {
    if (hideSkip_) return;
    skip_ = manager().assets().loadSprite(std::string(SKIP_IMAGE));
    if (!skip_) return;
    skip_->setName("story_skip");
    skip_->setPosition(STAGE_WIDTH - 100, STAGE_HEIGHT - 50);
    addChild(skip_, 10);
    auto listener = std::make_shared<engine::TouchListener>();
    // Keeps the tap that skips from also counting as a tap for the next line.
    listener->swallowTouches = true;
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [this](const engine::Touch&) { skipButtonClick(); };
    engine::Director::getInstance().getTouchDispatcher().addListener(skip_, listener);
}

void StoryWindow::skipButtonClick() {
    if (ended_) return;
    if (skip_) {
        skip_->setVisible(false);
        skip_->removeFromParent();
    }
    onEnded();
}

void StoryWindow::onEnded() {
    // Taps and the timed end during the close find the latch set: the story ends once.
    if (ended_) return;
    ended_ = true;
    engine::Node::unschedule(TIMED_END_KEY);
    if (hasApp()) {
        // The story is recorded before the window closes, because the opener's callback runs as
        // the close starts and may depend on it. Without an app or a player nothing is recorded,
        // but the window still closes.
        if (auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER)) {
            StoryData& story = self->storyData();
            story.setStoryID(storyID_, storyState_);
            story.persist();
        }
    }
    manager().closeWindow(this);
}

void StoryWindow::willClose(const nlohmann::json& params) {
    // A pending timed end and the arrow's nudge stop with the close.
    engine::Node::unschedule(TIMED_END_KEY);
    require("new_arrow")->stopAllActions();
    // Counterpart of the hiding scheduled in didOpen.
    if (BaseScene* scene = runningStoryScene()) scene->showGuildShelterLayerIfNeccesary();
    BaseWindow::willClose(params);
}

void StoryWindow::didClose(const nlohmann::json& params) {
    BaseWindow::didClose(params);
    cityButtons(manager(), std::nullopt);
}

}  // namespace ozu
