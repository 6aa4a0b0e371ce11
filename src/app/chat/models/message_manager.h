#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/chat/models/chat_cell.h"
#include "app/core/color.h"
#include "app/model/base_model.h"
#include "app/model/model_access.h"
#include "app/ui/widgets/ui_list_view.h"
#include "engine/nodes/label.h"

namespace ozu {

class SelfPlayer;
struct PictureSources;

// MESSAGE_MANAGER: the chat of the logged-in player. Made right after the login, it enters the
// player's rooms (region, cross-server and guild), asks for their recent lines and turns every
// line that comes in into a cell for the chat window and an entry for the chat strip, kept per
// channel in capped lists. It follows the guild into and out of its room, keeps the game-master
// conversation, the per-channel sending cool-down and the channel the screens show.
class MessageManager : public BaseModel, public ChatAccess {
public:
    // Channels by number; the region room is the model's "world" channel.
    static constexpr int WORLD_CHANNEL = 0;
    static constexpr int PERSONAL_CHANNEL = 1;
    static constexpr int GUILD_CHANNEL = 2;
    static constexpr int GM_CHANNEL = 3;
    static constexpr int SERVICE_CHANNEL = 4;
    static constexpr int CHANNEL_TOTAL = 5;
    static constexpr std::size_t MAX_NUM_MESSAGES = 50;
    static constexpr long long SERVICE_ROOM_ID = 99999;
    static constexpr long long GM_PLAYER_ID = 10000;
    static constexpr long long GM_AVATAR_ID = 10001001;
    static constexpr int BROADCAST_TIME = 5;

    // The cells.
    static constexpr float FONT_SIZE = 24;
    static constexpr float LINE_HEIGHT = 30;
    static constexpr float TOTAL_WIDTH = 600;
    static constexpr std::size_t OUT_MAX_WORD = 50;
    static constexpr float COMMON_CONTAINER_WIDTH = 973;
    static constexpr float SPECIAL_CONTAINER_WIDTH = 765;
    static constexpr float TEXT_WRAP = 520;
    static constexpr float CELL_BASE_HEIGHT = 90;
    static constexpr float AVATAR_SCALE = 0.7f;
    static constexpr const char* OWN_CELL_LAYOUT = "windows/main_bottom/chat_window/player_chat_left.csb";
    static constexpr const char* OTHER_CELL_LAYOUT = "windows/main_bottom/chat_window/player_chat_right.csb";
    static constexpr const char* OUT_ITEM_LAYOUT = "windows/main_bottom/chat_window/out_item.csb";
    static constexpr const char* GM_BADGE = "images/picture_text/chat_window/gm_icon.png";
    static constexpr const char* GUIDE_BADGE = "images/picture_text/chat_window/guider_icon.png";
    static constexpr const char* UNDERLINE = "images/common/underline.png";

    using Entries = std::vector<engine::NodePtr>;

    explicit MessageManager(ModelContext& context);
    ~MessageManager() override;
    void onRegister() override;

    // Rooms.
    long long getRoomID() const { return room_; }
    void setRoomID(long long roomID) { room_ = roomID; }
    bool hasLeague() const { return guildRoomId_.has_value(); }
    // The guild room entered, 0 for none.
    long long guildRoomId() const { return guildRoomId_.value_or(0); }
    void enterChatRoom(long long room);
    void enterServiceChatRoom(long long room);
    void enterLeagueChatRoom();
    void blockPlayer(long long playerID) { blockList_.insert(playerID); }
    void setLeagueSocketConnected() { leagueSocketConnected_ = true; }
    bool isLeagueSocketConnected() const { return leagueSocketConnected_; }

    // Lists, oldest first.
    const Entries& messages(int channel) const;
    const Entries& outMessages(int channel) const;
    void appendMsg_(int channel, engine::NodePtr cell);
    void appendOutMsg_(int channel, engine::NodePtr entry);
    void updateLatestMessage(engine::NodePtr cell, std::optional<long long> playerID = std::nullopt,
                             std::optional<int> channel = std::nullopt);
    const engine::NodePtr& getLatestMessage() const { return latestMessage_; }
    void clearListByType(int channel);
    // The account switch: every list but the game master's emptied.
    void clear();
    void debugMessage(const std::string& msg);

    // Channel.
    void setChannel(int channel);
    int getChannel() const override { return currentChannel_; }
    static bool isCommonChannel(int channel);
    static bool isSpecialChannel(int channel);
    void notifyChatWindow(int channel, std::optional<long long> chatPersonId = std::nullopt,
                          std::optional<std::string> chatPersonName = std::nullopt);
    // The channel names in channel order, translated.
    const std::array<std::string, CHANNEL_TOTAL>& channelNames() const { return channelNames_; }

    // Sending cool-down by slot (the channel number plus 1).
    void setChatLimit(double time, int slot);
    std::optional<std::map<int, double>> chatLimit;
    bool coolDownRunning() const { return chatLimitTicker_.has_value(); }

    // Flags the screens read.
    std::array<bool, CHANNEL_TOTAL> isNews{};
    void setNews(int channel, bool news) override;
    bool needCheckToEnd = false;
    int unreadNum = 0;
    std::optional<int> hasGmResponse;
    void setGmChannelStatus(int status) override { hasGmResponse = status; }

    // Sending, as the chat window does: a line into a room (no answer; it comes back from the
    // room), and the game-master conversation's requests, whose events this model handles first.
    void chatToRoom(const std::string& message, int channel, long long roomID);
    void loadGmQuestions(std::function<void(error, const nlohmann::json&)> callback);
    void askGmQuestion(const std::string& msg, std::function<void(error, const nlohmann::json&)> callback);

    // Building (the picture builders when the client shows a screen, bare cells otherwise).
    std::shared_ptr<ChatCell> genChatMessage(const nlohmann::json& playerInfo, const std::string& content,
                                             const nlohmann::json& extraParams);
    std::shared_ptr<ChatOutEntry> genOutChatMessage(const nlohmann::json& playerInfo,
                                                    const std::string& content,
                                                    const nlohmann::json& extraParams);
    engine::NodePtr genLocalMessage(const std::string& msg, bool isGuild = false);
    engine::NodePtr genGmChatMessage(const nlohmann::json& questionItem, bool isOutMsg);
    // A label in the app's font, wrapped at maxLine and breaking anywhere; a given text is set
    // with the TEXT font type (and its colour).
    static engine::LabelPtr createLabel(float size, Rgba color, const std::optional<std::string>& str,
                                        float maxLine = TEXT_WRAP);
    static std::string genChatTime(long long unixTime);

    // List sources of the chat window's wide list (Region, World, GameManager), its guild list
    // and the chat strip; each answers for the current channel.
    std::shared_ptr<UIListViewDelegate> commonSourceDelegate();
    std::shared_ptr<UIListViewDelegate> specialSourceDelegate();
    std::shared_ptr<UIListViewDelegate> outChatSourceDelegate();
    UIListViewItemPtr createListItem(UIListView& listView, int idx, bool isCommon);
    float getTotalHeight() const;
    float getOutTotalHeight() const;

    // Game-master conversation.
    void onLoadGmQuestions_(Event& event);
    void afterAskGmQuestion_(Event& event);

    // Local chat history.
    void saveChatMessgeToDB(int channelID, long long speakerID, const std::string& speakerName,
                            const std::string& message, long long messageType, long long avatarId,
                            long long avatarFrame, long long level, const nlohmann::json& isGM);
    void initChatMessageList();
    static nlohmann::json sortMessageByTime(nlohmann::json messages);
    const nlohmann::json& savedRecords(int channel) const;

    // History from the server.
    void getHistoryLog();
    void setHistoryLog(const nlohmann::json& answer);

    // The player as at the model's making.
    long long selfPlayerID() const { return selfPlayerID_; }

    // Broadcasts: the game master's are queued and handed to the banner one at a time, each run
    // paced by the reading and crossing time of the broadcast that started it.
    static constexpr double BROADCAST_SPEED = 1.8;
    static constexpr float BROADCAST_FONT_SIZE = 30;
    static constexpr float BROADCAST_CROSSING = 690;
    static constexpr Rgba BROADCAST_COLOR{93, 217, 222, 255};
    static constexpr float CHIP_GAP = 10;
    static constexpr const char* PLACEHOLDER = "%s";
    // The template rows of the message table.
    static constexpr int RUNE_MAX_TEMPLATE = 10001;
    static constexpr int HERO_SUMMON_TEMPLATE = 10002;
    static constexpr int HERO_EVOLVE_TEMPLATE = 10003;
    static constexpr int SECRET_DUNGEON_TEMPLATE = 10004;
    std::deque<nlohmann::json> broadcastList;
    bool broadcastRunning() const { return broadcastHandler_.has_value(); }
    // Reading time (bytes / 3) and crossing time, both at the broadcast speed, in seconds.
    static double broadcastShowTime(const std::string& msg);
    void showBroadcast(double broadcastShowTime);
    void onBroadcastMessage(int tableID, const Event& event);
    // The template cut at every placeholder: texts and PLACEHOLDER tokens, ending with a text.
    static std::vector<std::string> parseMessage(const std::string& msg);
    engine::NodePtr genBroadcastMessage(const std::vector<std::string>& tokens, int tableID,
                                        const nlohmann::json& params);
    engine::NodePtr genUserName(const std::string& name, long long playerID, Rgba color);
    engine::NodePtr genItem(const std::string& name, const std::string& icon);

private:
    friend class ChatListSource;

    void onRoomMessage(int channel, const Event& event);
    void onPersonalMessage(const Event& event);
    void onGuildNotice(const Event& event);
    void onRoomIdUpdate(const Event& event);
    void closeGuildRoom();
    void onGlobalBroadcast(const Event& event);
    void tickBroadcast(double broadcastShowTime);
    // The chip's name and icon for a template's value: a rune's or a hero's.
    std::pair<std::string, std::string> chipOf(int tableID, const nlohmann::json& params) const;
    // The field names under which a message carries its sender.
    struct SenderFields {
        const char* id;
        const char* name;
        const char* type;
        const char* avatar;
        const char* frame;
        const char* lev;
    };
    // The builders' sender record taken from those fields.
    static nlohmann::json senderRecord(const nlohmann::json& p, const SenderFields& fields);
    void appendHistory(int channel, const nlohmann::json& entries, bool withParams);
    void dropEntry(const engine::NodePtr& entry);
    void tickChatLimit();
    std::optional<PictureSources> pictures() const;
    std::string tr(std::string_view key) const;
    SelfPlayer* self() const;
    // The window of that name when it is open, else null.
    engine::NodePtr openWindowNamed(std::string_view name) const;

    std::array<Entries, CHANNEL_TOTAL> messageList_;
    std::array<Entries, CHANNEL_TOTAL> outMessageList_;
    std::array<nlohmann::json, CHANNEL_TOTAL> dbMessageList_;
    std::array<long long, CHANNEL_TOTAL> timeTagCount_{};
    engine::NodePtr latestMessage_;
    int currentChannel_ = SERVICE_CHANNEL;
    std::set<long long> blockList_;
    long long room_ = 0;
    long long serviceRoomID_ = SERVICE_ROOM_ID;
    std::optional<long long> guildRoomId_;
    long long selfPlayerID_ = 0;
    std::string selfPlayerName_;
    long long selfPlayerAvatar_ = 0;
    long long selfPlayerFrame_ = 0;
    long long selfPlayerLev_ = 0;
    long long region_ = 1;
    bool leagueSocketConnected_ = false;
    std::optional<int> chatLimitTicker_;
    std::optional<int> broadcastHandler_;
    std::array<std::string, CHANNEL_TOTAL> channelNames_;
};

}  // namespace ozu
