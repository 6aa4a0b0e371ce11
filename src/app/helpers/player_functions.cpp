/*
 * Gathers player helpers: id arithmetic, the player card, friend requests, mission targets and
 * teacher experience. A friend request is a chain of callbacks, from requestFriend() through
 * friendStepSent() and friendStepReceived() to friendStepSend(); each link starts the next only
 * when its own checks pass, and otherwise ends the chain. The callbacks ask for their model again
 * instead of keeping the pointer from before the request. The two-form functions keep the
 * calculation apart from the lookup of the player, table or model data.
 */
#include "app/helpers/player_functions.h"

#include <cmath>

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/helpers/prompts.h"
#include "app/model/hero.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/misc_table.h"
#include "app/tables/mission_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "app/version.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr long long REGION_DIGITS = 100000;
constexpr long long ROBOT_BELOW = 25000;
// The sent-request limit when the misc table sets none.
constexpr long long DEFAULT_SENT_REQUEST_LIMIT = 30;
// The player-card page the card opens on (PlayerCardButtonStyle MAIN).
constexpr int PLAYER_CARD_MAIN = 1;

void alert(const std::string& key) {
    AlertWindow::open(app().windowManager(), AlertType::CONFIRM, {app().translate(key, false)});
}

// Both avatar entry points end here; closePraise is the only difference between them. The card is
// loaded first and the windows change only after a good answer, so a failed load leaves the screen
// as it was.
void openPlayerCard(const nlohmann::json& playerInfo, bool closePraise) {
    auto* card = modelAccess<PlayerCardAccess>(ModelType::PERSON_DISPLAY);
    if (!card) return;
    if (!card->checkCanTouch()) {
        ToastWindow::open(app().windowManager(), app().translate("PERSON_NOT_TOUCH_MORE", false));
        return;
    }
    // value() throws on anything but an object, so other player info gives a null id, which
    // checkPlayerIsRobot() takes as no robot.
    const nlohmann::json id =
        playerInfo.is_object() ? playerInfo.value("player_id", nlohmann::json()) : nlohmann::json();
    nlohmann::json params{{"to_player_id", id},
                          {"sub_type", PLAYER_CARD_MAIN},
                          {"isRobot", checkPlayerIsRobot(id)},
                          {"player_info", playerInfo}};
    card->getPlayerInfo(params, true, [closePraise](error err, const nlohmann::json& answer) {
        if (!succeeded(err, answer)) return;
        auto* again = modelAccess<PlayerCardAccess>(ModelType::PERSON_DISPLAY);
        // Counted after the load has succeeded, so a failed one does not use up a touch.
        if (again) again->updateTouchCount(true);
        WindowManager& windows = app().windowManager();
        if (closePraise && windows.isWindowOpen("person_praise")) windows.closeWindow("person_praise");
        // A card may be opened from another card, so the one on screen is closed before the new
        // one opens.
        if (windows.isWindowOpen("person_display"))
            windows.closeWindow("person_display", {}, {.skipAnimation = true});
        windows.openWindow("person_display");
    });
}

}  // namespace

std::string version() {
    return resourceVersion();
}

std::string getSrcDir(const Platform& platform) {
    switch (platform.id) {
        case PlatformId::ANDROID:
            return "src";
        case PlatformId::DESKTOP:
            return "source";
        // The 64-bit flag matters only for these two; the other platforms have one folder each.
        case PlatformId::IPHONE:
        case PlatformId::IPAD:
            return platform.is64Bit ? "src64" : "src";
    }
    return "";
}

std::optional<long long> getPlayerRegion(const nlohmann::json& playerID) {
    std::optional<long long> id = wholeNumber(playerID);
    if (!id) return std::nullopt;
    // Integer division drops the last five digits: 1234567 gives region 12. An id below 100000
    // gives region 0, which differs from the empty result for an id that cannot be read.
    return *id / REGION_DIGITS;
}

bool checkPlayerIsRobot(const nlohmann::json& playerID) {
    std::optional<long long> id = wholeNumber(playerID);
    if (!id) return false;
    // Takes the region off: 1200345 leaves 345, a robot, while 1234567 leaves 34567, a player. The
    // comparison is strict, so 100000 itself stays whole and is no robot.
    const long long number = *id > REGION_DIGITS ? *id - (*id / REGION_DIGITS) * REGION_DIGITS : *id;
    return number < ROBOT_BELOW;
}

int heroDistanceType(const Hero& hero) {
    if (!hasApp()) return 0;
    try {
        return static_cast<int>(
            app().battleTables().partner.distanceType(static_cast<int>(hero.getTableID())).value_or(0));
    } catch (const std::exception&) {
        // A lookup that throws gives the same 0 as a missing row, so callers need no handling of
        // their own.
        return 0;
    }
}

FormationType getFormationType(InstanceType kind) {
    switch (kind) {
        case InstanceType::INSTANCE:
            return FormationType::INSTANCE;
        case InstanceType::DUNGEON:
            return FormationType::DUNGEON;
    }
    // Kinds without a case of their own use the arena formation.
    return FormationType::ARENA;
}

void setConquerLev(const nlohmann::json& conquerLev, const engine::NodePtr& levelLabel,
                   const engine::NodePtr& levelBackground, std::optional<engine::Vec2> offset, bool moveLabel,
                   std::optional<float> scale, const std::string& badgeName) {
    // With no level, or a node missing, everything stays as it was, the background's visibility
    // included.
    if (conquerLev.is_null() || !levelLabel || !levelBackground) return;
    engine::Node* parent = levelBackground->getParent();
    if (!parent) return;
    // The badge is a sibling of the background, found by its name, so a repeated call moves and
    // restyles the existing one. Two badges under one parent need different names.
    engine::NodePtr badge = parent->getChildByName(badgeName);
    if (!badge) {
        badge = engine::Sprite::create("images/conquer_lev.png");
        parent->addChild(badge);
    }
    badge->setName(badgeName);
    badge->setAnchorPoint({0.5f, 0.5f});
    // The hidden background still serves as the anchor: at (40, 20) with offset (0, 5) the badge
    // stands at (40, 25). The label goes there too only with moveLabel and an offset.
    const engine::Vec2 at = levelBackground->getPosition() + offset.value_or(engine::Vec2{0, 0});
    badge->setPosition(at);
    levelBackground->setVisible(false);
    levelLabel->setVisible(true);
    // The label's order is one higher, so its number is drawn over the badge when both share a
    // parent.
    badge->setLocalZOrder(9);
    levelLabel->setLocalZOrder(10);
    if (auto label = std::dynamic_pointer_cast<engine::Label>(levelLabel)) {
        // dump() would put quotation marks around a string, so strings are taken out directly and
        // only other kinds are dumped.
        label->setString(conquerLev.is_string() ? conquerLev.get<std::string>() : conquerLev.dump());
    }
    if (moveLabel && offset) levelLabel->setPosition(at);
    // A scale of zero or less is ignored and the badge keeps the one it has.
    if (scale && *scale > 0) badge->setScale(*scale);
}

void setPlayerAvatarTouch(const engine::NodePtr& node, const nlohmann::json& playerInfo) {
    if (!node) return;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [](const engine::Touch&) { return true; };
    // The player info is copied into the listener, so the tap uses it as it was at this call,
    // whatever the caller does with it later.
    listener->onEnded = [playerInfo](const engine::Touch&) { openPlayerCard(playerInfo, true); };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

// Unlike a tap set up by setPlayerAvatarTouch(), this leaves an open "person_praise" window in
// place.
void playerAvatarTouchEvent(const nlohmann::json& playerInfo) {
    openPlayerCard(playerInfo, false);
}

namespace {

// Each step loads its list (from the server only the first time) and goes on only when it passes.
void friendStepSend(long long playerID);

// Third link: someone who has already asked this player is not asked in return; the alert ends the
// chain.
void friendStepReceived(long long playerID) {
    auto* received = modelAccess<PlayerListAccess>(ModelType::GET_REQUEST_PLAYERS);
    if (!received) return;
    received->loadList([playerID](error err, const nlohmann::json& answer) {
        if (!succeeded(err, answer)) return errorAlert(answer);
        auto* list = modelAccess<PlayerListAccess>(ModelType::GET_REQUEST_PLAYERS);
        if (!list) return;
        if (list->hasPlayer(playerID)) return alert("ALREADY_GET_FRIEND_REQUEST");
        friendStepSend(playerID);
    });
}

// Last link, and the only one that sends the request; the links before it only load lists and
// check them.
void friendStepSend(long long playerID) {
    auto* sent = modelAccess<FriendRequestAccess>(ModelType::SEND_REQUEST_PLAYERS);
    if (!sent) return;
    sent->requestFriend({{"player_id", playerID}}, [](error err, const nlohmann::json& answer) {
        // A refusal (an answer with an error code) is not reported as sent.
        if (succeeded(err, answer)) return alert("REQUEST_FRIEND_COMPLETE");
        errorAlert(answer, app().translate("PLAYER_FRINED_FULL", false));
    });
}

// Second link: checks the requests this player has already sent.
void friendStepSent(long long playerID) {
    auto* sent = modelAccess<FriendRequestAccess>(ModelType::SEND_REQUEST_PLAYERS);
    if (!sent) return;
    sent->loadList([playerID](error err, const nlohmann::json& answer) {
        if (!succeeded(err, answer)) return errorAlert(answer);
        auto* list = modelAccess<FriendRequestAccess>(ModelType::SEND_REQUEST_PLAYERS);
        if (!list) return;
        const std::optional<double> limit = app().tables().misc->getNumber("socialRequestLimit");
        const auto cap = static_cast<std::size_t>(limit.value_or(DEFAULT_SENT_REQUEST_LIMIT));
        // With a cap of 30, the 30th request passes at 29 sent and the next is refused. Fullness
        // is tested before hasPlayer(), so on a full list even a player already asked gets the
        // "full" message.
        if (list->playerCount() >= cap) return alert("FRIEND_REQUEST_FULL");
        if (list->hasPlayer(playerID)) return alert("ALREADY_SEND_FRIEND_REQUEST");
        friendStepReceived(playerID);
    });
}

}  // namespace

void requestFriend(long long playerID) {
    auto* friends = modelAccess<PlayerListAccess>(ModelType::FRIENDS);
    if (!friends) return;
    friends->loadList([playerID](error err, const nlohmann::json& answer) {
        if (!succeeded(err, answer)) return errorAlert(answer);
        auto* list = modelAccess<PlayerListAccess>(ModelType::FRIENDS);
        if (!list) return;
        // At the limit or beyond (a limit lowered since) the list is full.
        const std::optional<long long> limit = list->limit();
        // Without a limit this check is skipped and the list never counts as full.
        if (limit && static_cast<long long>(list->playerCount()) >= *limit) return alert("SELF_FRIEND_FULL");
        if (list->hasPlayer(playerID)) return alert("ALREADY_BE_FRIEND");
        friendStepSent(playerID);
    });
}

long long getMissionGoIDs(const std::vector<double>& goTo, const SelfPlayer& self) {
    if (goTo.empty()) return 0;
    auto answer = static_cast<long long>(goTo.front());
    for (double entry : goTo) {
        const auto stage = static_cast<long long>(entry);
        long long stars = 0;
        // Without loaded maps, or for a stage not among them, the stars stay 0 and the entry
        // cannot be chosen.
        if (self.worldMaps_) {
            auto it = self.worldMaps_->find(stage);
            if (it != self.worldMaps_->end()) stars = it->second.star.value_or(0);
        }
        // Since `answer` starts at the first entry and only rises, a lower stage is never picked.
        // For {101, 105, 103}, all with 3 stars, a farthest stage of 105 gives 105; with 104,
        // entry 105 fails and 103 wins.
        if (stage >= answer && self.farthestAwakeCampaignID >= stage && stars >= 3) answer = stage;
    }
    return answer;
}

long long getMissionGoIDs(long long missionID) {
    const std::vector<double> goTo = app().tables().mission->goto_values(missionID);
    // A single stage is the answer as it stands.
    if (goTo.size() <= 1) return goTo.empty() ? 0 : static_cast<long long>(goTo.front());
    SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // Without a player there is no progress to compare, so the first entry is used.
    return self ? getMissionGoIDs(goTo, *self) : static_cast<long long>(goTo.front());
}

StudentExp getStudentExp(double experience, const nlohmann::json& teacher,
                         const std::vector<TeacherExpRow>& rows) {
    const bool known = teacher.is_object() && teacher.contains("id") && teacher["id"].is_object() &&
                       teacher["id"].contains("player_id") && !teacher["id"]["player_id"].is_null();
    const std::optional<double> intimacy =
        known ? parseNumber(teacher.value("intimacy", nlohmann::json())) : std::nullopt;
    // Without a teacher or a readable intimacy the experience is returned unrounded.
    if (!intimacy) return {experience, 0};
    double rate = 1;
    // Walked from the end, so the rows must be in ascending order of relation for the highest one
    // reached to win. With relations 0, 100 and 500, an intimacy of 250 takes the row of 100;
    // below all rows the rate stays 1.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*intimacy >= row->relation) {
            rate = row->exp;
            break;
        }
    }
    // Rounded first, so a rate like 1.1 does not gain a point through the product's binary noise.
    const double withTeacher = std::round(experience * rate * 1e6) / 1e6;
    // For whole experience this rounds the teacher's part up: 15 at rate 1.1 makes 16.5, and 15 -
    // floor(-1.5) = 15 + 2 = 17 gained. The share is not rounded, here about 1.5, so the two
    // figures need not add up.
    return {std::floor(experience) - std::floor(experience - withTeacher), experience * (rate - 1)};
}

StudentExp getStudentExp(double experience) {
    auto* social = modelAccess<TeacherAccess>(ModelType::SOCIAL_SYSTEM);
    if (!social) return {experience, 0};
    return getStudentExp(experience, social->teacherRecord(), social->teacherExpRows());
}

void saveClientData(const nlohmann::json& valueType, const nlohmann::json& value) {
    // Sent without a callback, so the caller does not learn whether the value was stored.
    app().backend().request(mid::SAVE_CLIENT_DATA, {{"value_type", valueType}, {"value", value}});
}

}  // namespace ozu
