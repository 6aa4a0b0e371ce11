/*
 * Fills the VIP rows from the "vip" table while the object is being built; the getters only read
 * them afterwards. Numeric cells go in as read, without defaults, because the getters choose
 * those. Only the two privilege texts are changed on the way in.
 */
#include "app/tables/vip_table.h"

namespace ozu {

VipTable::VipTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("vip", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        // The id column is read twice: as the integer key above and as a plain number here, which
        // vipLevel hands back.
        r.id = row.number("id");
        r.chargeReq = row.number("charge_req");
        r.sweepCard = row.number("sweep_card");
        r.numEnergy = row.number("num_energy");
        r.numMidas = row.number("num_midas");
        r.numElite = row.number("num_elite");
        r.numArena = row.number("num_arena");
        r.sweepBuy = row.number("sweep_buy");
        r.skillBuy = row.number("skill_buy");
        r.arenaReset = row.number("arena_reset");
        r.quickSweep = row.number("quick_sweep");
        r.skillMax = row.number("skill_max");
        r.goblin = row.number("goblin");
        r.crusade = row.number("crusade");
        r.blackMarket = row.number("black_market");
        r.soulBox = row.number("soul_box");
        r.numMercenary = row.number("num_mercenary");
        r.treasureTeamOpen = row.number("treasure_team_open");
        r.treasureNumSp = row.number("treasure_num_sp");
        r.tresureReward = row.number("tresure_reward");
        r.worldBossTimes = row.number("world_boss_times");
        r.nianshouTimes = row.number("nianshou_times");
        r.blessValue = row.number("bless_value");
        r.numWorship = row.number("num_worship");
        r.advanceWorship = row.number("advadnce_worship");
        r.crusadeProduct = row.number("crusade_production");
        r.numStudy = row.number("num_study");
        r.rewardItem = row.number("reward_item");
        r.incubus = row.number("incubus");
        r.paradiseBuyNum = row.number("paradise_buy_num");
        // The cell is a key for the translation table, so that table must already be filled when
        // this constructor runs. The resulting text is stored in the row, and the translation
        // table itself is not kept.
        r.privilege1 = translation.translation(row.text("vip_privilege1"));
        r.privilege2 = translation.translation(row.text("vip_privilege2"));
    });
}

}  // namespace ozu
