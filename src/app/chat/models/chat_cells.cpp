// The chat model's display nodes: the message cell of the chat window, the chat strip's entry and
// the notice line. Texts are set as plain text: nothing a player types is read as markup.
#include <ctime>

#include "app/chat/models/message_manager.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/asset_loader.h"
#include "app/ui/picture_sources.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

// Builds the nodes the chat lists show, turning a sender's record and a text into a window cell, a
// strip entry or an announcement line. Each builder makes its labels first and measures them,
// because heights, bubble size and positions all follow from the measured text. The window cell
// and strip entry then load a layout through pictures(); without a window manager they still come
// back with their texts and heights, only without the layout. A guild-founding record takes its
// own path in both, with three labels in a row instead of one text. Tap targets are kept on the
// cell as weak handles, which createListItem later attaches listeners to.
constexpr float CHAT_BADGE_GAP = 5;
constexpr float BUBBLE_EXTRA_WIDTH = 25;
constexpr float BUBBLE_EXTRA_HEIGHT = 10;
// The bubble's top stands this high in the cell's container.
constexpr float BUBBLE_TOP = 61;
constexpr float OUT_TEXT_SIZE = 20;
constexpr float OUT_TEXT_WRAP = 1000;
constexpr float CHAT_OUT_GAP = 5;
constexpr float UNDERLINE_HEIGHT = 2;
constexpr int GUILD_FOUNDING = 1;

engine::Color4B chatRgba(const Rgba& c) {
    return {c.r, c.g, c.b, c.a};
}

// Reads a text field, giving an empty string where the value is anything but a string, so a
// malformed record cannot throw here.
std::string cellText(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json& v = jsonField(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// A missing or unreadable type gives an empty optional, which never equals 1, so such records
// count as ordinary messages.
bool isGuildFounding(const nlohmann::json& record) {
    return readWholeField(jsonField(record, "params"), "type") == GUILD_FOUNDING;
}

engine::LabelPtr chatLabelOf(const engine::NodePtr& root, std::string_view name) {
    return std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name));
}

// Labels side by side from x 0, their tops at y 0; the block's size is the widths' sum by the first
// label's height.
engine::NodePtr chatLabelRow(const std::vector<engine::LabelPtr>& labels, engine::Size& size) {
    // The row itself stays at the origin and its labels hang below it, since each is anchored by
    // its top left corner. Widths of 40, 100 and 60 put the labels at x 0, 40 and 140 and report a
    // width of 200.
    engine::NodePtr row = engine::Node::create();
    float x = 0;
    for (const engine::LabelPtr& label : labels) {
        label->setAnchorPoint({0, 1});
        label->setPosition(x, 0);
        x += label->getContentSize().width;
        row->addChild(label);
    }
    // The first label's height stands for the whole row, which holds while the labels share one
    // font size. An empty list gives a zero size.
    size = {x, labels.empty() ? 0 : labels.front()->getContentSize().height};
    return row;
}

}  // namespace

// Callers take an empty result as the sign to build without layouts or pictures. The result holds
// the window manager's own pointer, so it is fetched anew for each build and not stored.
std::optional<PictureSources> MessageManager::pictures() const {
    WindowManager* windows = context().windows();
    if (!windows) return std::nullopt;
    return PictureSources{windows->assets(), context().tables(), windows};
}

// A text narrower than the wrap keeps its own width; a wider one wraps, breaking anywhere.
static void wrapChatLabel(engine::Label& label, float maxLine) {
    // Zero or less means no wrapping at all. The dimensions are cleared first so that the width
    // measured next is the text's natural one and not an earlier limit; a height of 0 then leaves
    // the wrapped label free to grow downwards.
    if (maxLine <= 0) return;
    label.setDimensions(0, 0);
    if (label.getContentSize().width > maxLine) label.setDimensions(maxLine, 0);
}

// Passing no string leaves the label empty for callers that call setString themselves. The wrap is
// measured on the text present at this point, so a caller that sets text later has to call
// wrapChatLabel again.
engine::LabelPtr MessageManager::createLabel(float size, Rgba color, const std::optional<std::string>& str,
                                             float maxLine) {
    engine::LabelPtr label = engine::Label::createWithTTF("", std::string(AssetLoader::FONT_NAME), size);
    label->setTextColor(chatRgba(color));
    if (str) setStringByType(*label, *str, static_cast<int>(fontType::TEXT));
    wrapChatLabel(*label, maxLine);
    return label;
}

// Formats in the device's time zone and locale: 1700000000 gives "23/11/14 22:13:20" under UTC and
// the C locale. Zero stands for no time and gives an empty string, as does a strftime that
// produces nothing.
std::string MessageManager::genChatTime(long long unixTime) {
    if (unixTime == 0) return {};
    const std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm local{};
    localtime_r(&t, &local);
    char out[64];
    return std::strftime(out, sizeof out, "%y/%m/%d %X", &local) ? std::string(out) : std::string();
}

// Builds in three stages: the sender's fields, the text block with its height, then the layout
// around them. The height is settled before the layout is loaded, so getTotalHeight gets the same
// figure with or without screens. extraParams is not filled here, and createListItem reads it to
// decide whether the guild name answers taps.
std::shared_ptr<ChatCell> MessageManager::genChatMessage(const nlohmann::json& playerInfo,
                                                         const std::string& content, const nlohmann::json&) {
    auto cell = ChatCell::create();
    const long long id = readWholeField(playerInfo, "player_id").value_or(0);
    const long long type = readWholeField(playerInfo, "player_type").value_or(0);
    const long long avatar = readWholeField(playerInfo, "avatar_id").value_or(0);
    const long long frame = readWholeField(playerInfo, "avatar_frame_id").value_or(0);
    const long long lev = readWholeField(playerInfo, "lev").value_or(0);
    const SelfPlayer* p = self();
    // Without a known player id the cell counts as someone else's, which selects the other layout,
    // the left alignment and the avatar tap.
    cell->isSelf = p && p->playerID && *p->playerID == id;
    // Only type 1 is a GM. Type 2 gets a badge further down but keeps its avatar tap, since
    // createListItem shuts out isGM alone.
    cell->isGM = type == 1;
    cell->name = cellText(playerInfo, "player_name");
    cell->text = content;
    // createListItem hands this object unchanged to the player_info window. Numbers missing from
    // the record are already 0 here, so every key is present.
    cell->info = {{"player_id", id},
                  {"player_name", cell->name},
                  {"player_level", lev},
                  {"avatar_id", avatar},
                  {"avatar_frame_id", frame}};

    // The text block, its top at the text node.
    engine::Size blockSize;
    engine::NodePtr block;
    if (isGuildFounding(playerInfo)) {
        // Indexing a const object needs the key to exist; isGuildFounding has just found a type
        // inside params, which proves that it does.
        const nlohmann::json& params = playerInfo["params"];
        engine::LabelPtr guild = createLabel(FONT_SIZE, color::YELLOW, std::nullopt);
        guild->setString(cellText(params, "guild_name"));
        guild->setName("des");
        block = chatLabelRow({createLabel(FONT_SIZE, color::WHITE, tr("CREATE_GUILD_MESSAGE_HEAD")), guild,
                              createLabel(FONT_SIZE, color::WHITE, tr("CREATE_GUILD_MESSAGE_END"))},
                             blockSize);
        // The handle does not own the label. The row does, so the handle locks for as long as the
        // block lives.
        cell->guildName = guild;
    } else {
        engine::LabelPtr text = createLabel(FONT_SIZE, color::WHITE, content);
        text->setAnchorPoint({0, 1});
        block = engine::Node::create();
        block->addChild(text);
        text->setName("chat_text");
        blockSize = text->getContentSize();
    }
    block->setName("text_block");
    block->setContentSize(blockSize);
    // With the base of 90, a text block 24 high makes a cell 114 high. The lists read this field,
    // as the node's own content size is not set here.
    cell->itemHeight = CELL_BASE_HEIGHT + blockSize.height;

    const std::optional<PictureSources> sources = pictures();
    if (!sources) {
        // A client without screens keeps what the cell says and its height.
        cell->addChild(block);
        return cell;
    }
    engine::NodePtr layout =
        sources->assets.loadNodeFromJson(cell->isSelf ? OWN_CELL_LAYOUT : OTHER_CELL_LAYOUT);
    engine::NodePtr container = engine::findNodeByName(layout, "container");
    engine::NodePtr textNode = engine::findNodeByName(layout, "text_node");
    engine::NodePtr bg = engine::findNodeByName(layout, "bg");
    engine::NodePtr avatarBox = engine::findNodeByName(layout, "avatar");
    engine::LabelPtr name = chatLabelOf(layout, "name");
    if (name) {
        setStringByType(*name, cell->name, static_cast<int>(fontType::YELLOW_LIGHT));
        // Type 1 takes the GM badge, type 2 the guide badge, and other types get none.
        const char* badge = type == 1 ? GM_BADGE : type == 2 ? GUIDE_BADGE : nullptr;
        if (badge) {
            engine::SpritePtr mark = sources->assets.loadSprite(std::string(badge));
            mark->setName("badge");
            // The name is measured after its text is set, as the badge is placed against its real
            // edges.
            const engine::Size n = name->getContentSize();
            const engine::Size m = mark->getContentSize();
            // Before the name in the player's own cells (named from the right), after it in others.
            const engine::Vec2 at = name->getPosition();
            // Both lines undo the name's anchor to find its vertical middle and its left edge. A
            // name 80 wide, anchored right at x 200, has its left edge at 120; a badge 20 wide
            // then centres at 120 - 5 - 10 = 105 in an own cell.
            const float y = at.y + n.height * (0.5f - name->getAnchorPoint().y);
            const float left = at.x - n.width * name->getAnchorPoint().x;
            mark->setPosition(cell->isSelf ? left - CHAT_BADGE_GAP - m.width / 2
                                           : left + n.width + CHAT_BADGE_GAP + m.width / 2,
                              y);
            // The position was worked out in the coordinates of the name's parent, so the badge
            // has to become a sibling of the name.
            if (name->getParent()) name->getParent()->addChild(mark);
        }
    }
    if (avatarBox) {
        engine::NodePtr node = setPlayerAvatar(avatar, frame, AVATAR_SCALE, avatarBox, *sources);
        cell->clickAvatar = engine::findNodeByName(node, "avatar");
    }
    if (textNode) {
        // Own text grows leftwards from the text node and other players' text rightwards. The
        // anchor is a fraction of the content size, so setContentSize must have run before this.
        block->setAnchorPoint({cell->isSelf ? 1.0f : 0.0f, 1.0f});
        // The row's labels hang from its top; the anchor moves the whole block.
        for (const engine::NodePtr& child : block->getChildren())
            child->setPosition(child->getPosition().x, child->getPosition().y + blockSize.height);
        block->setPosition(0, 0);
        textNode->addChild(block);
    }
    if (cell->guildName.lock()) {
        // The guild name underlined in yellow.
        auto guild = std::dynamic_pointer_cast<engine::Label>(cell->guildName.lock());
        // The line is a child of the guild label, so it shrinks and recovers with it when the name
        // is pressed.
        engine::SpritePtr line = sources->assets.loadSprite(std::string(UNDERLINE));
        line->setAnchorPoint({0, 0});
        line->setColor({color::YELLOW.r, color::YELLOW.g, color::YELLOW.b});
        const engine::Size g = guild->getContentSize();
        const engine::Size l = line->getContentSize();
        // Stretches the picture to the name's width and to a height of 2: a 10 by 4 picture under
        // a name 120 wide scales by 12 and 0.5. A picture without size keeps scale 1, which avoids
        // dividing by zero.
        line->setScaleX(l.width > 0 ? g.width / l.width : 1);
        line->setScaleY(l.height > 0 ? UNDERLINE_HEIGHT / l.height : 1);
        line->setPosition(0, 0);
        line->setName("underline");
        guild->addChild(line);
    }
    const float bubbleHeight = blockSize.height + BUBBLE_EXTRA_HEIGHT;
    if (bg) bg->setContentSize({blockSize.width + BUBBLE_EXTRA_WIDTH, bubbleHeight});
    // Lifts the container only when the bubble is taller than its top allows. A block 80 high
    // gives a bubble of 90 and a lift of 29; a block 24 high gives 34, and the container stays at
    // 0.
    if (container) container->setPositionY(std::max(0.0f, bubbleHeight - BUBBLE_TOP));
    cell->addChild(layout);
    return cell;
}

std::shared_ptr<ChatOutEntry> MessageManager::genOutChatMessage(const nlohmann::json& playerInfo,
                                                                const std::string& content,
                                                                const nlohmann::json& extraParams) {
    auto entry = ChatOutEntry::create();
    // A record without a channel counts as world chat, while a number outside the channel range
    // leaves the name empty.
    const long long channel = readWholeField(extraParams, "channelType").value_or(WORLD_CHANNEL);
    entry->channelName = channel >= 0 && channel < CHANNEL_TOTAL
                             ? channelNames_[static_cast<std::size_t>(channel)]
                             : std::string();
    entry->speaker = cellText(playerInfo, "player_name");
    std::string cut = setUtf8MaxLen(content, OUT_MAX_WORD);
    // Dropping single bytes cannot split a character, because in UTF-8 these two values never
    // occur inside a longer sequence. It runs after the cut, so the removed breaks have already
    // used up part of the limit.
    std::erase_if(cut, [](char c) { return c == '\n' || c == '\r'; });
    entry->text = cut;
    // The strip's source sizes its rows by this content size, so it has to be set before the entry
    // reaches a list.
    entry->setContentSize({entry->itemHeight, entry->itemHeight});

    engine::LabelPtr channelName;
    engine::LabelPtr word;
    if (const std::optional<PictureSources> sources = pictures()) {
        engine::NodePtr layout = sources->assets.loadNodeFromJson(OUT_ITEM_LAYOUT);
        channelName = chatLabelOf(layout, "channel_name");
        word = chatLabelOf(layout, "word_txt");
        entry->addChild(layout);
    }
    // Both labels are needed, since the sender is placed against the channel name. If either is
    // absent, a plain pair is built instead.
    if (!channelName || !word) {
        channelName = createLabel(OUT_TEXT_SIZE, color::YELLOW, std::nullopt, 0);
        word = createLabel(OUT_TEXT_SIZE, color::BROWN, std::nullopt, 0);
        channelName->setAnchorPoint({0, 0.5f});
        word->setAnchorPoint({0, 0.5f});
        channelName->setPosition(0, entry->itemHeight / 2);
        entry->addChild(channelName);
        entry->addChild(word);
    }
    // Strings go in before positions: the sender starts where the channel name's measured width
    // ends, and the text starts after the sender.
    setStringByType(*channelName, "【" + entry->channelName + "】", static_cast<int>(fontType::YELLOW_LIGHT));
    setStringByType(*word, entry->speaker + ":", static_cast<int>(fontType::BROWN_DESC));
    word->setPosition(channelName->getPosition().x + channelName->getContentSize().width,
                      channelName->getPosition().y);

    std::vector<engine::LabelPtr> pieces;
    if (isGuildFounding(playerInfo)) {
        const nlohmann::json& params = playerInfo["params"];
        engine::LabelPtr guild = createLabel(OUT_TEXT_SIZE, color::YELLOW, std::nullopt, 0);
        guild->setString(cellText(params, "guild_name"));
        pieces = {createLabel(OUT_TEXT_SIZE, color::WHITE, tr("CREATE_GUILD_MESSAGE_HEAD"), 0), guild,
                  createLabel(OUT_TEXT_SIZE, color::WHITE, tr("CREATE_GUILD_MESSAGE_END"), 0)};
    } else {
        engine::LabelPtr text = createLabel(OUT_TEXT_SIZE, color::WHITE_2, std::nullopt, OUT_TEXT_WRAP);
        text->setString(cut);
        // createLabel measured an empty label, so the wrap is applied again now that the text is
        // in.
        wrapChatLabel(*text, OUT_TEXT_WRAP);
        text->setName("out_text");
        pieces = {text};
    }
    // A sender at x 60 and 90 wide puts the first piece at 155. Later pieces follow without a gap.
    float x = word->getPosition().x + word->getContentSize().width + CHAT_OUT_GAP;
    for (const engine::LabelPtr& piece : pieces) {
        piece->setAnchorPoint({0, 0.5f});
        piece->setPosition(x, word->getPosition().y);
        x += piece->getContentSize().width;
        if (word->getParent()) word->getParent()->addChild(piece);
    }
    return entry;
}

engine::NodePtr MessageManager::genLocalMessage(const std::string& msg, bool) {
    engine::NodePtr line = engine::Node::create();
    engine::LabelPtr head = createLabel(FONT_SIZE, color::WHITE, std::nullopt, 0);
    head->setLineHeight(LINE_HEIGHT);
    head->setString("[" + tr("ANNOUNCEMENT") + "]");
    // The text gets the width the heading leaves, so the heading must already hold its string when
    // it is measured here.
    engine::LabelPtr text =
        createLabel(FONT_SIZE, color::WHITE, std::nullopt, TOTAL_WIDTH - head->getContentSize().width);
    text->setLineHeight(LINE_HEIGHT);
    text->setString(msg);
    wrapChatLabel(*text, TOTAL_WIDTH - head->getContentSize().width);
    const float h = head->getContentSize().height;
    head->setAnchorPoint({0, 1});
    text->setAnchorPoint({0, 1});
    // Both labels are anchored by their tops, so placing them at the heading's height lines up
    // their first rows inside the line node.
    head->setPosition(0, h);
    text->setPosition(head->getContentSize().width, h);
    line->addChild(head);
    line->addChild(text);
    line->setContentSize({TOTAL_WIDTH, h});
    return line;
}

}  // namespace ozu
