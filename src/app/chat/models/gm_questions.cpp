// The game-master conversation: the player's questions and the game master's answers, fetched as a
// whole when the player opens the channel, in two lists without a cap.
#include "app/chat/models/message_manager.h"
#include "app/core/enum_value.h"
#include "app/core/enums/chat_player_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/json_fields.h"
#include "app/net/message_ids.h"

namespace ozu {

// Builds one node from one item of the conversation, for the out list when `isOutMsg` is set and
// for the main list otherwise. Callers run it twice per item because each list needs a node of its
// own. An item without a readable `talker_id` does not equal GM_PLAYER_ID and is shown as the
// player's.
engine::NodePtr MessageManager::genGmChatMessage(const nlohmann::json& questionItem, bool isOutMsg) {
    nlohmann::json sender;
    if (readWholeField(questionItem, "talker_id") == GM_PLAYER_ID) {
        sender = {{"player_id", GM_PLAYER_ID},
                  {"player_name", "GM"},
                  {"avatar_id", GM_AVATAR_ID},
                  {"avatar_frame_id", 0},
                  {"lev", 0},
                  {"player_type", wire(ChatPlayerType::GM)}};
    } else {
        // The player's own items show him as he was at login.
        sender = {{"player_id", jsonField(questionItem, "player_id")},
                  {"player_name", jsonField(questionItem, "talker_name")},
                  {"avatar_id", selfPlayerAvatar_},
                  {"avatar_frame_id", selfPlayerFrame_},
                  {"lev", selfPlayerLev_},
                  {"player_type", wire(ChatPlayerType::None)}};
    }
    const nlohmann::json& msg = jsonField(questionItem, "msg");
    // A `msg` that is no string becomes an empty text, since get<std::string>() would throw on it.
    const std::string text = msg.is_string() ? msg.get<std::string>() : std::string();
    const nlohmann::json extra = {
        {"msgType", 0}, {"time", jsonField(questionItem, "created_time")}, {"channelType", GM_CHANNEL}};
    if (isOutMsg) return genOutChatMessage(sender, text, extra);
    return genChatMessage(sender, text, extra);
}

// The fetched list replaces what the channel holds; without the clearing, a second load would
// append the whole conversation again. Refusal and emptiness are therefore checked before anything
// is removed.
void MessageManager::onLoadGmQuestions_(Event& event) {
    if (isRefusal(event.params)) return;
    const nlohmann::json& list = jsonField(event.params, "list");
    // An empty conversation never clears the questions asked in this login.
    if (!list.is_array() || list.empty()) return;
    clearListByType(GM_CHANNEL);
    for (const nlohmann::json& item : list) {
        appendMsg_(GM_CHANNEL, genGmChatMessage(item, false));
        appendOutMsg_(GM_CHANNEL, genGmChatMessage(item, true));
    }
}

// Shows a question once the server has accepted it. The text is read from the userdata that
// askGmQuestion attached to the request, not from the answer.
void MessageManager::afterAskGmQuestion_(Event& event) {
    // A refused question was not asked: it gets no cell.
    if (!event.params.is_object() || isRefusal(event.params)) return;
    const nlohmann::json& msg = jsonField(event.userdata, "msg");
    const ServerTime* clock = context().serverTime();
    // Same shape as an item of the loaded list, so genGmChatMessage can build it; the player's own
    // id as `talker_id` selects the player's sender data. The time is 0 when there is no clock or
    // it has no server time yet.
    const nlohmann::json item = {{"talker_id", selfPlayerID_},
                                 {"player_id", selfPlayerID_},
                                 {"talker_name", selfPlayerName_},
                                 {"created_time", clock ? clock->getServerTime().value_or(0) : 0},
                                 {"msg", msg.is_string() ? msg : nlohmann::json("")}};
    appendMsg_(GM_CHANNEL, genGmChatMessage(item, false));
    appendOutMsg_(GM_CHANNEL, genGmChatMessage(item, true));
}

// The callback only hears the outcome and may be empty. The lists are filled by
// onLoadGmQuestions_, which onRegister ties to the LOAD_GM_QUESTIONS event.
void MessageManager::loadGmQuestions(std::function<void(error, const nlohmann::json&)> callback) {
    request(mid::LOAD_GM_QUESTIONS, nlohmann::json::object(),
            [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

// `msg` travels twice: in the parameters for the server, and in the userdata, where
// afterAskGmQuestion_ finds it again.
void MessageManager::askGmQuestion(const std::string& msg,
                                   std::function<void(error, const nlohmann::json&)> callback) {
    RequestOptions options;
    options.userdata = {{"msg", msg}};
    request(
        mid::ASK_GM_QUESTION, {{"msg", msg}},
        [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (callback) callback(err, answer);
        },
        std::move(options));
}

}  // namespace ozu
