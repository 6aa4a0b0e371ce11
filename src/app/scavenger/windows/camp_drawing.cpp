/*
 * Draws the award icons and hero rows that the camp's windows share, and works out the team
 * figures they print. The draw functions empty the node they are given before they fill it, so a
 * window can call them again for another kind or team. The team functions look heroes up in the
 * player's model and pass plain values to the camp rules, which keeps those rules free of model
 * types. Table data comes from the app-wide context, so that must be ready before a call.
 */
#include "app/scavenger/windows/camp_drawing.h"

#include "app/app_context.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/model/self_player.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/treasure_tables.h"
#include "app/ui/picture_sources.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr float FIXED_ICON = 39;
constexpr float CHANCE_ICON = 80, CHANCE_SCALE = 0.6f, CHANCE_STEP = 53;

}  // namespace

bool isGoldKind(long long kind) {
    return app().tables().treasureType->productType(kind) == 1;
}

void drawFixedAward(const engine::NodePtr& slot, long long kind) {
    slot->removeAllChildren();
    // Kind 0 stands for no kind chosen, and leaving after the clearing above wipes the icon of the
    // kind shown before.
    if (kind == 0) return;
    std::optional<long long> item = fixedAwardItem(app().tables().treasureType->productType(kind));
    if (!item) return;
    auto icon = engine::Node::create();
    icon->setName("fixed_icon");
    icon->setContentSize({FIXED_ICON, FIXED_ICON});
    slot->addChild(icon);
    setItemAndAddTips(icon, *item, false, std::nullopt, true);
}

void drawChanceAwards(const engine::NodePtr& row, long long kind) {
    row->removeAllChildren();
    if (kind == 0) return;
    const TreasureTypeTable& kinds = *app().tables().treasureType;
    const std::vector<double>& chest = kinds.chest(kind);
    const std::vector<double>& nums = kinds.chestNum(kind);
    for (std::size_t i = 0; i < chest.size(); ++i) {
        auto icon = engine::Node::create();
        icon->setName("chance_" + std::to_string(i + 1));
        icon->setContentSize({CHANCE_ICON, CHANCE_ICON});
        icon->setScale(CHANCE_SCALE);
        // Steps are measured in the row's units, while the icon is scaled: 80 x 0.6 is 48 wide, so
        // a step of 53 leaves a gap of 5. The third icon starts at 106.
        icon->setPosition({i * CHANCE_STEP, 0});
        row->addChild(icon);
        // The count list may be shorter than the item list; an item without a count is taken as 1.
        // Counts of 1 or less are passed on as no number.
        const double num = i < nums.size() ? nums[i] : 1;
        setItemAndAddTips(icon, static_cast<long long>(chest[i]), false,
                          num > 1 ? std::optional<double>(num) : std::nullopt);
    }
}

void drawHeroRow(const engine::NodePtr& row, const std::vector<HeroPtr>& heroes, float size, float step) {
    row->removeAllChildren();
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        HeroAvatarParams look;
        look.color = heroes[i]->getColor();
        look.star = heroes[i]->getStar();
        look.level = heroes[i]->getLevel();
        look.width = size;
        look.height = size;
        engine::NodePtr avatar =
            setHeroAvatar(static_cast<int>(heroes[i]->getTableID()), look, installedPictureSources());
        // A hero without a drawn avatar is skipped, but the position and name come from its index,
        // so its place in the row stays blank and the others do not shift.
        if (!avatar) continue;
        avatar->setName("hero_" + std::to_string(i + 1));
        avatar->setPosition({i * step, 0});
        row->addChild(avatar);
    }
}

std::vector<HeroPtr> ownedHeroes(const SelfPlayer& self, const std::vector<long long>& ids) {
    std::vector<HeroPtr> out;
    for (long long id : ids)
        if (HeroPtr h = self.getHeroByID(id)) out.push_back(std::move(h));
    return out;
}

long long campMinusFood(const SelfPlayer& self, const std::vector<long long>& team) {
    // The team holds the player's hero ids, while the skill is looked up by table id; the callback
    // translates between them and gives nothing for an id that is no longer found.
    return getMinusFood(*app().tables().hero, team, [&self](long long id) -> std::optional<long long> {
        if (HeroPtr h = self.getHeroByID(id)) return h->getTableID();
        return std::nullopt;
    });
}

long long teamEstimate(const SelfPlayer& self, const std::vector<HeroPtr>& heroes) {
    std::vector<EstimateHero> team;
    for (const HeroPtr& h : heroes) team.push_back({h->getColor(), h->getStar(), h->getLevel()});
    return goldEstimate(app().tables(), self.vip, team);
}

}  // namespace ozu
