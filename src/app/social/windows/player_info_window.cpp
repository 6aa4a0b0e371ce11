/*
 * Fills the popup of another player from its open parameters and sends the requests behind its
 * three buttons. willOpen writes the labels and the avatar and ties the buttons to addFriend,
 * addBlack and showDetails. Each of these asks a model and handles the answer later in a callback,
 * which first checks through a weak pointer that the window still exists. The two social requests
 * share toastErrorCode, which tells a refusal from a success.
 */
#include "app/social/windows/player_info_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/pictures/hero_cards.h"
#include "app/social/models/social_system.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_table.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// Accepts a name sent as a number as well: 123 becomes "123". Any other type, null included, gives
// an empty text, where a plain get<std::string>() would throw.
std::string textField(const nlohmann::json& record, const char* key) {
    const nlohmann::json& value = jsonField(record, key);
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}

}  // namespace

void PlayerInfoWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Stays null without an app; addFriend and addBlack then return without sending anything.
    if (hasApp()) social_ = app().models().load<SocialSystem>(ModelType::SOCIAL_SYSTEM);
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    const int text = wire(fontType::TEXT);
    setStringByType(*require<engine::Label>("detail_text"), tr("DETAIL_MESSAGE"), text);
    setStringByType(*require<engine::Label>("add_black_text"), tr("ADD_BLACK_LIST"), text);
    setStringByType(*require<engine::Label>("add_friend_text"), tr("ADD_FRIEND"), text);
    setStringByType(*require<engine::Label>("level_label"), tr("LV"), text);
    setStringByType(*require<engine::Label>("player_level"),
                    std::to_string(readWholeField(params, "player_level").value_or(1)), text);
    setStringByType(*require<engine::Label>("player_name"), textField(params, "player_name"),
                    wire(fontType::YELLOW_NAME));
    engine::NodePtr holder = require("avatar");
    // Cleared first so that opening again does not stack a second avatar on the old one.
    holder->removeAllChildren();
    setPlayerAvatar(readWholeField(params, "avatar_id"), readWholeField(params, "avatar_frame_id"),
                    AVATAR_SCALE, holder, installedPictureSources());
    // No text is set for these two here, so they are hidden rather than left with what the layout
    // holds.
    require("force_text")->setVisible(false);
    require("force_num")->setVisible(false);

    // Takes a pointer to a member function, so the three buttons share one handler that plays the
    // sound and then runs its action.
    auto button = [this](const char* name, void (PlayerInfoWindow::*act)()) {
        onRelease(require(name), [this, act] {
            manager().hooks().playButtonSound();
            (this->*act)();
        });
    };
    button("add_friend_btn", &PlayerInfoWindow::addFriend);
    button("add_black_btn", &PlayerInfoWindow::addBlack);
    button("detail_btn", &PlayerInfoWindow::showDetails);
}

void PlayerInfoWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

long long PlayerInfoWindow::playerID() const {
    return readWholeField(openParams(), "player_id").value_or(0);
}

bool PlayerInfoWindow::toastErrorCode(const nlohmann::json& answer) {
    // Only the presence of a whole number counts, not its value: a code of 0 would be toasted too
    // and make this return true.
    const std::optional<long long> code = readWholeField(answer, "error_code");
    if (!code) return false;
    const MessageTable* messages = hasApp() ? app().tables().message.get() : nullptr;
    ToastWindow::open(manager(), messages ? messages->getContent(*code) : std::string());
    return true;
}

void PlayerInfoWindow::addFriend() {
    if (!social_) return;
    // Sent also for a friend or a player already asked: the server's code says which.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    social_->requestFriend(
        {{"player_ids", {playerID()}}}, [this, alive](error err, const nlohmann::json& answer) {
            // The window test has to come first, because everything after it uses this.
            if (alive.expired() || err != error::OK) return;
            if (!toastErrorCode(answer))
                ToastWindow::open(manager(), manager().hooks().translate("APPLICATION_SEMD"));
        });
}

void PlayerInfoWindow::addBlack() {
    if (!social_) return;
    const long long id = playerID();
    // Answered from the local list, so a player already on it costs no request.
    if (social_->isInBlackList(id)) {
        ToastWindow::open(manager(), manager().hooks().translate("ALLREADY_EXSIST_IN_BLACK_LIST"));
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    social_->addBlackList({{"player_id", id}}, [this, alive](error err, const nlohmann::json& answer) {
        // toastErrorCode also shows the toast, so it stands last: it must not run for a window
        // that has gone or a request that failed.
        if (alive.expired() || err != error::OK || toastErrorCode(answer)) return;
        // push_back throws on a JSON object or string, so anything but an array is replaced by an
        // empty one first.
        if (!social_->blacklist.is_array()) social_->blacklist = nlohmann::json::array();
        social_->blacklist.push_back(jsonField(answer, "player_info"));
        ToastWindow::open(manager(), manager().hooks().translate("ADD_BLACK_LIST_SUCCESS"));
    });
}

void PlayerInfoWindow::showDetails() {
    auto* cards = modelAccess<PlayerCardAccess>(ModelType::PERSON_DISPLAY);
    if (!cards) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Taken now, so the callback opens the card through the manager without going through this
    // window.
    WindowManager* windows = &manager();
    cards->getPlayerInfo({{"to_player_id", playerID()}}, false,
                         [windows, alive](error err, const nlohmann::json& answer) {
                             if (alive.expired() || err != error::OK) return;
                             // The model is looked up again instead of keeping the earlier
                             // pointer, which need not be valid by the time the answer arrives.
                             if (auto* again = modelAccess<PlayerCardAccess>(ModelType::PERSON_DISPLAY))
                                 again->updateTouchCount(true);
                             windows->openWindow("person_display", answer);
                         });
}

}  // namespace ozu
