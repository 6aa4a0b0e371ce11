/*
 * Runs the city's chat strip as a view over the chat model, which supplies the lines through its
 * list delegate and holds the chosen channel. Opening takes the channel from the model, builds the
 * list and tabs, then sets up the quarantine button. A tab tap changes the channel in the model,
 * while changeChannel moves the highlight and redraws. Update events and a return to the city
 * reload the lines and scroll to the newest. The quarantine part runs beside this, with a
 * count-down that hides its own button at zero. Callbacks that may outlive the strip hold it
 * weakly or do not touch it.
 */
#include "app/chat/windows/chat_out_window.h"

#include "app/app_context.h"
#include "app/chat/models/message_manager.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/server_time.h"
#include "app/enchant/models/enchant_rules.h"
#include "app/guild/models/self_guild.h"
#include "app/model/isolate_room.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// The strip's names differ from the model's: its region tab is the model's WORLD_CHANNEL and its
// world tab the SERVICE_CHANNEL. Swapping them by name would send tabs to the wrong channel.
constexpr int STRIP_REGION = MessageManager::WORLD_CHANNEL;
constexpr int STRIP_PRIVATE = MessageManager::PERSONAL_CHANNEL;
constexpr int STRIP_CAMP = MessageManager::GUILD_CHANNEL;
constexpr int STRIP_GM = MessageManager::GM_CHANNEL;
constexpr int STRIP_WORLD = MessageManager::SERVICE_CHANNEL;

// Null without an application or a room, and both callers allow for that.
IsolateRoom* stripQuarantine() {
    return hasApp() ? app().models().load<IsolateRoom>(ModelType::ISOLATE_ROOM) : nullptr;
}

// A node that is null or not a label is passed over.
void setStripText(const engine::NodePtr& node, const std::string& text, fontType type) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
        setStringByType(*label, text, static_cast<int>(type));
}

}  // namespace

// The table is static because currentTab_ and the tap handlers keep pointers and references to its
// entries.
const std::array<ChatOutWindow::Tab, 5>& ChatOutWindow::tabs() {
    static const std::array<Tab, 5> list{{
        {STRIP_WORLD, "inner_btn_1", "light_btn_1", "inner_txt_1", "light_txt_1", "GLOBAL_CHANNEL"},
        {STRIP_REGION, "inner_btn_2", "light_btn_2", "inner_txt_2", "light_txt_2", "REGION_CHANNEL"},
        {STRIP_CAMP, "inner_btn_3", "light_btn_3", "inner_txt_3", "light_txt_3", "TEAM_CHANNEL"},
        {STRIP_PRIVATE, "inner_btn_4", "light_btn_4", "inner_txt_4", "light_txt_4", "PRIVATE_CHANNEL"},
        {STRIP_GM, "inner_btn_5", "light_btn_5", "inner_txt_5", "light_txt_5", "GM_CHANNEL"},
    }};
    return list;
}

std::string ChatOutWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void ChatOutWindow::onSetEventProxy() {
    BaseWindow::onSetEventProxy();
    eventProxy().addEventListener(event::CHAT_OUT_UPDATE, [this](Event&) { scrollToEnd(); });
    eventProxy().addEventListener(event::CHAT_OUT_NOTIFY, [this](Event& e) {
        // The event may carry an object with "show" or the bare value itself. Anything but a
        // boolean true hides the point.
        const nlohmann::json& show =
            e.params.is_object() ? e.params.value("show", nlohmann::json()) : e.params;
        require("red_point")->setVisible(show.is_boolean() && show.get<bool>());
    });
    // Shown without asking the room's state, but showIsolateTime hides it again when no time is
    // left.
    eventProxy().addEventListener(event::NEW_GUIDE_OVER, [this](Event&) { isolateButtonShowForce(true); });
}

void ChatOutWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // The strip floats over the city: between its controls the city takes the touch.
    letTouchesThrough();
    // Loaded before buildList, which picks the list's delegate from it once.
    if (hasApp()) messageManager = app().models().load<MessageManager>(ModelType::MESSAGE_MANAGER);
    channelType_ = messageManager ? messageManager->getChannel() : STRIP_WORLD;
    require("red_point")->setVisible(false);
    buildList();
    setUpTabs();
    scrollToEnd();
    changeChannel(channelType_);
    setUpIsolate();
}

void ChatOutWindow::buildList() {
    engine::NodePtr area = require("chat_contain");
    const engine::Size size = area->getContentSize();
    ListViewParams params;
    params.viewRect = engine::Rect{0, 0, size.width, size.height};
    params.direction = UIScrollView::DIRECTION_VERTICAL;
    params.alignment = UIListView::ALIGNMENT_LEFT;
    params.async = true;
    list_ = UIListView::create(params);
    list_->setName("chat_lines");
    // Without the chat model the list gets a delegate with no functions set.
    list_->setDelegate(messageManager ? messageManager->outChatSourceDelegate()
                                      : std::make_shared<FunctionListDelegate>());
    area->addChild(list_);

    // Above the list, taking every touch: the lines are never scrolled by hand.
    engine::NodePtr layer = engine::Node::create();
    layer->setName(LINES_TOUCH);
    layer->setContentSize(size);
    area->addChild(layer, 1);
    auto listener = std::make_shared<engine::TouchListener>();
    // A touch that began on the layer stops here and does not reach the list beneath.
    listener->swallowTouches = true;
    engine::NodeHandle held = layer;
    // Serves both the start and the end of a touch, with the edges counted as inside. A layer
    // already destroyed refuses the touch.
    auto inside = [held](const engine::Touch& touch) {
        engine::NodePtr l = held.lock();
        if (!l) return false;
        const engine::Vec2 at = l->convertToNodeSpace(touch.location);
        const engine::Size s = l->getContentSize();
        return at.x >= 0 && at.y >= 0 && at.x <= s.width && at.y <= s.height;
    };
    listener->onBegan = inside;
    listener->onEnded = [this, inside](const engine::Touch& touch) {
        manager().hooks().playButtonSound();
        // A finger that slides off the lines before lifting opens nothing.
        if (inside(touch)) openChat();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(layer, listener);
}

// Opens the chat once the guild has loaded. Without a guild model, or when the load fails, the
// window stays shut.
void ChatOutWindow::openChat() {
    auto* guild = hasApp() ? app().models().load<SelfGuild>(ModelType::SELF_GUILD) : nullptr;
    if (!guild) return;
    // The reload also moves the guild room to a new guild; its answer is not tied to the strip.
    WindowManager* windows = &manager();
    guild->loadTeam([windows](error err, const nlohmann::json&) {
        if (err == error::OK) windows->openWindow("chat_window");
    });
}

void ChatOutWindow::setUpTabs() {
    for (const Tab& tab : tabs()) {
        setStripText(require(tab.text), tr(tab.key), fontType::BROWN_DESC);
        // Each tab has two captions, one for its normal look and one for its highlight.
        setStripText(require(tab.lightText), tr(tab.key), fontType::BROWN_DESC);
        require(tab.highlight)->setVisible(false);
        onRelease(require(tab.control), [this, &tab] { tapTab(tab); });
    }
}

// Passes the choice to the model and leaves the highlight alone, which changeChannel moves.
void ChatOutWindow::tapTab(const Tab& tab) {
    manager().hooks().playButtonSound();
    if (!messageManager) return;
    if (tab.channel != STRIP_GM) {
        messageManager->setChannel(tab.channel);
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The game-master channel is entered only after its questions have arrived. On an error the
    // strip stays on its present channel.
    messageManager->loadGmQuestions([this, alive](error err, const nlohmann::json&) {
        if (alive.expired() || err != error::OK) return;
        messageManager->setChannel(STRIP_GM);
        messageManager->setGmChannelStatus(0);
        scrollToEnd();
    });
}

// Shows the old tab's button again and replaces the new one's with its highlight, so the current
// tab cannot be tapped.
void ChatOutWindow::changeChannel(int channelType) {
    if (currentTab_) {
        require(currentTab_->control)->setVisible(true);
        require(currentTab_->highlight)->setVisible(false);
    }
    // Cleared first, so a channel without a tab leaves none highlighted instead of keeping the old
    // one.
    currentTab_ = nullptr;
    for (const Tab& tab : tabs())
        if (tab.channel == channelType) currentTab_ = &tab;
    if (currentTab_) {
        require(currentTab_->control)->setVisible(false);
        require(currentTab_->highlight)->setVisible(true);
    }
    channelType_ = channelType;
    scrollToEnd();
}

// Reloads even when nothing has to move. With 500 of lines in a view of 180 the list shifts by 320
// from where the reload left it.
void ChatOutWindow::scrollToEnd() {
    if (!list_) return;
    list_->reload();
    const float total = messageManager ? messageManager->getOutTotalHeight() : 0;
    const float visible = list_->getViewRect().size.height;
    // The newest line ends at the bottom edge once the lines overfill the view.
    if (total > visible) {
        const engine::Vec2 at = list_->getScrollNode()->getPosition();
        list_->scrollTo(at.x, at.y + total - visible);
    }
}

void ChatOutWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    const auto* friends = modelAccess<FriendMarkAccess>(ModelType::SOCIAL_SYSTEM);
    // Read afresh from the social model, so the point does not depend on a notify event arriving.
    require("red_point")->setVisible(friends && friends->isFriendListRedMarkShow());
    scrollToEnd();
    isolateButtonShow();
}

void ChatOutWindow::didClose(const nlohmann::json& params) {
    BaseWindow::didClose(params);
    stopCountDown();
    // The lines stay with the chat model, which shows them again.
    if (list_) list_->removeAllItems();
}

void ChatOutWindow::onExit() {
    // Parked for a battle or closed: the count-down waits for the next rule.
    stopCountDown();
    BaseWindow::onExit();
}

void ChatOutWindow::setUpIsolate() {
    // The button and the container beside it open the same window.
    for (const char* node : {"isolate_button", "isolate_container"}) {
        onRelease(require(node), [this] {
            manager().hooks().playButtonSound();
            manager().openWindow("isolate_room", nlohmann::json::object());
            SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
            // Opening the room once ends the dialog's show flag, which is written only while it is
            // set.
            if (self && self->storyData().isIsolateShow()) self->storyData().setIsolateDialogShow(0);
        });
    }
    setStripText(require("dialog_text"), tr("ISOLATE_ROOM_DESC18"), fontType::WHITE_TEXT);
    isolateButtonShow();
}

// Applies the usual rule: hidden during a forced guide, without a room, or when the room is dead
// or released.
void ChatOutWindow::isolateButtonShow() {
    const IsolateRoom* room = stripQuarantine();
    const bool hidden = manager().hooks().forcedGuideActive() || !room || room->isDead() || room->isRelease();
    isolateButtonShowForce(!hidden);
}

// Showing may lead straight back here with false when no time is left. That ends there, because
// the false branch only stops the count-down.
void ChatOutWindow::isolateButtonShowForce(bool isShow) {
    require("isolate_container")->setVisible(isShow);
    require("isolate_dialog")->setVisible(isShow);
    if (isShow)
        showIsolateTime();
    else
        stopCountDown();
}

void ChatOutWindow::showTimeLeft(long long seconds) {
    setStripText(require("time_left"), isolateCountDown(seconds, tr("UNIT_DAY")), fontType::WHITE_TEXT);
}

void ChatOutWindow::showIsolateTime() {
    const IsolateRoom* room = stripQuarantine();
    const long long now = hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
    // An end at 5000 seen at 4400 leaves 600. One at 4000 would give -400 and is held at 0, as is
    // a room that is absent.
    const long long left = std::max(0LL, (room ? room->getEndTime() : 0) - now);
    showTimeLeft(left);
    stopCountDown();
    // A quarantine already over (the guide ended after it, or its data never came) shows nothing.
    if (left == 0) {
        isolateButtonShowForce(false);
        return;
    }
    if (!hasApp()) return;
    countDown1_ = std::make_unique<CountDown>(static_cast<double>(left),
                                              engine::Director::getInstance().getScheduler(), app().clock());
    // The count-down may call after the strip has gone, so this is used only behind the check.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    countDown1_->start([this, alive](double remaining) {
        if (alive.expired()) return;
        // Fractions are dropped: 59.9 seconds shows as 59.
        showTimeLeft(static_cast<long long>(remaining));
        if (remaining <= 0) isolateButtonShowForce(false);
    });
}

// Stops without destroying the object, because at zero this is reached from inside the
// count-down's own callback.
void ChatOutWindow::stopCountDown() {
    if (countDown1_) countDown1_->stop();
}

}  // namespace ozu
