/*
 * Runs the activities window: a column of tabs beside the selected activity's page, and a second
 * view for the server's notices. init() fetches the nodes, then willOpen() picks the activity view
 * and rightLayout() builds the tabs, selecting one through leftLayout(). A tap on a tab reaches
 * onCellTouched(), which swaps the page and may read its record again from the server. Positions
 * in activities_ count from 1, with 0 for nothing shown, while openedActivities_ and rightItems_
 * are keyed by activity id. Server answers and tap listeners hold a weak alive_ and test it before
 * using the window.
 */
#include "app/activities/windows/activities_window.h"

#include <algorithm>

#include "app/activities/nodes/layout_nodes.h"
#include "app/activities/pages/activity_page_registry.h"
#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/features.h"
#include "app/model/activity_marks.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/storage/activities_ids.h"
#include "app/storage/database.h"
#include "app/tables/activities_table.h"
#include "app/tables/app_tables.h"
#include "app/ui/city_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/io/json_helpers.h"
#include "engine/nodes/button.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// A record without a readable id counts as id 0, so callers get a number to look up and need no
// separate missing case.
long long recordId(const nlohmann::json& r) {
    return readWholeField(r, "table_id").value_or(0);
}

// Falls back to 0 without an app or a known server time; any start time above 0 then counts as
// still ahead.
long long windowNow() {
    return hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
}

SelfPlayer* windowSelf() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

// Pages whose rows follow what the player has spent or charged. The store may have moved since
// the list came (a purchase in this very window), so they are read again when turned to.
bool countsSpending(long long tableID) {
    switch (static_cast<Activities>(tableID)) {
        case Activities::Charge:
        case Activities::StoneFeedback:
        case Activities::Consume:
        case Activities::DailyCharge:
        case Activities::ServerCharge:
        case Activities::DailyChargeNew:
        case Activities::SakuraCharge:
            return true;
        default:
            return false;
    }
}

// The order matters: initRightCell() pairs each tag with the words at the same index, so the two
// arrays have to change together.
constexpr std::array<const char*, 4> TAGS{"time_tab", "red_tab", "blue_tab", "gray_tab"};
constexpr const char* TAB_PLAIN = "windows/main_bottom/activity/activity_main/tab_plain.png";
constexpr const char* TAB_SELECTED = "windows/main_bottom/activity/activity_main/tab_selected.png";

// A tab's button takes no touches, so it shows its disabled picture: the selected one or the plain.
void highlightTab(const engine::ButtonPtr& btn, bool on) {
    btn->setEnabled(false);
    btn->loadTextures(TAB_PLAIN, TAB_PLAIN, on ? TAB_SELECTED : TAB_PLAIN);
}

}  // namespace

ActivitiesWindow::ActivitiesWindow(WindowManager& manager, std::optional<std::string> name,
                                   nlohmann::json params)
    : BaseWindow(manager, std::move(name), params) {
    // A default of -1 means the same as none given, and the first tab shown is then selected.
    if (auto id = readWholeField(params, "default_table_id"); id && *id != -1) defaultTableId_ = id;
    activitiesModel_ = hasApp() ? app().models().load<ActivitiesModel>(ModelType::ACTIVITIES) : nullptr;
    // A copy of the list as the window opens; the model hands it its own list on a relay.
    activities_ = std::make_shared<ActivityList>(activitiesModel_ ? *activitiesModel_->getActivitiesList()
                                                                  : ActivityList{});
}

// The four areas are kept as members because changeShowType() and rightLayout() use them without a
// check, so this has to run before willOpen().
void ActivitiesWindow::init() {
    BaseWindow::init();
    innerAct_ = require("inner_act");
    btnsList_ = require("btns_list");
    boarderList_ = require("boarder_list");
    innerBoarder_ = require("inner_boarder");
}

void ActivitiesWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("activity_btn_words"), tr("ACTIVITY"),
                    wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("notice_btn_words"), tr("ACTIVITY_BOARD"),
                    wire(fontType::YELLOW_LIGHT));
    onRelease(require("activity_label"), [this] {
        manager().hooks().playButtonSound();
        changeShowType(1);
    });
    onRelease(require("notice_label"), [this] {
        manager().hooks().playButtonSound();
        onBoardButton();
    });
    changeShowType(1);
    rightLayout();
}

void ActivitiesWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    // The pages made here are released while the window still holds them; the map itself is left
    // filled.
    for (auto& [id, page] : openedActivities_) page->release();
    // The cast gives null when the city window is absent or of another kind, and no event is sent.
    // The city is asked only now, after taps in this window may have cleared red marks.
    if (auto* city = dynamic_cast<CityHost*>(manager().getWindow("main_building_main").get()))
        manager().dispatcher().dispatchEvent(
            Event(event::MAIN_SCENE_BUILDING_NOTIFY,
                  {{"index", "activity"}, {"isShow", city->hasNewActivities()}}));
}

// ---- tabs -----------------------------------------------------------------------------------

std::string ActivitiesWindow::timeTag(const nlohmann::json& activity, long long now) {
    // With 7 days, start 100 and end 200, the tag is blue at 99, time at 100 and at 200, and gray
    // at 201. Negative days win over the dates. With 0 days and a time between the dates no case
    // fits, so the tag is empty and the tab shows none.
    const long long days = readWholeField(activity, "days").value_or(0);
    const long long start = readWholeField(activity, "start_time").value_or(0);
    const long long end = readWholeField(activity, "end_time").value_or(0);
    if (days < 0) return "red_tab";
    if (days > 0 && start <= now && now <= end) return "time_tab";
    if (now < start) return "blue_tab";
    if (end < now) return "gray_tab";
    return {};
}

bool ActivitiesWindow::checkIsOpen(const nlohmann::json& activity) {
    return activityListedOpen(activity);
}

bool ActivitiesWindow::activityVanishCheck(const nlohmann::json& activity) {
    // Without an app there are no tables to judge by, so the activity counts as gone and gets no
    // tab.
    if (!hasApp()) return true;
    SelfPlayer* self = windowSelf();
    const WindowVanish v = activityGoneForWindow(activity, app().tables(), windowNow(), self ? self->lev : 0);
    if (v == WindowVanish::GONE_FOR_GOOD) {
        // A later run of the same activity is new again.
        ActivitiesIds* seen = app().db().activitiesIds();
        const long long player = self ? self->playerID.value_or(0) : 0;
        const std::string id = std::to_string(recordId(activity));
        if (seen && player > 0 && seen->isActivityExist(player, id)) seen->deleteActivitiesId(player, id);
    }
    // Every answer but KEPT hides the tab, while only GONE_FOR_GOOD touches the stored mark above.
    return v != WindowVanish::KEPT;
}

// The count is the activity's position from 1 and becomes the page's index. The page gets
// innerAct_ as its parent, unlike one made by the model's probe. Null comes back when the model,
// the app or the registry is missing, and callers skip the activity.
std::shared_ptr<BaseActivity> ActivitiesWindow::createAcitivityShow(long long tableID, int count) {
    if (!activitiesModel_ || !hasApp() || !app().features().activityPages) return nullptr;
    return app().features().activityPages->create(tableID, *activitiesModel_, {count, tableID, innerAct_});
}

// No value means no page is held for the activity, which differs from a held page answering false.
std::optional<bool> ActivitiesWindow::openedPageShows(long long activityId) {
    auto it = openedActivities_.find(activityId);
    if (it == openedActivities_.end()) return std::nullopt;
    return it->second->isShow();
}

// An activity without a red mark entry reads as state 0, the same as one whose mark is cleared.
long long ActivitiesWindow::stateOf(long long tableID) const {
    const RedMarkEntry* e = activitiesModel_ ? activitiesModel_->getRedMarkMap(tableID) : nullptr;
    return e ? e->state : 0;
}

// Rebuilds the tabs from activities_. It runs on opening and can be called again through the host
// interface, so it empties the existing list instead of adding a second one to the area.
void ActivitiesWindow::rightLayout() {
    if (tabList_)
        tabList_->removeAllItems();
    else
        tabList_ = makeDragList(btnsList_, "tab_list");
    // These containers belong to the tabs just removed; kept entries would let a later tap
    // highlight a tab that is no longer on screen.
    rightItems_.clear();
    std::size_t tabs = 0;
    // Holding the list by its own pointer keeps the records alive through the loop, even if
    // setActivities() swaps the member while a page is being made or shown.
    const ActivityListPtr list = activities_;
    for (std::size_t k = 0; k < list->size(); ++k) {
        const nlohmann::json& record = *(*list)[k];
        const int idx = static_cast<int>(k) + 1;
        const long long id = recordId(record);
        // Unless the list was replaced, a page already made lives on: the rows it shows answer to it.
        auto opened = openedActivities_.find(id);
        // A page is reused only at the same position, since it was made with that index. If a new
        // record pushes an activity from 2 to 3, its page is made anew with index 3.
        std::shared_ptr<BaseActivity> page =
            !pagesStale_ && opened != openedActivities_.end() && opened->second->idx() == idx
                ? opened->second
                : createAcitivityShow(id, idx);
        if (!page) continue;
        // The order of the tests counts: the vanish check may delete a stored seen mark, so it is
        // reached only for activities that pass the open test, and the page is asked last.
        if (checkIsOpen(record) && !activityVanishCheck(record) && page->isShow()) {
            // Kept before the cell is made: the first tab's page is shown from it.
            openedActivities_[id] = page;
            auto content = engine::Node::create();
            const engine::Size size = initRightCell(record, content, idx);
            content->setContentSize(size);
            auto item = tabList_->newItem(content);
            item->setItemSize(size);
            tabList_->addItem(item);
            ++tabs;
        } else {
            page->release();
        }
    }
    // Cleared only after the loop, so that every record of a replaced list gets a new page and not
    // just the first.
    pagesStale_ = false;
    // Six tabs stay still and a seventh makes the list scroll. Only tabs really added are counted,
    // not records skipped above.
    tabsScroll_ = tabs > STILL_TABS;
    tabList_->setViewCanNotScroll(!tabsScroll_);
    tabList_->reload();
}

engine::Size ActivitiesWindow::initRightCell(const nlohmann::json& activity, const engine::NodePtr& content,
                                             int idx) {
    const long long id = recordId(activity);
    engine::NodePtr cell = manager().assets().loadNodeFromJson(CELL_LAYOUT);
    engine::NodePtr container = layoutNode(cell, "container", CELL_LAYOUT);
    content->addChild(cell);
    content->setName("tab_" + std::to_string(id));
    // The activity at position 1 never shows a red point, whatever its state; the clearing of
    // marks below and in onCellTouched() leaves it out as well.
    layoutNode(container, "red_point", CELL_LAYOUT)->setVisible(idx != 1 && stateOf(id) > 0);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(
        *layoutNode<engine::Label>(container, "btn_text", CELL_LAYOUT),
        hasApp() && app().tables().activities ? app().tables().activities->name(id) : std::string(),
        wire(fontType::YELLOW_LIGHT));
    const std::string tag = timeTag(activity, windowNow());
    const std::array<std::pair<const char*, const char*>, 4> words{
        std::pair{"time_des_words", "ACTIVITY_RIGHT_LAYOUT1"},
        std::pair{"red_des_words", "ACTIVITY_RIGHT_LAYOUT2"},
        std::pair{"blue_des_words", "ACTIVITY_RIGHT_LAYOUT3"},
        std::pair{"gray_des_words", "ACTIVITY_RIGHT_LAYOUT4"}};
    // At most one tag matches, so the others are hidden; an empty tag hides all four.
    for (std::size_t t = 0; t < TAGS.size(); ++t) {
        engine::NodePtr node = layoutNode(container, TAGS[t], CELL_LAYOUT);
        node->setVisible(tag == TAGS[t]);
        setStringByType(*layoutNode<engine::Label>(node, words[t].first, CELL_LAYOUT), tr(words[t].second),
                        wire(fontType::WHITE_TEXT));
    }
    // The first tab shown, or the one the window was opened for, is selected once.
    if (!isLeftLayout_ && (!defaultTableId_ || *defaultTableId_ == id)) {
        isLeftLayout_ = true;
        leftLayout(idx);
        lastClickActivity_ = idx;
        if (idx != 1 && stateOf(id) != 0 && activitiesModel_) {
            // The state is read again after the clearing, and the point goes only if it is now 0.
            activitiesModel_->clearRedMarkState(id, 1);
            if (stateOf(id) == 0) layoutNode(container, "red_point", CELL_LAYOUT)->setVisible(false);
        }
    }
    // This has to follow the selection above, because leftLayout() sets count_; compared earlier,
    // the newly selected tab would get the plain picture.
    highlightTab(layoutNode<engine::Button>(container, "btn", CELL_LAYOUT), count_ == idx);
    pressable(container, [this, id, idx] { onCellTouched(id, idx); });
    rightItems_[std::to_string(id)] = container;
    return container->getContentSize();
}

void ActivitiesWindow::pressable(const engine::NodePtr& node, std::function<void()> onTap) {
    auto listener = std::make_shared<engine::TouchListener>();
    // The touch is left for other listeners too, because the list has to see it to scroll and to
    // report the drag that cancels a tap.
    listener->swallowTouches = false;
    // A weak handle keeps the listener from holding its own node alive.
    std::weak_ptr<engine::Node> handle = node;
    listener->onBegan = [handle](const engine::Touch&) {
        if (auto n = handle.lock()) n->setScale(PRESSED_SCALE);
        return true;
    };
    auto end = [handle](const engine::Touch&) {
        if (auto n = handle.lock()) n->setScale(1);
    };
    std::weak_ptr<bool> alive = alive_;
    listener->onEnded = [this, handle, alive, end, onTap = std::move(onTap)](const engine::Touch& touch) {
        // The scale is put back before the checks, so a touch that ended as a drag does not leave
        // the node shrunk. The tap itself comes last, as it may change the nodes around it.
        end(touch);
        if (alive.expired() || !handle.lock() || drag_.isMoved()) return;
        onTap();
    };
    listener->onCancelled = end;
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

void ActivitiesWindow::onCellTouched(long long tableID, int cellIdx) {
    // The tab's activity where it stands in the list now: a single load may have put a record
    // in front of it since the tabs were built.
    int idx = cellIdx;
    for (std::size_t k = 0; k < activities_->size(); ++k)
        if (recordId(*(*activities_)[k]) == tableID) idx = static_cast<int>(k) + 1;
    manager().hooks().playButtonSound();
    checkButtonSend(tableID);
    if (idx != 1 && stateOf(tableID) != 0 && activitiesModel_) {
        activitiesModel_->clearRedMarkState(tableID, 1);
        updateRightCell(tableID);
    }
    // This comes before the test for the same tab, so even a repeated tap releases the pages of
    // the other activities.
    for (auto& [id, page] : openedActivities_)
        if (id != tableID) page->release();
    // A second tap on the selected tab ends here: the page is not drawn again and no request is
    // sent.
    if (lastClickActivity_ == idx) return;
    auto cell = rightItems_.find(std::to_string(tableID));
    if (cell != rightItems_.end()) {
        // The last click is a position, and the list may have been replaced by a shorter one
        // since, so it is checked against the size before it is used as an index. Position 3 reads
        // element 2.
        if (lastClickActivity_ && *lastClickActivity_ >= 1 &&
            static_cast<std::size_t>(*lastClickActivity_) <= activities_->size()) {
            const long long before = recordId(*(*activities_)[*lastClickActivity_ - 1]);
            auto old = rightItems_.find(std::to_string(before));
            if (old != rightItems_.end())
                highlightTab(layoutNode<engine::Button>(old->second, "btn", CELL_LAYOUT), false);
        }
        highlightTab(layoutNode<engine::Button>(cell->second, "btn", CELL_LAYOUT), true);
    }
    // The page is shown at once from the data at hand, and the request follows. leftLayout() also
    // sets count_, which the answer compares with to see whether this tab is still the one shown.
    leftLayout(idx);
    lastClickActivity_ = idx;
    refreshCountingPage(tableID);
}

// Works in the background for the activities named in countsSpending(): the record is requested,
// merged by the model, put into this window's list, and its page rebuilt. A failed request leaves
// the page as it was.
void ActivitiesWindow::refreshCountingPage(long long tableID) {
    if (!activitiesModel_ || !countsSpending(tableID)) return;
    std::weak_ptr<bool> alive = alive_;
    activitiesModel_->loadSingleActivity(
        {{"activity_id", tableID}}, [this, alive, tableID](error err, const nlohmann::json& answer) {
            // The alive test stands first because everything after it reaches through this, which
            // is gone once the window is.
            if (alive.expired() || !succeeded(err, answer) || !answer.is_object()) return;
            // The answer goes into the model first, so that the record read back on the next line
            // is the updated one.
            activitiesModel_->onLoadSingleActivity_(answer);
            ActivityRecord fresh = activitiesModel_->getActivityInfo(tableID);
            if (!fresh) return;
            int idx = 0;
            for (std::size_t k = 0; k < activities_->size(); ++k)
                if (recordId(*(*activities_)[k]) == tableID) {
                    (*activities_)[k] = fresh;
                    idx = static_cast<int>(k) + 1;
                }
            if (idx == 0) return;
            activitiesModel_->refreshRedMark();
            // Without this, leftLayout() would find the old page and show it again. If the player
            // has turned to another tab by now, the new page is made when this one is next
            // selected.
            openedActivities_.erase(tableID);
            if (count_ == idx) leftLayout(idx);
        });
}

// Only ever hides the point; a mark that appears later is drawn by the next rightLayout().
void ActivitiesWindow::updateRightCell(long long tableID) {
    auto cell = rightItems_.find(std::to_string(tableID));
    if (cell == rightItems_.end()) return;
    if (stateOf(tableID) <= 0) layoutNode(cell->second, "red_point", CELL_LAYOUT)->setVisible(false);
}

// Only the four activities listed report a click; for the others the value stays empty and nothing
// is saved.
void ActivitiesWindow::checkButtonSend(long long tableID) {
    std::optional<ButtonFunctionId> click;
    switch (static_cast<Activities>(tableID)) {
        case Activities::SevenLogin:
            click = ButtonFunctionId::ACTIVITIES_1;
            break;
        case Activities::SevenPurpose:
            click = ButtonFunctionId::ACTIVITIES_5;
            break;
        case Activities::LevelUpAward:
            click = ButtonFunctionId::ACTIVITIES_3;
            break;
        case Activities::FB:
            click = ButtonFunctionId::ACTIVITIES_7;
            break;
        default:
            break;
    }
    if (SelfPlayer* self = windowSelf(); self && click) self->saveClickButtonInfo(wire(*click));
}

// Shows the page at a position counted from 1. The area is emptied before the check, so 0 or a
// position past the end, such as 4 in a list of 3, leaves it blank.
void ActivitiesWindow::leftLayout(int count) {
    count_ = count;
    innerAct_->removeAllChildren();
    if (count == 0 || static_cast<std::size_t>(count) > activities_->size()) return;
    const long long id = recordId(*(*activities_)[count - 1]);
    auto it = openedActivities_.find(id);
    std::shared_ptr<BaseActivity> page =
        it != openedActivities_.end() ? it->second : createAcitivityShow(id, count);
    if (!page) return;
    // Stored before it is shown, so that openedPageShows() already finds the page if it is asked
    // for during show().
    openedActivities_[id] = page;
    page->show();
}

// Both the tabs and the board are built through here, so they report drags to the same drag_,
// which pressable() reads to tell a tap from a scroll.
UIListViewPtr ActivitiesWindow::makeDragList(const engine::NodePtr& area, const char* name) {
    ListViewParams view;
    view.viewRect = engine::Rect{0, 0, area->getContentSize().width, area->getContentSize().height};
    view.direction = UIScrollView::DIRECTION_VERTICAL;
    UIListViewPtr list = UIListView::create(view);
    list->setName(name);
    std::weak_ptr<bool> alive = alive_;
    list->onTouch([this, alive](const ListEvent& e) {
        if (!alive.expired()) scrollListener(e);
    });
    area->addChild(list);
    return list;
}

// Only the start and the movement of a touch are recorded. The end is not, so the result still
// stands when the tap listener asks for it.
void ActivitiesWindow::scrollListener(const ListEvent& event) {
    if (event.name == "began")
        drag_.began(event.point.y);
    else if (event.name == "moved")
        drag_.moved(event.point.y);
}

// ---- views and board ------------------------------------------------------------------------

void ActivitiesWindow::changeShowType(int type) {
    // Type 1 is the activity view and any other value the board; loadBoard() passes 2.
    showType_ = type;
    const bool activity = type == 1;
    // The button of the view on screen is disabled and the other enabled, so only a switch to the
    // other view can be tapped.
    for (auto [name, on] : {std::pair{"activity_label", !activity}, std::pair{"notice_label", activity}}) {
        if (auto button = nodeAs<engine::Button>(name)) {
            button->setEnabled(on);
            button->setBright(on);
        }
    }
    innerAct_->setVisible(activity);
    btnsList_->setVisible(activity);
    boarderList_->setVisible(!activity);
    innerBoarder_->setVisible(!activity);
}

nlohmann::json ActivitiesWindow::boardEntries(const nlohmann::json& answer) {
    nlohmann::json entries = nlohmann::json::array();
    // An answer that carries an error code instead of entries is an empty board.
    if (answer.is_object() && readWholeField(answer, "error_code").value_or(0) != 0) return entries;
    const nlohmann::json list =
        answer.is_array() ? answer
                          : (answer.is_object() ? answer.value("list", nlohmann::json()) : nlohmann::json());
    if (list.is_array())
        for (const nlohmann::json& e : list)
            if (e.is_object()) entries.push_back(e);
    // Entries without a notice id count as 0 and come after positive ones: ids 3, none, 7 become
    // 7, 3, none. The sort is stable, so equal ids keep the order of the answer.
    std::stable_sort(entries.begin(), entries.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return readWholeField(a, "notice_id").value_or(0) > readWholeField(b, "notice_id").value_or(0);
    });
    return entries;
}

// Once an answer has arrived, later taps use the entries kept from it and send no request.
void ActivitiesWindow::onBoardButton() {
    if (boardLoaded_) {
        loadBoard();
        return;
    }
    if (!hasApp()) return;
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(mid::GET_BOARD_INFO, nlohmann::json::object(),
                            [this, alive](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                // A failure returns before boardLoaded_ is set, so the next tap
                                // asks the server again.
                                if (alive.expired() || err != error::OK) return;
                                // The entries have to be in place first, since loadBoard() tests
                                // them to choose between the board and the toast.
                                boardInfo_ = boardEntries(answer);
                                boardLoaded_ = true;
                                loadBoard();
                                boardLayout();
                            });
}

// With no entries the view does not change: the player stays where they were and gets a toast.
void ActivitiesWindow::loadBoard() {
    if (!boardInfo_.empty()) {
        changeShowType(2);
        return;
    }
    ToastWindow::open(manager(), manager().hooks().translate("ACTIVITIES_BOARD_NONE"));
}

void ActivitiesWindow::boardLayout() {
    boardList_ = makeDragList(boarderList_, "board_list");
    boards_.clear();
    for (std::size_t k = 0; k < boardInfo_.size(); ++k) {
        const nlohmann::json& entry = boardInfo_[k];
        const nlohmann::json raw = entry.value("content", nlohmann::json());
        const std::string text = raw.is_string() ? raw.get<std::string>() : std::string();
        // The content field is itself JSON text holding the body and a picture address. Text that
        // does not decode to an object is used whole as the body: a plain "hello" gives the body
        // "hello" and an empty address.
        std::optional<nlohmann::json> decoded = engine::jsonDecode(text);
        const nlohmann::json content = decoded && decoded->is_object() ? *decoded : nlohmann::json::object();
        ActivityBoardDetail::Params params;
        params.parent = innerBoarder_;
        params.title =
            entry.value("title", nlohmann::json()).is_string() ? entry["title"].get<std::string>() : "";
        params.content = content.contains("content") && content["content"].is_string()
                             ? content["content"].get<std::string>()
                             : text;
        params.url = content.contains("img_url") && content["img_url"].is_string()
                         ? content["img_url"].get<std::string>()
                         : std::string();
        boards_.push_back(std::make_shared<ActivityBoardDetail>(std::move(params)));
        // The newest notice is shown without a tap, as the entries are sorted newest first.
        if (k == 0) showBoard(0);

        engine::NodePtr cell = manager().assets().loadNodeFromJson(CELL_LAYOUT);
        engine::NodePtr container = layoutNode(cell, "container", CELL_LAYOUT);
        setStringByType(*layoutNode<engine::Label>(container, "btn_text", CELL_LAYOUT),
                        boards_.back()->params().title, wire(fontType::WHITE_TEXT));
        for (const char* tag : {"time_tab", "blue_tab", "red_tab"})
            layoutNode(container, tag, CELL_LAYOUT)->setVisible(false);
        highlightTab(layoutNode<engine::Button>(container, "btn", CELL_LAYOUT), false);
        auto content_ = engine::Node::create();
        content_->setName("board_" + std::to_string(k + 1));
        content_->addChild(cell);
        content_->setContentSize(container->getContentSize());
        // The index is captured instead of the entry, and boards_ and boardInfo_ share it: element
        // k of one describes element k of the other.
        pressable(container, [this, k] {
            const long long id = readWholeField(boardInfo_[k], "table_id").value_or(0);
            // A tap on the notice already shown does nothing, not even the sound.
            if (lastBoardId_ == id) return;
            manager().hooks().playButtonSound();
            showBoard(k);
        });
        auto item = boardList_->newItem(content_);
        item->setItemSize(container->getContentSize());
        boardList_->addItem(item);
    }
    boardList_->reload();
}

void ActivitiesWindow::showBoard(std::size_t entry) {
    if (entry >= boards_.size()) return;
    // The details share one parent area, so the earlier one is cleared away before the next draws
    // itself.
    innerBoarder_->removeAllChildren();
    shownBoard_ = boards_[entry];
    shownBoard_->show();
    lastBoardId_ = readWholeField(boardInfo_[entry], "table_id").value_or(0);
}

}  // namespace ozu
