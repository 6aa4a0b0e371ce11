// The prophecy challenge's purpose of the team window: the heroes the challenge recommends.
#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/campaign_table.h"
#include "app/tables/side_mode_tables.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "engine/nodes/label.h"
#include "engine/nodes/scroll_view.h"

namespace ozu {

namespace {

constexpr float RECOMMEND_AVATAR = 65;
constexpr float RECOMMEND_ITEM_W = 80;
constexpr std::size_t RECOMMEND_SCROLL_ABOVE = 5;

}  // namespace

// Gives the hero ids recommended for this stage's kind of challenge. Without the app, either table
// or an entry for that kind the list is empty, and the panel then shows its title alone.
std::vector<int> SelectTeamWindow::predictRecommendHeros() const {
    std::vector<int> ids;
    if (!hasApp() || !app().tables().campaign || !app().tables().challengeConfig) return ids;
    const auto kind = static_cast<int64_t>(app().tables().campaign->challengeType(campaignID_));
    if (const std::vector<double>* heroes = app().tables().challengeConfig->hero_recommend(kind))
        for (double id : *heroes) ids.push_back(static_cast<int>(id));
    return ids;
}

// Only shown: the recommendation does not limit the team.
void SelectTeamWindow::setPredictRecommendTeam() {
    require("recommend_team_bg")->setVisible(true);
    // Replaces the title willOpen has already set on this label, so the call has to come after it.
    setStringByType(*require<engine::Label>("recommand_text"),
                    manager().hooks().translate("RECOMMAND_HERO") + ":", wire(fontType::BROWN_DESC));
    engine::NodePtr box = require("recommand_team_container");
    const engine::Size area = box->getContentSize();
    auto list = engine::ScrollView::create();
    list->setName("recommend_list");
    list->setContentSize({area.width - 20, area.height - 10});
    const std::vector<int> heroes = predictRecommendHeros();
    // The inner width is at least the visible one. With an area 420 wide the view is 400: five
    // heroes fill 5 * 80 = 400 exactly, while six need 480 and scroll.
    list->setInnerContainerSize(
        {std::max(area.width - 20, heroes.size() * RECOMMEND_ITEM_W), area.height - 10});
    list->setDirection(heroes.size() > RECOMMEND_SCROLL_ABOVE ? engine::ScrollView::Direction::HORIZONTAL
                                                              : engine::ScrollView::Direction::NONE);
    for (std::size_t k = 0; k < heroes.size(); ++k) {
        HeroAvatarParams look;
        look.width = RECOMMEND_AVATAR;
        look.height = RECOMMEND_AVATAR;
        engine::NodePtr avatar = setHeroAvatar(heroes[k], look, installedPictureSources());
        // Positions follow k, so a hero without a picture leaves its slot empty and the later ones
        // do not close up.
        if (!avatar) continue;
        auto item = engine::Node::create();
        item->setName("recommend_" + std::to_string(heroes[k]));
        item->setContentSize({RECOMMEND_ITEM_W, area.height - 10});
        item->setPosition({k * RECOMMEND_ITEM_W, 0});
        // Centres the picture in its slot: (80 - 65) / 2 leaves 7.5 on either side.
        avatar->setPosition({(RECOMMEND_ITEM_W - RECOMMEND_AVATAR) / 2, 0});
        item->addChild(avatar);
        list->addItem(item);
    }
    box->addChild(list);
}

}  // namespace ozu
