/*
 * Fills the damage statistics with one list of fighters per side. The largest harm over both sides
 * is found first and serves as the full length of every bar, so bars can be compared across the
 * two lists. Each entry then becomes a row with its avatar, death mark, harm number and bar.
 * Missing or malformed side lists give empty columns.
 */
#include "app/battle/windows/battle_result_window.h"

#include <algorithm>
#include <cmath>

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/borders.h"
#include "app/ui/asset_loader.h"
#include "app/ui/picture_sources.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/list_view.h"
#include "engine/nodes/loading_bar.h"

namespace ozu {
namespace {

// Reads a missing or non-numeric harm as 0 and lifts a negative one to 0, so neither the maximum
// nor a bar can fall below zero.
double harmOf(const nlohmann::json& entry) {
    const auto it = entry.find("harm");
    return it != entry.end() && it->is_number() ? std::max(0.0, it->get<double>()) : 0;
}

// Gives null both when no node has that name and when the node is of another type, so callers test
// the result once.
template <typename T>
std::shared_ptr<T> child(const engine::NodePtr& root, const std::string& name) {
    return std::dynamic_pointer_cast<T>(engine::findNodeByName(root, name));
}

}  // namespace

double BattleResultWindow::maxHarm(const nlohmann::json& result) {
    double best = 0;
    if (!result.is_array()) return best;
    for (const auto& list : result)
        if (list.is_array())
            for (const auto& entry : list) best = std::max(best, harmOf(entry));
    return best;
}

// Uses the same floored harm as the number in the row: 750.8 against a maximum of 1500 gives 750 /
// 1500, or 50 percent. A maximum of 0, when nobody did harm, returns 0 rather than dividing by it.
float BattleResultWindow::barPercent(double harm, double maxHarm) {
    if (maxHarm <= 0) return 0;
    return static_cast<float>(std::floor(harm) / maxHarm * 100);
}

void BattleResultWindow::didOpen(const nlohmann::json& params) {
    const auto& tr = manager().hooks().translate;
    const auto yellow = wire(fontType::YELLOW_LIGHT);
    setStringByType(*require<engine::Label>("self_text"), tr("SELF_TEAM"), yellow);
    setStringByType(*require<engine::Label>("side_text"), tr("SIDE_TEAM"), yellow);
    setStringByType(*require<engine::Label>("self_harm_text"), tr("TOTAL_HARM"), yellow);
    setStringByType(*require<engine::Label>("side_harm_text"), tr("TOTAL_HARM"), yellow);
    setStringByType(*require<engine::Label>("data_text"), tr("DATA_TITLE"), wire(fontType::WHITE_TEXT));
    // The params must be a json object, since value() throws on other types; an object without
    // "result" is fine and leaves both lists empty.
    const nlohmann::json result = params.value("result", nlohmann::json::array());
    const double most = maxHarm(result);
    const nlohmann::json empty = nlohmann::json::array();
    // Index 0 is the player's side and index 1 the enemy's. A result with a single list still
    // opens, with the right column empty.
    fillList("left_bg", result.is_array() && result.size() > 0 ? result[0] : empty, true, most);
    fillList("right_bg", result.is_array() && result.size() > 1 ? result[1] : empty, false, most);
    addBlockLayer(engine::Color4B{0, 0, 0, 128});
}

void BattleResultWindow::fillList(const std::string& holder, const nlohmann::json& entries, bool own,
                                  double most) {
    engine::NodePtr bg = require(holder);
    const engine::Size size = bg->getContentSize();
    auto list = engine::ListView::create();
    list->setName(own ? "self_list" : "side_list");
    list->setContentSize(size);
    const std::size_t rows = entries.is_array() ? entries.size() : 0;
    // Scrolling is on only when there are more rows than STILL_ROWS; a list of exactly that many
    // stays fixed.
    list->setDirection(rows > STILL_ROWS ? engine::ScrollView::Direction::VERTICAL
                                         : engine::ScrollView::Direction::NONE);
    bg->addChild(list);
    const PictureSources sources = installedPictureSources();
    const auto& tr = manager().hooks().translate;
    for (std::size_t i = 0; i < rows; ++i) {
        // Each entry must be an object, because the value() calls below throw otherwise. They also
        // throw when a key is present with an incompatible type, such as a null hero.
        const nlohmann::json& entry = entries[i];
        auto row = engine::Node::create();
        row->setContentSize({size.width, ROW_HEIGHT});
        row->setName(std::string(own ? "self_row_" : "side_row_") + std::to_string(i + 1));
        auto content = manager().assets().loadNodeFromJson(ITEM_LAYOUT);
        // The row joins the list only at the end of the loop body, so skipping here, or below when
        // the side's container is missing, leaves no blank row behind.
        if (!content) continue;
        // The row's layout holds both sides; an enemy row shows its right half in the row's place.
        content->setPosition({(size.width - ROW_WIDTH) / 2 - (own ? 0 : ROW_WIDTH), 0});
        row->addChild(content);
        auto left = engine::findNodeByName(content, "left_container");
        auto right = engine::findNodeByName(content, "right_container");
        if (left) left->setVisible(own);
        if (right) right->setVisible(!own);
        engine::NodePtr side = own ? left : right;
        if (!side) continue;
        if (auto avatar = engine::findNodeByName(side, "avatar")) {
            AvatarBorderParams p;
            p.container = avatar;
            p.hero = static_cast<int>(entry.value("hero", 0.0));
            // Colour, star and level are set only when the entry has them; otherwise the defaults
            // of AvatarBorderParams stand.
            if (entry.contains("color")) p.color = entry.value("color", 1.0);
            if (entry.contains("star")) p.star = static_cast<int>(entry.value("star", 0.0));
            if (entry.contains("level")) p.level = static_cast<int>(entry.value("level", 0.0));
            setAvatarBorder(p, sources);
        }
        const bool dead = entry.value("isDead", false);
        if (auto die = child<engine::Label>(side, "die_text")) {
            die->setVisible(dead);
            if (dead) setStringByType(*die, tr("ALREADY_DIE"), wire(fontType::TEXT));
        }
        // Visibility is set for the living too, so the state saved in the layout doesn't matter.
        if (auto shadow = engine::findNodeByName(side, "die_shadow")) shadow->setVisible(dead);
        const double harm = harmOf(entry);
        if (auto num = child<engine::Label>(side, "harm_num"))
            setStringByType(*num, std::to_string(static_cast<long long>(std::floor(harm))),
                            wire(fontType::TEXT));
        if (auto bar = child<engine::LoadingBar>(side, "progress")) bar->setPercent(barPercent(harm, most));
        list->pushBackCustomItem(row);
    }
    // Comes after the last row is added, so the list opens at its first fighter.
    list->jumpToTop();
}

}  // namespace ozu
