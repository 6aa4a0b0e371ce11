/*
 * Draws a ranking of damages as rows with a bar, bonus, name, rank mark and avatar. The
 * constructor takes the rows out of the params, didOpen creates the list, and layout sorts the
 * rows and fills it. layout uses the list unchecked, so it must not run before didOpen has made
 * it. The sort changes the stored rows themselves, which is why shownRows gives the order on
 * screen.
 */
#include "app/guild/windows/damage_rank_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/guild/guild_campaign_texts.h"
#include "app/guild/guild_fields.h"
#include "app/guild/guild_misc.h"
#include "app/guild/guild_rank_mark.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"

namespace ozu {

using guild_fields::whole;

DamageRankWindow::DamageRankWindow(WindowManager& manager, std::optional<std::string> name,
                                   nlohmann::json params)
    : BaseWindow(manager, std::move(name), params) {
    // Without an array under rankList, rows_ stays empty and the window opens with no rows. params
    // is copied, not moved, to the base above because it is still read here.
    const nlohmann::json& list =
        params.is_object() ? params.value("rankList", nlohmann::json()) : nlohmann::json();
    if (list.is_array()) rows_ = list;
}

void DamageRankWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    setStringByType(*require<engine::Label>("title"), manager().hooks().translate("DAMAGE_HIGHEST_ONE_TIME"),
                    wire(fontType::WHITE_TITLE));
    view_ = makeListIn(require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_HCENTER,
                       "rank_list");
    layout();
    addBlockLayer();
}

void DamageRankWindow::layout() {
    view_->removeAllItems();
    // Rows of equal rank keep the order they came in.
    std::stable_sort(rows_.begin(), rows_.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return whole(a, "rank") < whole(b, "rank");
    });
    // rankBar gets the damage of rank 1 as its reference. If several rows hold that rank the last
    // one counts, and if none does, first stays empty.
    std::optional<long long> first;
    for (const nlohmann::json& row : rows_)
        if (whole(row, "rank") == 1) first = whole(row, "damage");
    const std::vector<long long> bounds = guildMiscList("team_dungeon_rank");
    const std::vector<long long> rewards = guildMiscList("team_dungeon_rank_reward");
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const nlohmann::json& entry = rows_[i];
        const long long rank = whole(entry, "rank");
        const long long damage = whole(entry, "damage");
        engine::NodePtr row = manager().assets().loadNodeFromJson(ROW_LAYOUT);
        row->setName("rank_row_" + std::to_string(i + 1));
        // Gives null when the layout lacks the node or the node is no label, so that text is left
        // out and the rest of the row is still filled.
        auto label = [&row](const char* name) {
            return std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(row, name));
        };
        // rankBar's result is scaled by 100: 0.25 sets the bar to 25 percent.
        if (auto bar =
                std::dynamic_pointer_cast<engine::LoadingBar>(engine::findNodeByName(row, "damage_bar")))
            bar->setPercent(static_cast<float>(100 * guild_campaign::rankBar(damage, first)));
        if (auto l = label("damage_num"))
            setStringByType(*l, guild_campaign::dottedNumber(damage), wire(fontType::WHITE_TEXT));
        if (auto l = label("bonus"))
            setStringByType(
                *l,
                tr("TEAM_RANK_TIP") + std::to_string(guild_campaign::rankBonus(rank, bounds, rewards)) + "%",
                wire(fontType::YELLOW_LIGHT));
        if (auto l = label("name"))
            setStringByType(*l, guild_fields::text(entry, "player_name"), wire(fontType::YELLOW_NAME));
        showRankMark(manager().assets(), engine::findNodeByName(row, "rank_pic"),
                     engine::findNodeByName(row, "rank_num"), rank);
        if (engine::NodePtr avatar = engine::findNodeByName(row, "avatar"); avatar && hasApp())
            setPlayerAvatar(whole(entry, "avatar_id"), whole(entry, "avatar_frame_id"), std::nullopt, avatar,
                            installedPictureSources());
        auto item = view_->newItem(row);
        item->setItemSize({ROW_WIDTH, ROW_HEIGHT});
        view_->addItem(item);
    }
    view_->reload();
}

}  // namespace ozu
