/*
 * Supplies what the activity pages share: finding a page's own record, turning times and claim
 * flags into texts and button looks, and drawing gift cells and reward rows. A page starts with a
 * copy of the model's list; show() takes the model's current list instead and looks the record up
 * again by id. createAwardList counts rows from 1 and leaves their choice and content to the
 * virtual checkInitItem and rewardItemLayout, so a page fills its list by overriding those two.
 * Touches on a list made by makeRewardList feed drag_, which lets a page tell a drag from a tap
 * through scrollViewMoved.
 */
#include "app/activities/pages/base_activity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/activities/nodes/layout_nodes.h"
#include "app/app_context.h"
#include "app/charge/nodes/gift_row.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/pictures/borders.h"
#include "app/tables/activities_table.h"
#include "app/tables/app_tables.h"
#include "app/tables/gift_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr long long DAY_SECONDS = 86400;
constexpr engine::Color4B FOREVER_COLOR{255, 180, 34, 255};
constexpr engine::Color4B BEGIN_COLOR{63, 212, 37, 255};
constexpr engine::Color4B RUNNING_COLOR{255, 180, 34, 255};
constexpr const char* TIPS_WINDOW = "normal_click_tips";
// A vertical move of more than this closes the press-and-hold tips.
constexpr float TIPS_DRAG_LIMIT = 30;

// A time of day in the device's zone.
std::string timeOfDay(long long seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // localtime_r fills the caller's own struct; plain localtime would hand out a shared static
    // one.
    localtime_r(&t, &tm);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// A started day counts as a whole one: 2.25 gives 3, while exactly 2 stays 2.
long long ceilDays(double d) {
    return static_cast<long long>(std::ceil(d));
}

}  // namespace

// Without the gift or the item table there are no cells. Each cell's x follows from the number of
// cells before it: with side 80 and gap 20 they stand at 0, 100 and 200.
std::vector<GiftCell> giftCells(const AppTables& tables, long long giftCode, float side, float gap) {
    std::vector<GiftCell> cells;
    if (!tables.gift || !tables.item) return cells;
    for (const GiftEntry& e : giftEntries(*tables.gift, *tables.item, giftCode)) {
        GiftCell c;
        // The page shows mana with the mail's mana icon.
        c.itemId = e.itemId == -2 ? -17 : e.itemId;
        c.count = static_cast<long long>(e.count);
        c.hero = e.hero;
        // Without the hero table the star keeps the cell's default of 1.
        if (c.hero && tables.hero)
            c.heroStar = static_cast<int>(tables.hero->baseStar(static_cast<int>(c.itemId)));
        c.x = static_cast<float>(cells.size()) * (side + gap);
        cells.push_back(c);
    }
    return cells;
}

// The model must already have a list, since the copy is made from it here. The page area is held
// weakly, so a page does not keep a closed window's nodes alive.
BaseActivity::BaseActivity(ActivitiesModel& model, const ActivityPageParams& params)
    : model_(model),
      // A copy of the list as it stands; the first show takes the model's list itself.
      activities_(std::make_shared<ActivityList>(*model.getActivitiesList())),
      idx_(params.idx),
      tableID_(params.tableID),
      parent_(params.parent) {
    // Looked up in the body because findRecord compares with tableID_, which is declared after
    // activity_ and would not be set yet in the initialiser list.
    activity_ = findRecord(activities_);
    // Without the activities table res_ stays empty, and loadOwnLayout then builds nothing.
    if (const AppTables& tables = model.context().tables(); tables.activities)
        res_ = tables.activities->res(tableID_);
}

ActivityRecord BaseActivity::findRecord(const ActivityListPtr& list) const {
    if (!list) return nullptr;
    // The first match wins. A record without a readable table_id gives an empty optional, which
    // equals no id, so it is passed over.
    for (const ActivityRecord& r : *list)
        if (readWholeField(*r, "table_id") == tableID_) return r;
    return nullptr;
}

// Both sides must agree: the list needs a record for this page and the activities table must give
// exactly 1 for its id.
bool BaseActivity::isShow() {
    const AppTables& tables = model_.context().tables();
    if (!activity_ || !tables.activities) return false;
    return tables.activities->isShow(tableID_) == 1;
}

// Derived pages call this before they build, so that they draw from the current record.
void BaseActivity::show() {
    getNewestData();
}

// The two members change together; otherwise activity_ could belong to a list the page no longer
// holds.
void BaseActivity::getNewestData() {
    activities_ = model_.getActivitiesList();
    activity_ = findRecord(activities_);
}

std::string BaseActivity::tr(std::string_view key, bool colon) const {
    return hasApp() ? app().translate(key, colon) : std::string(key);
}

// Server time, or 0 while there is no clock or it has no time yet. At 0 a timed activity with a
// positive start is not in time for checkTime.
long long BaseActivity::now() const {
    ServerTime* clock = model_.context().serverTime();
    return clock ? clock->getServerTime().value_or(0) : 0;
}

int BaseActivity::secondsOfDay() const {
    ServerTime* clock = model_.context().serverTime();
    return clock ? clock->getSecondsOfDay().value_or(0) : 0;
}

// The label, the button and the mark may each be null. The mark is hidden first, so that it shows
// again only for the claimed flag.
void BaseActivity::setBtnGetState(int flag, const ClaimButton& p) {
    if (p.yilingqu) p.yilingqu->setVisible(false);
    const char* key = nullptr;
    bool enabled = false, bright = false;
    switch (static_cast<ClaimFlag>(flag)) {
        case ClaimFlag::CAN_GET:
            key = "GET", enabled = true, bright = true;
            break;
        case ClaimFlag::NOT_EARNED:
            key = "NOT_ENOUGH_ACTIVITY";
            break;
        case ClaimFlag::CLAIMED:
            key = "ALREADY_GET";
            break;
        case ClaimFlag::NOT_BEGUN:
            key = "NOT_BEGIN";
            break;
        case ClaimFlag::OVER:
            key = "OVER_DATA";
            break;
        // Touchable although not bright: the tap has to arrive, since it leads to the recharge
        // view.
        case ClaimFlag::TO_CHARGE:
            key = "TO_CHARGE", enabled = true;
            break;
        default:
            // An unknown flag leaves the words and the button as they were.
            return;
    }
    if (p.btnWords)
        setStringByType(*p.btnWords, hasApp() ? app().translate(key, false) : key,
                        wire(fontType::WHITE_BUTTON));
    if (!p.btn) return;
    p.btn->setEnabled(enabled);
    p.btn->setBright(bright);
    if (flag == static_cast<int>(ClaimFlag::CLAIMED)) {
        p.btn->setVisible(false);
        if (p.yilingqu) p.yilingqu->setVisible(true);
    }
}

// The sign of days decides: negative has no end, 0 or a missing value is never in time, positive
// compares the times. With start 100 and end 200, both 100 and 200 are in time and 201 is not.
bool BaseActivity::checkTime(const nlohmann::json& activity, long long now) {
    const long long days = readWholeField(activity, "days").value_or(0);
    if (days < 0) return true;
    if (days == 0) return false;
    return readWholeField(activity, "start_time").value_or(0) <= now &&
           now <= readWholeField(activity, "end_time").value_or(0);
}

std::string ActivityTimeText::text() const {
    // Without an app the key itself serves as the pattern.
    const std::string pattern = hasApp() ? app().translate(key, false) : key;
    return arg ? formatText(pattern, std::vector<FormatArg>{*arg}) : pattern;
}

ActivityTimeText BaseActivity::createTimeTxt(long long startTime, long long endTime, long long days,
                                             long long now, int secondsOfDay) {
    if (days < 0) return {"FOREVER", std::nullopt, FOREVER_COLOR};
    // The next midnight: when 80000 seconds of the day have passed, 6400 remain.
    const long long dayEnd = now + DAY_SECONDS - secondsOfDay;
    if (now < startTime) {
        // Days from that midnight to the start, negative while the start is still today. A start
        // one hour after midnight gives about 0.04 and reads as tomorrow; one 1.5 days after it
        // reads as 2 days.
        const double d = static_cast<double>(startTime - dayEnd) / DAY_SECONDS;
        if (d >= 0 && d < 1) return {"ACTIVITY_BEGIN_TOMORROW", timeOfDay(startTime), BEGIN_COLOR};
        if (d < 0) return {"ACTIVITY_BEGIN_TODAY", timeOfDay(startTime), BEGIN_COLOR};
        return {"ACTIVITY_BEGIN_DAYS", ceilDays(d), BEGIN_COLOR};
    }
    // The end second itself already reads as finished.
    if (endTime <= now) return {"ACTIVITY_FINISHED", std::nullopt, RUNNING_COLOR};
    const double d = static_cast<double>(endTime - dayEnd) / DAY_SECONDS;
    if (d < 0) return {"ACTIVITY_FINISH_TODAY", timeOfDay(endTime), RUNNING_COLOR};
    if (d < 1) return {"ACTIVITY_FINISH_TOMORROW", timeOfDay(endTime), RUNNING_COLOR};
    return {"ACTIVITY_FINISH_DAYS", ceilDays(d), RUNNING_COLOR};
}

// Cells are squares as high as the container: a height of 80 gives cells of 80 with gaps of 20
// unless a margin is passed.
engine::NodePtr BaseActivity::rewardFormat(const engine::NodePtr& container, long long giftCode,
                                           const nlohmann::json& /*activity*/, std::optional<float> margin) {
    if (!container || !hasApp()) return container;
    const float side = container->getContentSize().height;
    const float gap = margin.value_or(side / 4);
    for (const GiftCell& c : giftCells(app().tables(), giftCode, side, gap)) drawGiftCell(container, c, side);
    return container;
}

engine::NodePtr BaseActivity::drawGiftCell(const engine::NodePtr& container, const GiftCell& c, float side,
                                           bool withCount) {
    const PictureSources sources = installedPictureSources();
    auto cell = engine::Node::create();
    cell->setName("reward_cell");
    cell->setContentSize({side, side});
    cell->setAnchorPoint({0, 0});
    cell->setPosition({c.x, 0});
    container->addChild(cell);
    const std::optional<double> count =
        withCount ? std::optional<double>(static_cast<double>(c.count)) : std::nullopt;
    // The hero test comes first because itemId is then a hero's id; of the rest, a negative id is
    // a currency.
    if (c.hero) {
        AvatarBorderParams avatar;
        avatar.container = cell;
        avatar.hero = static_cast<int>(c.itemId);
        avatar.color = 1;
        avatar.star = c.heroStar;
        avatar.showStar = true;
        avatar.showLevel = false;
        setAvatarBorder(avatar, sources);
    } else if (c.itemId < 0) {
        // Currencies have no tips.
        setItemBorder(cell, c.itemId, sources, {.itemNum = count});
    } else {
        setItemAndAddTips(cell, c.itemId, false, count);
    }
    return cell;
}

// The layout is added without clearing the area, so a page that builds itself again has to empty
// the area first, as Activity1010::afterBuy does.
engine::NodePtr BaseActivity::loadOwnLayout() {
    engine::NodePtr host = parent();
    if (!host || !hasApp()) return nullptr;
    if (res_.empty()) {
        std::printf("No res available.\n");
        return nullptr;
    }
    engine::NodePtr root = app().assets().loadNodeFromJson(res_);
    host->addChild(root);
    return root;
}

void BaseActivity::addRowTitle(const engine::NodePtr& container, const std::string& text, float width) {
    engine::NodePtr titleBox = layoutNode(container, "item_title_container", ROW_LAYOUT);
    auto title = engine::Label::createWithTTF("", {}, TITLE_SIZE, {width, 0});
    title->setName("item_title");
    // Flush with the box's right edge while it fits, else from its left: a wide title stays on the row.
    title->setAnchorPoint({0, 0});
    // In a box 400 wide a title of 300 starts at 100, and one of 500 starts at 0 instead of -100.
    title->setPosition({std::max(0.0f, titleBox->getContentSize().width - width), 3});
    setStringByType(*title, text, wire(fontType::YELLOW_LIGHT));
    titleBox->addChild(title);
}

UIListViewPtr BaseActivity::makeRewardList(const engine::NodePtr& area, float height) {
    ListViewParams view;
    view.viewRect = engine::Rect{0, 0, area->getContentSize().width, height};
    view.direction = UIScrollView::DIRECTION_VERTICAL;
    UIListViewPtr list = UIListView::create(view);
    list->setName("award_list");
    // The listener holds the page weakly, so the list does not keep it alive. This needs a page
    // owned by a shared_ptr, so it cannot run in a constructor.
    std::weak_ptr<BaseActivity> self = weak_from_this();
    list->onTouch([self](const ListEvent& e) {
        if (auto page = self.lock()) page->scrollListener(e);
    });
    area->addChild(list);
    return list;
}

void BaseActivity::addRewardRow(const UIListViewPtr& list, const ActivityRecord& activity, int count,
                                int rowId) {
    engine::NodePtr row = app().assets().loadNodeFromJson(ROW_LAYOUT);
    row->setName("row_" + std::to_string(rowId));
    engine::NodePtr container = layoutNode(row, "container", ROW_LAYOUT);
    rewardItemLayout(activity, container, count, rowId);
    // Sized after rewardItemLayout has filled the container, so a page may resize it there and the
    // row and its list item follow.
    row->setContentSize(container->getContentSize());
    auto item = list->newItem(row);
    item->setItemSize(container->getContentSize());
    list->addItem(item);
}

// Rows are appended unless type is set. The base checkInitItem refuses each row, so a page that
// does not override it gets an empty list.
void BaseActivity::createAwardList(const AwardListParams& params) {
    auto list = std::dynamic_pointer_cast<UIListView>(params.list);
    if (!list || !hasApp()) return;
    if (params.type) list->removeAllItems();
    for (int i = 1; i <= params.listNum; ++i)
        if (checkInitItem(i, params)) addRewardRow(list, params.activity, params.count, i);
    list->reload();
}

void BaseActivity::addTips(const engine::NodePtr& node, const nlohmann::json& params) {
    if (!node) return;
    addHoldTip(node, TIPS_WINDOW, params,
               {.swallow = false, .dragLimit = TIPS_DRAG_LIMIT, .aboveNode = true});
}

void BaseActivity::scrollListener(const ListEvent& event) {
    if (event.name == "began") {
        drag_.began(event.point.y);
    } else if (event.name == "moved") {
        const bool before = drag_.isMoved();
        drag_.moved(event.point.y);
        // Only the event that first turns the mark to moved closes the tips; later moves of the
        // same drag skip the window manager.
        if (!before && drag_.isMoved() && hasApp()) {
            WindowManager& windows = app().windowManager();
            if (windows.isWindowOpen("item_tips")) windows.closeWindow("item_tips");
        }
    }
}

// Without a parent the caller has to add the label itself.
engine::LabelPtr BaseActivity::createLabel(float size, engine::Color4B color, const std::string& str,
                                           const engine::NodePtr& parent) {
    auto label = engine::Label::createWithTTF(str, {}, size, {LABEL_WIDTH, 0});
    label->setTextColor(color);
    if (parent) parent->addChild(label);
    return label;
}

}  // namespace ozu
