/*
 * Fills the result window of a new-year boss fight from the record it was opened with, and adds
 * the won items to the player's stock. willOpen lets the base class take the record first and
 * reads it back through openParams, then writes the labels and numbers, leaves place, effect and
 * target to the shared base, and ends with the awards and finishLayout. Opening has a lasting
 * effect, because showAwards books items while it draws them: running it twice for one record adds
 * them twice.
 */
#include "app/battle/windows/new_year_boss_end_window.h"

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_access.h"
#include "app/pictures/borders.h"
#include "app/translate.h"

namespace ozu {

NewYearBossEndWindow::Titles NewYearBossEndWindow::titlesOf(const nlohmann::json& params) {
    // Only the exact string "cure" selects the healing titles; a missing field, a number or
    // another word gets the harm titles.
    const nlohmann::json& type = jsonField(params, "damage_type");
    if (type.is_string() && type == "cure") return {"THIS_TURN_CURE", "TOTAL_CURE", "OTHERS_CURE"};
    return {"THIS_TURN_HARM", "HIGHEST_DAMAGE", "HIS_DAMAGE"};
}

void NewYearBossEndWindow::willOpen(const nlohmann::json& params) {
    BossEndWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    const nlohmann::json& rank = jsonField(p, "self_rank_info");
    const Titles titles = titlesOf(p);
    const int text = wire(fontType::TEXT);
    const int heading = wire(fontType::YELLOW_LIGHT);
    setEndText("rank_label", tr("NOW_RANK_TEXT", true), heading);
    setEndText("award_label", tr("WORLD_BOSS_END_GET_AWARD", true), heading);
    setEndText("target_label", tr("WORLD_BOSS_END_DESC_3", true), heading);
    setEndText("challenge_text", tr("WORLD_BOSS_END_DESC_4", true), text);
    setEndText("harm_title", tr(titles.thisFight), text);
    setEndText("harm_num", wholeText(p, "damage", 0), wire(fontType::WHITE_TEXT));
    setEndText("score_title", tr(titles.score), text);
    setEndText("score_num", wholeText(rank, "my_score", 0), wire(fontType::WHITE_TEXT));
    setEndText("mana_note", tr("WORLD_BOSS_END_DESC_2"), wire(fontType::RED));
    // The note has its text but stays hidden here; the world boss window ties the same node to a
    // daily limit.
    require("mana_note")->setVisible(false);
    showPlace(readWholeField(rank, "my_rank").value_or(0));
    playVictoryEffect();
    const nlohmann::json& target = jsonField(p, "rank_tips");
    if (showTarget(target)) {
        setEndText("his_score_title", tr(titles.target), text);
        setEndText("his_score_num", wholeText(target, "damage", 0), wire(fontType::WHITE_TEXT));
    }
    showAwards(jsonField(p, "award"));
    finishLayout();
}

void NewYearBossEndWindow::showAwards(const nlohmann::json& awards) {
    // These defaults stand when the record has no award list: a mana count of x0 and no item line.
    setEndText("mana_num", "x0", wire(fontType::WHITE_TEXT));
    require("item_line")->setVisible(false);
    if (!awards.is_array()) return;
    auto* stock = modelAccess<PlayerStockAccess>(ModelType::SELF_PLAYER);
    // There is a single item line, so with two item awards both are booked but the last one stays
    // on screen.
    for (const nlohmann::json& award : awards) {
        const nlohmann::json& item = jsonField(award, "item");
        const long long num = readWholeField(award, "num").value_or(0);
        if (item.is_string() && item == "mana") {
            require("mana_line")->setVisible(true);
            setEndText("mana_num", "x" + std::to_string(num), wire(fontType::WHITE_TEXT));
            continue;
        }
        // Numbers are item ids. A string other than "mana" becomes id 0 and is skipped below, as
        // is a count of zero or less.
        const long long id = item.is_number() ? readWholeField(award, "item").value_or(0) : 0;
        if (id <= 0 || num <= 0) continue;
        // Without a player model nothing is booked, yet the line is still drawn.
        if (stock) stock->addItem({{"itemID", id}, {"itemNum", num}});
        require("item_line")->setVisible(true);
        engine::NodePtr icon = require("item_icon");
        icon->removeAllChildren();
        setItemBorder(icon, id, installedPictureSources());
        setEndText("item_num", "x" + std::to_string(num), wire(fontType::WHITE_TEXT));
    }
}

}  // namespace ozu
