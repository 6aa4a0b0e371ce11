// The chat model's broadcasts: the game master's, queued and paced onto the banner, and the
// template lines of summons, evolutions, full runes and dungeon finds in the region channel.
// Names and texts go into labels as they come: only the template's own "%s" are placeholders.
#include "app/chat/models/message_manager.h"
#include "app/chat/models/shown_field.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/model/json_fields.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/message_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/picture_sources.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

// Pushed types from 1 to 5, both ends included, show the translated congratulation instead of
// their own msg.
constexpr int CONGRATULATION_FIRST = 1;
constexpr int CONGRATULATION_LAST = 5;
constexpr float LINK_LINE_RAISE = 2;
constexpr float CHIP_HEIGHT = 49;
constexpr float CHIP_PAD = 10;
constexpr float CHIP_ICON_GAP = 5;
constexpr const char* CHIP_BACKGROUND = "images/chat_item_background.png";

engine::Color4B broadcastRgba(const Rgba& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// Seconds a message needs: reading time plus the time to cross the banner. size() counts bytes,
// not characters, so a 30-byte message reads for 10 / BROADCAST_SPEED seconds.
double MessageManager::broadcastShowTime(const std::string& msg) {
    const double reading = static_cast<double>(msg.size()) / 3 / BROADCAST_SPEED;
    const float wide = rollingWidthPerWorld(std::string(AssetLoader::FONT_NAME), BROADCAST_FONT_SIZE);
    // Without the font no width is known: the crossing adds nothing rather than forever.
    const double crossing = wide > 0 ? BROADCAST_CROSSING / wide / BROADCAST_SPEED : 0;
    return reading + crossing;
}

// Queues the message and, if no timer is running, shows it at once and starts one. While the timer
// runs, newcomers only wait in the list for tickBroadcast, which keeps messages from overlapping
// on the banner.
void MessageManager::onGlobalBroadcast(const Event& e) {
    // The conditional yields a json value of its own, which the const reference keeps alive to the
    // end of the function.
    const nlohmann::json& pushed = e.params.is_object() ? e.params : nlohmann::json::object();
    const std::optional<long long> type = readWholeField(pushed, "type");
    std::string msg = shownField(pushed, "msg");
    if (type && *type >= CONGRATULATION_FIRST && *type <= CONGRATULATION_LAST) msg = tr("CONGRATULATION");
    const double showTime = broadcastShowTime(msg);
    broadcastList.push_back(
        {{"msg", msg}, {"msg_type", jsonField(pushed, "msg_type")}, {"params", jsonField(pushed, "params")}});
    if (broadcastHandler_) return;
    showBroadcast(showTime);
    // The extra second is a pause between messages: a showTime of 6 ticks every 7 seconds. The
    // interval and the captured showTime stay those of the message that started the timer, also
    // for messages queued later.
    broadcastHandler_ = context().backend().scheduler().scheduleGlobal(
        [this, showTime](float) { tickBroadcast(showTime); }, static_cast<float>(showTime + 1));
}

// The timer stops one tick after the last message, not with it. That last message thus keeps its
// full time before a newcomer can be shown directly.
void MessageManager::tickBroadcast(double showTime) {
    if (!broadcastList.empty()) {
        showBroadcast(showTime);
        return;
    }
    // The handle is read here, so it must be cleared afterwards. Clearing it lets
    // onGlobalBroadcast start a new timer.
    context().backend().scheduler().unscheduleGlobal(*broadcastHandler_);
    broadcastHandler_.reset();
}

void MessageManager::showBroadcast(double showTime) {
    if (broadcastList.empty()) return;
    // Moved out before the pop, which destroys the list's own entry. The const lookups below need
    // their keys present; onGlobalBroadcast writes msg, msg_type and params into each entry.
    const nlohmann::json first = std::move(broadcastList.front());
    broadcastList.pop_front();
    nlohmann::json shown = {{"msg", first["msg"]}, {"time", showTime}, {"msg_type", first["msg_type"]}};
    const nlohmann::json& details = first["params"];
    // A type inside the params is lifted to the top level of the event, along with its own nested
    // params. Without one, the event carries neither key.
    if (details.is_object() && details.contains("type")) {
        shown["type"] = details["type"];
        shown["params"] = jsonField(details, "params");
    }
    context().dispatcher().dispatchEvent(Event(event::SHOW_BROADCAST, std::move(shown)));
}

// Splits a template into text and placeholder tokens, kept in order: "%s got %s!" gives "%s", "
// got ", "%s", "!". Empty text before a placeholder is dropped, but the tail is added even when
// empty, so the result has at least one token.
std::vector<std::string> MessageManager::parseMessage(const std::string& msg) {
    std::vector<std::string> tokens;
    const std::string_view mark = PLACEHOLDER;
    std::size_t from = 0;
    for (std::size_t at = msg.find(mark); at != std::string::npos; at = msg.find(mark, from)) {
        if (at > from) tokens.push_back(msg.substr(from, at - from));
        tokens.emplace_back(mark);
        from = at + mark.size();
    }
    tokens.push_back(msg.substr(from));
    return tokens;
}

// Builds a line from the template with this table id. Without the message table the template is
// empty, and a line with no text is still added.
void MessageManager::onBroadcastMessage(int tableID, const Event& event) {
    const AppTables& tables = context().tables();
    const std::string templ = tables.message ? tables.message->getContent(tableID) : std::string();
    const nlohmann::json& params = jsonField(event.params, "params");
    const std::vector<std::string> tokens = parseMessage(templ);
    appendMsg_(WORLD_CHANNEL, genBroadcastMessage(tokens, tableID, params));
    // The list and the latest message each get their own line: a node stands in one holder.
    updateLatestMessage(genBroadcastMessage(tokens, tableID, params));
}

// Name and icon for a line's chip. What table_id means depends on the template: an item for runes,
// a stage for the secret dungeon, otherwise a hero. The icon is empty in every branch.
std::pair<std::string, std::string> MessageManager::chipOf(int tableID, const nlohmann::json& params) const {
    const AppTables& tables = context().tables();
    const long long id = readWholeField(params, "table_id").value_or(0);
    if (tableID == RUNE_MAX_TEMPLATE) {
        // Runes are items: the chip names the item.
        const std::string name = tables.item ? tables.item->name(id) : std::string();
        return {name, std::string()};
    }
    long long hero = id;
    if (tableID == SECRET_DUNGEON_TEMPLATE) {
        // The stage's drop hero: the first hero among the stage's shown drops.
        hero = 0;
        if (tables.campaign && tables.hero)
            for (double drop : tables.campaign->itemDisplay(id))
                if (tables.hero->isHero(static_cast<int>(drop))) {
                    hero = static_cast<long long>(drop);
                    break;
                }
    }
    // An id the hero table doesn't know gives an empty pair, and the line then carries a chip
    // without a name.
    if (!tables.hero || !tables.hero->isHero(static_cast<int>(hero))) return {};
    // The hero table names no class: the chip carries the name alone.
    return {tables.hero->name(static_cast<int>(hero)), std::string()};
}

// Lays the tokens out from left to right and gathers the same words in line->text. Placeholders
// are told apart by their order alone: the first is the player, the third the star, the others the
// chip. A template must keep that order.
engine::NodePtr MessageManager::genBroadcastMessage(const std::vector<std::string>& tokens, int tableID,
                                                    const nlohmann::json& params) {
    auto line = ChatBroadcastLine::create();
    float x = 0;
    int placeholder = 0;
    // Advances x by the piece's width, so a piece needs its string and size before it is placed.
    // Spaced pieces get a gap on both sides, except on the left at the line's start: after 100 of
    // text, a chip begins at 100 + CHIP_GAP.
    auto place = [&](const engine::NodePtr& piece, bool spaced) {
        if (spaced && x > 0) x += CHIP_GAP;
        piece->setAnchorPoint({0, 0.5f});
        piece->setPosition(x, LINE_HEIGHT / 2);
        x += piece->getContentSize().width;
        if (spaced) x += CHIP_GAP;
        line->addChild(piece);
    };
    for (const std::string& token : tokens) {
        if (token != PLACEHOLDER) {
            engine::LabelPtr text = createLabel(FONT_SIZE, BROADCAST_COLOR, std::nullopt, 0);
            text->setString(token);
            line->text += token;
            place(text, false);
            continue;
        }
        ++placeholder;
        if (placeholder == 1) {
            const std::string name = shownField(params, "player_name");
            line->text += "[" + name + "]";
            place(genUserName(name, readWholeField(params, "player_id").value_or(0), BROADCAST_COLOR), true);
        } else if (placeholder == 3) {
            engine::LabelPtr star = createLabel(FONT_SIZE, BROADCAST_COLOR, std::nullopt, 0);
            star->setString(shownField(params, "star"));
            line->text += star->getString();
            place(star, false);
        } else {
            const auto [name, icon] = chipOf(tableID, params);
            line->text += name;
            place(genItem(name, icon), true);
        }
    }
    // The size is fixed, whatever x has reached; pieces are neither wrapped nor shrunk to fit.
    line->setContentSize({TOTAL_WIDTH, LINE_HEIGHT});
    return line;
}

engine::NodePtr MessageManager::genUserName(const std::string& name, long long playerID, Rgba color) {
    engine::NodePtr node = engine::Node::create();
    engine::LabelPtr label = createLabel(FONT_SIZE, color, std::nullopt, 0);
    label->setString("[" + name + "]");
    label->setAnchorPoint({0, 0});
    node->addChild(label);
    const engine::Size s = label->getContentSize();
    node->setContentSize({s.width, std::max(s.height, LINE_HEIGHT)});
    // Centres the label in a node at least LINE_HEIGHT tall: a label 24 high in a node of 30 sits
    // at y 3.
    label->setPosition(0, (node->getContentSize().height - s.height) / 2);
    // Another player's name is underlined as a link; the player's own, nobody's and the game
    // master's stand plain.
    if (playerID != selfPlayerID_ && playerID != 0 && playerID != GM_PLAYER_ID) {
        auto underline = engine::DrawNode::create();
        const float y = label->getPositionY() + LINK_LINE_RAISE;
        underline->drawSegment({0, y}, {s.width, y}, 0.5f, broadcastRgba(color));
        underline->setName("link_line");
        node->addChild(underline);
    }
    node->setName("player_link");
    return node;
}

// Builds the chip as name, optional icon and background. Without picture sources only the name is
// drawn, in a node of the same height.
engine::NodePtr MessageManager::genItem(const std::string& name, const std::string& icon) {
    engine::NodePtr chip = engine::Node::create();
    engine::LabelPtr label = createLabel(FONT_SIZE, color::BLACK, std::nullopt, 0);
    label->setString(name);
    // The width is summed before anything is placed. A name 80 wide gives 100 with its padding,
    // and an icon 30 wide raises that to 135.
    float width = label->getContentSize().width + 2 * CHIP_PAD;
    engine::SpritePtr mark;
    const std::optional<PictureSources> sources = pictures();
    if (sources && !icon.empty()) {
        mark = sources->assets.loadSprite(icon);
        if (mark) width += mark->getContentSize().width + CHIP_ICON_GAP;
    }
    chip->setContentSize({width, CHIP_HEIGHT});
    if (sources) {
        engine::SpritePtr bg =
            sources->assets.loadSprite(std::string(CHIP_BACKGROUND), engine::Rect{14, 24, 1, 1});
        if (bg) {
            bg->setAnchorPoint({0, 0});
            bg->setContentSize({width, CHIP_HEIGHT});
            // Added before the label and icon, so that it is drawn beneath them.
            chip->addChild(bg);
        }
    }
    // Anchored by its right edge, the name leaves room for the icon on the left. In a chip 135
    // wide, a name of 80 spans 45 to 125, and an icon of 30 spans 10 to 40.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(width - CHIP_PAD, CHIP_HEIGHT / 2);
    chip->addChild(label);
    if (mark) {
        mark->setAnchorPoint({0, 0.5f});
        mark->setPosition(CHIP_PAD, CHIP_HEIGHT / 2);
        chip->addChild(mark);
    }
    // The rune and hero windows the chips would open are not part of this client: no tap.
    chip->setName("chip");
    return chip;
}

}  // namespace ozu
