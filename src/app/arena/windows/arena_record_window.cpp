/*
 * Lists the player's arena fights, newest first, and opens either the replay or the damage
 * statistics of the one tapped. willOpen takes in the records and any reports already fetched,
 * clears the red mark and builds the cells. A tap reaches useArenaReport with the record's index,
 * which takes the report from reports_ or asks the server for it, and both ways end in
 * replayRecord. Reports that cannot be used lead to the same out-of-date toast.
 */
#include "app/arena/windows/arena_record_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/arena/models/report_statistics.h"
#include "app/arena/nodes/arena_text.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/check_middle_red.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/script_error.h"
#include "app/core/server_time.h"
#include "app/core/time_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/storage/database.h"
#include "app/storage/report_keys.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// Numbers of a record may come as numeric text.
long long wholeOf(const nlohmann::json& record, const char* key, long long fallback = 0) {
    return wholeNumber(jsonField(record, key)).value_or(fallback);
}

std::string textOf(const nlohmann::json& record, const char* key) {
    const nlohmann::json& value = jsonField(record, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// Throws with the node's name instead of returning null, so callers use the result unchecked and a
// layout that lacks a node is reported by name.
engine::NodePtr part(const engine::NodePtr& cell, const char* name) {
    engine::NodePtr found = engine::findNodeByName(cell, name);
    if (!found) throw ScriptError(std::string("arena record cell: layout has no node ") + name);
    return found;
}

// May give null, which the callers test for.
SelfPlayer* selfPlayerModel() {
    return app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

void click(ButtonFunctionId id) {
    if (SelfPlayer* self = selfPlayerModel()) self->saveClickButtonInfo(wire(id));
}

}  // namespace

bool ArenaRecordWindow::isArena() const {
    return type_ == wire(CampaignType::ARENA);
}

void ArenaRecordWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    // A missing or unreadable type counts as the plain arena, the one type for which this window
    // fills its list.
    type_ =
        static_cast<int>(wholeNumber(p.value("type", nlohmann::json())).value_or(wire(CampaignType::ARENA)));
    const nlohmann::json given = p.value("records", nlohmann::json::array());
    records_ = given.is_array() ? given : nlohmann::json::array();
    // Equal times keep the order they were given in, and a record without a time counts as 0 and
    // sinks to the end. The sort must come before the cells are built, because their buttons
    // remember positions in records_.
    std::stable_sort(records_.begin(), records_.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return wholeOf(a, "time") > wholeOf(b, "time");
    });
    const nlohmann::json cached = p.value("reports", nlohmann::json::object());
    // JSON object keys are text, while reports_ is keyed by the record's numeric id: "17" is
    // stored under 17. Keys that are no number are skipped.
    if (cached.is_object())
        for (auto it = cached.begin(); it != cached.end(); ++it)
            if (auto id = wholeNumber(nlohmann::json(it.key()))) reports_[*id] = it.value();

    cancelArenaRedMark();
    setArenaText(require("title_words"), tr("FIGHT_RECORD"), fontType::YELLOW_LIGHT);
    engine::NodePtr area = require("list");
    const engine::Size size = area->getContentSize();
    ListViewParams view;
    view.viewRect = engine::Rect{0, 0, size.width, size.height};
    view.direction = UIScrollView::DIRECTION_VERTICAL;
    list_ = UIListView::create(view);
    list_->setName("record_list");
    list_->setBounceable(true);
    area->addChild(list_);
    // Comes last because it fills list_, which must exist by then, and relies on type_ and the
    // sorted records_.
    updateRecordList();
}

void ArenaRecordWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// The stored seen keys become those the player model gathered at its last load of the records.
void ArenaRecordWindow::cancelArenaRedMark() {
    SelfPlayer* self = selfPlayerModel();
    // With the mark already off nothing is written and no event goes out.
    if (!isArena() || !self || !self->arenaRedMarkEnable) return;
    const long long player = self->playerID.value_or(0);
    // An empty table leaves the stored keys alone, since deleting them with nothing to put back
    // would lose what was seen. The mark is still cleared below.
    if (!self->newReportKeyTable.empty())
        if (ArenaReportKeys* seen = app().db().arenaReportKeys()) {
            seen->deleteAllReportKeys(player);
            for (const std::string& key : self->newReportKeyTable) seen->setArenaReportKeys(player, key);
        }
    self->arenaRedMarkEnable = false;
    app().dispatcher().dispatchEvent(Event(event::CHECK_MIDDLE_RED_MARK, wire(CheckMiddleRed::ARENA_CANCEL)));
}

void ArenaRecordWindow::updateRecordList() {
    // Returning before the list is touched leaves it empty on a first opening with no records or
    // another campaign type.
    if (records_.empty() || !isArena()) return;
    list_->removeAllItems();
    for (std::size_t k = 0; k < records_.size(); ++k) {
        // A record without an attacker name gets no cell, but k still counts it. If record 1 of 0
        // to 2 is skipped, the second row carries index 2 and its buttons open the right fight.
        if (!jsonField(records_[k], "attacker_name").is_string()) continue;
        engine::NodePtr cell = makeCell(records_[k], k);
        UIListViewItemPtr item = list_->newItem(cell);
        // The row is as wide as the list and as high as the cell's "container" node, not the
        // cell's root.
        item->setItemSize(
            {list_->getViewRect().size.width, part(cell, "container")->getContentSize().height});
        list_->addItem(item);
    }
    list_->reload();
}

engine::NodePtr ArenaRecordWindow::makeCell(const nlohmann::json& record, std::size_t index) {
    engine::NodePtr cell = manager().assets().loadNodeFromJson(CELL);
    if (!cell) throw ScriptError("arena_record: no layout " + std::string(CELL));
    cell->setName("record_" + std::to_string(index + 1));
    const bool attacked = wholeOf(record, "is_attack") == 1;
    // The cell shows the other side: the defender of a challenge, the attacker of a defence.
    const char* side = attacked ? "defencer_" : "attacker_";
    // Joins the side to a field name: for a challenge, "avatar" becomes "defencer_avatar". The
    // temporary string behind c_str() lives until the end of the full expression, long enough for
    // the lookup.
    auto field = [&](const char* key) { return std::string(side) + key; };
    setPlayerAvatar(wholeNumber(jsonField(record, field("avatar").c_str())),
                    wholeNumber(jsonField(record, field("avatar_frame").c_str())), AVATAR_SCALE,
                    part(cell, "avatar_node"), installedPictureSources());
    setArenaText(part(cell, "lev_text"),
                 manager().hooks().translate("LV") + std::to_string(wholeOf(record, field("lev").c_str())),
                 fontType::TEXT);
    setArenaText(part(cell, "name_text"), textOf(record, field("name").c_str()), fontType::YELLOW_LIGHT);
    // The layout holds both markers; the one that does not apply is hidden.
    part(cell, attacked ? "defence" : "attack")->setVisible(false);
    // The sign is dropped, so -12 and 12 both show as 12.
    setArenaText(part(cell, "rank_diff"), std::to_string(std::llabs(wholeOf(record, "rank_diff"))),
                 fontType::GREEN);
    const bool won = wholeOf(record, "win") == 1;
    // A missing win field, or a value other than 1, shows the lose flag.
    part(cell, "win_flag")->setVisible(won);
    part(cell, "lose_flag")->setVisible(!won);
    if (auto time = wholeNumber(jsonField(record, "time"))) {
        // Without a server time the record's own time stands in, giving an age of 0 seconds. With
        // a server time of 1000 and a record time of 400, the text is made from 600 seconds.
        const long long now = app().serverTime().getServerTime().value_or(*time);
        setArenaText(part(cell, "time_text"),
                     secondsToString(static_cast<double>(now - *time), {.toText = true, .shortForm = true}) +
                         manager().hooks().translate("BEFORE"),
                     fontType::GRAY_SYSTEM);
    } else {
        part(cell, "time_text")->setVisible(false);
    }
    // The buttons and their texts are looked up below this node, so the search stays in the branch
    // that is left visible.
    engine::NodePtr arena = part(cell, "arena_node");
    part(cell, "peak_arena_node")->setVisible(false);
    const auto& t = manager().hooks().translate;
    setArenaText(part(arena, "share_text"), t("ARENA_RECORD_SHARE"), fontType::TEXT);
    setArenaText(part(arena, "replay_text"), t("ARENA_RECORD_REPLAY"), fontType::TEXT);
    setArenaText(part(arena, "data_text"), t("ARENA_RECORD_DATA"), fontType::TEXT);
    // The handlers run after this method has returned, so they hold copies of sound and index and
    // no reference to its locals.
    auto sound = [this] { manager().hooks().playButtonSound(); };
    onRelease(part(arena, "share_btn"), [sound] {
        sound();
        click(ButtonFunctionId::ARENA_8);
    });
    onRelease(part(arena, "replay_btn"), [this, sound, index] {
        sound();
        tapReplay(index);
    });
    onRelease(part(arena, "data_btn"), [this, sound, index] {
        sound();
        tapData(index);
    });
    return cell;
}

void ArenaRecordWindow::useArenaReport(std::size_t index, bool statisticsOnly) {
    if (index >= records_.size()) return;
    // Recorded before the cache is looked at, so taps answered from reports_ count as well.
    click(statisticsOnly ? ButtonFunctionId::ARENA_9 : ButtonFunctionId::ARENA_10);
    const nlohmann::json record = records_[index];
    const long long id = wholeOf(record, "id");
    if (auto cached = reports_.find(id); cached != reports_.end())
        return replayRecord(cached->second, statisticsOnly);
    SelfPlayer* self = selfPlayerModel();
    // The presence of "mode" picks the request, whatever its value.
    const int message =
        record.contains("mode") ? mid::ARENA_MODE_RECORD_DETAIL : mid::LOAD_ARENA_FIGHT_REPORT;
    // The answer may arrive after the window is gone. The weak pointer does not keep it alive, and
    // the callback tests it before it touches any member through this.
    std::weak_ptr<bool> alive = alive_;
    app().backend().request(
        message,
        {{"player_id", self ? self->playerID.value_or(0) : 0},
         {"report_key", jsonField(record, "report_key")}},
        [this, alive, id, statisticsOnly](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (alive.expired() || !succeeded(err, answer)) return;
            const nlohmann::json& report = jsonField(answer, "report");
            // An empty report is one the server no longer holds: nothing is kept, the next tap asks again.
            if (report.is_array() && !report.empty()) reports_[id] = report;
            // Also called with an empty report, which replayRecord turns into the out-of-date
            // toast.
            replayRecord(report, statisticsOnly);
        });
}

void ArenaRecordWindow::outOfDate() {
    // An open toast is closed first, so repeated taps do not pile messages up.
    if (manager().isWindowOpen("toast")) ToastWindow::close(manager());
    ToastWindow::open(manager(), manager().hooks().translate("ARENA_RECORD_OUT_OF_DATE"));
}

// Uses the first entry of the report list and its "content". Statistics need that content decoded,
// while a replay hands it to WorldAdmin as it came.
void ArenaRecordWindow::replayRecord(const nlohmann::json& report, bool statisticsOnly) {
    if (!report.is_array() || report.empty()) return outOfDate();
    const nlohmann::json& content = jsonField(report[0], "content");
    if (statisticsOnly) {
        // Content may be JSON text or already an object. Parsing with exceptions off gives a
        // discarded value for broken text, which the next line catches along with anything that is
        // no object.
        const nlohmann::json decoded =
            content.is_string() ? nlohmann::json::parse(content.get<std::string>(), nullptr, false) : content;
        if (decoded.is_discarded() || !decoded.is_object()) return outOfDate();
        manager().openWindow("battle_result", {{"result", reportStatistics(decoded)}});
        return;
    }
    // Declared outside the try so that startRun runs after it: a ScriptError from create means an
    // unusable report, while one thrown by the run itself is not mistaken for that.
    std::shared_ptr<WorldAdmin> admin;
    try {
        admin =
            WorldAdmin::create(REPLAY_BATTLE, nullptr, nullptr, {{"view_record", true}, {"report", content}});
    } catch (const ScriptError& e) {
        // The replay world refused the report: nothing starts, and the player hears it is out of date.
        engine::log(std::string("arena record: the report does not replay: ") + e.what());
        return outOfDate();
    }
    // Only a replay that starts keeps the arena screen from its best-rank dialog on return.
    if (auto* screen = dynamic_cast<ArenaScreenAccess*>(manager().getWindow("exercise_window").get()))
        screen->setInRecording(true);
    admin->startRun();
}

}  // namespace ozu
