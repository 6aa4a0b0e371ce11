/*
 * Plays a guild copy's fight on top of the campaign scene and settles its end with the server. The
 * report and the damage are both computed from the world when the fight ends, with the same
 * rounding, so they agree with each other. The rest waits for the answer: the guild model takes
 * the new progress at once, and after a delay the drops go into the backpack and the windows open.
 * A refused or empty answer leaves the battle instead.
 */
#include "app/battle/guild_battle_scene.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/app_context.h"
#include "app/battle/nodes/pawn_view.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/item_enums.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/team_campaign_tables.h"
#include "app/ui/window_manager.h"
#include "lib/battle/component/death.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/enums.h"

namespace ozu {
namespace {

// Rounds up and cuts below zero: 0.2 gives 1, 12 gives 12 and -5 gives 0.
long long wholeHp(double hp) {
    // What is left of a point still keeps a monster alive.
    return static_cast<long long>(std::ceil(std::max(0.0, hp)));
}

// An empty slot counts as a summon, so callers that skip summons may use the entity without a null
// test of their own.
bool isSummonPawn(const battle::model_admin& w, int id) {
    const auto& p = w.c.pawn_entity[id];
    return !p || p->pawnType() == battle::enums::pawn_type::summon;
}

// A missing or non-numeric entry gives 0, which the caller takes as no award.
long long amountOf(const nlohmann::json& record, const char* key) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_number()) return 0;
    return record[key].get<long long>();
}

}  // namespace

void GuildBattleScene::init() {
    CampaignBattleScene::init();
    // The cast is not checked at run time: this scene needs a world of the normal, wave-based
    // kind. A start at wave 3 loads map 3 after the base scene's own setup.
    const int start = static_cast<const battle::model_admin_normal&>(world()).now_wave();
    if (start != 1) loadMap(start);
}

void GuildBattleScene::loadAnimModel(int pawnId, double x, double y, double directionX) {
    // The base call has to come first, as the view looked up below is the one it makes.
    CampaignBattleScene::loadAnimModel(pawnId, x, y, directionX);
    // A monster an earlier fight killed enters as it fell.
    if (world().c.hp[pawnId] <= 0)
        if (PawnViewPtr view = pawnView(pawnId)) view->dead();
}

// Summons and the own side are left out. A monster that entered with 100.5 and has 40.2 left adds
// 101 - 41 = 60; one healed to 120 adds 0.
double GuildBattleScene::totalDamage() const {
    const auto& w = world();
    double sum = 0;
    for (int id = 1; id < w.c.max_pawn_entity; ++id) {
        const auto& p = w.c.pawn_entity[id];
        if (!p || p->team_type != 2 || isSummonPawn(w, id)) continue;
        // Term by term as the report gives it: a heal past the entry and a blow past death add
        // nothing, so the window shows what the server books from the report.
        sum += static_cast<double>(wholeHp(p->init_hp) - wholeHp(std::min(w.c.hp[id], p->init_hp)));
    }
    return sum;
}

nlohmann::json GuildBattleScene::getMonsterStatus() const {
    const auto& w = static_cast<const battle::model_admin_normal&>(world());
    const int now = w.now_wave();
    nlohmann::json status = nlohmann::json::array();
    for (std::size_t list = 2; list < w.pawns.size(); ++list) {
        // Wave numbers are one less than the list index: list 2 holds wave 1 and list 3 wave 2.
        // Lists 0 and 1 are passed over.
        const int wave = static_cast<int>(list) - 1;
        // The wave being fought is read from the live pawns, the others from their model lists.
        // With wave 2 running, wave 1 is sent at 0 and wave 3 with its full hit points.
        if (wave == now) {
            for (int id : w.c.pawn_entity_2) {
                if (isSummonPawn(w, id)) continue;
                const auto& p = w.c.pawn_entity[id];
                // A monster healed past what it entered with keeps only that: the copy's monsters
                // carry no healing over, and the server refuses more than it holds.
                status.push_back({{"hero_id", w.model_of(id)->getTableID()},
                                  {"hp", wholeHp(std::min(w.c.hp[id], p->init_hp))},
                                  {"is_reborn", p->death_component && p->death_component->is_reborn ? 1 : 0},
                                  {"index", wave}});
            }
            continue;
        }
        for (const auto& model : w.pawns[list])
            status.push_back({{"hero_id", model->getTableID()},
                              {"hp", wave > now ? wholeHp(model->getAttr(battle::enums::attr::HP)) : 0},
                              {"is_reborn", 0},
                              {"index", wave}});
    }
    return status;
}

nlohmann::json GuildBattleScene::resultRequest() const {
    // Without an app or the table the chapter is sent as 0, so the request can be built outside a
    // running app.
    const TeamCampaignTable* copies = hasApp() ? app().tables().teamCampaign.get() : nullptr;
    nlohmann::json request = {
        {"star", star()},
        {"copy_id", battleId_},
        {"chapter_id", copies ? static_cast<long long>(copies->chapter(battleId_)) : 0},
        {"total_damage", wholeHp(totalDamage())},
        {"current_index", static_cast<const battle::model_admin_normal&>(world()).now_wave()},
        {"monster_status", getMonsterStatus()}};
    formation(request);
    return request;
}

void GuildBattleScene::sendResult() {
    const int stars = star();
    std::cout << "ozu: battle end (guild copy " << battleId_ << ", star " << stars << ", frames "
              << world().count << ")" << std::endl;
    // Request and damage are taken before sending and the damage is captured by value, so the
    // window shows the fight as it ended, however late the answer comes.
    const nlohmann::json request = resultRequest();
    const double damage = totalDamage();
    std::weak_ptr<engine::Node> self = shared_from_this();
    app().backend().request(
        mid::GUILD_FIGHT_RESULT, request,
        [this, self, stars, damage](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // The answer may arrive after the scene is gone or while another battle runs. The weak
            // pointer is tested first, because admin() may be called only on a living scene.
            if (self.expired() || WorldAdmin::running() != &admin()) return;
            resultAnswer_ = answer;
            // A refusal takes nothing into the guild, as a failure does: the battle is left.
            if (!succeeded(err, answer) || !answer.is_object() || answer.empty()) {
                admin().exit();
                return;
            }
            const nlohmann::json copyInfo = updateGuildInfo(answer);
            performWithDelay([this, stars, answer, copyInfo,
                              damage] { showResultWindow(stars, answer, copyInfo, damage); },
                             RESULT_DELAY);
        });
}

nlohmann::json GuildBattleScene::updateGuildInfo(const nlohmann::json& answer) {
    // Both parts are needed for the update; with either missing the guild model is not touched.
    if (!answer.contains("copy_info") || !answer.contains("chapter_list")) return nullptr;
    auto* guild = modelAccess<GuildMapAccess>(ModelType::SELF_GUILD);
    if (!guild) return nullptr;
    const nlohmann::json& info = answer["copy_info"];
    const double delta = guild->updateChapterList(info, answer["chapter_list"]);
    // value() returns a temporary, which this const reference keeps alive to the end of the
    // function. A percent that is not a number is reported as 0.
    const nlohmann::json& percent = info.value("percent", nlohmann::json(0));
    return {{"percent", percent.is_number() ? percent.get<double>() : 0.0}, {"delta", delta}};
}

void GuildBattleScene::showResultWindow(int /*stars*/, const nlohmann::json& answer,
                                        const nlohmann::json& copyInfo, double damage) {
    nlohmann::json drops = answer.value("normal_drop", nlohmann::json::array());
    // A drop entry of another type is replaced by an empty list, so the loop below and the window
    // get an array in every case.
    if (!drops.is_array()) drops = nlohmann::json::array();
    nlohmann::json record = {
        {"campaignId", battleId_}, {"campaignType", wire(CampaignType::GUILD)},
        {"dropItem", drops},       {"state", pawnStates()},
        {"copy_info", copyInfo},   {"mana", answer.value("coin_award", nlohmann::json(0))},
        {"damage", damage}};
    // The drops are booked before a window opens; without a player or backpack the windows are
    // still shown.
    if (SelfPlayer* player = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
        if (Backpack* bag = player->getBackpack())
            for (const auto& item : drops)
                bag->addItemsByID(item.value("item_id", 0LL), item.value("item_num", 0LL));
    nlohmann::json awards = nlohmann::json::array();
    const nlohmann::json rank = answer.value("rank_award", nlohmann::json::object());
    if (const long long crystal = amountOf(rank, "crystal"); crystal > 0) {
        record["crystal"] = crystal;
        awards.push_back({{"item_id", wire(ItemEnums::crystal)}, {"item_num", crystal}});
    }
    if (const long long coins = amountOf(rank, "guild_coin"); coins > 0) {
        record["guild_coin"] = coins;
        awards.push_back({{"item_id", wire(ItemEnums::guild_coin)}, {"item_num", coins}});
    }
    // No rank award means there is nothing to show first, so the damage window opens directly.
    if (awards.empty()) {
        manager().openWindow("battle_win_damage", record);
        return;
    }
    // The follow-up holds the window manager and a copy of the record but not this scene, so it
    // does not depend on the scene still being there.
    WindowManager* windows = &manager();
    manager().openWindow("award", {{"awards", awards}}, {},
                         [windows, record] { windows->openWindow("battle_win_damage", record); });
}

}  // namespace ozu
