#include "app/arena/windows/arena_info_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_table.h"
#include "app/translate.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void ArenaInfoWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    const nlohmann::json info =
        p.contains("info") && p["info"].is_object() ? p["info"] : nlohmann::json::object();
    const int caption = wire(fontType::BROWN_DESC);
    setStringByType(*require<engine::Label>("win_caption"), tr("WIN_TIMES", true), caption);
    setStringByType(*require<engine::Label>("guild_caption"), tr("TEAM_CHANNEL", true), caption);
    setStringByType(*require<engine::Label>("win_num"),
                    std::to_string(readWholeField(info, "win_times").value_or(0)),
                    wire(fontType::YELLOW_LIGHT));
    const nlohmann::json& guildName = jsonField(info, "guild_name");
    const std::string guild = readWholeField(info, "guild_id").value_or(0) == 0 || !guildName.is_string()
                                  ? manager().hooks().translate("NO_GUILD_DES")
                                  : guildName.get<std::string>();
    setStringByType(*require<engine::Label>("guild_name"), guild, wire(fontType::YELLOW_LIGHT));

    engine::NodePtr row = require("hero_container");
    row->removeAllChildren();
    const nlohmann::json& heroes = jsonField(info, "defence_info");
    if (heroes.is_array()) {
        for (std::size_t k = 0; k < heroes.size(); ++k) {
            const nlohmann::json& hero = heroes[k];
            auto cell = engine::Node::create();
            cell->setName("hero_" + std::to_string(k + 1));
            cell->setContentSize({AVATAR_SIZE, AVATAR_SIZE});
            cell->setPosition({static_cast<float>(k) * AVATAR_STEP, 0});
            AvatarBorderParams look;
            look.container = cell;
            look.hero = static_cast<int>(readWholeField(hero, "table_id").value_or(0));
            look.color = readNumberField(hero, "color");
            if (auto star = readWholeField(hero, "star")) look.star = static_cast<int>(*star);
            if (auto level = readWholeField(hero, "level")) look.level = static_cast<int>(*level);
            setAvatarBorder(look, installedPictureSources());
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
