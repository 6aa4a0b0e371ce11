/*
 * Lays out the standard activity page and carries out the claims of its reward rows. Showing the
 * page fills the title, time, description and counter, then finds the reward table and hands a
 * list with one row per gift to the base class. A subclass describes each row as a ClaimRow, which
 * is drawn and wired to its button here. A click leads to the claim request, and an honoured
 * answer updates the player, the button, the red mark, the activity record and finally the open
 * window.
 */
#include "app/activities/pages/activity_normal.h"

#include <cstdio>
#include <ctime>

#include "app/activities/nodes/layout_nodes.h"
#include "app/app_context.h"
#include "app/core/cell_functions.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/core/text_helpers.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/tables/activities_table.h"
#include "app/tables/activity_table.h"
#include "app/tables/app_tables.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

// Four two-digit (the year four-digit) texts of a time in the device's calendar.
void calendarParts(long long seconds, std::vector<FormatArg>& out) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char part[16];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 come out as "2024" and "03".
    std::snprintf(part, sizeof part, "%04d", tm.tm_year + 1900);
    out.emplace_back(std::string(part));
    for (int v : {tm.tm_mon + 1, tm.tm_mday, tm.tm_hour}) {
        std::snprintf(part, sizeof part, "%02d", v);
        out.emplace_back(std::string(part));
    }
}

// Null without an app, so callers test the result before using it.
SelfPlayer* normalSelf() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

}  // namespace

void ActivityNormal::show() {
    BaseActivity::show();
    normalActivitiesLayout(activity_, idx_);
}

std::string ActivityNormal::timeSpanText(const nlohmann::json& activity) {
    auto text = [](const char* key) { return hasApp() ? app().translate(key, false) : std::string(key); };
    // Only an exact -1 means no end; a record without "days" goes on to the span.
    if (readWholeField(activity, "days") == -1) return text("FOREVER");
    std::vector<FormatArg> parts;
    // The format receives eight texts in this order: year, month, day and hour of the start, then
    // the same of the end. A missing time reads as 0 and prints as the epoch.
    calendarParts(readWholeField(activity, "start_time").value_or(0), parts);
    calendarParts(readWholeField(activity, "end_time").value_or(0), parts);
    return formatText(text("ACTIVITY_TIME_SPAN"), parts);
}

std::optional<ActivityNormal::Counter> ActivityNormal::counterOf(const nlohmann::json& activity) {
    const nlohmann::json details =
        activity.is_object() ? activity.value("details", nlohmann::json()) : nlohmann::json();
    if (!details.is_object()) return std::nullopt;
    auto text = [](const char* key, bool colon) {
        return hasApp() ? app().translate(key, colon) : std::string(key);
    };
    // The order decides: a record with both fields shows the charge count. A field that is present
    // but 0 or unreadable still yields a counter, with the amount 0.
    for (auto [field, key] :
         {std::pair{"charge_count", "ALREADY_CHARGE"}, std::pair{"consume_count", "GOLDCOIN_CONSUME"}}) {
        if (!details.contains(field)) continue;
        const long long n = readWholeField(details, field).value_or(0);
        return Counter{text(key, true), std::to_string(n) + text("CRYSTAL", false)};
    }
    return std::nullopt;
}

void ActivityNormal::normalActivitiesLayout(const ActivityRecord& activity, int count) {
    engine::NodePtr host = parent();
    if (!host || !activity || !hasApp()) return;
    const AppTables& tables = app().tables();
    engine::NodePtr page = app().assets().loadNodeFromJson(PAGE_LAYOUT);
    engine::NodePtr container = layoutNode(page, "container", PAGE_LAYOUT);
    // The title is the name of a picture, not a text; when it is empty or the sprite does not
    // load, its place stays bare.
    const std::string title = tables.activities ? tables.activities->title(tableID_) : std::string();
    if (!title.empty()) {
        engine::NodePtr pos = layoutNode(container, "title_pos", PAGE_LAYOUT);
        if (engine::SpritePtr image = app().assets().loadSprite(title)) {
            image->setPosition({pos->getContentSize().width / 2, pos->getContentSize().height / 2});
            pos->addChild(image);
        }
    }
    host->addChild(page);

    engine::NodePtr top = layoutNode(container, "top_container", PAGE_LAYOUT);
    setStringByType(*layoutNode<engine::Label>(top, "activity_time_txt", PAGE_LAYOUT),
                    tr("ACTIVITY_TIME", true), wire(fontType::BROWN_DESC));
    auto time = layoutNode<engine::Label>(top, "time_txt", PAGE_LAYOUT);
    setStringByType(*time, timeSpanText(*activity), wire(fontType::YELLOW_LIGHT));
    timeLabel_ = time;
    setStringByType(*layoutNode<engine::Label>(top, "tip", PAGE_LAYOUT), tr("ACTIVITY_CONTENT", true),
                    wire(fontType::BROWN_DESC));
    setStringByType(*layoutNode<engine::Label>(top, "desc", PAGE_LAYOUT),
                    tables.activities ? tables.activities->desc(tableID_) : std::string(),
                    wire(fontType::GRAY_SYSTEM));
    addChargeLabel(top, *activity);

    AwardListParams params;
    params.activity = activity;
    params.list = layoutNode(container, "list", PAGE_LAYOUT);
    params.count = count;
    params.height = LIST_HEIGHT;
    addActivityAwardList(params);
}

void ActivityNormal::addChargeLabel(const engine::NodePtr& container, const nlohmann::json& activity) {
    const std::optional<Counter> counter = counterOf(activity);
    if (!counter || !container || !hasApp()) return;
    engine::NodePtr root = app().assets().loadNodeFromJson(COUNTER_LAYOUT);
    engine::NodePtr box = layoutNode(root, "container", COUNTER_LAYOUT);
    setStringByType(*layoutNode<engine::Label>(box, "have_charged_txt", COUNTER_LAYOUT), counter->label,
                    wire(fontType::BROWN_DESC));
    setStringByType(*layoutNode<engine::Label>(box, "charge_num_txt", COUNTER_LAYOUT), counter->amount,
                    wire(fontType::YELLOW_LIGHT));
    // Both kinds of counter get this one name, spending included, so a lookup by name need not
    // know which is shown.
    root->setName("charge_count");
    root->setAnchorPoint({0, 0});
    root->setPosition({COUNTER_LEFT, 0});
    container->addChild(root);
}

// Needs the activity's row to name a reward table that exists; otherwise the page stays up without
// a list and activityTable_ is not usable for rows.
void ActivityNormal::addActivityAwardList(AwardListParams params) {
    if (!hasApp() || !app().tables().activities) return;
    const std::string& name = app().tables().activities->tableName(tableID_);
    if (name.empty()) return;
    activityTable_ = app().tables().activityTable(name);
    if (!activityTable_) return;
    const IdMap* gifts = activityTable_->rewardGifts();
    // One row for each reward gift; a table without gifts gives an empty list.
    params.listNum = gifts ? static_cast<int>(gifts->size()) : 0;
    createAwardList(params);
}

void ActivityNormal::createAwardList(const AwardListParams& params) {
    if (!params.list || !hasApp()) return;
    // The incoming list is only the layout's placeholder. The list view made from it takes its
    // place in a copy of the params, and list_ is set before the base class starts on the rows.
    list_ = makeRewardList(params.list, params.height);
    AwardListParams rows = params;
    rows.list = list_;
    BaseActivity::createAwardList(rows);
}

void ActivityNormal::layoutClaimRow(const engine::NodePtr& container, long long row, ClaimRow claimRow) {
    addRowTitle(container, claimRow.title, claimRow.titleWidth);

    ClaimButton button{layoutNode<engine::Button>(container, "btn", ROW_LAYOUT),
                       layoutNode<engine::Label>(container, "btn_words", ROW_LAYOUT),
                       layoutNode(container, "yilingqu", ROW_LAYOUT)};
    setBtnGetState(claimRow.flag, button);
    rewardFormat(layoutNode(container, "reward_container", ROW_LAYOUT), claimRow.gift,
                 activity_ ? *activity_ : nlohmann::json(), claimRow.gap);
    // Later calls override the row's own flag. With a start of 1000 and a time of 900 the button
    // ends as NOT_BEGUN, whatever checkTime said; a failed checkTime after the start leaves
    // NOT_EARNED.
    if (activity_) {
        const long long at = now();
        if (!checkTime(*activity_, at)) setBtnGetState(static_cast<int>(ClaimFlag::NOT_EARNED), button);
        if (at < readWholeField(*activity_, "start_time").value_or(0))
            setBtnGetState(static_cast<int>(ClaimFlag::NOT_BEGUN), button);
    }
    // Requires the page to be owned by a shared_ptr already, so rows cannot be laid out from a
    // constructor.
    auto self = std::static_pointer_cast<ActivityNormal>(shared_from_this());
    button.btn->addClickEventListener([self, row, button, claimRow](engine::Button&) {
        // A drag of the list that ends on the button is not a click: it makes no sound, no
        // statistic and no claim.
        if (self->scrollViewMoved()) return;
        if (hasApp()) app().windowManager().hooks().playButtonSound();
        if (SelfPlayer* player = normalSelf()) player->saveClickButtonInfo(claimRow.statistic);
        auto go = [self, row, button, claimRow] { self->claim(row, button, claimRow); };
        // The statistic is already saved when the hook stops the claim. A hook that returns false
        // may keep the function and call it later; one that returns true must not call it too, or
        // the request goes out twice.
        if (claimRow.beforeClaim && !claimRow.beforeClaim(go)) return;
        go();
    });
}

// Edits the record in place and adds no field it lacks. A record without a details object is left
// alone.
void ActivityNormal::patchRecord(nlohmann::json& record, long long row) {
    if (!record.is_object() || !record.contains("details") || !record["details"].is_object()) return;
    nlohmann::json& details = record["details"];
    if (details.contains("is_awarded")) details["is_awarded"] = 1;
    if (details.contains("is_awards") && details["is_awards"].is_string()) {
        std::vector<std::string> entries = split(details["is_awards"].get<std::string>(), "|");
        // Rows count from 1 and entries from 0: row 2 turns "0|0|1" into "0|1|1". A row outside
        // the list changes no entry.
        if (row >= 1 && static_cast<std::size_t>(row) <= entries.size()) entries[row - 1] = "1";
        details["is_awards"] = joinStrings(entries, "|");
    }
}

void ActivityNormal::claim(long long row, const ClaimButton& button, const ClaimRow& claimRow) {
    auto self = std::static_pointer_cast<ActivityNormal>(shared_from_this());
    std::weak_ptr<engine::Node> alive = button.btn;
    model_.getActivityReward(
        tableID_, row, [self, row, button, claimRow, alive](error err, const nlohmann::json& answer) {
            // A refusal changes nothing: the connection shows its message.
            if (!succeeded(err, answer)) return;
            // A page whose answer carries its awards elsewhere supplies awardsOf. If the result is
            // not an array, the player gets nothing here but the steps below still run.
            const nlohmann::json awards =
                claimRow.awardsOf ? claimRow.awardsOf(answer) : answer.value("awards", nlohmann::json());
            if (SelfPlayer* player = normalSelf(); player && awards.is_array()) player->handleRewards(awards);
            if (!alive.expired()) setBtnGetState(static_cast<int>(ClaimFlag::CLAIMED), button);
            self->model_.clearRedMarkState(self->tableID_, 2);
            // The record is looked up in the activities when the answer arrives, and the patch is
            // skipped if it is not found.
            if (ActivityRecord record = self->findRecord(self->activities_)) {
                if (claimRow.patch)
                    claimRow.patch(*record, row);
                else
                    patchRecord(*record, row);
            }
            if (!hasApp()) return;
            // Comes last, so a layout that reads the record finds the claim in it. The window may
            // have been closed while the request was under way; the cast then gives null and
            // nothing is redrawn.
            if (auto* window = dynamic_cast<ActivitiesWindowHost*>(
                    app().windowManager().getWindow(ActivitiesModel::WINDOW).get()))
                window->rightLayout();
        });
}

}  // namespace ozu
