/*
 * Shows one enemy team and leads into the fight against it. willOpen reads the open parameters,
 * fills the labels, turns the team into records_ and builds a cell with avatar, bar and dead mark
 * for each record. For an active stage the button calls start, which looks for an own hero able to
 * fight and then calls startMarchBattle. That passes the same records_ on to the team selection,
 * with the hire list when it can be loaded.
 */
#include "app/march/windows/march_team_info_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/window_openers.h"
#include "app/march/models/march.h"
#include "app/march/models/march_enemies.h"
#include "app/march/nodes/march_bars.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/hero_table.h"
#include "app/guild/models/self_guild.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

void MarchTeamInfoWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    const nlohmann::json team = p.value("team", nlohmann::json::object());
    const int stage = static_cast<int>(wholeNumber(p.value("teamIdx", nlohmann::json(1))).value_or(1));
    const bool active = p.value("isActive", false);

    // `value` throws on anything but an object, so a team of another kind leaves the avatar out,
    // the name empty and the level 0.
    if (hasApp() && team.is_object())
        setPlayerAvatar(wholeNumber(team.value("avatar", nlohmann::json())),
                        wholeNumber(team.value("avatar_frame", nlohmann::json())), 0.5f, require("icon"),
                        installedPictureSources());
    setStringByType(*require<engine::Label>("name"),
                    team.is_object() ? team.value("name", std::string()) : "", wire(fontType::YELLOW_LIGHT));
    const long long level =
        team.is_object() ? wholeNumber(team.value("level", nlohmann::json(0))).value_or(0) : 0;
    require<engine::Label>("level")->setString(manager().hooks().translate("LV") + std::to_string(level));
    require<engine::Label>("number")->setString(std::to_string(stage) + "/" +
                                                std::to_string(March::STAGE_COUNT));
    for (const char* hidden : {"guild_text", "guild_name", "line"}) require(hidden)->setVisible(false);

    records_ = marchEnemyRecords(team);
    engine::NodePtr row = require("hero_bg");
    const std::string deadText = manager().hooks().translate("ALREADY_DIE");
    for (std::size_t k = 0; k < records_.size(); ++k) {
        Enemy enemy;
        enemy.hero = std::make_shared<Hero>();
        enemy.hero->populate(records_[k]);
        enemy.status = MarchHeroStatus::of(records_[k]);
        // The full hit points come from the battle model, which has to be built first and needs
        // the app's tables. Without an app fullHp stays 0, and marchPercent then leaves the bar
        // empty.
        if (hasApp()) {
            enemy.hero->buildBattleModel(app().battleTables());
            enemy.fullHp = enemy.hero->getHP();
        }
        auto cell = engine::Node::create();
        cell->setName("enemy_" + std::to_string(k + 1));
        cell->setContentSize({CELL, CELL});
        // The cell stands 14 above the row's bottom, which makes room for the bar placed at -14
        // inside it. The third cell, k = 2, starts at x = 160.
        cell->setPosition({static_cast<float>(k) * CELL_STEP, BAR_HEIGHT + 4});
        if (hasApp()) {
            AvatarBorderParams look;
            look.container = cell;
            look.hero = enemy.hero.get();
            setAvatarBorder(look, installedPictureSources());
        }
        // Health 0 shows a full bar whatever `hp` the record holds; a wounded hero with 300 of
        // 1200 shows 25 percent.
        const double hp = enemy.status.barHp(enemy.fullHp);
        engine::NodePtr bar = makeMarchBar(MARCH_HP_BAR, CELL, BAR_HEIGHT, marchPercent(hp, enemy.fullHp));
        bar->setName("hp_bar");
        bar->setPosition({0, -BAR_HEIGHT - 4});
        cell->addChild(bar);
        if (enemy.status.isDead()) cell->addChild(makeMarchDeadMark(CELL, deadText), 10);
        row->addChild(cell);
        enemy.cell = cell;
        // Comes last, because the move leaves `enemy` without its hero and cell.
        enemies_.push_back(std::move(enemy));
    }

    engine::NodePtr startButton = require("start_btn");
    startButton->setVisible(active);
    if (auto button = std::dynamic_pointer_cast<engine::Button>(startButton))
        button->setTitleText(manager().hooks().translate("BATTLE_START_FIGHT"));
    // start does not look at the stage itself; an inactive stage is kept from fighting by a hidden
    // button with no handler.
    if (active) onRelease(startButton, [this] { start(); });
    // Any other tap closes the window.
    addBlockLayer(engine::Color4B{0, 0, 0, 0});
}

void MarchTeamInfoWindow::start() {
    March* march = hasApp() ? dynamic_cast<March*>(app().models().loadModel(ModelType::MARCH)) : nullptr;
    bool anyAlive = false;
    // One hero is enough, and only health counts: health 1 with hp 0 passes here although isDead
    // holds for it. Without a model, or with no status entries, nobody passes and the toast opens.
    if (march)
        for (auto it = march->getSelfStatus().begin(); it != march->getSelfStatus().end(); ++it)
            anyAlive = anyAlive || MarchHeroStatus::of(*it).mayStart();
    if (!anyAlive) {
        ToastWindow::open(manager(), manager().hooks().translate("NO_ONE_ALIVE"));
        return;
    }
    // Keeps a second release from opening the team selection twice. The flag is never cleared,
    // since the window closes itself right after.
    if (starting_) return;
    starting_ = true;
    manager().hooks().playButtonSound();
    startMarchBattle();
    manager().closeWindow(this);
}

// The hire list first; without it (no guild) the plain team window opens.
void MarchTeamInfoWindow::startMarchBattle() {
    nlohmann::json params = {{"type", wire(SelectTeamType::MARCH)},
                             {"campaignType", wire(CampaignType::MARCH)},
                             {"enemyTeam", records_}};
    auto* guild =
        hasApp() ? app().models().load<SelfGuild>(ModelType::SELF_GUILD) : nullptr;
    if (!guild) return openSelectTeamWindowAsync(params, false);
    // The answer may come after this window has closed, so the callback holds the guild model and
    // its own copy of the parameters, not `this`. If loading fails, the plain team window opens as
    // it does without a guild.
    guild->loadAllTeamHeros({{"rent_type", wire(CampaignType::MARCH)}},
                            [guild, params](error err, const nlohmann::json& answer) mutable {
                                if (!succeeded(err, answer)) return openSelectTeamWindowAsync(params, false);
                                params["allTeamHeros"] = guild->getAllMarchTeamHeros();
                                openSelectTeamWindowAsync(params, true);
                            });
}

}  // namespace ozu
