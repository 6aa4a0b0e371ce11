/*
 * Fills two small camp windows: the tip about a team that is out, and the rules text. The tip
 * takes a location id from its parameters, looks up the team and kind remembered for it in the
 * Treasure model, and draws them with the shared camp drawing functions. Both do their drawing in
 * willOpen and add the layer that blocks input in didOpen. They differ in how they close: the tip
 * by a touch on that layer, the rules by their button.
 */
#include "app/scavenger/windows/trash_tip_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/treasure.h"
#include "app/scavenger/windows/camp_drawing.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr float TIP_AVATAR = 80, TIP_AVATAR_STEP = 88;

}  // namespace

void TrashTipWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    auto* camp = app().models().load<Treasure>(ModelType::TREASURE);
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const long long location = readWholeField(params, "id").value_or(0);
    // The team and kind remembered for the location: those that went with the send.
    std::vector<long long> ids;
    long long kind = 0;
    // Without the model, or without a record for the location, the team stays empty and the kind
    // stays 0, so the window still opens, with empty award and hero rows.
    if (camp) {
        if (auto team = camp->MemeoryTeams.find(location); team != camp->MemeoryTeams.end())
            ids = team->second;
        if (auto k = camp->MemoryTreasureType.find(location); k != camp->MemoryTreasureType.end())
            kind = k->second;
    }
    const std::vector<HeroPtr> heroes = self ? ownedHeroes(*self, ids) : std::vector<HeroPtr>{};
    // The count is taken from the remembered ids, not from the heroes still found. If 5 went and
    // one is no longer owned, this says 5 while four heroes are passed to the row.
    setStringByType(*require<engine::Label>("hero_count"), std::to_string(ids.size()),
                    wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("heading"), tr("SOME_HERO_EXPLORING"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("static_label"), tr("TRASHER_STATIC_REWARD") + ":",
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("proper_label"), tr("TRASHER_PROPER_REWARD") + ":",
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("man_label"), tr("TRASHER_MAN") + ":",
                    wire(fontType::BROWN_DESC));
    drawFixedAward(require("static_icon"), kind);
    drawChanceAwards(require("chance_row"), kind);
    drawHeroRow(require("hero_row"), heroes, TIP_AVATAR, TIP_AVATAR_STEP);
    // The estimate has a meaning for gold kinds only. Kind 0 is ruled out before the table is
    // asked, and the player is needed because the VIP level enters the sum.
    const bool gold = kind != 0 && isGoldKind(kind) && self;
    setStringByType(*require<engine::Label>("estimate"),
                    gold ? std::to_string(teamEstimate(*self, heroes)) : "", wire(fontType::YELLOW_LIGHT));
}

void TrashTipWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithTouchEvent(std::nullopt, [this] { manager().closeWindow(this); });
}

void TrashRuleWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    setStringByType(*require<engine::Label>("title"), manager().hooks().translate("RULES_DES"),
                    wire(fontType::WHITE_TITLE));
    auto desc = require<engine::Label>("desc");
    // The width laid out for the label becomes its wrapping width; a label without a width falls
    // back to 600.
    desc->setMaxLineWidth(desc->getContentSize().width > 0 ? desc->getContentSize().width : 600);
    // The object test has to come first, since value() throws on JSON that is not an object.
    // Without parameters the text is empty.
    setStringByType(*desc, params.is_object() ? params.value("desc", std::string()) : std::string(),
                    wire(fontType::BROWN_DESC));
    onRelease(require("close_btn"), [this] { manager().closeWindow(this); });
}

void TrashRuleWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
