/*
 * Shows the invite missions with their progress and rewards, and leads on to the windows for
 * entering a code, showing the own code and listing friends. Everything is read from the
 * InviteFriends model: didOpen sets up the buttons and an empty lazy list, then asks the model to
 * load, and a successful load calls rebuild, which fills shown_ and reloads the list. Tapping a
 * cell runs claim, and a granted reward goes through rebuild again. Callbacks that can come late
 * hold the window weakly and check it before they touch members.
 */
#include "app/social/windows/invite_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/social/models/invite_friends.h"
#include "app/tables/app_tables.h"
#include "app/tables/invite_mission_table.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// A label missing from the layout is skipped, unlike a node fetched with require, so a cell layout
// may leave some of them out.
void inviteLabel(const engine::NodePtr& root, const char* name, const std::string& text, fontType type) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name)))
        setStringByType(*label, text, wire(type));
}

// The button has no picture of its own for this: it is greyed.
void dimInviteButton(engine::Button& button) {
    button.setBright(false);
    button.setColor({128, 128, 128});
}
}  // namespace

// invite_ stays null without an app; the methods below test it and fall back to empty arrays or
// return early.
void InviteWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) invite_ = app().models().load<InviteFriends>(ModelType::INVITE_FRIENDS_INFOS);
}

void InviteWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    inviteLabel(contentView(), "title", tr("INVITE_TITLE"), fontType::WHITE_TITLE);
    inviteLabel(contentView(), "input_text", tr("INPUT_INVITE_CODE"), fontType::TEXT);
    inviteLabel(contentView(), "invite_code_text", tr("INVITE_FRIEND"), fontType::TEXT);
    inviteLabel(contentView(), "invited_list_text", tr("INVITED_FRIENDS"), fontType::TEXT);

    // Decided on the state before the load.
    const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    // Either condition is enough: an invitor id of 7 closes the entry at any level, and with id 0
    // it closes once lev reaches LEV_LIMIT itself. The tap handler captures the result by value,
    // so a later change of the model does not alter it; setInputInert covers a code entered while
    // this window is open.
    const bool closed =
        (invite_ && invite_->getInvitorID() > 0) || (self && self->lev >= InviteFriends::LEV_LIMIT);
    auto input = require<engine::Button>("input_btn");
    // Only the look changes here. The button stays enabled so that a tap can still explain why no
    // code can be entered.
    if (closed) dimInviteButton(*input);
    onRelease(input, [this, closed, tr] {
        manager().hooks().playButtonSound();
        if (closed)
            ToastWindow::open(manager(), tr("HAS_BEEN_INVITED_OR_BEYOND_LEVEL_LIMIT"));
        else
            manager().openWindow("input_invite_code");
    });
    onRelease(require("invite_code_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("invite_code");
    });
    // The friends are read at the moment of the tap, so the list window gets what the model holds
    // then, not what it held when this window opened.
    onRelease(require("invited_list_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("invited_list", {{"friendList", invite_ ? invite_->getInviteFriends()
                                                                     : nlohmann::json::array()}});
    });
    // The list asks for its count and cells through these callbacks, so it follows shown_ on every
    // reload. Nothing is loaded yet, and the first reload comes from rebuild.
    list_ = makeLazyList(
        require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(shown_.size()); },
        [this](UIListView& list, int idx) { return buildCell(list, idx); });
    list_->setName("mission_list");
    if (!invite_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // A failed load leaves the list as it stands.
    invite_->loadInviteInfos([this, alive](error err) {
        if (!alive.expired() && err == error::OK) rebuild();
    });
}

// Goes further than the dimming in didOpen: a disabled button gives no message either.
// InputInviteCodeWindow calls it after an accepted code, when the captured closed flag is still
// false and would open the entry window again.
void InviteWindow::setInputInert() {
    auto input = require<engine::Button>("input_btn");
    dimInviteButton(*input);
    input->setEnabled(false);
}

// shown_ has to be replaced before the reload, because the list's callbacks read it for both the
// row count and the cells.
void InviteWindow::rebuild() {
    shown_ = InviteFriends::sortedMissions(invite_ ? invite_->getInviteMissions() : nlohmann::json::array());
    if (list_) list_->reload();
}

// Needs an app, as the mission table is reached through it. Progress is worked out from the
// model's current friends on each call, so 3 matching friends of 5 wanted give "3 / 5".
std::string InviteWindow::scheduleText(long long missionId) const {
    const InviteMissionTable& table = *app().tables().inviteMission;
    const nlohmann::json friends = invite_ ? invite_->getInviteFriends() : nlohmann::json::array();
    return std::to_string(InviteFriends::progress(table, missionId, friends)) + " / " +
           std::to_string(InviteFriends::target(table, missionId));
}

UIListViewItemPtr InviteWindow::buildCell(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    // List indexes start at 1 and the array at 0, so idx 1 reads shown_[0]. The mission is copied
    // because the tap handler below keeps it, while rebuild may replace shown_ in the meantime.
    const nlohmann::json mission = shown_[static_cast<std::size_t>(idx - 1)];
    const long long id = readWholeField(mission, "mission_id").value_or(0);
    engine::NodePtr cell = manager().assets().loadNodeFromJson(CELL_LAYOUT);
    cell->setName("mission_" + std::to_string(idx));
    const InviteMissionTable& table = *app().tables().inviteMission;
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    // A mission id without a row in the table gives null here and an empty text in the cell.
    const std::string* desc = table.desc(id);
    inviteLabel(cell, "tip_text", desc ? *desc : std::string(), fontType::TEXT);
    inviteLabel(cell, "award_word", tr("AWARD") + tr("COLON"), fontType::BROWN_DESC);
    inviteLabel(cell, "award_num", std::to_string(static_cast<long long>(table.diamond(id))), fontType::TEXT);
    inviteLabel(cell, "schedule_text", scheduleText(id), fontType::TEXT);
    engine::NodePtr container = engine::findNodeByName(cell, "container");
    // The fallback keeps the row usable if the layout has no container: the item then measures 600
    // by 120, with 20 added as the space between rows, but it takes no taps.
    const engine::Size size = container ? container->getContentSize() : engine::Size{600, 100};
    if (container) {
        std::weak_ptr<engine::Node> alive = shared_from_this();
        // The handlers are attached to the container itself, so a strong pointer inside them would
        // keep it alive for good.
        std::weak_ptr<engine::Node> pressed = container;
        addListTapWithin(
            container, DRAG_DISTANCE,
            [this, alive, mission] {
                if (!alive.expired()) claim(mission);
            },
            [pressed](bool down) {
                if (auto c = pressed.lock()) c->setScale(down ? PRESSED_SCALE : 1.0f);
            });
    }
    item->addContent(cell);
    item->setItemSize(size.width, size.height + 20);
    return item;
}

// can_award must be the JSON value true; a missing field or a number 1 counts as not complete and
// only brings up the message.
void InviteWindow::claim(const nlohmann::json& mission) {
    if (!invite_) return;
    if (jsonField(mission, "can_award") != true) {
        ToastWindow::open(manager(), manager().hooks().translate("MISSION_NOT_COMPLETE"));
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    invite_->getMissionReward(
        {{"mission_id", jsonField(mission, "mission_id")}},
        [this, alive](error err, const nlohmann::json& answer) {
            // On a refusal nothing is rebuilt and no award window opens, so the mission can be
            // tapped again.
            if (alive.expired() || !succeeded(err, answer)) return;
            rebuild();
            manager().openWindow("award", {{"reward", jsonField(answer, "awards")}});
            // The notice is only ever sent to hide the mark, and only once the model reports that
            // none is due; while another reward still calls for the mark, it is left alone.
            if (!invite_->isInviteRedMarkShow())
                app().dispatcher().dispatchEvent(
                    Event(event::MAIN_SCENE_BUILDING_NOTIFY, {{"index", "invite"}, {"isShow", false}}));
        });
}

}  // namespace ozu
