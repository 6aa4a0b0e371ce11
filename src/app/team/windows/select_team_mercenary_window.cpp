#include "app/team/windows/select_team_mercenary_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/distance_type.h"
#include "app/core/json_number.h"
#include "app/model/self_player.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "lib/battle/config/battle_error.h"

namespace ozu {

namespace {

constexpr engine::Color3B SHOWN{255, 220, 90};
constexpr engine::Color3B PLAIN{235, 225, 210};

}  // namespace

void SelectTeamMercenaryWindow::willOpen(const nlohmann::json& params) {
    const nlohmann::json& p = params.is_object() ? params : nlohmann::json::object();
    const nlohmann::json list = p.value("allTeamHeros", nlohmann::json::array());
    if (list.is_array()) {
        for (const auto& record : list) {
            if (!record.is_object()) continue;
            auto hero = std::make_shared<Hero>();
            hero->populate(record);
            hero->setPlayerID(wholeNumber(record.value("player_id", nlohmann::json())).value_or(0));
            Rent rent;
            rent.playerName = record.value("player_name", std::string());
            rent.needMana = wholeNumber(record.value("rent_need_mana", nlohmann::json())).value_or(0);
            rent.canRent = record.value("can_rent", true);
            rent.haveRent = record.value("have_rent", false);
            rents_[hero.get()] = rent;
            allTeamHeros_.push_back(std::move(hero));
        }
    }
    std::stable_sort(allTeamHeros_.begin(), allTeamHeros_.end(), sortsBefore);
    initMercenaryHeros();
    SelectTeamWindow::willOpen(params);
    require<engine::Label>("btn_mercenary_text")->setString(manager().hooks().translate("MERCENARY"));
    require("btn_mercenary")->setVisible(true);
    onRelease(require("btn_mercenary"), [this] { switchMenu(); });
}

void SelectTeamMercenaryWindow::initMercenaryHeros() {
    const int all = wire(DistanceType::ALL);
    for (auto& list : mercenaryHeros_) list.clear();
    for (const HeroPtr& hero : allTeamHeros_) {
        mercenaryHeros_[all].push_back(hero);
        const int row = rowOf(*hero);
        if (row >= wire(DistanceType::QIANPAI) && row <= wire(DistanceType::HOUPAI))
            mercenaryHeros_[row].push_back(hero);
    }
    for (int row = 1; row <= all; ++row) mercenaryHeros_[row].push_back(nullptr);
}

const std::vector<StripEntry>& SelectTeamMercenaryWindow::shownList() const {
    return menuType_ == MenuType::Mercenary ? mercenaryHeros_[selectedHeroClass()]
                                            : SelectTeamWindow::shownList();
}

// The team stays; the strip starts again at its first position with the row that was chosen.
void SelectTeamMercenaryWindow::switchMenu() {
    manager().hooks().playButtonSound();
    menuType_ = menuType_ == MenuType::SelfHero ? MenuType::Mercenary : MenuType::SelfHero;
    require<engine::Label>("btn_mercenary_text")->setColor(menuType_ == MenuType::Mercenary ? SHOWN : PLAIN);
    refreshStrip();
}

void SelectTeamMercenaryWindow::clickCellFunc(const HeroStripCardPtr& card) {
    const HeroPtr hero = card->data;
    const bool inTeam = std::find(team().begin(), team().end(), hero) != team().end();
    const bool hiring = menuType_ == MenuType::Mercenary;
    if (hero && !inTeam) {
        auto rent = rents_.find(hero.get());
        if (hiring && selectMerHero()) return toast("MERCENARY_ERROR_TIP1");
        if (std::any_of(team().begin(), team().end(),
                        [&](const HeroPtr& h) { return h->getTableID() == hero->getTableID(); }))
            return toast("MERCENARY_ERROR_TIP2");
        const long long mana = selfPlayerModel() ? selfPlayerModel()->mana : 0;
        if (rent != rents_.end() && rent->second.needMana > mana && !rent->second.haveRent)
            return toast("MERCENARY_ERROR_TIP3");
        if (hiring && rent != rents_.end() && !rent->second.canRent) return toast("MERCENARY_ERROR_TIP4");
    }
    SelectTeamWindow::clickCellFunc(card);
    if (hiring && hero && !inTeam && std::find(team().begin(), team().end(), hero) != team().end())
        setSelectMerHero(hero);
}

}  // namespace ozu
