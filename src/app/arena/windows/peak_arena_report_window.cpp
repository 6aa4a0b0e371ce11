/*
 * Draws one row for each report given when the window opens, and turns a tap on a row into a
 * replay or a statistics window. willOpen stores the reports and stacks the rows, while makeRow
 * binds each row's index to its two buttons. Rows and later taps therefore share reports_ and
 * depend on its order staying the same. Both taps end in replayRecord, which decodes the report
 * again and shows the out-of-date toast when it cannot be used.
 */
#include "app/arena/windows/peak_arena_report_window.h"

#include "app/app_context.h"
#include "app/arena/models/report_statistics.h"
#include "app/arena/nodes/arena_text.h"
#include "app/arena/nodes/defence_avatar.h"
#include "app/battle/world_admin.h"
#include "app/core/json_number.h"
#include "app/core/script_error.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/pictures/hero_cards.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"

namespace ozu {

namespace peak_report {
namespace {

// The pawn_type a fighter must carry to get a slot in a row; makeRow skips the others, including
// those without the field.
constexpr long long HERO = 1;

// Throws with the node's name when the lookup fails, so callers can use the result without a null
// check.
engine::NodePtr part(const engine::NodePtr& root, const char* name) {
    engine::NodePtr found = engine::findNodeByName(root, name);
    if (!found) throw ScriptError(std::string("peak report row: layout has no node ") + name);
    return found;
}

// A report as its JSON object; null for one that does not decode.
nlohmann::json decoded(const nlohmann::json& report) {
    if (report.is_object()) return report;
    if (!report.is_string()) return nullptr;
    // With exceptions turned off, malformed text gives a discarded value. That is not an object,
    // so it ends as null below, as does valid text holding an array or a number.
    nlohmann::json value = nlohmann::json::parse(report.get<std::string>(), nullptr, false);
    return value.is_object() ? value : nlohmann::json();
}

// A field that is not a string gives an empty text, because get<std::string>() would throw on it.
std::string textOf(const nlohmann::json& params, const char* key) {
    const nlohmann::json& v = jsonField(params, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

}  // namespace
}  // namespace peak_report

void PeakArenaReportWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    addBlockLayerWithNoTouchEvent();
    setArenaText(require("title"), tr("FIGHT_DETAIL"), fontType::YELLOW_LIGHT);
    const nlohmann::json& given = jsonField(openParams(), "reports");
    // Anything but an array becomes an empty one, so the window then opens with its title and no
    // rows.
    reports_ = given.is_array() ? given : nlohmann::json::array();
    engine::NodePtr box = require("item_container");
    float y = FIRST_ROW;
    for (std::size_t k = 0; k < reports_.size(); ++k) {
        engine::NodePtr row = makeRow(reports_[k], k);
        row->setPosition({0, y});
        box->addChild(row);
        rows_.push_back(row);
        // Each row moves the next one down by its own container height plus the gap. With a
        // container 150 high, the first row stands at 340 and the second at 340 - 150 - 20 = 170.
        y -= peak_report::part(row, "container")->getContentSize().height + ROW_GAP;
    }
}

engine::NodePtr PeakArenaReportWindow::makeRow(const nlohmann::json& report, std::size_t index) {
    const nlohmann::json battle = peak_report::decoded(report);
    // A report that does not decode keeps its numbered row; its buttons say it is out of date.
    const bool leftWon = !battle.is_object() || readWholeField(battle, "win_team").value_or(1) == 1;
    // A decoded report without a win_team counts as 1 and gets the left layout; a value other than
    // 1 gets the right one.
    const char* layout = leftWon ? LEFT_WIN : RIGHT_WIN;
    engine::NodePtr row = manager().assets().loadNodeFromJson(layout);
    if (!row) throw ScriptError("peak_arena_report: no layout " + std::string(layout));
    row->setName("report_" + std::to_string(index + 1));
    engine::NodePtr box = peak_report::part(row, "container");
    setArenaText(peak_report::part(box, "fight_text"), formatText(manager().hooks().translate("SWEEP_NUM"), index + 1),
                 fontType::YELLOW_LIGHT);
    const nlohmann::json& p = openParams();
    // The second name is the prefix of the parameter keys: "attacker" reads attackerAvatar,
    // attackerAvatarFrame and attackerName. These come from the window's parameters, not the
    // report, so they are the same in every row.
    for (auto [side, who] : {std::pair{"left_node", "attacker"}, {"right_node", "defender"}}) {
        engine::NodePtr node = peak_report::part(box, side);
        setPlayerAvatar(readWholeField(p, std::string(who) + "Avatar"), readWholeField(p, std::string(who) + "AvatarFrame"),
                        AVATAR_SCALE, peak_report::part(node, "player_avatar"), installedPictureSources());
        setArenaText(peak_report::part(node, "player_name"), peak_report::textOf(p, (std::string(who) + "Name").c_str()), fontType::WHITE_TEXT);
    }
    std::size_t left = 0, right = 0;
    const nlohmann::json& fighters = jsonField(battle, "model");
    if (fighters.is_array())
        for (const nlohmann::json& fighter : fighters) {
            if (readWholeField(fighter, "pawn_type").value_or(0) != peak_report::HERO) continue;
            // Only team_type 1 stands on the left; a missing or different value puts the hero on
            // the right.
            const bool first = readWholeField(fighter, "team_type").value_or(0) == 1;
            // A reference to the counter of the hero's own side, so the increment at the end of
            // the loop advances that side alone and skipped fighters leave no gap.
            std::size_t& k = first ? left : right;
            const nlohmann::json look = {{"table_id", jsonField(fighter, "table_id")},
                                         {"color", jsonField(fighter, "color")},
                                         {"star", jsonField(fighter, "star")},
                                         {"level", jsonField(fighter, "lev")}};
            engine::NodePtr slot = defenceAvatar(look, SLOT_W, std::string(first ? "left_" : "right_") + std::to_string(k + 1));
            // The left side fills rightwards at 0, 55, 110, and the right side fills leftwards
            // from 230 at 230, 175, 120.
            const float x = first ? static_cast<float>(k) * SLOT_STEP : RIGHT_START - static_cast<float>(k) * SLOT_STEP;
            slot->setPosition({x, 0});
            peak_report::part(peak_report::part(box, first ? "left_node" : "right_node"), "hero_container")->addChild(slot);
            ++k;
        }
    setArenaText(peak_report::part(box, "watch_text"), manager().hooks().translate("ARENA_RECORD_REPLAY"), fontType::WHITE_BUTTON);
    setArenaText(peak_report::part(box, "data_text"), manager().hooks().translate("ARENA_RECORD_DATA"), fontType::WHITE_BUTTON);
    // The callbacks keep the index, not the report, which is looked up in reports_ when the button
    // is released.
    onRelease(peak_report::part(box, "watch_btn"), [this, index] { tapWatch(index); });
    onRelease(peak_report::part(box, "data_btn"), [this, index] { tapData(index); });
    return row;
}

void PeakArenaReportWindow::outOfDate() {
    // An open toast is closed first, so repeated taps replace the message.
    if (manager().isWindowOpen("toast")) ToastWindow::close(manager());
    ToastWindow::open(manager(), manager().hooks().translate("ARENA_RECORD_OUT_OF_DATE"));
}

void PeakArenaReportWindow::replayRecord(std::size_t index, bool statisticsOnly) {
    // tapWatch and tapData are public and pass their index on unchecked, so the range is tested
    // here before the array is read.
    if (index >= reports_.size()) return outOfDate();
    const nlohmann::json& report = reports_[index];
    const nlohmann::json battle = peak_report::decoded(report);
    if (!battle.is_object()) return outOfDate();
    if (statisticsOnly) {
        manager().openWindow("battle_result", {{"result", reportStatistics(battle)}});
        return;
    }
    // The battle takes the report as text: a string goes on unchanged, and an object is dumped to
    // one.
    const nlohmann::json text = report.is_string() ? report : nlohmann::json(battle.dump());
    try {
        WorldAdmin::create(REPLAY_BATTLE, nullptr, nullptr, {{"view_record", true}, {"report", text}})->startRun();
    } catch (const ScriptError& e) {
        // Only a ScriptError is turned into the toast; other exceptions pass on to the caller.
        engine::log(std::string("peak report: the report does not replay: ") + e.what());
        outOfDate();
    }
}

}  // namespace ozu
