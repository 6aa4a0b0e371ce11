/*
 * Builds the reward rows of four activity pages and, for 1008, the whole page around them. In each
 * page a static rowFlag turns the server's details and a row's table entry into claimed, claimable
 * or not earned, and rewardItemLayout puts that flag, the title and the gift into a ClaimRow for
 * layoutClaimRow. The flags are worked out when a row is laid out, from the record handed in. 1003
 * adds a check and a question before a claim, and 1008 adds its own way to read the answer and to
 * mark the row as taken.
 */
#include "app/activities/pages/login_level_pages.h"

#include "app/activities/nodes/layout_nodes.h"
#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/helpers/platform_bridge.h"
#include "app/model/activity_marks.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/activities_table.h"
#include "app/tables/activity_level_tables.h"
#include "app/tables/activity_page_tables.h"
#include "app/tables/app_tables.h"
#include "app/tables/login_days_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/text_rule_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// Returns a reference, not a copy: it points into the record, so the record must outlive it, or at
// the shared empty object when the record is null, is no object or has no details object. Callers
// can therefore read fields without a null check, and missing ones take their fallback.
const nlohmann::json& pageDetails(const ActivityRecord& record) {
    static const nlohmann::json none = nlohmann::json::object();
    if (!record || !record->is_object()) return none;
    auto it = record->find("details");
    return it != record->end() && it->is_object() ? *it : none;
}

long long detailWhole(const nlohmann::json& details, const char* key, long long fallback = 0) {
    return readWholeField(details, key).value_or(fallback);
}

// Gives 0 when there is no app or no player model, so a row that asks for any level above 0 then
// shows as not earned.
long long pagePlayerLevel() {
    SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    return self ? self->lev : 0;
}

// The entry of a row (from 1) in a list of 0/1 flags; 0 past its end.
long long flagOfRow(const nlohmann::json& flags, long long row) {
    const std::vector<long long> entries = activityFlags(flags);
    // Rows count from 1 and entries from 0. With flags 1, 0 row 1 gives 1, row 2 gives 0, and rows
    // 0 and 3 give 0 without touching the list. The row >= 1 test has to come first, because a
    // negative row cast to size_t would turn into a huge number.
    return row >= 1 && static_cast<std::size_t>(row) <= entries.size() ? entries[row - 1] : 0;
}

constexpr int CLAIMED = static_cast<int>(ClaimFlag::CLAIMED);
constexpr int CAN_GET = static_cast<int>(ClaimFlag::CAN_GET);
constexpr int NOT_EARNED = static_cast<int>(ClaimFlag::NOT_EARNED);

}  // namespace

// ---- 1002 -----------------------------------------------------------------------------------

int Activity1002::rowFlag(const nlohmann::json& details, long long row) {
    // Without can_award every row is not earned, even those of days already past.
    if (detailWhole(details, "can_award") != 1) return NOT_EARNED;
    const long long due = detailWhole(details, "day_count");
    // Only the current day can be open; earlier rows count as claimed whatever is_awarded says,
    // since that flag speaks for the current day alone. With day_count 3 and is_awarded 0, rows 1
    // and 2 are claimed, row 3 can be claimed and row 4 is not earned.
    if (row < due) return CLAIMED;
    if (row == due) return detailWhole(details, "is_awarded") == 1 ? CLAIMED : CAN_GET;
    return NOT_EARNED;
}

void Activity1002::rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int,
                                    int rewardCount) {
    // The cast gives null both for a missing table and for one of another type, and the row is
    // then left empty. rewardCount serves as the table id and as the row number compared with
    // day_count.
    const auto* table = dynamic_cast<const LoginDaysTable*>(activityTable_);
    if (!table) return;
    ClaimRow claimRow;
    claimRow.title = table->name(rewardCount);
    claimRow.flag = rowFlag(pageDetails(activity), rewardCount);
    claimRow.gift = static_cast<long long>(table->gift(rewardCount));
    claimRow.gap = 5;
    claimRow.statistic = wire(ButtonFunctionId::ACTIVITIES_2);
    layoutClaimRow(container, rewardCount, std::move(claimRow));
}

// ---- 1003 -----------------------------------------------------------------------------------

int Activity1003::rowFlag(const nlohmann::json& details, double rowLevel) {
    if (detailWhole(details, "can_award") != 1) return NOT_EARNED;
    // One flag covers the whole list: once a gift is taken, all rows turn to claimed, so this test
    // comes before the level. Otherwise, with lev 25, a row for level 20 can be claimed and one
    // for level 30 is not earned.
    if (detailWhole(details, "is_awarded") == 1) return CLAIMED;
    return rowLevel <= static_cast<double>(detailWhole(details, "lev")) ? CAN_GET : NOT_EARNED;
}

const char* Activity1003::refusalToast(const nlohmann::json& record, long long now) {
    // value() throws on anything but an object, so a null record is swapped for null details
    // first.
    const nlohmann::json details =
        record.is_object() ? record.value("details", nlohmann::json()) : nlohmann::json();
    // The running period is tested before the award flag, so its toast wins when both apply. At
    // the exact end_time the period counts as over.
    if (now < detailWhole(details, "end_time")) return "ACTIVITY_SEVENDAYS_TIPS";
    if (detailWhole(details, "is_awarded") == 1) return "ACTIVITY_SEVENDAYS_TIPS_2";
    return nullptr;
}

void Activity1003::rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int,
                                    int rewardCount) {
    const auto* table = dynamic_cast<const ActivityLevelUpTable*>(activityTable_);
    if (!table) return;
    ClaimRow claimRow;
    claimRow.title = table->name(rewardCount);
    claimRow.flag = rowFlag(pageDetails(activity), table->level(rewardCount));
    claimRow.gift = static_cast<long long>(table->gift(rewardCount));
    claimRow.statistic = wire(ButtonFunctionId::ACTIVITIES_6);
    // One gift for the whole period, and only once it is over: the page says why not, or asks.
    std::weak_ptr<BaseActivity> self = weak_from_this();
    // Each path returns false, because the answer comes later: the claim runs only through
    // claim(), called from the window when the player says yes. Closing it without an answer
    // counts as no. The weak pointer keeps this callback from holding the page alive, and a press
    // after the page is gone does nothing.
    claimRow.beforeClaim = [self](const std::function<void()>& claim) {
        auto page = self.lock();
        if (!page || !hasApp()) return false;
        WindowManager& windows = app().windowManager();
        // The record is read at the press, not captured at layout, so the check sees the page's
        // current end time and award flag. An unknown server time becomes 0, which shows the
        // period as still running for any positive end_time.
        const ActivityRecord record = page->activity();
        if (const char* toast = refusalToast(record ? *record : nlohmann::json(),
                                             app().serverTime().getServerTime().value_or(0))) {
            ToastWindow::open(windows, app().translate(toast, false));
            return false;
        }
        AlertWindow::open(windows, AlertType::YES_NO, {app().translate("SEVEN_DAY_TIP", false)},
                          [claim](std::optional<bool> yes) {
                              if (yes.value_or(false)) claim();
                          });
        return false;
    };
    layoutClaimRow(container, rewardCount, std::move(claimRow));
}

// ---- 1004 -----------------------------------------------------------------------------------

int Activity1004::rowFlag(const nlohmann::json& details, long long row, double rowLevel,
                          long long playerLevel) {
    // Claimed is tested before the level, so a taken row stays claimed whatever the level is. For
    // a player at level 12, an unflagged row for level 10 can be claimed and one for level 15 is
    // not earned. A missing flag list means nothing was taken.
    if (flagOfRow(details.is_object() ? details.value("is_awards", nlohmann::json()) : nlohmann::json(),
                  row) == 1)
        return CLAIMED;
    return static_cast<double>(playerLevel) < rowLevel ? NOT_EARNED : CAN_GET;
}

void Activity1004::rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int,
                                    int rewardCount) {
    const auto* table = dynamic_cast<const ActivityNewLevUpTable*>(activityTable_);
    if (!table) return;
    ClaimRow claimRow;
    claimRow.title = table->name(rewardCount);
    claimRow.flag = rowFlag(pageDetails(activity), rewardCount, table->level(rewardCount), pagePlayerLevel());
    claimRow.gift = static_cast<long long>(table->gift(rewardCount));
    claimRow.statistic = wire(ButtonFunctionId::ACTIVITIES_4);
    layoutClaimRow(container, rewardCount, std::move(claimRow));
}

// ---- 1008 -----------------------------------------------------------------------------------

Activity1008::Activity1008(ActivitiesModel& model, const ActivityPageParams& params)
    : ActivityNormal(model, params), count_(params.idx) {}

int Activity1008::rowFlag(const nlohmann::json& details, long long row, double likeNum) {
    if (flagOfRow(details.is_object() ? details.value("award_info", nlohmann::json()) : nlohmann::json(),
                  row) == 1)
        return CLAIMED;
    // A missing like count reads as 0. Reaching the target exactly is enough: 500 likes open a row
    // that asks for 500.
    const double likes = static_cast<double>(detailWhole(details, "fb_like_num"));
    return likes < likeNum ? NOT_EARNED : CAN_GET;
}

void Activity1008::show() {
    if (engine::NodePtr root = loadOwnLayout()) layout(root);
}

void Activity1008::layout(const engine::NodePtr& root) {
    engine::NodePtr container = layoutNode(root, "container", res_);
    engine::NodePtr area = layoutNode(container, "award_container", res_);

    engine::NodePtr block = app().assets().loadNodeFromJson(TIME_LAYOUT);
    engine::NodePtr box = layoutNode(block, "container", TIME_LAYOUT);
    const engine::Size size = container->getContentSize();
    // Leaves 10 between the top of the box and the top of the container. With a container 600 high
    // and a box 80 high, y is 510, and the box reaches up to 590.
    block->setPosition({20, size.height - box->getContentSize().height - 10});
    container->addChild(block);
    setStringByType(*layoutNode<engine::Label>(box, "activity_time_txt", TIME_LAYOUT),
                    tr("ACTIVITY_TIME", true), wire(fontType::BROWN_DESC));
    auto time = layoutNode<engine::Label>(box, "time_txt", TIME_LAYOUT);
    setStringByType(*time, activity_ ? timeSpanText(*activity_) : std::string(),
                    wire(fontType::YELLOW_LIGHT));
    timeLabel_ = time;

    auto desc = engine::Label::createWithTTF("", {}, DESC_SIZE, {DESC_WIDTH, 0});
    desc->setName("desc");
    setStringByType(*desc,
                    app().tables().activities ? app().tables().activities->desc(tableID_) : std::string(),
                    wire(fontType::BROWN_DESC));
    // Anchored at its top left, the text hangs down from 8 below the block's y, so the block must
    // be placed first.
    desc->setAnchorPoint({0, 1});
    desc->setPosition({20, block->getPosition().y - 8});
    container->addChild(desc);

    initListView(area);

    auto self = std::static_pointer_cast<Activity1008>(shared_from_this());
    auto statistic = [](ButtonFunctionId id) {
        if (SelfPlayer* p = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
            p->saveClickButtonInfo(wire(id));
    };
    onRelease(layoutNode(container, "rule_btn", res_), [statistic] {
        app().windowManager().hooks().playButtonSound();
        statistic(ButtonFunctionId::ACTIVITIES_8);
        TextRuleWindow::open(app().windowManager(), "DIANZAN_RULE_TITLE", "DIANZAN_RULE");
    });
    onRelease(layoutNode(container, "zan_btn", res_), [statistic] {
        app().windowManager().hooks().playButtonSound();
        statistic(ButtonFunctionId::ACTIVITIES_9);
        FBDianZan();
    });
    updateZan(container);
}

void Activity1008::initListView(const engine::NodePtr& area) {
    const AppTables& tables = app().tables();
    activityTable_ = tables.activityFB.get();
    // The list is made and reloaded even without a table, and then has no rows. Rows go in before
    // the reload.
    list_ = makeRewardList(area, area->getContentSize().height);
    if (tables.activityFB)
        for (int64_t id : tables.activityFB->getIDs())
            addRewardRow(list_, activity_, count_, static_cast<int>(id));
    list_->reload();
}

void Activity1008::updateZan(const engine::NodePtr& container) {
    setStringByType(*layoutNode<engine::Label>(container, "zan_text", res_), tr("NOW_ZAN", true),
                    wire(fontType::TEXT));
    setStringByType(*layoutNode<engine::Label>(container, "zan_num", res_),
                    std::to_string(detailWhole(pageDetails(activity_), "fb_like_num")), wire(fontType::TEXT));
}

void Activity1008::rewardItemLayout(const ActivityRecord& activity, const engine::NodePtr& container, int,
                                    int rewardCount) {
    const ActivityFBTable* table = app().tables().activityFB.get();
    if (!table) return;
    ClaimRow claimRow;
    claimRow.title = table->name(rewardCount);
    claimRow.titleWidth = 500;
    claimRow.flag = rowFlag(pageDetails(activity), rewardCount, table->likeNum(rewardCount));
    claimRow.gift = static_cast<long long>(table->gift(rewardCount));
    claimRow.statistic = wire(ButtonFunctionId::ACTIVITIES_10);
    // The awards sit one level down, in the answer's award object; if that is absent or no object
    // the result is null. The answer itself must be an object, as value() throws otherwise.
    claimRow.awardsOf = [](const nlohmann::json& answer) {
        const nlohmann::json award = answer.value("award", nlohmann::json());
        return award.is_object() ? award.value("awards", nlohmann::json()) : nlohmann::json();
    };
    // The claimed row is marked in the model's record as well as in the page's own.
    std::weak_ptr<BaseActivity> self = weak_from_this();
    // Rows count from 1, so row must be at least 1. The list is padded with 0 up to the row before
    // its entry is set: a list of just 1 becomes 1, 0, 1 when row 3 is claimed. A missing or
    // malformed award_info starts as a new list, while a record without a details object is left
    // as it is.
    claimRow.patch = [self](nlohmann::json& record, long long row) {
        auto mark = [row](nlohmann::json& r) {
            if (!r.is_object() || !r.contains("details") || !r["details"].is_object()) return;
            nlohmann::json& info = r["details"]["award_info"];
            if (!info.is_array()) info = nlohmann::json::array();
            while (static_cast<long long>(info.size()) < row) info.push_back(0);
            info[static_cast<std::size_t>(row - 1)] = 1;
        };
        mark(record);
        // The model may hold the same record or a different one; comparing addresses avoids
        // marking one twice. If the page is gone, only the record passed in is marked.
        if (auto page = self.lock())
            if (ActivityRecord shared = page->activitiesModel().getActivityInfo(page->tableID());
                shared && shared.get() != &record)
                mark(*shared);
    };
    layoutClaimRow(container, rewardCount, std::move(claimRow));
}

}  // namespace ozu
