// A daily challenge stage's battle against a development server: one wave, its own display with
// the first enemy's bar, one result, and no campaign win announced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../campaign/logged_in_dev.h"
#include "app/battle/nodes/boss_view_window.h"
#include "app/battle/prophesy_battle_scene.h"
#include "app/battle/world_admin.h"
#include "app/core/event.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/hero.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "devserver/dev_store.h"
#include "engine/nodes/label.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/entity/model_admin_normal.h"

namespace ozu {
namespace {

class ProphesyBattleTest : public test::LoggedInDev {
protected:
    void TearDown() override {
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
        test::LoggedInDev::TearDown();
    }
    long long usedToday(long long kind) {
        auto st = store().prepare("SELECT used FROM trial_days WHERE player_id = ? AND trial_id = ?");
        st.bind(1, playerId).bind(2, kind);
        return st.step() ? st.integer(0) : 0;
    }
    WindowManager& windows() { return driver->context().windowManager(); }
    bool fightOpen() {
        auto st = store().prepare("SELECT 1 FROM fight_sessions WHERE player_id = ?");
        st.bind(1, playerId);
        return st.step();
    }
};

TEST_F(ProphesyBattleTest, AChallengeBattleAtAFixedSeedIsOneWaveAndSendsOneResult) {
    setPlayer("lev", 40);
    setPlayer("energy", 100);
    self->loadTrialInfos();
    ASSERT_TRUE(driver->waitForNetwork(600));
    long long kind = 0;
    for (const auto& [id, info] : self->challengeInfos_)
        if (info.isOpen.value_or(0) == 1) kind = id;
    ASSERT_NE(kind, 0);
    const long long stageId = kind * 1000 + 1;
    const int battleId = static_cast<int>(driver->context().tables().campaign->fightID(stageId));
    // The dev player's five heroes, grown for the fight.
    nlohmann::json team = nlohmann::json::array();
    std::string formation;
    const std::pair<int, int> heroes[] = {
        {10001001, 3}, {10001002, 3}, {10001003, 3}, {10001004, 2}, {10001005, 3}};
    ASSERT_TRUE(self->getHeros());
    for (std::size_t i = 0; i < 5 && i < self->getHeros()->size(); ++i) {
        const long long id = (*self->getHeros())[i]->getHeroID();
        formation += std::to_string(id) + "|";
        team.push_back({{"partner_id", id},
                        {"table_id", (*self->getHeros())[i]->getTableID()},
                        {"star", heroes[i].second},
                        {"lev", 60},
                        {"color", 7},
                        {"exp", 0},
                        {"equips", {1, 1, 1, 1, 1, 1}},
                        {"skills", {60, 60, 60, 60}}});
    }
    nlohmann::json items;
    bool answered = false;
    driver->context().backend().request(
        mid::FIGHT, {{"campaign_id", stageId}, {"campaign_type", 16}, {"formation", formation}},
        [&](error err, const nlohmann::json& answer, const nlohmann::json&) {
            EXPECT_TRUE(succeeded(err, answer)) << answer.dump();
            items = answer.value("items", nlohmann::json::array());
            answered = true;
        });
    for (int i = 0; i < 300 && !answered; ++i) ASSERT_TRUE(driver->frames(1));
    ASSERT_TRUE(answered);
    auto admin = WorldAdmin::create(battleId, team, nullptr,
                                    {{"items", items}, {"campaign_id", stageId}, {"campaign_type", 16}}, 7);
    EXPECT_EQ(static_cast<battle::model_admin_normal&>(admin->world()).total_wave(), 1);
    int announced = 0;
    const std::string heard =
        driver->context().dispatcher().addEventListener(event::BATTLE_ENDED, [&](Event&) { ++announced; });
    admin->world().auto_mp = 1;
    admin->startRun();
    auto* scene = dynamic_cast<ProphesyBattleScene*>(admin->scene());
    ASSERT_TRUE(scene);
    auto* hud = dynamic_cast<ProphesyViewWindow*>(scene->window());
    ASSERT_TRUE(hud);
    // The challenge's own layout: the boss bar's holder, without the world boss's segment counter.
    EXPECT_TRUE(hud->findLayoutNode("progress_back"));
    EXPECT_FALSE(hud->findLayoutNode("buff_text"));
    EXPECT_TRUE(hud->findLayoutNode("bag_bg"));
    EXPECT_TRUE(hud->findLayoutNode("wave_bg")->isVisible()) << "its one wave is counted";
    auto wave = std::dynamic_pointer_cast<engine::Label>(hud->findLayoutNode("wave_text"));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->getString(), "1 / 1");
    const auto& enemies = admin->world().c.alive_pawn_2;
    ASSERT_FALSE(enemies.empty());
    const int boss = enemies.front();
    // The enemies come in worn down to a fiftieth, so the fight is won inside its time.
    for (int id : enemies) admin->world().c.hp[id] = admin->world().c.pawn_entity[id]->init_hp / 50;
    EXPECT_EQ(hud->bossPawn(), boss);
    EXPECT_FLOAT_EQ(hud->bossBar()->getPercentage(), 100);
    bool followed = false;
    for (int i = 0; i < 6000 && !admin->ended(); ++i) {
        ASSERT_TRUE(driver->frames(1));
        const double start = admin->world().c.pawn_entity[boss]->init_hp;
        const double hp = std::max(0.0, admin->world().c.hp[boss]);
        // The bar stands at the boss's share of its starting HP once it was hurt.
        if (hp < start && std::fabs(hud->bossBar()->getPercentage() - 100 * hp / start) < 0.5)
            followed = true;
    }
    EXPECT_TRUE(followed);
    ASSERT_TRUE(admin->ended());
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(120));
    // The server took the result once: the fight is closed, and a win spent one attempt.
    EXPECT_FALSE(fightOpen());
    auto st = store().prepare("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?");
    st.bind(1, playerId).bind(2, stageId);
    // A win, so that a win is what is not announced.
    ASSERT_TRUE(st.step() && st.integer(0) > 0);
    EXPECT_EQ(usedToday(kind), 1);
    EXPECT_FALSE(windows().isWindowOpen("alert")) << "no second result was refused";
    // A challenge win is no campaign win: nothing hears of it as one.
    EXPECT_EQ(announced, 0);
    driver->context().dispatcher().removeEventListener(heard);
}

}  // namespace
}  // namespace ozu
