/*
 * Shows friends, incoming requests, the blacklist and players to add as four tabs of lazily built
 * rows, and turns taps into requests to the social model. The first three tabs read the model's
 * own arrays through list(tab), the fourth reads addList_, so a change becomes visible by editing
 * the array and reloading the view. willOpen loads the model, sorts the friends and sets the
 * texts; didOpen must build the lists before showTab can fill one. Answers may arrive after the
 * window is closed, so the callbacks test a weak pointer before using the window.
 */
#include "app/social/windows/social_system_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/color.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/social/models/social_system.h"
#include "app/storage/database.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/chat_window_host.h"
#include "app/ui/text_field_box.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace social_window {

// The nodes and the caption key of one tab. `light` and `lightText` show while the tab is open,
// `text` while it isn't. `content` names two things: the tab's panel in the window and the
// matching part inside each row's layout.
struct TabNodes {
    SocialSystemWindow::Tab tab;
    const char* button;
    const char* light;
    const char* content;
    const char* text;
    const char* lightText;
    const char* container;
    const char* key;
};

// The entries must stay in the order of the Tab values, because nodesOf finds them by position.
constexpr std::array<TabNodes, 4> TABS{{
    {SocialSystemWindow::FriendList, "friend_btn", "light_friend", "friend_node", "friend_text",
     "light_friend_text", "friend_container", "FRIEND_LIST"},
    {SocialSystemWindow::ApplyList, "apply_btn", "light_apply", "apply_node", "apply_text",
     "light_apply_text", "apply_container", "NOTIFICATION"},
    {SocialSystemWindow::BlackList, "black_list_btn", "light_black_list", "black_list_node",
     "black_list_text", "light_black_list_text", "black_list_container", "BLACK_LIST"},
    {SocialSystemWindow::AddFriend, "add_btn", "light_add", "add_node", "add_text", "light_add_text",
     "add_container", "ADD_FRIEND"},
}};

// Tab values start at 1, so FriendList is entry 0. There is no range check: a value outside the
// four tabs must not come in.
const TabNodes& nodesOf(SocialSystemWindow::Tab tab) {
    return TABS[static_cast<std::size_t>(tab) - 1];
}

// Gives null both for a missing node and for one that isn't a label, so callers test the result.
engine::LabelPtr labelIn(const engine::NodePtr& root, const char* name) {
    return std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name));
}

// Unlike require, this quietly skips a label that the layout lacks.
void setText(const engine::NodePtr& root, const char* name, const std::string& text,
             std::optional<fontType> type = std::nullopt) {
    if (engine::LabelPtr l = labelIn(root, name))
        setStringByType(*l, text, type ? std::optional<int>(static_cast<int>(*type)) : std::nullopt);
}

// Answers 0 when the field is missing or not whole, so 0 means that the row has no usable ID.
long long idOf(const nlohmann::json& row) {
    return readWholeField(row, "player_id").value_or(0);
}

// Keeps the order of the rows, and a row without an ID adds a 0. A value that is no array gives an
// empty array, not null.
nlohmann::json idsOf(const nlohmann::json& list) {
    nlohmann::json ids = nlohmann::json::array();
    if (list.is_array())
        for (const nlohmann::json& r : list) ids.push_back(idOf(r));
    return ids;
}

// A row button that shrinks while pressed; `dragged` tells a scroll from a tap.
void rowButton(const engine::NodePtr& button, std::function<bool()> dragged, std::function<void()> fn,
               bool shrink) {
    if (!button) return;
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    // Wiring the same button again replaces its listener; with two of them one tap would run the
    // action twice.
    touches.removeListenersForNode(button.get());
    auto listener = std::make_shared<engine::TouchListener>();
    // The list behind the button has to see the same touch, or a scroll could not start on a
    // button.
    listener->swallowTouches = false;
    engine::NodeHandle held = button;
    listener->onBegan = [held, shrink](const engine::Touch& t) {
        engine::NodePtr b = held.lock();
        // Hidden buttons and touches outside the button's box are turned down here, so the other
        // handlers don't run for them.
        if (!b || !b->isVisible() || !b->getCascadeBoundingBox().containsPoint(t.location)) return false;
        if (shrink) b->setScale(SocialSystemWindow::PRESSED_SCALE);
        return true;
    };
    // Movement only brings the size back. The touch goes on, and onEnded decides whether it was a
    // tap.
    listener->onMoved = [held](const engine::Touch&) {
        if (auto b = held.lock()) b->setScale(1);
    };
    listener->onCancelled = [held](const engine::Touch&) {
        if (auto b = held.lock()) b->setScale(1);
    };
    // The order matters: the size is restored first whatever the outcome, then a release outside
    // the box or after a scroll is dropped, and only then does the action run. An empty `dragged`
    // counts as no scroll.
    listener->onEnded = [held, dragged = std::move(dragged), fn = std::move(fn)](const engine::Touch& t) {
        engine::NodePtr b = held.lock();
        if (!b) return;
        b->setScale(1);
        if (!b->getCascadeBoundingBox().containsPoint(t.location)) return;
        if (dragged && dragged()) return;
        fn();
    };
    touches.addListener(button, listener);
}

}  // namespace social_window

using namespace social_window;

std::string SocialSystemWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void SocialSystemWindow::toast(const std::string& text) {
    ToastWindow::open(manager(), text);
}

// Without an app, the table or the entry the limit is 0, and agree then refuses every request
// because no count is below it.
long long SocialSystemWindow::friendLimit() const {
    const MiscTable* misc = hasApp() ? app().tables().misc.get() : nullptr;
    return misc ? static_cast<long long>(misc->getNumber("friend_number_limit").value_or(0)) : 0;
}

// Answers 0 while the player's own ID is unknown.
long long SocialSystemWindow::selfID() const {
    const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    return self && self->playerID ? *self->playerID : 0;
}

// The one way the window reaches a tab's rows. It answers a reference into the model, or to
// addList_ for AddFriend, so sorting or removing through it changes the data itself and not a
// copy.
nlohmann::json& SocialSystemWindow::list(Tab tab) {
    nlohmann::json* l = nullptr;
    if (social_) {
        if (tab == FriendList) l = &social_->friendlist;
        if (tab == ApplyList) l = &social_->requestlist;
        if (tab == BlackList) l = &social_->blacklist;
    }
    if (tab == AddFriend) return addList_;
    if (!l) {
        empty_ = nlohmann::json::array();
        return empty_;
    }
    // Turns a list that isn't an array, such as null, into an empty one inside the model, so
    // callers can take its size and loop over it unchecked.
    if (!l->is_array()) *l = nlohmann::json::array();
    return *l;
}

// Puts friends who are online first, by level from high to low, and the others after them by
// `last_time` from late to early. An online friend at level 3 thus comes before an offline one at
// level 80. Missing numbers count as 0, and equal friends keep their order.
void SocialSystemWindow::sortFriends(nlohmann::json& friends) {
    if (!friends.is_array()) return;
    std::stable_sort(friends.begin(), friends.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        const bool onA = SocialSystem::isOnline(a);
        const bool onB = SocialSystem::isOnline(b);
        if (onA != onB) return onA;
        if (onA) return readWholeField(a, "lev").value_or(0) > readWholeField(b, "lev").value_or(0);
        return readWholeField(a, "last_time").value_or(0) > readWholeField(b, "last_time").value_or(0);
    });
}

// Decides where the friend list stands after a row was removed. The offset is cut to the height of
// the remaining rows only if it exceeds both that height and the visible height plus 2. With 500
// of rows left and 400 visible, an offset of 600 becomes 500, while 450 stays.
float SocialSystemWindow::offsetAfterDelete(float offset, std::size_t remaining, float visible) {
    const float rows = CELL_SIZE * static_cast<float>(remaining);
    if (offset > 0 && offset > rows && offset > visible + 2) return rows;
    return offset;
}

// An empty answer means that the row is sound and nothing has to be logged. For a null row the
// text holds just the tab and the index.
std::string SocialSystemWindow::diagnosticLine(int tab, int index, const nlohmann::json* row) {
    // A sound row is an object that isn't empty and has a `last_time`; the value of that field
    // isn't looked at.
    const bool sound = row && row->is_object() && !row->empty() && row->contains("last_time");
    if (sound) return {};
    std::string text = "============friendInfos===============type:" + std::to_string(tab) +
                       ",index:" + std::to_string(index) + ",";
    if (row && row->is_object()) {
        const nlohmann::json& name = jsonField(*row, "player_name");
        if (name.is_string()) text += "name:" + name.get<std::string>() + ",";
        const nlohmann::json& id = jsonField(*row, "player_id");
        // An ID may be text or a number. Text is taken as it is, since dump would put quotation
        // marks around it.
        if (!id.is_null()) text += "player_id:" + (id.is_string() ? id.get<std::string>() : id.dump()) + ",";
        text += "\n";
        // Nested objects, arrays, booleans and nulls are left out, which keeps one short line for
        // each field.
        for (const auto& [key, value] : row->items())
            if (value.is_number() || value.is_string())
                text += key + " : " + (value.is_string() ? value.get<std::string>() : value.dump()) + "\n";
    }
    return text;
}

// social_ has to be loaded first: the sorting, the blacklist hint in setTexts and the quantity all
// go through list(), which finds nothing without it.
void SocialSystemWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) social_ = app().models().load<SocialSystem>(ModelType::SOCIAL_SYSTEM);
    // A limit that was set before is kept; the table is asked only when there is none.
    if (!friendNumberLimit_) friendNumberLimit_ = friendLimit();
    sortFriends(list(FriendList));
    current_ = FriendList;
    setTexts();
    updateQuantity();
}

void SocialSystemWindow::setTexts() {
    const engine::NodePtr& root = contentView();
    setText(root, "title", tr("FRIEND_TITLE"), fontType::TEXT);
    for (const TabNodes& t : TABS) {
        setText(root, t.text, tr(t.key));
        setText(root, t.lightText, tr(t.key), fontType::TEXT);
    }
    setText(root, "black_tip_text", tr("ATTENTION") + tr("COLON"));
    setText(root, "black_tips_text",
            tr(list(BlackList).empty() ? "NO_BLACK_MEMBER_TIPS" : "DELETE_FRIEND_TIPS"));
    setText(root, "black_delete_text", tr("ONE_KEY_DEL"), fontType::TEXT);
    setText(root, "apply_ignore_text", tr("ONE_KEY_IGNORE"), fontType::TEXT);
    setText(root, "apply_agree_text", tr("ONE_KEY_AGREE"), fontType::TEXT);
    setText(root, "add_search_text", tr("SEARCH"), fontType::TEXT);
    setText(root, "add_change_text", tr("BATCH"), fontType::TEXT);
    setText(root, "add_add_text", tr("ONE_KEY_ADD"), fontType::TEXT);
    setText(root, "add_search_box_text", tr("INPUT_PLAYER_ID_TIPS"));
    for (const char* caption : {"quantity_max_text", "quantity_max_text_apply"})
        setText(root, caption, tr("FRIEND_QUANTITY_TEXT"), fontType::YELLOW_LIGHT);
}

// Writes the count as "12/50" into both quantity labels. It has to be called again whenever the
// friend list changes, as deleteFriend and reloadEvent do.
void SocialSystemWindow::updateQuantity() {
    const std::string text = std::to_string(list(FriendList).size()) + "/" +
                             std::to_string(friendNumberLimit_.value_or(friendLimit()));
    for (const char* label : {"quantity_max", "quantity_max_apply"})
        setText(contentView(), label, text, fontType::TEXT);
}

// Builds the views and the search field before showTab, which reloads the view of the open tab and
// would find none otherwise.
void SocialSystemWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    buildLists();
    buildSearchField();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Gives each fixed button its sound before its action. The buttons inside rows get theirs from
    // `act` in fillRow.
    auto wire = [this](const char* node, std::function<void()> fn) {
        onRelease(require(node), [this, fn = std::move(fn)] {
            manager().hooks().playButtonSound();
            fn();
        });
    };
    for (const TabNodes& t : TABS) {
        const Tab tab = t.tab;
        wire(t.button, [this, tab] { tapTab(tab); });
    }
    wire("apply_agree_btn", [this] { agreeAll(); });
    wire("apply_ignore_btn", [this] { ignoreAll(); });
    wire("black_delete_btn", [this] { clearBlack(); });
    wire("add_search_btn", [this] { search(); });
    wire("add_change_btn", [this] { changeBatch(); });
    wire("add_add_btn", [this] { requestAll(); });
    showTab(current_);
    refreshRedMark();
    addBlockLayerWithNoTouchEvent();
}

void SocialSystemWindow::buildLists() {
    for (const TabNodes& t : TABS) {
        const Tab tab = t.tab;
        // Size and rows are asked from list(tab) at each reload, not stored in the view, so after
        // a change in the data a reload is enough.
        UIListViewPtr view = makeLazyList(
            require(t.container), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
            [this, tab] { return static_cast<int>(list(tab).size()); },
            [this, tab](UIListView& l, int idx) { return buildCell(tab, l, idx); });
        view->setName(std::string(t.container) + "_list");
        // One drag mark for every list: a scroll that ends on a row's delete or chat is no tap.
        view->onTouch([this](const ListEvent& e) {
            if (e.name == "began") drag_.began(e.point.y);
            if (e.name == "moved") drag_.moved(e.point.y);
        });
        // Indexed by the tab value itself, not by the value minus one as in nodesOf.
        views_[static_cast<std::size_t>(tab)] = view;
    }
}

// The text moves between the input and a label: the label shows it while the keyboard is away, the
// input while it is up. typed_ holds it in between and is what search sends.
void SocialSystemWindow::buildSearchField() {
    std::weak_ptr<engine::Node> alive = shared_from_this();
    searchInput_ = addTextFieldToBox(*require("add_search_box"), "add_search_input", 24);
    searchInput_->setPlaceHolder("");
    searchInput_->addEventListener(
        [this, alive](engine::TextField& field, engine::TextField::EventType type) {
            if (alive.expired()) return;
            engine::LabelPtr label = require<engine::Label>("add_search_box_text");
            // The label is emptied so that it doesn't lie under the text being typed, and the
            // input gets back what was entered before.
            if (type == engine::TextField::EventType::ATTACH_WITH_IME) {
                label->setString("");
                field.setString(typed_);
            } else if (type == engine::TextField::EventType::DETACH_WITH_IME) {
                // typed_ has to be read before the input is cleared below, or the entry would be
                // lost. When it is empty the hint returns.
                typed_ = field.getString();
                label->setString(typed_.empty() ? tr("INPUT_PLAYER_ID_TIPS") : typed_);
                field.setString("");
            }
        });
}

// Three tabs have their rows in the model and open at once. AddFriend has to ask for recommended
// players first, so current_ and the panel change only after a successful answer.
void SocialSystemWindow::tapTab(Tab tab) {
    if (tab != AddFriend) {
        current_ = tab;
        showTab(tab);
        return;
    }
    require(nodesOf(tab).light)->setVisible(true);
    if (!social_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    social_->getRecommendFriends([this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        // Fills addList_ before the tab is shown, so that it opens with the new rows.
        takeAddList(answer);
        current_ = AddFriend;
        showTab(AddFriend);
    });
}

// Switches the four panels and button faces together, so exactly one tab looks open. Only the open
// tab's view is reloaded; the others catch up when they are shown.
void SocialSystemWindow::showTab(Tab tab) {
    for (const TabNodes& t : TABS) {
        const bool on = t.tab == tab;
        require(t.content)->setVisible(on);
        require(t.light)->setVisible(on);
        require(t.text)->setVisible(!on);
        require(t.lightText)->setVisible(on);
    }
    reloadView(tab);
}

void SocialSystemWindow::reloadView(Tab tab) {
    // The view is null until buildLists has run; the call then does nothing.
    if (const UIListViewPtr& view = views_[static_cast<std::size_t>(tab)]) view->reload();
}

// Sorts again first, since agree adds new friends at the end of the array. AddFriend is left out
// because addList_ belongs to the window and its own callbacks reload that view.
void SocialSystemWindow::reloadEvent() {
    sortFriends(list(FriendList));
    for (Tab tab : {FriendList, ApplyList, BlackList}) reloadView(tab);
    updateQuantity();
}

void SocialSystemWindow::refreshRedMark() {
    require("red_point_1")->setVisible(false);
    require("red_point_2")->setVisible(social_ && social_->isApplyListRedMarkShow());
}

// `idx` counts from 1. An index outside the rows gives a null row, which is logged and answered
// with an item that gets no new content.
UIListViewItemPtr SocialSystemWindow::buildCell(Tab tab, UIListView& view, int idx) {
    UIListViewItemPtr item = view.dequeueItem();
    if (!item) item = view.newItem();
    const nlohmann::json& rows = list(tab);
    const nlohmann::json* row =
        idx >= 1 && idx <= static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(idx - 1)] : nullptr;
    // Logged before the layout is loaded, so a faulty row is recorded even when no layout comes.
    // Such a row is still drawn if it exists.
    if (const std::string line = diagnosticLine(static_cast<int>(tab), idx, row); !line.empty()) {
        if (hasApp() && app().db().errorLog()) app().db().errorLog()->add(line);
        engine::log(line);
    }
    engine::NodePtr layout = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    if (!layout || !row) return item;
    layout->setName("player_row_" + std::to_string(idx));
    fillRow(tab, layout, *row, static_cast<std::size_t>(idx - 1));
    item->addContent(layout);
    engine::NodePtr back = engine::findNodeByName(layout, "background");
    // The row takes the height of its background plus a gap of 5; CELL_SIZE serves when the layout
    // has no background.
    const float height = (back ? back->getContentSize().height : CELL_SIZE) + 5;
    item->setItemSize(view.getViewRect().size.width, height);
    return item;
}

// Fills the part common to all tabs, then shows the one section that belongs to `tab` and wires
// its buttons. Actions keep the player's ID, except on AddFriend, where the index into addList_ is
// kept because requestOne marks that entry.
void SocialSystemWindow::fillRow(Tab tab, const engine::NodePtr& row, const nlohmann::json& record,
                                 std::size_t index) {
    const long long id = idOf(record);
    const nlohmann::json& name = jsonField(record, "player_name");
    setText(row, "name", name.is_string() ? name.get<std::string>() : std::string(), fontType::YELLOW_NAME);
    setText(row, "level", "Lv." + std::to_string(readWholeField(record, "lev").value_or(0)), fontType::TEXT);
    if (engine::NodePtr icon = engine::findNodeByName(row, "icon_node"))
        setPlayerAvatar(readWholeField(record, "avatar_id"), readWholeField(record, "avatar_frame_id"),
                        AVATAR_SCALE, icon, installedPictureSources());
    engine::NodePtr shown;
    // The row layout holds a section for each tab. Later lookups start at the visible one, because
    // names such as "del_btn" are used for more than one tab.
    for (const TabNodes& t : TABS) {
        engine::NodePtr sub = engine::findNodeByName(row, t.content);
        if (!sub) continue;
        sub->setVisible(t.tab == tab);
        if (t.tab == tab) shown = sub;
    }
    if (!shown) return;
    if (engine::LabelPtr time = labelIn(shown, "time_text"); time && social_) {
        const SocialSystem::OnlineState state = social_->onlineState(record);
        if (state.online) {
            time->setString(state.text);
            time->setTextColor({32, 193, 62, 255});
        } else {
            setStringByType(*time, state.text, static_cast<int>(fontType::TEXT));
            time->setTextColor({color::GRAY.r, color::GRAY.g, color::GRAY.b, color::GRAY.a});
        }
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Wraps a row's action: nothing happens once the window is gone, and the click sound comes
    // first unless `sound` is false.
    auto act = [this, alive](std::function<void()> fn, bool sound = true) {
        return [this, alive, fn = std::move(fn), sound] {
            if (alive.expired()) return;
            if (sound) manager().hooks().playButtonSound();
            fn();
        };
    };
    // Used for delete and chat, where a scroll that ends on the button must not count. The other
    // buttons take `never` and only need the release to be inside their box.
    auto dragged = [this, alive] { return !alive.expired() && drag_.isMoved(); };
    auto never = [] { return false; };
    switch (tab) {
        case FriendList: {
            rowButton(engine::findNodeByName(shown, "del_btn"), dragged,
                      act([this, id] { deleteFriend(id); }), true);
            rowButton(engine::findNodeByName(shown, "chat_btn"), dragged,
                      act([this, id] { chatToFriend(id); }), true);
            engine::NodePtr box = engine::findNodeByName(shown, "box_btn");
            // Only a JSON true counts as sent; a number 1 doesn't compare equal to it.
            const bool sent = jsonField(record, "is_sent") == true;
            if (box) {
                box->setOpacity(sent ? 120 : 255);
                // A gift already sent leaves the box dimmed and without a listener from this call.
                // The sound is turned off here because sendGift plays it itself, after its limit
                // check.
                if (!sent) rowButton(box, never, act([this, id] { sendGift(id); }, false), true);
            }
            rowButton(engine::findNodeByName(shown, "fight_btn"), never,
                      act([this] { toast(tr("FUNCTION_NOT_OPEN")); }), true);
            break;
        }
        case ApplyList:
            setText(shown, "agree_text", tr("AGREE"), fontType::TEXT);
            setText(shown, "ignore_text", tr("IGNORE"), fontType::TEXT);
            rowButton(engine::findNodeByName(shown, "agree_btn"), never,
                      act([this, id] { agree(nlohmann::json::array({id})); }), false);
            rowButton(engine::findNodeByName(shown, "ignore_btn"), never, act([this, id] { ignoreOne(id); }),
                      false);
            break;
        case BlackList:
            setText(shown, "del_text", tr("DELETE"), fontType::TEXT);
            rowButton(engine::findNodeByName(shown, "del_btn"), never, act([this, id] { removeBlack(id); }),
                      false);
            break;
        case AddFriend:
            setText(shown, "add_text", tr(jsonField(record, "added") == true ? "ALREADY_SEND" : "ADD"),
                    fontType::TEXT);
            rowButton(engine::findNodeByName(shown, "add_btn"), never,
                      act([this, index] { requestOne(index); }), false);
            break;
    }
}

// Works in two steps that both wait, first for the player's yes and then for the server. The
// window may close during either, so each callback tests it again.
void SocialSystemWindow::deleteFriend(long long id) {
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(
        manager(), AlertType::YES_NO, {tr("DELETE_TIPS")}, [this, alive, id](std::optional<bool> yes) {
            // A dialog closed without an answer gives no value, which counts as no.
            if (alive.expired() || !yes.value_or(false) || !social_) return;
            social_->deleteFriend({{"player_id", id}},
                                  [this, alive, id](error err, const nlohmann::json& answer) {
                                      if (alive.expired() || !succeeded(err, answer)) return;
                                      SocialSystem::removeItemByPlayerID(list(FriendList), id);
                                      const UIListViewPtr& view = views_[FriendList];
                                      float offset = 0;
                                      if (view) {
                                          // The position is read before the reload, so the place
                                          // to return to doesn't depend on what the reload does to
                                          // the view.
                                          const engine::Vec2 at = view->getScrollNode()->getPosition();
                                          // The scroll node's y is the negative of the offset: y =
                                          // -300 means 300 scrolled. The sign is turned for the
                                          // calculation and turned back for scrollTo. The row is
                                          // already removed, so the size is the number that
                                          // remains.
                                          offset = offsetAfterDelete(-at.y, list(FriendList).size(),
                                                                     view->getViewRect().size.height);
                                          view->reload();
                                          view->scrollTo(at.x, -offset);
                                      }
                                      updateQuantity();
                                  });
        });
}

// An open chat window is closed and opened anew before it is sent to the friend. If the window
// found isn't a ChatWindowHost, it just stays open.
void SocialSystemWindow::chatToFriend(long long id) {
    if (manager().getWindow("chat_window")) manager().closeWindow("chat_window");
    manager().openWindow("chat_window");
    if (auto chat = std::dynamic_pointer_cast<ChatWindowHost>(manager().getWindow("chat_window")))
        chat->chatToFriendByID(id);
}

void SocialSystemWindow::sendGift(long long id) {
    if (!social_) return;
    const MiscTable* misc = hasApp() ? app().tables().misc.get() : nullptr;
    // Without a configured limit this is 0, and even the first gift is refused, since a count of 0
    // already reaches it.
    const long long limit = misc ? static_cast<long long>(misc->getNumber("gift_send_limit").value_or(0)) : 0;
    if (social_->sendGiftCount.value_or(0) >= limit) {
        toast(tr("REACH_SEND_GIFT_LIMIT_TEXT"));
        return;
    }
    manager().hooks().playButtonSound();
    // The answer has to be recorded even if the window is closed by then. Everything needed for
    // that is therefore copied here, including the translated text, as tr needs the window.
    SocialSystem* social = social_;
    WindowManager* windows = &manager();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    const std::string done = tr("SEND_SOCIAL_GIFT_SUCCEED");
    social->sendSocialGift({{"player_id", id}},
                           [this, alive, social, windows, id, done](error err, const nlohmann::json& answer) {
                               if (!succeeded(err, answer)) return;
                               // Counts the gift and marks the friend in the model before the
                               // reload, since fillRow reads `is_sent` to dim the box.
                               social->sendGiftCount = social->sendGiftCount.value_or(0) + 1;
                               for (nlohmann::json& r : social->friendlist)
                                   if (idOf(r) == id) r["is_sent"] = true;
                               ToastWindow::open(*windows, done);
                               if (!alive.expired()) reloadView(FriendList);
                           });
}

// Serves a single request and agreeAll alike; `ids` is an array in both cases. With a limit of 50
// the request goes out at 49 friends and is refused at 50.
void SocialSystemWindow::agree(const nlohmann::json& ids) {
    if (!social_) return;
    if (static_cast<long long>(social_->getFriendsCount()) >= friendLimit()) {
        toast(tr("FRIEND_NUM_LIMIT_TIPS"));
        return;
    }
    // The callback uses only these two pointers and not the window, so accepted friends reach the
    // model after a close as well. Both have to outlive the request.
    SocialSystem* social = social_;
    WindowManager* windows = &manager();
    social->acceptFriendRequest(
        {{"player_ids", ids}}, [social, windows](error err, const nlohmann::json& answer) {
            if (!succeeded(err, answer)) return;
            const nlohmann::json& entries = answer.is_array() ? answer : jsonField(answer, "list");
            if (!entries.is_array()) return;
            for (const nlohmann::json& entry : entries) {
                // Each entry stands for itself: one with an `error_code` shows its message and is
                // skipped, while the others still become friends.
                if (const std::optional<long long> code = readWholeField(entry, "error_code")) {
                    const MessageTable* messages = hasApp() ? app().tables().message.get() : nullptr;
                    if (messages) ToastWindow::open(*windows, messages->getContent(*code));
                    continue;
                }
                // The request rows stay until the next reload.
                social->friendlist.push_back(entry);
            }
        });
}

void SocialSystemWindow::agreeAll() {
    agree(idsOf(list(ApplyList)));
}

// The row is removed only after the server agreed, so a failed request leaves the list as it was.
void SocialSystemWindow::ignoreOne(long long id) {
    if (!social_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    social_->ignoreFriendRequest({{"player_ids", {id}}},
                                 [this, alive, id](error err, const nlohmann::json& answer) {
                                     if (alive.expired() || !succeeded(err, answer)) return;
                                     SocialSystem::removeItemByPlayerID(list(ApplyList), id);
                                     reloadView(ApplyList);
                                 });
}

void SocialSystemWindow::ignoreAll() {
    // An empty list would send a request without IDs, so it stops here.
    if (!social_ || list(ApplyList).empty()) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    social_->ignoreFriendRequest({{"player_ids", idsOf(list(ApplyList))}},
                                 [this, alive](error err, const nlohmann::json& answer) {
                                     if (alive.expired() || !succeeded(err, answer)) return;
                                     social_->requestlist = nlohmann::json::array();
                                     reloadView(ApplyList);
                                 });
}

// The model takes the entry out of its own list, and the reload then shows what is left.
void SocialSystemWindow::removeBlack(long long id) {
    if (!social_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    social_->removeBlackList({{"player_id", id}}, [this, alive, id](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        social_->removeOnefromBlack(id);
        reloadView(BlackList);
    });
}

void SocialSystemWindow::clearBlack() {
    if (!social_ || list(BlackList).empty()) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    social_->clearBlackList([this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        // The model's list is replaced here by an empty array, which list(BlackList) reads at the
        // reload.
        social_->blacklist = nlohmann::json::array();
        reloadView(BlackList);
    });
}

// Accepts the players either as the answer itself or under `list`. Other shapes give an empty
// list, so old rows don't stay behind.
void SocialSystemWindow::takeAddList(const nlohmann::json& answer) {
    const nlohmann::json& l = answer.is_array() ? answer : jsonField(answer, "list");
    addList_ = l.is_array() ? l : nlohmann::json::array();
    reloadView(AddFriend);
}

void SocialSystemWindow::search() {
    // typed_ is filled when the keyboard closes, so text still being typed isn't seen here.
    if (typed_.empty()) {
        toast(tr("NO_INPUT_MSG"));
        return;
    }
    if (!social_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    social_->searchPlayer({{"msg", typed_}}, [this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        const nlohmann::json& found = answer.is_array() ? answer : jsonField(answer, "list");
        // Without a hit the present rows stay and only a message appears; takeAddList would have
        // emptied them.
        if (!found.is_array() || found.empty()) {
            toast(tr("SEARCH_NONE_TEXT"));
            return;
        }
        takeAddList(found);
    });
}

// Fetches new recommendations without switching tabs; after a failure the present batch stays.
void SocialSystemWindow::changeBatch() {
    if (!social_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    social_->getRecommendFriends([this, alive](error err, const nlohmann::json& answer) {
        if (!alive.expired() && succeeded(err, answer)) takeAddList(answer);
    });
}

void SocialSystemWindow::requestAll() {
    if (!social_) return;
    nlohmann::json ids = nlohmann::json::array();
    // Players who were asked already are left out. If nobody remains, no request is sent.
    for (const nlohmann::json& r : addList_)
        if (jsonField(r, "added") != true) ids.push_back(idOf(r));
    if (ids.empty()) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    social_->requestFriend({{"player_ids", ids}}, [this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        // Marks the rows only after success, so that the reload gives them the caption for a sent
        // request and the next call skips them.
        for (nlohmann::json& r : addList_) r["added"] = true;
        reloadView(AddFriend);
    });
}

// `index` counts from 0 and comes from the time the row was built. addList_ may have been replaced
// by a shorter one since, hence the range check.
void SocialSystemWindow::requestOne(std::size_t index) {
    if (!social_ || index >= addList_.size()) return;
    const long long id = idOf(addList_[index]);
    // Asking oneself is refused before the row is marked. Both sides fall back to 0, so a row
    // without an ID is refused too while the own ID is unknown.
    if (id == selfID()) {
        toast(tr("UNABLE_APPLY"));
        return;
    }
    // Marked at once: a second tap asks again.
    addList_[index]["added"] = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Copied for the callback, so that the result can be announced even when this window is closed
    // by then.
    WindowManager* windows = &manager();
    const std::string sent = tr("APPLICATION_SEMD");
    social_->requestFriend(
        {{"player_ids", {id}}}, [this, alive, windows, sent](error err, const nlohmann::json& answer) {
            if (err != error::OK) return;
            // An `error_code` in the answer means that the request was turned down: the table's
            // message is shown in place of the success text, if the table is there.
            if (const std::optional<long long> code = readWholeField(answer, "error_code")) {
                const MessageTable* messages = hasApp() ? app().tables().message.get() : nullptr;
                if (messages) ToastWindow::open(*windows, messages->getContent(*code));
                return;
            }
            ToastWindow::open(*windows, sent);
            // The toast needs only the window manager, whereas the reload needs this window, so
            // only the reload is guarded.
            if (!alive.expired()) reloadView(AddFriend);
        });
}

}  // namespace ozu
