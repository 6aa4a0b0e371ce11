/*
 * Edits the guild's notice and sends it to the guild model. The pending text lives in notice_:
 * willOpen fills it, takeNotice replaces it when the keyboard leaves the field and the text fits,
 * and send checks and submits it. After the reply an open home window is refreshed and this one
 * closes.
 */
#include "app/guild/windows/guild_setting_data_window.h"
#include "app/core/sent_text.h"

#include "app/app_context.h"
#include "app/core/text_format.h"
#include "app/core/text_helpers.h"
#include "app/guild/guild_misc.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/windows/guild_main_window.h"
#include "app/model/model_manager.h"
#include "app/ui/alert_window.h"
#include "app/ui/text_field_box.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

std::string GuildSettingDataWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void GuildSettingDataWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    notice_ = guild_ ? guild_->guild_des : std::string();
    // An empty notice is replaced by the translated default, which becomes the pending text itself
    // and not a placeholder, so confirming without an edit submits it.
    if (notice_.empty()) notice_ = tr("TEAM_JOIN_ITEM_DEFAULT_DES");
    require<engine::Label>("title")->setString(tr("GUILD_SETTING_DATA_TITLE"));
    require<engine::Button>("ok_btn")->setTitleText(tr("OK"));
    field_ = addTextFieldToBox(*require("des_box"), "des_field", 24);
    field_->setString(notice_);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    field_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        if (!alive.expired() && type == engine::TextField::EventType::DETACH_WITH_IME)
            takeNotice(field.getString());
    });
    onRelease(require("ok_btn"), [this] {
        manager().hooks().playButtonSound();
        send();
    });
}

// Text over the limit is refused whole, not cut: with a limit of 60, a length of 60 is kept and 61
// raises the alert.
void GuildSettingDataWindow::takeNotice(const std::string& typed) {
    const long long limit = guildMisc("guild_bulletin_limit", 60);
    if (getTextLen(typed) <= static_cast<double>(limit))
        notice_ = typed;
    else
        AlertWindow::open(manager(), AlertType::CONFIRM, {formatText(tr("TEAM_NOTICE_LIMMIT_ALERT"), limit)});
    // After a refusal this puts the last accepted notice back. The null test covers a call made
    // before willOpen has created the field.
    if (field_) field_->setString(notice_);
}

void GuildSettingDataWindow::send() {
    const long long lower = guildMisc("guild_bulletin_lower_bound", 0);
    // A lower bound of 0 switches this check off. With a bound of 5, a length of 4 is refused and
    // 5 passes.
    if (lower > 0 && getTextLen(notice_) < static_cast<double>(lower)) {
        AlertWindow::open(manager(), AlertType::CONFIRM,
                          {formatText(tr("TEAM_NOTICE_LIMMIT_MIN_ALERT"), lower)});
        return;
    }
    if (!isSentText(notice_)) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEXT_INVALID_CHARACTER")});
        return;
    }
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->updateDes({{"des", notice_}}, [this, alive](error) {
        if (alive.expired()) return;
        // If the home window isn't found, the cast gives null and the refresh is skipped, but this
        // window still closes.
        if (auto home = std::dynamic_pointer_cast<GuildMainWindow>(manager().getWindow("guild_main")))
            home->updateGuildDes();
        manager().closeWindow(this);
    });
}

}  // namespace ozu
