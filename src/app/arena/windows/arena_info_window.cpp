/*
 * Fills the opponent card from the "info" object of the open parameters: captions, win count,
 * guild, then a row of avatars made by defenceAvatar. Missing values get a default, so an
 * incomplete opponent still opens a card.
 */
#include "app/arena/windows/arena_info_window.h"

#include "app/app_context.h"
#include "app/arena/nodes/defence_avatar.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_table.h"
#include "app/translate.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

// The base class runs first, since openParams is read right after it.
void ArenaInfoWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    // The key is tested before p["info"], because indexing a const JSON object with an absent key
    // is undefined. Without an info object the card shows 0 wins, no guild and no heroes.
    const nlohmann::json info =
        p.contains("info") && p["info"].is_object() ? p["info"] : nlohmann::json::object();
    const int caption = wire(fontType::BROWN_DESC);
    setStringByType(*require<engine::Label>("win_caption"), tr("WIN_TIMES", true), caption);
    setStringByType(*require<engine::Label>("guild_caption"), tr("TEAM_CHANNEL", true), caption);
    setStringByType(*require<engine::Label>("win_num"),
                    std::to_string(readWholeField(info, "win_times").value_or(0)),
                    wire(fontType::YELLOW_LIGHT));
    const nlohmann::json& guildName = jsonField(info, "guild_name");
    // A guild id of 0, a missing id or a name that is not text all show the no-guild words.
    const std::string guild = readWholeField(info, "guild_id").value_or(0) == 0 || !guildName.is_string()
                                  ? manager().hooks().translate("NO_GUILD_DES")
                                  : guildName.get<std::string>();
    setStringByType(*require<engine::Label>("guild_name"), guild, wire(fontType::YELLOW_LIGHT));

    engine::NodePtr row = require("hero_container");
    // Emptied first, so avatars are not added on top of children already in the row.
    row->removeAllChildren();
    const nlohmann::json& heroes = jsonField(info, "defence_info");
    if (heroes.is_array()) {
        for (std::size_t k = 0; k < heroes.size(); ++k) {
            engine::NodePtr cell = defenceAvatar(heroes[k], AVATAR_SIZE, "hero_" + std::to_string(k + 1));
            // Steps of 85 with avatars 75 wide leave gaps of 10: the third hero, hero_3, stands at
            // x = 170.
            cell->setPosition({static_cast<float>(k) * AVATAR_STEP, 0});
            row->addChild(cell);
        }
    }
    // All but clear: the player still sees the arena under the card; lifting off it closes the card.
    addBlockLayer(engine::Color4B{0, 0, 0, 1});
}

void ArenaInfoWindow::showToastByErrorCode(long long code) {
    ToastWindow::open(manager(), app().tables().message->getContent(code));
}

}  // namespace ozu
