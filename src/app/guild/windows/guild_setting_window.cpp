/*
 * Edits the guild's name, emblem, level requirement and join type as one pending set. The opening
 * step copies the model's values into members, the buttons, fields and icon event change those
 * copies, and the show methods redraw from them. Nothing reaches the model until confirm packs the
 * copies into a request and hands it to send. A changed name takes a longer way through confirm,
 * with a character check, a crystal check and a yes or no question. After the reply an open home
 * window is refreshed and this one closes.
 */
#include "app/guild/windows/guild_setting_window.h"
#include "app/core/sent_text.h"

#include "app/app_context.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/guild/guild_misc.h"
#include "app/guild/guild_texts.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/officer_rules.h"
#include "app/guild/windows/guild_main_window.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/ui/alert_window.h"
#include "app/ui/text_field_box.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

std::string GuildSettingWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void GuildSettingWindow::onSetEventProxy() {
    // The chosen icon arrives as an event. Parameters that aren't a whole number are ignored, and
    // the pending icon stays as it was.
    eventProxy().addEventListener(event::TEAM_ICON_REFRESH, [this](Event& e) {
        if (const std::optional<long long> id = wholeNumber(e.params)) {
            icon_ = *id;
            showEmblem();
        }
    });
}

void GuildSettingWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    // The bounds are read once, before the controls are built, because stepLevel, typeLevel and
    // showLevel all compare against them.
    lowest_ = guildMisc("guild_level_min", 1);
    highest_ = guildMisc("guild_level_max", 90);
    // Without a guild the members keep the values they had, and the window still builds.
    if (guild_) {
        name_ = guild_->guild_name;
        icon_ = guild_->guild_icon;
        level_ = guild_->min_lev;
        type_ = guild_->apply_type;
    }
    require<engine::Label>("title")->setString(tr("GUILD_SETTING"));
    const std::string colon = tr("COLON");
    for (auto [node, key] :
         {std::pair{"level_label", "MIN_PLAYER_LEV"}, std::pair{"type_label", "GUILD_TYPE"},
          std::pair{"name_label", "GUILD_NAME"}, std::pair{"icon_label", "TEAM_ICON_TITLE"}})
        require<engine::Label>(node)->setString(tr(key) + colon);
    for (auto [node, key] : {std::pair{"confirm_btn", "AGREE_CHANGE"}, std::pair{"icon_btn", "CHANGE_ICON"},
                             std::pair{"name_btn", "CHANGE_NAME_2"}})
        require<engine::Button>(node)->setTitleText(tr(key));

    nameField_ = addTextFieldToBox(*require("name_box"), "name_field", 26);
    nameField_->setString(name_);
    levelField_ = addTextFieldToBox(*require("level_box"), "level_field", 26);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    nameField_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        if (!alive.expired() && type == engine::TextField::EventType::DETACH_WITH_IME)
            takeName(field.getString());
    });
    // Typing and leaving the field are handled apart: each inserted or deleted character goes to
    // typeLevel, while leaving writes the accepted level back, which clears away a refused entry.
    levelField_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        if (alive.expired()) return;
        using E = engine::TextField::EventType;
        if (type == E::INSERT_TEXT || type == E::DELETE_BACKWARD) typeLevel(field.getString());
        if (type == E::DETACH_WITH_IME) showLevel();
    });

    auto wire = [this](const char* node, std::function<void()> fn) {
        onRelease(require(node), [this, fn = std::move(fn)] {
            manager().hooks().playButtonSound();
            fn();
        });
    };
    wire("type_down", [this] { stepType(-1); });
    wire("type_up", [this] { stepType(1); });
    wire("level_down", [this] { stepLevel(-1); });
    wire("level_up", [this] { stepLevel(1); });
    // This button just gives the name field the keyboard; takeName picks the text up when the
    // keyboard leaves.
    wire("name_btn", [this] {
        if (nameField_) nameField_->attachWithIME();
    });
    auto pick = [this] { manager().openWindow("guild_create_icon"); };
    wire("icon_btn", pick);
    wire("icon_box", pick);
    wire("confirm_btn", [this] { confirm(); });
    // These three run last because they draw the pending values into controls that were prepared
    // above.
    showLevel();
    showType();
    showEmblem();
}

// The rule function decides which type follows, so the order of types and what happens at its ends
// are settled there.
void GuildSettingWindow::stepType(int by) {
    type_ = officer_rules::stepApplyType(type_, by);
    showType();
}

// The sign of by is what counts, so a call moves the level by one at most. With bounds 1 and 90, a
// step up from 89 gives 90 and a further one changes nothing.
void GuildSettingWindow::stepLevel(int by) {
    if (by < 0 && level_ > lowest_) --level_;
    if (by > 0 && level_ < highest_) ++level_;
    showLevel();
}

// Refused text leaves level_ at its last accepted value, so a request never carries the refused
// number.
void GuildSettingWindow::typeLevel(const std::string& typed) {
    if (const std::optional<long long> level = officer_rules::typedLevel(typed, lowest_, highest_)) {
        level_ = *level;
        // The field keeps what is being typed.
        showLevel(false);
        return;
    }
    AlertWindow::open(manager(), AlertType::CONFIRM, {formatText(tr("TEAM_LEVEL_RANGE"), lowest_, highest_)});
}

// With field false the text is left alone and just the step buttons are updated, so typing isn't
// overwritten.
void GuildSettingWindow::showLevel(bool field) {
    if (field && levelField_) levelField_->setString(std::to_string(level_));
    auto down = require<engine::Button>("level_down");
    auto up = require<engine::Button>("level_up");
    // At a bound the matching button is disabled and dimmed; with bounds 1 and 90, level 1 turns
    // off the down button and level 90 the up button.
    down->setEnabled(level_ != lowest_);
    down->setBright(level_ != lowest_);
    up->setEnabled(level_ != highest_);
    up->setBright(level_ != highest_);
}

void GuildSettingWindow::showType() {
    require<engine::Label>("type_text")->setString(tr(officer_rules::applyTypeKey(type_)));
}

void GuildSettingWindow::showEmblem() {
    engine::NodePtr box = require("icon_box");
    // The old emblem is removed first, so repeated picks don't pile up in the box. An icon of 0
    // leaves the box empty.
    box->removeAllChildren();
    if (hasApp() && icon_ != 0) setTeamBorder(static_cast<int>(icon_), box, installedPictureSources());
}

// An accepted name only becomes pending here; the character check and the crystal check wait until
// confirm.
void GuildSettingWindow::takeName(const std::string& typed) {
    const auto limit = guildMisc("guild_create_name_limit", 6);
    if (typed.empty()) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_INPUT_NAME_EMPTY")});
    } else if (guild_texts::nameFits(typed, static_cast<double>(limit))) {
        name_ = typed;
    } else {
        AlertWindow::open(manager(), AlertType::CONFIRM,
                          {formatText(tr("TEAM_INPUT_NAME_LIMMIT_ALERT"), limit)});
    }
    // A refused entry shows the pending name again.
    if (nameField_) nameField_->setString(name_);
}

void GuildSettingWindow::confirm() {
    // The request is built before any question is asked, so the answer applies to the values as
    // they were when confirm was pressed.
    const nlohmann::json request = {{"icon", icon_},
                                    {"icon_frame", 0},
                                    {"min_allow_level", level_},
                                    {"apply_type", type_},
                                    {"name", name_}};
    // An unchanged name skips the crystal check and the question, so the other settings go out at
    // once.
    if (!guild_ || name_ == guild_->guild_name) {
        send(request);
        return;
    }
    if (!isSentText(name_)) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("EXIST_INVALID_CHARACTER")});
        return;
    }
    const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    // A balance equal to the price passes: at a price of 200, 199 crystals stop here and 200 go
    // on. A missing player model is treated like too few crystals.
    if (!self || self->crystal < guildMisc("guild_modifyname_diamond", 0)) {
        notEnoughCrystalTips(true);
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {tr("CHANGE_GUILD_NAME_ALERT")},
                      [this, alive, request](std::optional<bool> yes) {
                          // The answer is optional, so a dialog that ends without one counts as
                          // no, and the request isn't sent.
                          if (!alive.expired() && yes && *yes) send(request);
                      });
}

// Both ways through confirm end here, and without a guild the call returns with the window still
// open.
void GuildSettingWindow::send(const nlohmann::json& request) {
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->settingTeam(request, [this, alive](error) {
        // The reply can outlive the window, so the weak pointer is tested before manager() is
        // reached.
        if (alive.expired()) return;
        if (auto home = std::dynamic_pointer_cast<GuildMainWindow>(manager().getWindow("guild_main")))
            home->updateGuildSetting();
        // Closing comes after the home refresh, since the lookup of the home window goes through
        // this window's manager.
        manager().closeWindow(this);
    });
}

}  // namespace ozu
