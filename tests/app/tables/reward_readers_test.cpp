/*
 * Checks the readers for gifts, purchasable packs, charges, item pools, daily purchases and
 * invitation missions. Made-up tables pin how bar-separated cells become lists and what empty
 * cells and unknown ids give; a last test checks that the shipped packs, gifts and charges fit
 * together. Look-ups go by row id, except chargeId, which takes a position in the list of charge
 * ids, counted from 1.
 */
#include <gtest/gtest.h>

#include "app/tables/charge_tables.h"
#include "app/tables/dropbox_table.h"
#include "app/tables/gift_table.h"
#include "app/tables/invite_mission_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

TEST(RewardReaders, GiftsPacksAndPools) {
    test::FixtureTables t;
    // Gift 1 has each cell filled, while gift 2 has only its id, so it shows what an empty cell
    // reads as.
    t.add("gift",
          {"id", "desc", "items", "item_nums", "drops", "crystal", "mana", "badge", "vip", "ex_badge"},
          {{"1", "首充", "10001005|40001003", "1|5", "0", "100", "1000000", "10", "3", "5"},
           {"2", "", "", "", "", "", "", "", "", ""}});
    t.add("giftbag", {"charge_id", "name", "charge", "is_open", "icon", "gift_id", "condition"},
          {{"80002001", "禮包", "3000", "0", "class_1.png", "90011079", "1:1"},
           {"80002012", "一元", "1", "1", "", "90011090", "6:1027"},
           {"80002013", "空", "5", "", "", "", ""},
           {"80002002", "禮包二", "2000", "0", "", "90011080", "1:1"}});
    t.add("charge", {"charge_id", "name", "charge", "diamond", "month_card"},
          {{"80001001", "月卡", "150", "250", "1"}, {"80001002", "6000鑽石", "3000", "6000", "0"}});
    t.add("dropbox", {"id", "dropbox_id", "item_id"},
          {{"100001001", "100001", "20001001"},
           {"100001002", "100001", "20001002"},
           {"100002001", "100002", "7"}});
    TableParser p = t.parser();
    GiftTable gifts(p);
    EXPECT_EQ(gifts.items(1), (std::vector<double>{10001005, 40001003}));
    EXPECT_EQ(gifts.itemNum(1), (std::vector<double>{1, 5}));
    // A cell of 0 is a list with one entry, 0; only an empty cell gives an empty list.
    EXPECT_EQ(gifts.drops(1), (std::vector<double>{0}));
    // A gift pays its extra badges from a VIP level on: level 3 meets the required 3, so 10 + 5 =
    // 15.
    EXPECT_EQ(gifts.badge(1) + (3 >= gifts.vip(1) ? gifts.exBadge(1).value_or(0) : 0), 15);
    EXPECT_TRUE(gifts.items(2).empty());
    EXPECT_EQ(gifts.crystal(2), 0);
    // An empty cell and a missing gift both leave exBadge without a value, which is why the sum
    // above needs value_or.
    EXPECT_FALSE(gifts.exBadge(2).has_value());
    EXPECT_FALSE(gifts.exBadge(9).has_value());
    EXPECT_EQ(gifts.desc(1), "首充");

    GiftbagTable packs(p);
    // Only the packs whose is_open is 0 are listed; the others stay readable.
    EXPECT_EQ(packs.getChargeIds(), (std::vector<int64_t>{80002001, 80002002}));
    // The position counts listed packs, not table rows: 80002002 is the fourth row but the second
    // pack listed.
    EXPECT_EQ(packs.chargeId(2), 80002002);
    EXPECT_FALSE(packs.chargeId(3).has_value());
    EXPECT_EQ(packs.charge(80002012), 1);
    // The condition comes back as raw text; splitting it at the colon is the caller's work.
    EXPECT_EQ(packs.condition(80002012), "6:1027");
    EXPECT_EQ(packs.giftId(80002013), 0);
    // icon and title take a charge id, so 1 means an unknown pack here, not the first one listed.
    // The icon is then an empty text, the title a null pointer.
    EXPECT_EQ(packs.icon(1), "");
    EXPECT_EQ(packs.title(1), nullptr);

    ChargeTable charges(p);
    EXPECT_EQ(charges.getChargeIds(), (std::vector<int64_t>{80001001, 80001002}));
    EXPECT_EQ(charges.chargeId(1), 80001001);
    EXPECT_EQ(charges.monthCard(80001001), 1);
    EXPECT_EQ(charges.diamond(9), 0);

    DropboxTable pools(p);
    // A pool is spread over several rows that share a dropbox_id, and its items are gathered from
    // all of them.
    EXPECT_EQ(pools.itemsFromDropbox(100001), (std::vector<int64_t>{20001001, 20001002}));
    EXPECT_TRUE(pools.itemsFromDropbox(100009).empty());
    // This look-up goes the other way, from the id of a row to the pool it belongs to.
    EXPECT_EQ(pools.dropboxId(100002001), 100002);
    // The size follows the three rows, not the two pools.
    EXPECT_EQ(pools.getAllDropbox().size(), 3u);
}

TEST(RewardReaders, DailyConsumeAnswersOnlyItsRows) {
    test::FixtureTables t;
    t.add("daily_consume", {"id", "name", "cost", "num", "value"}, {{"2", "立即附魔", "20", "1", "150"}});
    DailyConsumeTable consume(t.parser());
    EXPECT_EQ(consume.getCost(2), 20);
    EXPECT_EQ(consume.getValue(2), 150);
    EXPECT_EQ(consume.getName(2), "立即附魔");
    // An id without a row is a caller's error: logged, and nothing comes back.
    EXPECT_FALSE(consume.getNum(7).has_value());
    // A missing name is an empty text, whereas a missing number is an empty optional.
    EXPECT_EQ(consume.getName(7), "");
}

TEST(RewardReaders, InvitationMissions) {
    test::FixtureTables t;
    t.add("invitation_mission", {"id", "name", "icon", "type", "desc", "diamond", "task_num"},
          {{"1", "邀請好友", "i.png", "1", "好友達到10級", "50", "2"}, {"2", "", "", "", "", "", "1|30"}});
    InviteMissionTable missions(t.parser());
    // A single number is still a list with one entry, so callers can treat both forms of task_num
    // alike.
    EXPECT_EQ(missions.condition(1), (std::vector<double>{2}));
    EXPECT_EQ(missions.condition(2), (std::vector<double>{1, 30}));
    EXPECT_TRUE(missions.condition(3).empty());
    EXPECT_EQ(missions.diamond(1), 50);
    // Row 2 exists but leaves its type empty, which reads as 0.
    EXPECT_EQ(missions.type(2), 0);
    EXPECT_EQ(missions.name(3), nullptr);
    EXPECT_EQ(*missions.desc(1), "好友達到10級");
    EXPECT_EQ(missions.icon(3), "");
}

TEST(RewardReaders, ShippedPacksMatchTheSettings) {
    TableParser p = test::shippedTables();
    GiftTable gifts(p);
    GiftbagTable packs(p);
    ChargeTable charges(p);
    // The one-charge pack of the settings is a pack whose contents are the settings' gift.
    EXPECT_EQ(packs.giftId(90001001), 90011049);
    EXPECT_TRUE(gifts.hasGift(90011049));
    // The gift table also has rows under the pack's own id, apart from the gift the pack points
    // to.
    EXPECT_EQ(gifts.mana(90001001), 1000000);
    EXPECT_EQ(gifts.mana(90001002), 2000000);
    EXPECT_EQ(gifts.items(90001001).size(), 5u);
    // With the shipped packs the VIP window lists none: every listed pack has charge_view 0.
    for (int64_t id : packs.getChargeIds()) EXPECT_EQ(packs.chargeView(id), 0) << id;
    // This count also shows that the loop above had packs to check, since an empty list would pass
    // it.
    EXPECT_EQ(packs.getChargeIds().size(), 11u);
    EXPECT_EQ(charges.iosProductID(80001001), "com.plumvale.ruinfall.30day");
    EXPECT_EQ(charges.getChargeIds().size(), 7u);
}

}  // namespace
}  // namespace ozu
