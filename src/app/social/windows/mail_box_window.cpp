/*
 * Fills a two-tab list of mail rows straight from the mailbox model's JSON lists. Opening loads
 * the model, sets the tab, builds a lazy list and wires the buttons; the list then asks back for a
 * count and for cells. selectIndex_ decides which list is counted, drawn and tapped, so it has to
 * change before a reload, not after. The update methods edit the model's lists and leave the
 * drawing to updateList. Requests answer later, so callbacks that touch the window first check a
 * weak pointer to it.
 */
#include "app/social/windows/mail_box_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/core/time_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/pictures/borders.h"
#include "app/social/mail_texts.h"
#include "app/social/models/mailbox.h"
#include "app/social/windows/fill_picture.h"
#include "app/tables/app_tables.h"
#include "app/ui/alert_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

constexpr const char* MAIL_FRAME_BACK = "images/quality/bg-border-white.png";
constexpr const char* MAIL_FRAME_BORDER = "images/quality/border-white.png";
constexpr float MAIL_ROW_PRESSED = 0.98f;

// A missing node, or one that is not a Label, is passed over silently, so a layout may leave a
// label out.
void mailRowLabel(const engine::NodePtr& root, const std::string& name, const std::string& text,
                  fontType type) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name)))
        setStringByType(*label, text, wire(type));
}

// A row's picture, in place of the one it showed before.
void fillMailNode(const engine::NodePtr& node, const std::string& image) {
    if (!node) return;
    node->removeAllChildren();
    fillWithPicture(node, image);
}

// Gathers the ids in list order. A mail that passes the test but has no whole-number id is left
// out, so the result can be shorter than the number of matches. The test is a plain function
// pointer, so a lambda given here cannot capture anything.
std::vector<long long> mailIds(const nlohmann::json& list, bool (*keep)(const nlohmann::json&)) {
    std::vector<long long> ids;
    for (const nlohmann::json& m : list)
        if (keep(m))
            if (std::optional<long long> id = readWholeField(m, "id")) ids.push_back(*id);
    return ids;
}

// Rebuilds the array and moves it back through the reference, which changes the model's own list.
// The order of the rest is kept, and a mail without a readable id stays because it can match
// nothing: dropping {2, 3} from 1, 2, 3, 4 leaves 1, 4.
void dropMails(nlohmann::json& list, const std::vector<long long>& ids) {
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& m : list) {
        const std::optional<long long> id = readWholeField(m, "id");
        if (!id || std::find(ids.begin(), ids.end(), *id) == ids.end()) kept.push_back(m);
    }
    list = std::move(kept);
}

}  // namespace

std::string MailBoxWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

// The model must be there before didOpen, which counts the rows to pick the first tab. Without an
// app mailbox_ stays null, and the window shows two empty tabs.
void MailBoxWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) mailbox_ = app().models().load<Mailbox>(ModelType::MAILBOX);
}

void MailBoxWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    setTexts();
    // chooseStick hides only the tab it leaves, and selectIndex_ already starts as MSG, so the
    // award tab's nodes have to be hidden by hand here.
    require("btns_2")->setVisible(false);
    require("award_btn_clicked")->setVisible(false);
    chooseStick(MailBtnsName::MSG);
    // Both callbacks read shownList when they are called, so switching tabs needs a reload but no
    // new list.
    list_ = makeLazyList(
        require("mail_container"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(shownList().size()); },
        [this](UIListView& list, int idx) { return buildCell(list, idx); });
    list_->setName("mail_list");
    // With no messages the window starts on the awards, even if those are empty too. This comes
    // before the first reloadRows, so the rows are built once, from the right tab.
    if (shownList().empty()) chooseStick(MailBtnsName::AWARD);
    for (auto [node, tab] :
         {std::pair{"mail_btn_no", MailBtnsName::MSG}, std::pair{"award_btn_no", MailBtnsName::AWARD}})
        onRelease(require(node), [this, tab] {
            manager().hooks().playButtonSound();
            chooseStick(tab);
            reloadRows();
        });
    onRelease(require("onekey_delete"), [this] {
        manager().hooks().playButtonSound();
        onekeyDelete();
    });
    onRelease(require("onekey_receive"), [this] {
        manager().hooks().playButtonSound();
        onekeyReceive();
    });
    reloadRows();
    checkRedMark();
    addBlockLayerWithNoTouchEvent();
}

void MailBoxWindow::setTexts() {
    mailRowLabel(contentView(), "title", tr("MAIL_TITLE"), fontType::WHITE_TITLE);
    for (const char* n : {"msg_txt_1", "msg_txt_2"})
        mailRowLabel(contentView(), n, tr("MESSAGE"), fontType::WHITE_TITLE);
    for (const char* n : {"award_txt_1", "award_txt_2"})
        mailRowLabel(contentView(), n, tr("AWARD"), fontType::WHITE_TITLE);
    mailRowLabel(contentView(), "onekey_delete_txt", tr("ONE_KEY_DEL"), fontType::TEXT);
    mailRowLabel(contentView(), "onekey_receive_txt", tr("ONE_KEY_RECEIVE"), fontType::TEXT);
    mailRowLabel(contentView(), "no_msg_tip", tr("NO_MAIL_NOTICE_TIP"), fontType::BROWN_DESC);
}

// Hands out the model's own array, so edits through it reach the model. Without a mailbox it is
// one shared empty array, emptied again on each call so that nothing written to it lasts.
nlohmann::json& MailBoxWindow::shownList() {
    static nlohmann::json none = nlohmann::json::array();
    if (!mailbox_) {
        none = nlohmann::json::array();
        return none;
    }
    return mailbox_->list(selectIndex_);
}

// Works from the old selectIndex_ to the new tab: going from MSG to AWARD hides msg_btn_clicked
// and btns_1, then shows award_btn_clicked and btns_2. It does not reload the rows; the caller
// does that.
void MailBoxWindow::chooseStick(MailBtnsName tab) {
    const auto nodes = [](MailBtnsName t) {
        return t == MailBtnsName::MSG ? std::pair{"msg_btn_clicked", "btns_1"}
                                      : std::pair{"award_btn_clicked", "btns_2"};
    };
    if (tab != selectIndex_) {
        require(nodes(selectIndex_).first)->setVisible(false);
        require(nodes(selectIndex_).second)->setVisible(false);
    }
    require(nodes(tab).first)->setVisible(true);
    require(nodes(tab).second)->setVisible(true);
    // The tab's second look is its open one.
    const bool msg = tab == MailBtnsName::MSG;
    require("msg_txt_1")->setVisible(!msg);
    require("msg_txt_2")->setVisible(msg);
    require("award_txt_1")->setVisible(msg);
    require("award_txt_2")->setVisible(!msg);
    // Set after the old tab's nodes are hidden, which needs the old value, and before the tip,
    // since shownList reads the new one.
    selectIndex_ = tab;
    require("no_msg_tip")->setVisible(shownList().empty());
}

// Sorts both lists in place, so the hidden tab is in order too when it is chosen. Sorting comes
// before the reload because a cell finds its mail by its position in the list.
void MailBoxWindow::reloadRows() {
    if (mailbox_) {
        mail_texts::mailSort(mailbox_->list(MailBtnsName::MSG));
        mail_texts::mailSort(mailbox_->list(MailBtnsName::AWARD));
    }
    require("no_msg_tip")->setVisible(shownList().empty());
    if (list_) list_->reload();
}

// The null check comes first in each condition, so without a mailbox both points are simply
// hidden.
void MailBoxWindow::checkRedMark() {
    require("red_point_1")->setVisible(mailbox_ && mail_texts::hasUnread(mailbox_->list(MailBtnsName::MSG)));
    require("red_point_2")
        ->setVisible(mailbox_ && mail_texts::hasUnread(mailbox_->list(MailBtnsName::AWARD)));
}

// The step to call after updateReadMails, markReceived or deleteMails: those change the lists but
// redraw neither rows nor red points.
void MailBoxWindow::updateList() {
    reloadRows();
    checkRedMark();
}

// Ids are looked up in both tabs, as the caller does not say which one they belong to. Setting
// is_show to 1 also makes a message eligible for one-key delete, which collects exactly that
// value.
void MailBoxWindow::updateReadMails(const std::vector<long long>& ids) {
    if (!mailbox_) return;
    for (MailBtnsName tab : {MailBtnsName::MSG, MailBtnsName::AWARD})
        for (nlohmann::json& m : mailbox_->list(tab)) {
            const std::optional<long long> id = readWholeField(m, "id");
            if (id && std::find(ids.begin(), ids.end(), *id) != ids.end()) m["is_show"] = 1;
        }
}

// A received award mail leaves the list altogether instead of staying with a mark.
void MailBoxWindow::markReceived(const std::vector<long long>& ids) {
    if (mailbox_) dropMails(mailbox_->list(MailBtnsName::AWARD), ids);
}

void MailBoxWindow::deleteMails(const std::vector<long long>& ids) {
    if (!mailbox_) return;
    dropMails(mailbox_->list(MailBtnsName::MSG), ids);
    dropMails(mailbox_->list(MailBtnsName::AWARD), ids);
}

// Builds the record from the raw mail plus its worked-out look. "sender" is left out when the look
// has none, "isMsg" is present only for a message, and an award mail always carries "attach" as an
// array, empty if the mail's field is something else. It reads the mail table, so it needs a
// running app.
nlohmann::json MailBoxWindow::mailView(const nlohmann::json& mail, bool isMsg) const {
    const mail_texts::MailLook look =
        mail_texts::mailLook(mail, *app().tables().mail, [this](std::string_view k) { return tr(k); });
    nlohmann::json view = {{"title", look.title},
                           {"content", look.content},
                           {"createTime", jsonField(mail, "create_time")},
                           {"received", jsonField(mail, "received")},
                           {"mail", {{"id", jsonField(mail, "id")}}}};
    if (look.sender) view["sender"] = *look.sender;
    if (isMsg) {
        view["isMsg"] = true;
    } else {
        const nlohmann::json& attach = jsonField(mail, "attach");
        view["attach"] = attach.is_array() ? attach : nlohmann::json::array();
    }
    return view;
}

UIListViewItemPtr MailBoxWindow::buildCell(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    const bool isMsg = selectIndex_ == MailBtnsName::MSG;
    // idx counts from 1, so row 1 reads element 0. The mail is copied because the tap handler
    // keeps it, while the model's array may be sorted or replaced in the meantime.
    const nlohmann::json mail = shownList()[static_cast<std::size_t>(idx - 1)];
    engine::NodePtr row = manager().assets().loadNodeFromJson(isMsg ? MSG_ROW_LAYOUT : AWARD_ROW_LAYOUT);
    row->setName("mail_row_" + std::to_string(idx));
    auto translate = [this](std::string_view k) { return tr(k); };
    const mail_texts::MailLook look = mail_texts::mailLook(mail, *app().tables().mail, translate);
    mailRowLabel(
        row, "time",
        getDateInWords(static_cast<double>(readWholeField(mail, "create_time").value_or(0)), translate),
        fontType::YELLOW_LIGHT);
    mailRowLabel(row, "msg_title", look.title, fontType::YELLOW_LIGHT);
    mailRowLabel(row, "msg_desc", mail_texts::mailPreview(look.content), fontType::BROWN_DESC);
    if (isMsg) {
        mailRowLabel(row, "sender_text",
                     tr("SENDER") + tr("COLON") + look.sender.value_or(tr("MAIL_FROM_SYS")),
                     fontType::BROWN_DESC);
        fillMailNode(engine::findNodeByName(row, "bg_back"), MAIL_FRAME_BACK);
        fillMailNode(engine::findNodeByName(row, "icon_bg"), look.icon);
        fillMailNode(engine::findNodeByName(row, "bg_border"), MAIL_FRAME_BORDER);
    } else {
        fillMailNode(engine::findNodeByName(row, "icon_container"), look.icon);
        if (engine::NodePtr items = engine::findNodeByName(row, "items_container")) {
            const nlohmann::json& attach = jsonField(mail, "attach");
            // Cells run left to right with a gap of 6: with ITEM_SIZE 80 they start at 0, 86, 172.
            // x moves on only after a cell is placed, so an entry without a readable item id
            // leaves no hole.
            float x = 0;
            for (const nlohmann::json& a : attach.is_array() ? attach : nlohmann::json::array()) {
                const std::optional<std::int64_t> id = mail_texts::rowItemId(jsonField(a, "item"));
                if (!id) continue;
                auto cell = engine::Node::create();
                cell->setContentSize({ITEM_SIZE, ITEM_SIZE});
                cell->setPosition(x, 0);
                items->addChild(cell);
                setItemBorder(cell, *id, installedPictureSources(),
                              {.itemNum = static_cast<double>(readWholeField(a, "num").value_or(0))});
                x += ITEM_SIZE + 6;
            }
        }
    }
    // A mail without is_show counts as unread and shows the point; tapRow uses the same default.
    if (engine::NodePtr point = engine::findNodeByName(row, "red_point"))
        point->setVisible(readWholeField(mail, "is_show").value_or(0) == 0);
    if (engine::NodePtr back = engine::findNodeByName(row, "back")) {
        // Weak pointers on both sides: the tap may come after the window is gone, and a strong
        // pointer to the row inside its own handler would hold the row.
        std::weak_ptr<engine::Node> alive = shared_from_this();
        std::weak_ptr<engine::Node> pressedRow = back;
        addListTapWithin(
            back, DRAG_DISTANCE,
            [this, alive, mail] {
                if (!alive.expired()) tapRow(mail);
            },
            [pressedRow](bool down) {
                if (auto b = pressedRow.lock()) b->setScale(down ? MAIL_ROW_PRESSED : 1.0f);
            });
    }
    item->addContent(row);
    item->setItemSize(list.getViewRect().size.width, ROW_HEIGHT);
    return item;
}

void MailBoxWindow::tapRow(const nlohmann::json& mail) {
    manager().hooks().playButtonSound();
    // The tab tells the kind of mail, as the row's record is not asked for it. The view is made
    // now, so the later callback needs nothing from this window.
    const nlohmann::json view = mailView(mail, selectIndex_ == MailBtnsName::MSG);
    // A mail already read opens at once, with no request.
    if (readWholeField(mail, "is_show").value_or(0) != 0 || !mailbox_) {
        manager().openWindow("mail_award", view);
        return;
    }
    const std::optional<long long> id = readWholeField(mail, "id");
    if (!id) return;
    WindowManager* windows = &manager();
    // Captures the manager and the view but not the window, so the mail can open even if the
    // mailbox was closed while the request ran.
    mailbox_->onlyReadMail({*id}, [windows, view](error) { windows->openWindow("mail_award", view); });
}

void MailBoxWindow::onekeyDelete() {
    if (!mailbox_ || deleting_) return;
    // The ids are fixed before the question is asked, so the number the player confirms is the
    // number sent.
    const std::vector<long long> ids =
        mailIds(mailbox_->list(MailBtnsName::MSG),
                [](const nlohmann::json& m) { return readWholeField(m, "is_show").value_or(0) == 1; });
    if (ids.empty()) {
        ToastWindow::open(manager(), tr("NO_READ_MAILS"));
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO,
                      {formatText(tr("DELETE_MAILS_TIP"), static_cast<long long>(ids.size()))},
                      [this, alive, ids](std::optional<bool> yes) {
                          // Everything is checked again, since the window may have closed or
                          // another delete may have started while the question stood open. An
                          // answer of nullopt counts as no.
                          if (alive.expired() || !yes.value_or(false) || deleting_ || !mailbox_) return;
                          // Raised only after a yes, so declining leaves the button usable.
                          deleting_ = true;
                          mailbox_->readMail(
                              ids,
                              [this, alive, ids](error, const nlohmann::json&) {
                                  if (alive.expired()) return;
                                  deleteMails(ids);
                                  updateList();
                              },
                              [this, alive] {
                                  if (!alive.expired()) deleting_ = false;
                              });
                      });
}

void MailBoxWindow::onekeyReceive() {
    if (!mailbox_ || receiving_) return;
    // A mail is waiting when "received" is absent or null. contains has to come first: indexing a
    // const json object with a missing key is undefined.
    const std::vector<long long> ids =
        mailIds(mailbox_->list(MailBtnsName::AWARD),
                [](const nlohmann::json& m) { return !m.contains("received") || m["received"].is_null(); });
    if (ids.empty()) {
        ToastWindow::open(manager(), tr("NO_MAIL_AWARD"));
        return;
    }
    receiving_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    WindowManager* windows = &manager();
    // What the server booked, not what the rows added up.
    mailbox_->readMail(
        ids,
        [windows](error, const nlohmann::json& answer) {
            // An answer with no entries opens no window. The award list is not touched here;
            // markReceived is what takes mails off it.
            const nlohmann::json entries = mail_texts::awardEntries(jsonField(answer, "awards"));
            if (!entries.empty()) windows->openWindow("award", {{"awards", entries}});
        },
        [this, alive] {
            if (!alive.expired()) receiving_ = false;
        });
}

}  // namespace ozu
