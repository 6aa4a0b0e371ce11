/*
 * Lets the player send another player's invite code and view their own. Both windows put an
 * editable field from addInviteField over a label, and the label holds the text whenever no edit
 * is running, which is why confirm reads the label and not the field. A sent code goes to the
 * backend; on success the answer is written into the shared InviteFriends model, an open "invite"
 * window has its input button switched off, and the entry window closes. The model is loaded in
 * willOpen, before didOpen builds the controls, and stays null without an app.
 */
#include "app/social/windows/invite_code_windows.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/social/models/invite_friends.h"
#include "app/social/windows/fill_picture.h"
#include "app/social/windows/invite_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_table.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// The label must exist in the layout, since the result of require is dereferenced without a check.
void codeLabel(BaseWindow& w, const char* name, const std::string& text, fontType type) {
    setStringByType(*w.require<engine::Label>(name), text, wire(type));
}

}  // namespace

engine::TextFieldPtr addInviteField(BaseWindow& window, const engine::NodePtr& bg, const char* labelName,
                                    int endType) {
    // Anchor and position centre the field on the box: with a box of 300 by 60 the field is 300 by
    // 60 as well and sits at (150, 30).
    const engine::Size size = bg->getContentSize();
    fillWithPicture(bg, InputInviteCodeWindow::INPUT_BG, -1);
    engine::TextFieldPtr field = engine::TextField::create("", "", 24);
    field->setName("invite_input");
    field->setContentSize(size);
    field->setAnchorPoint({0.5f, 0.5f});
    field->setPosition(size.width / 2, size.height / 2);
    // Above the box's other children, so a tap reaches it.
    field->setLocalZOrder(10);
    bg->addChild(field);
    // The listener holds the window weakly: the window keeps the field, so a strong pointer here
    // would let the two keep each other alive. The raw pointer beside it is used only after the
    // expiry check. labelName is captured as a bare pointer too, so callers must pass text that
    // outlives the field, such as a literal.
    std::weak_ptr<engine::Node> alive = window.shared_from_this();
    BaseWindow* w = &window;
    field->addEventListener(
        [alive, w, labelName, endType](engine::TextField& f, engine::TextField::EventType type) {
            if (alive.expired()) return;
            auto label = w->require<engine::Label>(labelName);
            // The label is emptied while the field shows the text, otherwise both would be drawn
            // on top of each other.
            if (type == engine::TextField::EventType::ATTACH_WITH_IME) {
                f.setString(label->getString());
                label->setString("");
            } else if (type == engine::TextField::EventType::DETACH_WITH_IME) {
                // The text is copied out before the field is cleared, and the label then gets it
                // in endType, so the style after an edit can differ from the one the label started
                // with.
                const std::string typed = f.getString();
                f.setString("");
                setStringByType(*label, typed, endType);
            }
        });
    return field;
}

void InputInviteCodeWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) invite_ = app().models().load<InviteFriends>(ModelType::INVITE_FRIENDS_INFOS);
}

void InputInviteCodeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    codeLabel(*this, "tip", tr("INPUT_INVITE_CODE") + ":", fontType::BROWN_DESC);
    codeLabel(*this, "cancel_text", tr("CANCEL"), fontType::TEXT);
    codeLabel(*this, "confirm_text", tr("CONFIRM"), fontType::TEXT);
    codeLabel(*this, "input_text", "", fontType::BROWN_DESC);
    field_ = addInviteField(*this, require("input_bg"), "input_text", wire(fontType::TEXT));
    onRelease(require("cancel"), [this] {
        manager().hooks().playButtonSound();
        manager().closeWindow(this);
    });
    onRelease(require("confirm"), [this] {
        manager().hooks().playButtonSound();
        confirm();
    });
}

void InputInviteCodeWindow::confirm() {
    // One request at a time: further taps are dropped until the answer resets sending_.
    if (sending_ || !hasApp()) return;
    sending_ = true;
    const std::string code = require<engine::Label>("input_text")->getString();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    WindowManager* windows = &manager();
    app().backend().request(
        mid::SEND_INVITE_CODE, {{"invite_code", code}},
        [this, alive, windows](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // sending_ is a member, so the expiry check has to come first. The flag is cleared
            // before the outcome is looked at, so a refused code can be corrected and sent again
            // from the same window.
            if (alive.expired()) return;
            sending_ = false;
            auto tr = [windows](std::string_view k) { return windows->hooks().translate(k); };
            // A refusal is no entry: it names its reason and sets no invitor.
            if (!succeeded(err, answer)) {
                // An answer without a whole error_code leaves this empty, which does not equal
                // INVITE_CLOSED, so the general message is shown.
                const std::optional<long long> code = readWholeField(answer, "error_code");
                if (code == INVITE_CLOSED)
                    ToastWindow::open(*windows, app().tables().message->getContent(INVITE_CLOSED));
                else
                    ToastWindow::open(*windows, tr("INVITE_CODE_ERROR"));
                return;
            }
            ToastWindow::open(*windows, tr("GET_MAIL_GIFT"));
            // An answer lacking a usable name or id stores an empty name and the id 0.
            // InviteWindow counts only ids above 0 as an invitor, so 0 still reads as "none"
            // there.
            if (invite_) {
                const nlohmann::json& name = jsonField(answer, "invitor_name");
                invite_->setInvitorName(name.is_string() ? name.get<std::string>() : std::string());
                invite_->setInvitorId(readWholeField(answer, "invitor_id").value_or(0));
            }
            // The lookup gives null when that window is not open, and then only the model carries
            // the change.
            if (auto open = std::dynamic_pointer_cast<InviteWindow>(windows->getWindow("invite")))
                open->setInputInert();
            // Closing comes last, as it can give up the window this callback belongs to.
            windows->closeWindow(this);
        });
}

void InviteCodeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    codeLabel(*this, "tip", tr("LET_FRIEND_ENTER_INVITE_CODE") + ":", fontType::BROWN_DESC);
    // Without an app or a model the label is simply empty; the field over it still works.
    const InviteFriends* invite =
        hasApp() ? app().models().load<InviteFriends>(ModelType::INVITE_FRIENDS_INFOS) : nullptr;
    codeLabel(*this, "text", invite ? invite->getInviteCode() : std::string(), fontType::TEXT);
    field_ = addInviteField(*this, require("text_bg"), "text", wire(fontType::TEXT));
    // A tap that no control takes closes the window.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    addBlockLayerWithTouchEvent(std::nullopt, [this, alive] {
        if (!alive.expired()) manager().closeWindow(this);
    });
}

}  // namespace ozu
