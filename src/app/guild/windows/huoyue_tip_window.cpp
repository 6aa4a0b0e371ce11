/*
 * Fills a fixed tip layout once, as it opens: two plain labels, then three lines with numbers from
 * the guild model and the misc table. Those three are drawn as coloured text nodes placed over the
 * layout's own labels.
 */
#include "app/guild/windows/huoyue_tip_window.h"

#include "app/app_context.h"
#include "app/core/color.h"
#include "app/core/text_format.h"
#include "app/guild/guild_misc.h"
#include "app/guild/models/self_guild.h"
#include "app/model/model_manager.h"
#include "app/pictures/rich_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void HuoyueTipWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require<engine::Label>("text_1")->setString(tr("GUILD_TIP_DES_1"));
    require<engine::Label>("text_2")->setString(tr("GUILD_TIP_DES_2"));
    // Without an app there is no guild model, and the lines below then show 0 for its points.
    const SelfGuild* guild = hasApp() ? app().models().load<SelfGuild>(ModelType::SELF_GUILD) : nullptr;
    const long long limit1 = guildMisc("guild_vitality_limit1", 0);
    const long long limit2 = guildMisc("guild_vitality_limit2", 0);
    // The order matches the loop below: entry 0 goes to text_3, entry 2 to text_5. The first line
    // takes limit2 before limit1.
    const std::string lines[] = {
        formatText(tr("GUILD_TIP_DES_3"), limit2, limit1),
        formatText(tr("GUILD_TIP_DES_4"), guild ? guild->today_huoyue : 0, limit1),
        formatText(tr("GUILD_TIP_DES_5"), guild ? guild->huoyue : 0),
    };
    const engine::Color4B brown{color::BROWN.r, color::BROWN.g, color::BROWN.b, color::BROWN.a};
    for (int k = 0; k < 3; ++k) {
        // The layout's label marks the place; the coloured text stands in it.
        auto place = require<engine::Label>("text_" + std::to_string(k + 3));
        // The label is emptied but kept, since its anchor and position are read for the coloured
        // text.
        place->setString("");
        engine::NodePtr rich = createMultiColorTxt(manager().assets(), lines[k], brown, RICH_TEXT_SIZE, true);
        rich->setName("rich_" + std::to_string(k + 3));
        rich->setAnchorPoint(place->getAnchorPoint());
        rich->setPosition(place->getPosition());
        if (engine::Node* parent = place->getParent()) parent->addChild(rich);
    }
}

void HuoyueTipWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Alpha 0 keeps the layer invisible, so the screen behind is not darkened.
    addBlockLayer(engine::Color4B{0, 0, 0, 0});
}

}  // namespace ozu
