/*
 * Lets the player type or roll a name, checks it and sends it to the server. The label input_text
 * holds the current name: typing, rolling and confirm all meet there, while the text field serves
 * only as the input source. A first naming is sent at once and a later one asks about its cost
 * first. After success the player record is updated, the chat rooms are entered again and the
 * window closes, which also moves the guide on when it stands at the right step.
 */
#include "app/player/windows/edit_player_name_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/sent_text.h"
#include "app/core/text_format.h"
#include "app/core/text_helpers.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/platform_bridge.h"
#include "app/model/guide_checks.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/succeeded.h"
#include "app/player/models/edit_player_name.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/new_guide_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/base_scene.h"
#include "app/ui/city_host.h"
#include "app/ui/text_field_box.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// The fallback covers three cases alike: no application, no misc table, and a key without a
// number. A fraction in the table is cut off.
long long miscNumber(std::string_view key, long long fallback) {
    if (!hasApp() || !app().tables().misc) return fallback;
    return static_cast<long long>(app().tables().misc->getNumber(key).value_or(fallback));
}

// A string is returned as it is, because dump() would put quotes around it. A number such as 1234
// becomes its digits, and null becomes an empty text.
std::string jsonText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

}  // namespace

void EditPlayerNameWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Placed once the window stands where it opens, so the dark layer covers the whole stage.
    addBlockLayerWithNoTouchEvent();
    // The forced guide's shelter lies above every window: the card must take its own touches.
    if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
        scene->hideGuildShelterLayer();
}

void EditPlayerNameWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) {
        selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        model_ = app().models().load<EditPlayerName>(ModelType::EDIT_PLAYER_NAME);
    }
    // Must come before setTexts, which puts this name into the label.
    if (selfPlayer_) playerName_ = selfPlayer_->playerName;
    const nlohmann::json& p = openParams();
    // value() throws on JSON that is not an object, so the type is tested first. A missing
    // notClose means the card may be closed.
    noClose_ = p.is_object() && p.value("notClose", false);
    setTexts();
    setupInput();

    engine::NodePtr dice = require("guzi");
    onRelease(dice, [this] {
        // The guide window is closed when the dice is tapped, before a name is rolled.
        manager().closeWindow("guide");
        rollName();
    });
    onRelease(require("ok_btn"), [this] {
        manager().hooks().playButtonSound();
        confirm();
    });
    onRelease(require("close_btn"), [this] {
        manager().hooks().playExitButtonSound();
        // A card that must not be closed keeps its button but answers with a toast.
        if (noClose_) {
            ToastWindow::open(manager(), manager().hooks().translate("CANNOT_CLOSE_EDIT_PLAYERNAME"));
            return;
        }
        manager().closeWindow(this);
    });

    bool forced = false;
    if (hasApp() && selfPlayer_) {
        const GuideChecks checks(selfPlayer_->storyData(), app().tables().newGuide.get(),
                                 app().switches().GUIDE_WINDOW_NOT_SHOW);
        forced = checks.isDuringForceGuide();
    }
    // During the forced guide the card cannot be dismissed by its button and opens with a rolled
    // name. The label is cleared first, so it stays empty until a name arrives.
    if (forced) {
        require("close_btn")->setVisible(false);
        require<engine::Label>("input_text")->setString("");
        rollName();
    }
}

void EditPlayerNameWindow::setTexts() {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const int caption = wire(fontType::BROWN_DESC);
    const int value = wire(fontType::TEXT);
    // The order matters: the loop picks the text style by odd or even place, so a pair inserted in
    // the middle would swap the styles of all that follow.
    const std::pair<const char*, const char*> texts[] = {
        {"Text_American", "EDIT_NAME_DESC1"},    {"Text_pass", "EDIT_NAME_DESC2"},
        {"Text_pass_number", "EDIT_NAME_DESC3"}, {"Text_leader_name", "EDIT_NAME_DESC4"},
        {"Text_from", "EDIT_NAME_DESC5"},        {"Text_address", "EDIT_NAME_DESC6"},
        {"Text_rank", "EDIT_NAME_DESC7"},        {"Text_general", "EDIT_NAME_DESC8"},
        {"Text_rank_Copy", "EDIT_NAME_DESC9"},   {"Text_general_Copy", "EDIT_NAME_DESC10"}};
    int index = 1;
    for (const auto& [node, key] : texts) {
        // The odd descriptions are captions, the even ones their values.
        setStringByType(*require<engine::Label>(node), tr(key), index % 2 == 1 ? caption : value);
        ++index;
    }
    setStringByType(*require<engine::Label>("Text_id"), selfPlayer_ ? jsonText(selfPlayer_->uid) : "", value);
    // A player without an id is shown as 0, and a missing player record as an empty text.
    setStringByType(*require<engine::Label>("Text_number"),
                    selfPlayer_ ? std::to_string(selfPlayer_->playerID.value_or(0)) : "", value);
    require<engine::Label>("input_text")->setString(playerName_);
    require<engine::Label>("ok_txt")->setString(tr("OK"));
}

// Connects the text field to the label. Opening the keyboard moves the label's text into
// recentName_, each edit replaces it, and closing the keyboard writes it back, cut to length.
void EditPlayerNameWindow::setupInput() {
    field_ = addTextFieldToBox(*require("input_box"), "name_field", 28);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    field_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        // The listener is held by the field, so it checks that the window still lives before it
        // uses a member.
        if (alive.expired()) return;
        auto label = require<engine::Label>("input_text");
        switch (type) {
            case engine::TextField::EventType::ATTACH_WITH_IME:
                field.setVisible(false);
                field.setString("");
                // Kept so that closing the keyboard without typing puts the old name back.
                recentName_ = label->getString();
                label->setString("");
                break;
            case engine::TextField::EventType::INSERT_TEXT:
            case engine::TextField::EventType::DELETE_BACKWARD:
                // Deleting is recorded too, so a name erased completely leaves the label empty
                // rather than restoring the old one.
                recentName_ = field.getString();
                break;
            case engine::TextField::EventType::DETACH_WITH_IME: {
                // Cut by whole characters: a name typed in any script keeps its characters intact.
                std::string typed = recentName_;
                if (utf8len(typed) > MAX_WORDS_SHOW)
                    typed = utf8str(typed, 1, static_cast<int>(MAX_WORDS_SHOW));
                label->setString(typed);
                field.setString("");
                field.setVisible(true);
                recentName_.clear();
                break;
            }
        }
    });
}

std::string EditPlayerNameWindow::shownName() const {
    return require<engine::Label>("input_text")->getString();
}

// Shows the next name of the batch and drops it. With an empty batch the label is left as it is.
void EditPlayerNameWindow::takeFromBatch() {
    if (nameList_.empty()) return;
    require<engine::Label>("input_text")->setString(nameList_.front());
    nameList_.erase(nameList_.begin());
    // The batch is the model's own: a name taken here is gone from it too.
    if (model_) model_->nameList = nameList_;
}

// Uses up the names at hand before asking for more. If a batch brings 3 names, the first is shown
// at once, the next two rolls take the others, and the roll after that sends a new request.
void EditPlayerNameWindow::rollName() {
    if (!nameList_.empty() || !model_) {
        takeFromBatch();
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    model_->getGenerateName([this, alive](error err) {
        // On a failed request the name on the card simply stays.
        if (alive.expired() || err != error::OK) return;
        nameList_ = model_->nameList;
        takeFromBatch();
    });
}

// Checks the name in order of length, then encoding, then cost. The first failed check shows a
// toast and sends nothing, so the player can correct the name.
void EditPlayerNameWindow::confirm() {
    if (requesting_) return;
    const std::string name = shownName();
    const std::size_t length = utf8len(name);
    // Limits come from the misc table, with 8 and 1 standing in when it has none. With those, a
    // name of 9 characters is refused as too long and an empty one as too short.
    const long long most = miscNumber("player_name_max_length", 8);
    const long long least = miscNumber("player_name_min_length", 1);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    if (static_cast<long long>(length) > most) {
        ToastWindow::open(manager(), formatText(tr("NAME_LEN_MAX"), most));
        return;
    }
    if (static_cast<long long>(length) < least) {
        ToastWindow::open(manager(), formatText(tr("NAME_LEN_LEAST"), least));
        return;
    }
    // Counted above by whole characters; a text that is not whole characters is refused before
    // anything is sent, so what reaches the server is exactly what was typed.
    if (!isSentText(name)) {
        ToastWindow::open(manager(), hasApp() ? app().tables().message->getContent(NAME_INVALID) : "");
        return;
    }
    // The value 1 marks a player who has used the free naming; finish sets it. From then on the
    // cost must be agreed to before anything is sent.
    if (selfPlayer_ && selfPlayer_->firstEditName == 1) {
        std::weak_ptr<engine::Node> alive = shared_from_this();
        AlertWindow::open(manager(), AlertType::YES_NO,
                          {formatText(tr("RENAME_COST"), miscNumber("edit_name_cost", 0))},
                          [this, alive, name](std::optional<bool> yes) {
                              // An alert that ends without an answer counts as a no.
                              if (alive.expired() || !yes.value_or(false)) return;
                              // The name was captured when the question was asked, so the one sent
                              // is the one that was checked, whatever the label shows by now.
                              send(name, false);
                          });
        return;
    }
    send(name, true);
}

// Sends the name and routes the answer. The flag free does not go to the server; it only decides
// how a refusal is shown and what finish does.
void EditPlayerNameWindow::send(const std::string& name, bool free) {
    // Tested again although confirm did so, because the alert's answer comes later and another
    // request may have started meanwhile.
    if (!model_ || requesting_) return;
    requesting_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    model_->editPlayerName({{"player_name", name}}, [this, alive, name, free](error err,
                                                                              const nlohmann::json& answer) {
        if (alive.expired()) return;
        // Cleared on every answer, so a refusal never leaves the card unable to confirm again.
        requesting_ = false;
        if (!succeeded(err, answer)) {
            // A paid rename's refusal is shown by the connection; the free naming shows the reason.
            if (free && err == error::OK && answer.is_object() && answer.contains("error_code") && hasApp()) {
                // A code that is not a whole number gives no toast.
                if (auto code = wholeNumber(answer["error_code"]))
                    ToastWindow::open(manager(), app().tables().message->getContent(*code));
            }
            return;
        }
        finish(name, free);
    });
}

// Applies an accepted name on this side: the record first, then the platform call and chat rooms,
// then the event and the close. Listeners to the event therefore find the new name in the record.
void EditPlayerNameWindow::finish(const std::string& name, bool free) {
    if (selfPlayer_) {
        selfPlayer_->playerName = name;
        sdkCreatePlayer(wholeNumber(selfPlayer_->region).value_or(0), selfPlayer_->playerID.value_or(0),
                        name);
        if (free) {
            enterChatRooms();
        } else {
            // A rename enters the rooms a second later, with the player's data as it is then.
            engine::Director::getInstance().getScheduler().scheduleGlobalOnce([](float) { enterChatRooms(); },
                                                                              CHAT_REENTRY_DELAY);
        }
        // Makes the next naming a paid one without waiting for fresh player data.
        if (free) selfPlayer_->firstEditName = 1;
    }
    if (hasApp()) app().dispatcher().dispatchEvent(Event(event::EDIT_NAME_FINISHED));
    manager().closeWindow(this);
}

// Also called from a timer after the window has closed, so it uses no member of the window and
// loads the player again. If the application or the player is gone by then, it does nothing.
void EditPlayerNameWindow::enterChatRooms() {
    if (!hasApp()) return;
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self) return;
    Backend& backend = app().backend();
    backend.enterChatRoom(wholeNumber(self->region));
    backend.enterServiceChatRoom(SERVICE_ROOM);
    // League chat is skipped for a player whose guildID is 0.
    if (self->guildID != 0) backend.enterLeagueRoom();
}

void EditPlayerNameWindow::willClose(const nlohmann::json& params) {
    // Counterpart of the hiding in didOpen: the scene decides whether the shelter layer is needed
    // again.
    if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
        scene->showGuildShelterLayerIfNeccesary();
    // The guide moves on from the step after the first battle, and the city shows its next step.
    if (nowGuideEqualTo(FIRST_BATTLE_END_A) || nowGuideEqualTo(wire(GuideVersionB::FIRST_BATTLE_END))) {
        // The guide must advance before the city checks it, or the city would look at the step
        // just finished.
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
        // The cast gives null when the city window is not open, and the check is then skipped.
        if (auto* city = dynamic_cast<CityHost*>(manager().getWindow("main_building_main").get()))
            city->checkGuide();
    }
    // The opener's callback is its close function (setWillCloseFunction).
    BaseWindow::willClose(params);
}

}  // namespace ozu
