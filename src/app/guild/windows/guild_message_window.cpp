/*
 * Lets the viewer write a title and a body and sends them as one guild message. When the keyboard
 * leaves a field, take cuts its text to the limit and stores the result in title_ or body_. The
 * send method reads those two entries, not the fields, and its checks run before the request goes
 * out. The window closes when the reply reports success and stays open on an error, so the text
 * can be sent again.
 */
#include "app/guild/windows/guild_message_window.h"
#include "app/core/sent_text.h"

#include "app/app_context.h"
#include "app/core/text_format.h"
#include "app/guild/guild_misc.h"
#include "app/guild/models/self_guild.h"
#include "app/model/model_manager.h"
#include "app/ui/alert_window.h"
#include "app/ui/text_field_box.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr engine::Color4B PLACEHOLDER_GREY{150, 150, 150, 255};
constexpr engine::Color4B ENTERED_WHITE{255, 255, 255, 255};

}  // namespace

std::string GuildMessageWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void GuildMessageWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    require<engine::Label>("title")->setString(tr("GUILD_EDIT_MESSAGE_TITLE"));
    require<engine::Label>("send_to")->setString(tr("SEND_TO") + tr("COLON") + tr("GUILD_ALL_MEMBERS"));
    require<engine::Button>("ok_btn")->setTitleText(tr("OK"));
    // The fields are created here, inside their boxes, and have to exist before the placeholders,
    // colours and listeners below are set.
    titleField_ = addTextFieldToBox(*require("title_box"), "title_field", 24);
    bodyField_ = addTextFieldToBox(*require("body_box"), "body_field", 22);
    titleField_->setPlaceHolder(tr("TEAM_MESSAGE_DEFAULT_TITLE"));
    bodyField_->setPlaceHolder(tr("TEAM_MESSAGE_DEFAULT_CONTENT"));
    for (const engine::TextFieldPtr& f : {titleField_, bodyField_}) {
        f->setPlaceHolderColor(PLACEHOLDER_GREY);
        f->setTextColor(ENTERED_WHITE);
    }
    // The body's keyboard takes a little more than a cut could keep.
    bodyField_->setMaxLength(static_cast<std::size_t>(3 * guildMisc("guild_mail_body_limit", 120) + 3));
    // With the fallback limit of 120 the cap set above is 3 * 120 + 3 = 363. The title field gets
    // no such cap, and its length is settled in take.
    bodyField_->setMaxLengthEnabled(true);
    // Both listeners share this weak pointer; a field event that arrives after the window is gone
    // is dropped before any member is read.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    titleField_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        if (!alive.expired() && type == engine::TextField::EventType::DETACH_WITH_IME)
            take(field, title_, "guild_mail_title_limit", 12, "TEAM_MESSAGE_TITLE_LIMMIT");
    });
    bodyField_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        if (!alive.expired() && type == engine::TextField::EventType::DETACH_WITH_IME)
            take(field, body_, "guild_mail_body_limit", 120, "TEAM_MESSAGE_MESSAGE_LIMMIT");
    });
    onRelease(require("ok_btn"), [this] {
        manager().hooks().playButtonSound();
        send();
    });
}

// Both fields share this method: entry is the stored text to replace, limitKey and fallback give
// the limit, and alertKey names the message shown when text was cut.
void GuildMessageWindow::take(engine::TextField& field, officer_rules::Entry& entry, const char* limitKey,
                              long long fallback, const char* alertKey) {
    const long long limit = guildMisc(limitKey, fallback);
    entry = officer_rules::enterText(field.getString(), static_cast<double>(limit));
    // An empty field shows its placeholder again.
    field.setString(entry.text);
    // The alert quotes the same limit that was used for the cut, and by now the field already
    // shows the shortened text.
    if (entry.cut) AlertWindow::open(manager(), AlertType::CONFIRM, {formatText(tr(alertKey), limit)});
}

// The first failing check shows its alert and ends the attempt, so with both entries empty the
// viewer hears about the title first.
void GuildMessageWindow::send() {
    if (!title_.entered) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_MESSAGE_TITLE_EMPTY")});
        return;
    }
    if (!body_.entered) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_MESSAGE_MESSAGE_EMPTY")});
        return;
    }
    if (!isSentText(title_.text) || !isSentText(body_.text)) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEXT_INVALID_CHARACTER")});
        return;
    }
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The reply may come after the window was closed, so alive is tested before manager() or any
    // member is used.
    guild_->sendMessage({{"title", title_.text}, {"content", body_.text}}, [this, alive](error err) {
        if (alive.expired()) return;
        if (err != error::OK) {
            ToastWindow::open(manager(), tr("COMMON_ERROR"));
            return;
        }
        ToastWindow::open(manager(), tr("SEND_OK"));
        // Closing follows the toast because the handler still needs the window to reach manager().
        manager().closeWindow(this);
    });
}

}  // namespace ozu
