/*
 * Offers heroes for hire beside the player's own and lets one of them into the team. Opening turns
 * the records into heroes, keeps their terms of hire by hero address, and deals them into one list
 * per battle row. The menu button decides which list the strip draws from and whether a tap counts
 * as hiring. A tap on a hero outside the team passes the refusals first, then goes to the base
 * window, and the hero becomes the hire once the base has taken it in. Starting with a hire that
 * is not yet rented is held back until the confirmation window calls back.
 */
#include "app/team/windows/select_team_mercenary_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/distance_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/march/models/march_status.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "lib/battle/config/battle_error.h"

namespace ozu {

namespace {

// The menu button's text takes the first colour while the hire list is shown and the second while
// the own heroes are.
constexpr engine::Color3B MENU_SHOWN{255, 220, 90};
constexpr engine::Color3B MENU_PLAIN{235, 225, 210};
constexpr engine::Color3B OWNER_NAME{255, 225, 60};
constexpr double HEROINE = 2;

// Without the hero table nobody counts as a heroine, and the list falls back to its ordinary
// order.
bool isHeroine(const Hero& hero) {
    if (!hasApp() || !app().tables().hero) return false;
    return app().tables().hero->gender(static_cast<int>(hero.getTableID())) == HEROINE;
}

}  // namespace

void SelectTeamMercenaryWindow::willOpen(const nlohmann::json& params) {
    // Anything but an object is read as an empty one, because value() throws on other types. The
    // base window still receives the params as they came.
    const nlohmann::json& p = params.is_object() ? params : nlohmann::json::object();
    const nlohmann::json list = p.value("allTeamHeros", nlohmann::json::array());
    if (list.is_array()) {
        for (const auto& record : list) {
            if (!record.is_object()) continue;
            auto hero = std::make_shared<Hero>();
            hero->populate(record);
            // The owner's id is what later tells a hire from an own hero in marchStatusOf. A
            // record without one gets 0.
            hero->setPlayerID(wholeNumber(record.value("player_id", nlohmann::json())).value_or(0));
            Rent rent;
            rent.playerName = record.value("player_name", std::string());
            rent.needMana = wholeNumber(record.value("rent_need_mana", nlohmann::json())).value_or(0);
            // A record silent on both flags can be hired and has not been paid for yet.
            rent.canRent = record.value("can_rent", true);
            rent.haveRent = record.value("have_rent", false);
            // The key is the hero's address, which stays valid because allTeamHeros_ holds the
            // hero. The entry must be made before the move below, which empties the local pointer.
            rents_[hero.get()] = rent;
            allTeamHeros_.push_back(std::move(hero));
        }
    }
    // On a stage for heroines the heroines come first.
    const bool rose = wholeNumber(p.value("campaignType", nlohmann::json())) == wire(CampaignType::ROSE);
    // Heroines come first on the rose stage alone; inside both groups, and on other stages,
    // sortsBefore decides. Equal heroes keep the order in which they were sent.
    std::stable_sort(allTeamHeros_.begin(), allTeamHeros_.end(), [rose](const HeroPtr& a, const HeroPtr& b) {
        if (rose && isHeroine(*a) != isHeroine(*b)) return isHeroine(*a);
        return sortsBefore(a, b);
    });
    // The rows are filled in sorted order, and before the base opens, so a call to shownList or
    // makeCard from there finds the hires and their terms ready.
    initMercenaryHeros();
    SelectTeamWindow::willOpen(params);
    require<engine::Label>("btn_mercenary_text")->setString(manager().hooks().translate("MERCENARY"));
    require("btn_mercenary")->setVisible(true);
    onRelease(require("btn_mercenary"), [this] { switchMenu(); });
    addTimerEvent();
}

void SelectTeamMercenaryWindow::willClose(const nlohmann::json& params) {
    // The confirmation belongs to this window.
    if (manager().isWindowOpen("confirm_rent")) manager().closeWindow("confirm_rent");
    SelectTeamWindow::willClose(params);
}

// The guild copy's choice is timed from the window's making, whatever the player is doing.
void SelectTeamMercenaryWindow::addTimerEvent() {
    if (campaignType() != wire(CampaignType::GUILD)) return;
    // The timer is taken off before the window closes, so it cannot fire a second time. The
    // manager is fetched beforehand, while the window is certain to exist.
    createScheduler("guild_time_limit", GUILD_TIME_LIMIT, [](BaseWindow& window) {
        window.unschedule("guild_time_limit");
        WindowManager& windows = window.manager();
        ToastWindow::open(windows, windows.hooks().translate("EXCEED_GUILD_CAMPAIGN_TIME"));
        windows.closeWindow(&window);
    });
}

// A hero lands in the list of all and, if its row is one of the three known ones, in that row's
// list as well. The row numbers are used directly as indexes into the array.
void SelectTeamMercenaryWindow::initMercenaryHeros() {
    const int all = wire(DistanceType::ALL);
    for (auto& list : mercenaryHeros_) list.clear();
    for (const HeroPtr& hero : allTeamHeros_) {
        mercenaryHeros_[all].push_back(hero);
        const int row = rowOf(*hero);
        if (row >= wire(DistanceType::QIANPAI) && row <= wire(DistanceType::HOUPAI))
            mercenaryHeros_[row].push_back(hero);
    }
    // Every list from 1 up ends with an empty entry, even one without heroes; clickCellFunc allows
    // for a card with no hero.
    for (int row = 1; row <= all; ++row) mercenaryHeros_[row].push_back(nullptr);
}

const std::vector<StripEntry>& SelectTeamMercenaryWindow::shownList() const {
    return menuType_ == MenuType::Mercenary ? mercenaryHeros_[selectedHeroClass()]
                                            : SelectTeamWindow::shownList();
}

// The team stays; the strip starts again at its first position with the row that was chosen.
void SelectTeamMercenaryWindow::switchMenu() {
    manager().hooks().playButtonSound();
    // The menu changes before the strip is refreshed, because shownList reads it to choose the
    // list.
    menuType_ = menuType_ == MenuType::SelfHero ? MenuType::Mercenary : MenuType::SelfHero;
    require<engine::Label>("btn_mercenary_text")
        ->setColor(menuType_ == MenuType::Mercenary ? MENU_SHOWN : MENU_PLAIN);
    refreshStrip();
}

// The search goes by address, so another object for the same hero finds nothing. An empty name is
// still an answer and differs from none.
std::optional<std::string> SelectTeamMercenaryWindow::ownerName(const Hero& hero) const {
    auto rent = rents_.find(&hero);
    if (rent == rents_.end()) return std::nullopt;
    return rent->second.playerName;
}

std::optional<long long> SelectTeamMercenaryWindow::fee(const Hero& hero) const {
    auto rent = rents_.find(&hero);
    if (rent == rents_.end()) return std::nullopt;
    return rent->second.needMana;
}

// The refusals concern a hero about to join. A tap on a member of the team, or on a card without a
// hero, goes straight to the base.
void SelectTeamMercenaryWindow::clickCellFunc(const HeroStripCardPtr& card) {
    const HeroPtr hero = card->data;
    const bool inTeam = std::find(team().begin(), team().end(), hero) != team().end();
    const bool hiring = menuType_ == MenuType::Mercenary;
    if (hero && !inTeam) {
        auto rent = rents_.find(hero.get());
        if (hiring && selectMerHero()) return toast("MERCENARY_ERROR_TIP1");
        // This holds in both menus: an own hero and a hired one of the same table id cannot stand
        // together, whichever came first.
        if (std::any_of(team().begin(), team().end(),
                        [&](const HeroPtr& h) { return h->getTableID() == hero->getTableID(); }))
            return toast("MERCENARY_ERROR_TIP2");
        const long long mana = selfPlayerModel() ? selfPlayerModel()->mana : 0;
        // With 300 mana a fee of 500 is refused, unless the hero is already rented. Own heroes
        // have no entry and pass. Without a player the mana counts as 0.
        if (rent != rents_.end() && rent->second.needMana > mana && !rent->second.haveRent)
            return toast("MERCENARY_ERROR_TIP3");
        if (hiring && rent != rents_.end() && !rent->second.canRent) return toast("MERCENARY_ERROR_TIP4");
        // The march has one hire, whose state every mercenary card shares.
        if (hiring && isMarch()) {
            // Health 1 with hp 40 may still join; health 1 with hp 0, or health 2 with any hp, may
            // not.
            const MarchHeroStatus status = marchStatusOf(*hero);
            if (status.health == 2 || (status.health == 1 && status.hp == 0))
                return toast("HERO_ALREADY_DIE");
        }
    }
    SelectTeamWindow::clickCellFunc(card);
    // The base may decline the hero, so the team is searched again and the hire is recorded when
    // the hero really stands in it.
    if (hiring && hero && !inTeam && std::find(team().begin(), team().end(), hero) != team().end())
        setSelectMerHero(hero);
}

// A mercenary card: the base card with the owner's name in yellow, marked when it is the hire or
// when it may not be hired.
HeroStripCardPtr SelectTeamMercenaryWindow::makeCard(const HeroPtr& hero) {
    HeroStripCardPtr card = SelectTeamWindow::makeCard(hero);
    auto rent = rents_.find(hero.get());
    if (rent == rents_.end()) return card;
    engine::NodePtr container = card->getChildByName("container");
    if (!container) return card;
    auto owner = engine::Label::createWithTTF(rent->second.playerName, "", 18);
    owner->setName("owner_name");
    owner->setColor(OWNER_NAME);
    owner->setAnchorPoint({0.5f, 0.5f});
    // The owner's name is centred 12 above the card's upper edge.
    owner->setPosition({card->getContentSize().width / 2, card->getContentSize().height + 12});
    container->addChild(owner, 7);
    // In the march the bars take the name's place.
    if (isMarch())
        if (engine::NodePtr name = engine::findNodeByName(container, "name_text")) name->setVisible(false);
    auto chose = std::dynamic_pointer_cast<engine::Label>(card->textChose);
    if (!chose) return card;
    // The hire is tested first, so it reads as selected even if its record says it cannot be
    // rented.
    if (hero == selectMerHero()) {
        setStringByType(*chose, manager().hooks().translate("BEEN_SELECTED"), wire(fontType::BROWN_DESC));
        card->mask->setVisible(true);
        chose->setVisible(true);
    } else if (!rent->second.canRent) {
        setStringByType(*chose, manager().hooks().translate("CANNOT_MERCENARY"), wire(fontType::BROWN_DESC));
        card->mask->setVisible(true);
        chose->setVisible(true);
    }
    return card;
}

// True means the start must wait for the answer in "confirm_rent". No hire, a hire already rented,
// or a confirmation already given lets it go on.
bool SelectTeamMercenaryWindow::holdStart() {
    const HeroPtr& hired = selectMerHero();
    if (!hired || confirm_) return false;
    auto rent = rents_.find(hired.get());
    if (rent != rents_.end() && rent->second.haveRent) return false;
    const std::string heroName = hasApp() && app().tables().hero
                                     ? app().tables().hero->name(static_cast<int>(hired->getTableID()))
                                     : "";
    manager().openWindow("confirm_rent",
                         {{"player_name", rent != rents_.end() ? rent->second.playerName : std::string()},
                          {"hero_name", heroName},
                          {"rent_need_mana", rent != rents_.end() ? rent->second.needMana : 0}});
    return true;
}

void SelectTeamMercenaryWindow::confirmRent() {
    // The flag is raised before the start, since holdStart would otherwise put the same question
    // again.
    confirm_ = true;
    startBattle();
}

}  // namespace ozu
