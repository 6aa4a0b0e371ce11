/*
 * Lets the player type a code, sends it to the server and shows the gifts that come back. The "id"
 * label stores the code between edits: opening the keyboard moves its text into the field, typed_
 * follows the typing, and closing the keyboard writes the shortened text back. confirm reads that
 * label, trims it through redeemCodeText and sends one request at a time. On success the items are
 * booked, the award window opens and this one closes; any other answer leaves the window open for
 * another try.
 */
#include "app/player/windows/exchange_code_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/text_helpers.h"
#include "app/helpers/prompts.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/ui/text_field_box.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// Spaces a keyboard or a pasted code brings along: ASCII blanks and the ideographic space.
bool blankAt(std::string_view s, std::size_t at, std::size_t& width) {
    // The byte is made unsigned before it is compared, so the bytes of a multi-byte character stay
    // above the ASCII range.
    const unsigned char c = static_cast<unsigned char>(s[at]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
        width = 1;
        return true;
    }
    // The ideographic space takes three bytes in UTF-8, and substr shortens itself near the end of
    // the text, so a cut-off tail simply fails to match.
    if (s.substr(at, 3) == "\xe3\x80\x80") {
        width = 3;
        return true;
    }
    return false;
}

// Returns a view into the caller's text, so that text must outlive the result. Blank text comes
// back empty.
std::string_view trimmed(std::string_view s) {
    std::size_t width = 0;
    while (!s.empty() && blankAt(s, 0, width)) s.remove_prefix(width);
    for (bool cut = true; cut && !s.empty();) {
        cut = false;
        // A test at the last byte can only match an ASCII blank, since a single byte is left to
        // compare there.
        if (blankAt(s, s.size() - 1, width)) {
            s.remove_suffix(1);
            // The width check matters when an ordinary blank stands three bytes from the end. In
            // "A BC" the test at that place succeeds with width 1, and without the check " BC"
            // would be cut off as if it were one wide space.
            cut = true;
        } else if (s.size() >= 3 && blankAt(s, s.size() - 3, width) && width == 3) {
            s.remove_suffix(3);
            cut = true;
        }
    }
    return s;
}

}  // namespace

std::string redeemCodeText(std::string_view typed, std::size_t most) {
    std::string code(trimmed(typed));
    // Trimming comes before the cut, so blanks around the code don't use up the limit. The limit
    // counts characters rather than bytes, which keeps a multi-byte character whole.
    if (utf8len(code) > most) code = utf8str(code, 1, static_cast<int>(most));
    return code;
}

void ExchangeCodeWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require<engine::Label>("cancel_text")->setString(tr("CANCEL"));
    require<engine::Label>("confirm_text")->setString(tr("CONFIRM"));
    setStringByType(*require<engine::Label>("tips_text"), tr("INPUT_REDEEM_CODE"),
                    wire(fontType::BROWN_DESC));
    // The label doubles as the stored code, so text left in it by the layout would otherwise be
    // sent by confirm.
    require<engine::Label>("id")->setString("");
    setupInput();
    onRelease(require("cancel_btn"), [this] {
        manager().hooks().playExitButtonSound();
        manager().closeWindow(this);
    });
    onRelease(require("confirm_btn"), [this] {
        manager().hooks().playButtonSound();
        confirm();
    });
}

void ExchangeCodeWindow::setupInput() {
    field_ = addTextFieldToBox(*require("input_box"), "code_field", 26);
    // The listener holds only a weak pointer: the window owns the field, so a strong one kept by
    // the field would hold both alive forever.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    field_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        if (alive.expired()) return;
        auto label = require<engine::Label>("id");
        switch (type) {
            case engine::TextField::EventType::ATTACH_WITH_IME:
                field.setVisible(false);
                field.setString(label->getString());
                // Seeding typed_ with the present code keeps it when the keyboard closes without a
                // keystroke; otherwise the detach step would write back an empty text.
                typed_ = label->getString();
                label->setString("");
                break;
            case engine::TextField::EventType::INSERT_TEXT:
            case engine::TextField::EventType::DELETE_BACKWARD:
                typed_ = field.getString();
                break;
            case engine::TextField::EventType::DETACH_WITH_IME: {
                std::string code = typed_;
                if (utf8len(code) > MAX_WORDS_SHOW) code = utf8str(code, 1, static_cast<int>(MAX_WORDS_SHOW));
                label->setString(code);
                field.setString("");
                field.setVisible(true);
                typed_.clear();
                break;
            }
        }
    });
}

std::string ExchangeCodeWindow::shownCode() const {
    return require<engine::Label>("id")->getString();
}

void ExchangeCodeWindow::confirm() {
    if (requesting_ || !hasApp()) return;
    // A code is sent without the blanks around it, and a blank code is never sent.
    const std::string code = redeemCodeText(shownCode());
    if (code.empty()) {
        ToastWindow::open(manager(), manager().hooks().translate("INPUT_REDEEM_CODE"));
        return;
    }
    // Set before the request goes out, so a second tap returns at the top of confirm until the
    // answer arrives.
    requesting_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    const nlohmann::json fields = {{"code", code}, {"platform", static_cast<int>(app().platform().id)}};
    app().backend().request(mid::REDEEM_CODE, fields,
                            [this, alive](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                if (alive.expired()) return;
                                // Cleared on every answer, so a refused code leaves the window ready for
                                // another.
                                requesting_ = false;
                                if (err != error::OK) {
                                    ToastWindow::open(manager(), manager().hooks().translate("INVALID_CODE"));
                                    return;
                                }
                                // A refusal books nothing and opens nothing; the connection shows its text.
                                if (!succeeded(err, answer)) return;
                                addItems(answer);
                                manager().openWindow("award", answer);
                                // Closing comes last, once the answer has been booked and handed
                                // to the award window.
                                manager().closeWindow(this);
                            });
}

void ExchangeCodeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Laid once the window stands in its place, so it covers the whole stage.
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
