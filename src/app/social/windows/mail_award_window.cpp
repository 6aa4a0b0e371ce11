/*
 * Shows one mail with its text and, unless it is a plain message, its attachments, and lets the
 * player acknowledge or receive it. willOpen keeps the parameters and the attachment array, and
 * didOpen fills the labels, picks one of the two layouts and then builds the text. A message gets
 * a taller text area and an OK button that marks it read through the mailbox; another mail gets
 * the attachment row and a receive button that also opens the award window. Text and attachments
 * each stand still when they fit and become a lazy list when they do not.
 */
#include "app/social/windows/mail_award_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/time_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/pictures/borders.h"
#include "app/pictures/rich_text.h"
#include "app/pictures/rich_text_markup.h"
#include "app/social/mail_texts.h"
#include "app/social/models/mailbox.h"
#include "app/social/windows/mail_box_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/ui/label_options.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/native/url_opener.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// The sender shown for a mail that names none.
constexpr const char* SYSTEM_SENDER = "SYSTEM";
constexpr engine::Color4B MAIL_LINK_COLOR{0, 73, 255, 255};
constexpr engine::Color4B MAIL_LINE_COLOR{0, 71, 255, 255};

void mailAwardLabel(const BaseWindow& w, const char* name, const std::string& text, fontType type) {
    setStringByType(*w.require<engine::Label>(name), text, wire(type));
}

// Does nothing unless the mail list is open.
void refreshMailBox(WindowManager& windows) {
    if (auto box = std::dynamic_pointer_cast<MailBoxWindow>(windows.getWindow("mail_box"))) box->updateList();
}

}  // namespace

std::string MailAwardWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void MailAwardWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) mailbox_ = app().models().load<Mailbox>(ModelType::MAILBOX);
    // Parameters of the wrong shape become an empty object or array, so each read further on falls
    // to its default instead of failing.
    params_ = params.is_object() ? params : nlohmann::json::object();
    const nlohmann::json& attach = jsonField(params_, "attach");
    attach_ = attach.is_array() ? attach : nlohmann::json::array();
}

void MailAwardWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    auto translate = [this](std::string_view k) { return tr(k); };
    const std::string colon = tr("COLON");
    mailAwardLabel(*this, "get_award_txt", tr("GET_AWARD"), fontType::WHITE_BUTTON);
    mailAwardLabel(*this, "go_text", tr("OK"), fontType::WHITE_BUTTON);
    mailAwardLabel(*this, "sender_txt", tr("SENDER") + colon, fontType::YELLOW_LIGHT);
    // A mail without a sender is signed with the system's word, read like every text on the screen
    // through the translation table, so no English word stands on it.
    const nlohmann::json& sender = jsonField(params_, "sender");
    mailAwardLabel(*this, "sender_name", sender.is_string() ? sender.get<std::string>() : tr(SYSTEM_SENDER),
                   fontType::BROWN_DESC);
    mailAwardLabel(*this, "content_txt", tr("CONTENT") + colon, fontType::YELLOW_LIGHT);
    mailAwardLabel(*this, "time_txt", tr("DEADLINE") + colon, fontType::YELLOW_LIGHT);
    // The deadline is derived: the creation time plus the fixed lifetime of a mail. Without a
    // whole createTime the count starts from 0.
    const double sent = static_cast<double>(readWholeField(params_, "createTime").value_or(0));
    mailAwardLabel(*this, "time_text", getDateInWords(sent + mail_texts::MAIL_LIFETIME, translate),
                   fontType::BROWN_DESC);
    const nlohmann::json& title = jsonField(params_, "title");
    mailAwardLabel(*this, "title_text", title.is_string() ? title.get<std::string>() : std::string(),
                   fontType::BROWN_DESC);

    // Only the JSON value true makes it a message; a missing field or a number 1 leads to the
    // attachment layout.
    const bool isMsg = jsonField(params_, "isMsg") == true;
    if (isMsg) {
        for (const char* name : {"content_bg", "desc_list"}) {
            engine::NodePtr node = require(name);
            // The text takes over the room of the hidden attachment row. Growing and moving down
            // by the same amount keeps the top edge in place for a node anchored at its bottom. It
            // has to happen before buildText, which reads the size of desc_list to wrap the text
            // and to decide whether it scrolls.
            const engine::Size size = node->getContentSize();
            node->setContentSize({size.width, size.height + MSG_EXTRA_HEIGHT});
            node->setPositionY(node->getPosition().y - MSG_EXTRA_HEIGHT);
        }
        for (const char* name : {"half_bg", "list", "get_award_btn"}) require(name)->setVisible(false);
        onRelease(require("go_btn"), [this] {
            manager().hooks().playButtonSound();
            tapOk();
        });
    } else {
        require("go_btn")->setVisible(false);
        // A mail already received, marked by the number 1, still shows its attachments but offers
        // no button; a missing mark counts as not received.
        require("get_award_btn")->setVisible(readWholeField(params_, "received").value_or(0) != 1);
        onRelease(require("get_award_btn"), [this] {
            manager().hooks().playButtonSound();
            tapReceive();
        });
        buildAttachments();
    }
    const nlohmann::json& content = jsonField(params_, "content");
    buildText(content.is_string() ? content.get<std::string>() : std::string(),
              require("desc_list")->getContentSize().width);
    addBlockLayerWithNoTouchEvent();
}

// Splits the content at the underline tags, makes one block of each piece, stacks the blocks from
// top to bottom in a holder and puts the holder into desc_list. Marked pieces become links and the
// others become labels wrapped at the given width. If the split gives no result, the holder stays
// empty with height 0.
void MailAwardWindow::buildText(const std::string& content, float width) {
    blocks_.clear();
    auto holder = engine::Node::create();
    holder->setName("mail_text");
    const std::optional<std::vector<TagPiece>> pieces = splitStrByPairTag(content, "<u>", "</u>");
    if (pieces) {
        for (const TagPiece& piece : *pieces) {
            engine::NodePtr block;
            if (piece.type == ParseStrType::MARK) {
                // Only the engine's opener may take an address, and only one it accepts.
                block =
                    createLinkLabel(manager().assets(), piece.str, FONT_SIZE, MAIL_LINK_COLOR,
                                    MAIL_LINE_COLOR, 3, [](const std::string& url) { engine::openURL(url); });
            } else {
                engine::LabelPtr label = manager().assets().loadLabel(
                    labelOptions(piece.str, FONT_SIZE, {255, 255, 255, 255}, width));
                setStringByType(*label, piece.str, wire(fontType::BROWN_DESC));
                block = label;
            }
            // A piece that yields no node is left out before naming and measuring, so the block
            // numbers have no holes and no gap is reserved for it.
            if (!block) continue;
            block->setName("mail_block_" + std::to_string(blocks_.size() + 1));
            blocks_.push_back(block);
        }
    }
    float height = 0;
    // Gaps lie only between blocks, one fewer than there are blocks. With heights 40 and 20 and a
    // gap of 10 the holder is 70 high; without the emptiness check, the unsigned size minus 1
    // would wrap to a huge number.
    for (const engine::NodePtr& b : blocks_) height += b->getContentSize().height;
    if (!blocks_.empty()) height += BLOCK_GAP * static_cast<float>(blocks_.size() - 1);
    holder->setContentSize({width, height});
    // Blocks hang from their top left corner and y runs downwards from the full height. In the
    // example of 70 the first top is at 70 and the second at 70 - 40 - 10 = 20, which ends exactly
    // at 0.
    float y = height;
    for (const engine::NodePtr& b : blocks_) {
        b->setAnchorPoint({0, 1});
        b->setPosition(0, y);
        holder->addChild(b);
        y -= b->getContentSize().height + BLOCK_GAP;
    }
    engine::NodePtr area = require("desc_list");
    const engine::Size box = area->getContentSize();
    // A text that fits stands still at the top; a longer one scrolls.
    if (height < box.height - 20) {
        // Lines up the top edges: a text 100 high in a box of 300 is placed at 200. The margin of
        // 20 means that in this box a text of 280 or more scrolls even though it would still fit.
        holder->setPosition(0, box.height - height);
        area->addChild(holder);
        return;
    }
    // The whole text is a single item, so the count is fixed at 1. The callback owns the holder,
    // which keeps the blocks alive for as long as the list may ask for them.
    textList_ = makeLazyList(
        area, UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT, [] { return 1; },
        [holder, width, height](UIListView& list, int) {
            UIListViewItemPtr item = list.newItem();
            item->addContent(holder);
            item->setItemSize(width, height);
            return item;
        });
    textList_->setName("mail_text_list");
    textList_->reload();
}

void MailAwardWindow::buildAttachments() {
    engine::NodePtr area = require("list");
    // A row of exactly FIXED_ROW_MOST attachments still stands still; one more makes it scroll and
    // brings up half_bg.
    rowScrolls_ = attach_.size() > FIXED_ROW_MOST;
    require("half_bg")->setVisible(rowScrolls_);
    const ItemTable* items = hasApp() ? app().tables().item.get() : nullptr;
    // Builds one cell from a 0-based index. The scrolling list keeps a copy of this lambda and
    // calls it later, so it captures only the window and the table pointer and no local by
    // reference.
    auto cellFor = [this, items](std::size_t index) {
        const nlohmann::json& a = attach_[index];
        const nlohmann::json& item = jsonField(a, "item");
        auto cell = engine::Node::create();
        cell->setName("attach_" + std::to_string(index + 1));
        cell->setContentSize({CELL_WIDTH, CELL_WIDTH + 30});
        auto icon = engine::Node::create();
        icon->setContentSize({ICON_SIZE, ICON_SIZE});
        icon->setPosition((CELL_WIDTH - ICON_SIZE) / 2, 30);
        cell->addChild(icon);
        // An item without an id for the window keeps an empty icon, and its name and number are
        // still shown.
        if (std::optional<std::int64_t> id = mail_texts::windowItemId(item))
            setItemBorder(icon, *id, installedPictureSources());
        // Items with a name key of their own take the translated word. For the others the item
        // value itself has to be a whole number, which is looked up in the item table; if that
        // fails the name is empty and the label shows just the count, such as "*5".
        std::string name = tr(mail_texts::windowItemNameKey(item));
        if (mail_texts::windowItemNameKey(item).empty()) {
            const std::optional<long long> id = wholeNumber(item);
            name = id && items ? items->name(*id) : std::string();
        }
        engine::LabelPtr label = manager().assets().loadLabel(
            labelOptions(name + "*" + std::to_string(readWholeField(a, "num").value_or(0)), FONT_SIZE,
                         {255, 255, 255, 255}));
        setStringByType(*label, label->getString(), wire(fontType::BROWN_DESC));
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(CELL_WIDTH / 2, 14);
        cell->addChild(label);
        // The cell is laid out at full size and shrunk as a whole, so positions in the row must
        // step by the scaled width computed below.
        cell->setScale(CELL_SCALE);
        return cell;
    };
    const float cellWidth = CELL_WIDTH * CELL_SCALE;
    const engine::Size box = area->getContentSize();
    if (!rowScrolls_) {
        // Few enough to stand still in the middle of the row.
        const float total = cellWidth * static_cast<float>(attach_.size());
        for (std::size_t i = 0; i < attach_.size(); ++i) {
            engine::NodePtr cell = cellFor(i);
            // Centres the group: three cells of 100 in a box of 500 take up 300, so they start at
            // 100, 200 and 300. An empty array adds nothing.
            cell->setPosition((box.width - total) / 2 + cellWidth * static_cast<float>(i), 0);
            area->addChild(cell);
        }
        return;
    }
    rowList_ = makeLazyList(
        area, UIScrollView::DIRECTION_HORIZONTAL, UIListView::ALIGNMENT_BOTTOM,
        [this] { return static_cast<int>(attach_.size()); },
        [cellFor, cellWidth, box](UIListView& list, int idx) {
            UIListViewItemPtr item = list.dequeueItem();
            if (!item) item = list.newItem();
            // The list counts from 1 while cellFor counts from 0. The item takes the scaled cell
            // width but the full height of the box, so the row fills its area.
            item->addContent(cellFor(static_cast<std::size_t>(idx - 1)));
            item->setItemSize(cellWidth, box.height);
            return item;
        });
    rowList_->setName("attach_list");
    rowList_->reload();
}

// Without a mailbox or a whole mail id the tap has no effect and the window stays open.
void MailAwardWindow::tapOk() {
    const std::optional<long long> id = readWholeField(jsonField(params_, "mail"), "id");
    if (!mailbox_ || !id) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    WindowManager* windows = &manager();
    // The window manager is captured on its own because the mail list is refreshed even when this
    // window has gone by the time the answer arrives; only the closing needs the window itself.
    // Both steps run whatever the error value is.
    mailbox_->onlyReadMail({*id}, [this, alive, windows](error) {
        refreshMailBox(*windows);
        if (!alive.expired()) windows->closeWindow(this);
    });
}

void MailAwardWindow::tapReceive() {
    const std::optional<long long> id = readWholeField(jsonField(params_, "mail"), "id");
    // busy_ drops repeated taps while a request is running, so one mail is not asked for twice.
    if (!mailbox_ || !id || busy_) return;
    busy_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    WindowManager* windows = &manager();
    mailbox_->readMail(
        {*id},
        [this, alive, windows](error, const nlohmann::json& answer) {
            // The award window opens even if this one was closed in the meantime, hence the
            // separately captured manager. An answer without awards opens none, yet this window
            // still closes.
            const nlohmann::json entries = mail_texts::awardEntries(jsonField(answer, "awards"));
            if (!entries.empty()) windows->openWindow("award", {{"awards", entries}});
            if (!alive.expired()) windows->closeWindow(this);
        },
        [this, alive] {
            // Frees the button for another attempt, provided the window still exists to hold the
            // flag.
            if (!alive.expired()) busy_ = false;
        });
}

}  // namespace ozu
