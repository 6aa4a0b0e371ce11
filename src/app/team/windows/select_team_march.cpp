// The team window for a march stage: carried-over bars on the cards, the enemy strip, the dead
// refused, and the start that hands every hero's status to the battle.
#include <cmath>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/extra_hero_id.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/march/models/march.h"
#include "app/march/nodes/march_bars.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/side_mode_tables.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu {
namespace {

// The battle the march's stages are fought in.
constexpr int MARCH_BATTLE = 30002;
// Cells are 60 wide and start 75 apart, which leaves a gap of 15 between two enemies.
constexpr float STRIP_AVATAR = 60;
constexpr float STRIP_STEP = 75;
constexpr float BAR_H = 10;
// The march advance row whose thresholds grade the commando.
constexpr long long COMMANDO_RATE_ROW = 65;

// Null without an app, or when the stored model is of another type. The callers answer null with a
// default MarchHeroStatus, so the window can still be drawn then.
March* marchModel() {
    return hasApp() ? dynamic_cast<March*>(app().models().loadModel(ModelType::MARCH)) : nullptr;
}

// The hit points are read off the hero after its battle model has been built from the tables. The
// build happens on first need and changes the hero behind the const reference. Without an app
// there are no tables, and the answer is 0.
double fullHpOf(const Hero& hero) {
    if (!hasApp()) return 0;
    if (!hero.battleModel()) const_cast<Hero&>(hero).buildBattleModel(app().battleTables());
    return hero.getHP();
}

nlohmann::json statusRecord(const MarchHeroStatus& s) {
    return {{"health", s.health}, {"hp", s.hp}, {"mp", s.mp}, {"is_reborn", s.isReborn}};
}

// The battle's description of a hero comes from its battle model, built here if the hero has none
// yet. With no model to ask, the hero's plain record stands in, so callers get an object to add
// their fields to in both cases.
nlohmann::json paramsOf(const Hero& hero) {
    if (hasApp() && !hero.battleModel()) const_cast<Hero&>(hero).buildBattleModel(app().battleTables());
    return hero.battleModel() ? Hero::paramsOf(hero.battleModel()->toParams()) : hero.record();
}

}  // namespace

bool SelectTeamWindow::isMarch() const {
    return campaignType_ == wire(CampaignType::MARCH);
}

// Own heroes are looked up one by one by hero id. A hero with no positive id, or one whose player
// id differs from the player's own, gets the march's single rent status instead: for player 7, a
// hero of player 9 is read as the hire. The player id must therefore be set on a hero before it is
// asked about here.
MarchHeroStatus SelectTeamWindow::marchStatusOf(const Hero& hero) const {
    if (hero.getHeroID() <= 0 || hero.getPlayerID() != ownPlayerID()) {
        March* march = marchModel();
        return march ? MarchHeroStatus::of(march->getRentStatus()) : MarchHeroStatus{};
    }
    March* march = marchModel();
    return march ? march->selfStatusOf(hero.getHeroID()) : MarchHeroStatus{};
}

// 0 stands for an unknown player, whether the model or its id is absent.
long long SelectTeamWindow::ownPlayerID() const {
    const SelfPlayer* self = selfPlayerModel();
    return self && self->playerID ? *self->playerID : 0;
}

// Adds the carried-over bars to a card that is already built. The bars hang in the child named
// "container", and a card without one is left untouched, the dead mark included.
void SelectTeamWindow::setMarchCard(const HeroStripCardPtr& card, const HeroPtr& hero, float width,
                                    float height) {
    const MarchHeroStatus status = marchStatusOf(*hero);
    const double full = fullHpOf(*hero);
    const double hp = status.barHp(full);
    const double mp = status.barMp();
    engine::NodePtr holder = card->getChildByName("container");
    if (!holder) return;
    // The health bar sits at y 16: the mana bar's 4, plus its height of 10 and a gap of 2. Taking
    // 8 off the width leaves 4 free at both sides.
    engine::NodePtr hpBar = makeMarchBar(MARCH_HP_BAR, width - 8, BAR_H, marchPercent(hp, full));
    hpBar->setName("march_hp");
    hpBar->setPosition({4, 4 + BAR_H + 2});
    holder->addChild(hpBar, 7);
    // Health is measured against the hero's own full value, mana against the fixed mp_limit of the
    // battle rules.
    engine::NodePtr mpBar =
        makeMarchBar(MARCH_MP_BAR, width - 8, BAR_H, marchPercent(mp, battle::consts::mp_limit));
    mpBar->setName("march_mp");
    mpBar->setPosition({4, 4});
    holder->addChild(mpBar, 7);
    // The bars take the card's lower edge: the star row and the name plate move up, to heights
    // counted on the card (the card's layout is drawn scaled inside it).
    if (engine::NodePtr avatar = holder->getChildByName("avatar")) {
        // Here y is a height in the holder's space, while setPositionY wants the parent's. Going
        // through world space takes in whatever scale lies between the two. The node keeps its x,
        // and a missing node or parent is passed over.
        auto raise = [&holder](const engine::NodePtr& node, float y) {
            engine::Node* parent = node ? node->getParent() : nullptr;
            if (!parent) return;
            const engine::Vec2 at = parent->convertToNodeSpace(holder->convertToWorldSpace({0, y}));
            node->setPositionY(at.y);
        };
        // On a card 120 high the stars go to 120 / 4 - 7 = 23 and the name plate to 120 / 3 - 3 =
        // 37.
        raise(engine::findNodeByName(avatar, "star_container"), height / 4 - 7);
        raise(engine::findNodeByName(avatar, "name_bg"), height / 3 - 3);
    }
    // A dead hero's card borrows the selected look with its text changed to the death notice,
    // although the hero is not in the team. The text must be set before the card is shown as
    // selected, or the usual wording would appear.
    if (hp <= 0 && card->textChose) {
        auto chose = std::dynamic_pointer_cast<engine::Label>(card->textChose);
        if (chose) setStringByType(*chose, manager().hooks().translate("ALREADY_DIE"), wire(fontType::RED));
        showSelected(card, true);
    }
}

void SelectTeamWindow::setMarchRecommendTeam() {
    require("recommend_team_bg")->setVisible(true);
    engine::NodePtr box = require("recommand_team_container");
    // value() returns a copy; binding it to a const reference keeps that copy alive until the
    // function ends.
    const nlohmann::json& enemies = openParams().value("enemyTeam", nlohmann::json::array());
    const std::string deadText = manager().hooks().translate("ALREADY_DIE");
    float x = 0;
    for (const nlohmann::json& record : enemies) {
        auto hero = std::make_shared<Hero>();
        hero->populate(record);
        // The hero and its march status are read from the same record, so an enemy needs no lookup
        // in the march model.
        const MarchHeroStatus status = MarchHeroStatus::of(record);
        const double full = fullHpOf(*hero);
        auto cell = engine::Node::create();
        cell->setName("enemy_" + std::to_string(hero->getHeroID()));
        cell->setContentSize({STRIP_AVATAR, STRIP_AVATAR});
        // The cell is lifted by 12 and its bar hangs 12 below it, so the bar comes back to the
        // container's y of 0.
        cell->setPosition({x, BAR_H + 2});
        if (hasApp()) {
            AvatarBorderParams look;
            look.container = cell;
            look.hero = hero.get();
            setAvatarBorder(look, installedPictureSources());
        }
        engine::NodePtr bar =
            makeMarchBar(MARCH_HP_BAR, STRIP_AVATAR, BAR_H, marchPercent(status.barHp(full), full));
        bar->setName("hp_bar");
        bar->setPosition({0, -BAR_H - 2});
        cell->addChild(bar);
        if (status.isDead()) cell->addChild(makeMarchDeadMark(STRIP_AVATAR, deadText), 10);
        box->addChild(cell);
        x += STRIP_STEP;
    }
}

nlohmann::json SelectTeamWindow::marchTeamData() const {
    nlohmann::json team = nlohmann::json::array();
    for (const HeroPtr& hero : team_) {
        nlohmann::json params = paramsOf(*hero);
        params["hero_status"] = statusRecord(marchStatusOf(*hero));
        // The hire goes to the battle under the reserved MERCENARY partner id. Its real id has to
        // be copied to rent_id before partner_id is overwritten: partner_id 812 becomes rent_id
        // 812. The player_id set here is the owner's, not the player's.
        if (hero == selectMerHero_) {
            params["rent_id"] = params.value("partner_id", nlohmann::json(0));
            params["partner_id"] = static_cast<int>(ExtraHeroID::MERCENARY);
            params["player_id"] = hero->getPlayerID();
        }
        team.push_back(params);
    }
    return team;
}

nlohmann::json SelectTeamWindow::marchEnemyData() const {
    nlohmann::json enemies = nlohmann::json::array();
    for (const nlohmann::json& record : openParams().value("enemyTeam", nlohmann::json::array())) {
        const MarchHeroStatus status = MarchHeroStatus::of(record);
        // The strip still shows the dead, but the battle gets the living alone: five records with
        // two dead give three enemies, so positions here need not match those in the strip.
        if (status.isDead()) continue;
        auto hero = std::make_shared<Hero>();
        hero->populate(record);
        nlohmann::json params = paramsOf(*hero);
        params["hero_status"] = statusRecord(status);
        enemies.push_back(params);
    }
    return enemies;
}

// The first threshold above the score names the grade, so the row has to ascend. With 100, 200,
// 300, 400 a score of 99 is "d", 100 is already "c" because the comparison is strict, and 400 is
// "s". An empty row gives "s" too.
std::string SelectTeamWindow::commandoGrade(double score, const std::vector<double>& thresholds) {
    static constexpr const char* GRADES[] = {"d", "c", "b", "a"};
    // The bound of 4 keeps k inside GRADES when the row holds more thresholds.
    for (std::size_t k = 0; k < thresholds.size() && k < 4; ++k)
        if (score < thresholds[k]) return GRADES[k];
    return "s";
}

// A recommended hero counts twice in the commando's score.
void SelectTeamWindow::setCommandoGrade(double) {
    if (!hasApp() || !app().tables().marchAdvanced) return;
    const std::vector<double>* rates = app().tables().marchAdvanced->rateValue(COMMANDO_RATE_ROW);
    if (!rates) return;
    const nlohmann::json& recommended = openParams().value("recommendHeros", nlohmann::json::array());
    // Summed over team_ so that the doubling applies hero by hero: powers of 500 and 300 with the
    // second recommended give 500 + 600 = 1100.
    double score = 0;
    for (const HeroPtr& hero : team_) {
        const double power = powerOf(*hero);
        bool twice = false;
        // An entry that is no whole number yields an empty optional, which equals no table id. A
        // hero listed more than once is still doubled once.
        for (const auto& id : recommended) twice = twice || wholeNumber(id) == hero->getTableID();
        score += twice ? 2 * power : power;
    }
    require("judge_text")->setVisible(true);
    engine::NodePtr pic = require("judge_pic");
    // The letter of an earlier grade must go first, or the letters would pile up on one another.
    pic->removeAllChildren();
    engine::SpritePtr letter = manager().assets().loadSprite("windows/main_bottom/march/letter_" +
                                                             commandoGrade(score, *rates) + ".png");
    letter->setPosition({pic->getContentSize().width / 2, pic->getContentSize().height / 2});
    pic->addChild(letter);
}

void SelectTeamWindow::startMarchBattle() {
    if (!hasApp()) return;
    // Both sides are recorded before the request leaves, so the battle is fought with what stood
    // in the window at the start, whatever changes while the answer is awaited.
    const nlohmann::json team = marchTeamData();
    const nlohmann::json enemies = marchEnemyData();
    nlohmann::json request = {{"campaign_type", wire(CampaignType::MARCH)}, {"formation", getFormationStr()}};
    request.update(rentFields());
    app().backend().request(
        mid::MARCH_START_FIGHT, request,
        [handle = engine::NodeHandle(shared_from_this()), this, team, enemies, hired = selectMerHero_](
            error err, const nlohmann::json& answer, const nlohmann::json&) {
            // The window may be gone by the time the answer comes. The handle is tested before
            // anything is reached through this.
            if (!handle.lock()) return;
            if (!succeeded(err, answer)) {
                manager().closeWindow(this);
                return errorTip();
            }
            // The hire is marked once the server has accepted the start; a failed start returns
            // above and leaves it unmarked. The hero was captured at sending, so it is the one the
            // request named.
            markRentUsed(hired);
            // The world admin closes this window when it pushes the battle.
            WorldAdmin::create(MARCH_BATTLE, team, enemies, nlohmann::json::object())->startRun();
        });
}

}  // namespace ozu
