// Ids the tables do not have and places out of their range are refused by the newer handlers with
// the message table's code and an empty text, before anything of the store is touched.
#include <gtest/gtest.h>

#include <string>

#include "devserver/dev_call.h"
#include "support/player_server_test.h"
#include "support/store_image.h"

namespace ozu::test {
namespace {

class UnknownIdRefusalTest : public PlayerServerTest {
protected:
    std::string wholeStore() { return storeImage(host.server().store()); }
};

TEST_F(UnknownIdRefusalTest, AnUnknownIdOrAPlaceOutOfRangeIsRefusedAndChangesNothing) {
    constexpr long long BAD = dev::code::BAD_REQUEST;
    struct Case {
        const char* what;
        int mid;
        nlohmann::json params;
        long long code;
    };
    const nlohmann::json material = {{"40001015", 1}};
    const Case cases[] = {
        {"an enchant of a hero not owned",
         mid::FUMO,
         {{"partner_id", 99999999}, {"equip_index", 1}, {"materials", material}},
         dev::code::NO_SUCH_HERO},
        {"an enchant of slot 0",
         mid::FUMO,
         {{"partner_id", 1}, {"equip_index", 0}, {"materials", material}},
         BAD},
        {"an enchant of slot 7",
         mid::FUMO,
         {{"partner_id", 1}, {"equip_index", 7}, {"materials", material}},
         BAD},
        {"a quick enchant of row 0",
         mid::DAILY_CONSUNME,
         {{"partner_id", 1}, {"equip_index", 1}, {"consume_id", 0}},
         BAD},
        {"a cure of stage -1", mid::ISOLATE_ROOM_CURE, {{"stage", -1}}, BAD},
        {"a recycle of item 0", mid::RECYCLE_ITEMS, {{"item_id", 0}, {"item_num", 1}}, BAD},
        {"a recycle of an item the tables lack",
         mid::RECYCLE_ITEMS,
         {{"item_id", 99999999}, {"item_num", 1}},
         37300},
        {"a recycle past a stack", mid::RECYCLE_ITEMS, {{"item_id", 40001002}, {"item_num", 100000}}, BAD},
        {"a trip to a location the tables lack",
         mid::TREASURE_SET_PARTNER,
         {{"team_id", 99}, {"treasure_type", 1001}, {"partners", {1}}},
         BAD},
        {"a trip of kind 0",
         mid::TREASURE_SET_PARTNER,
         {{"team_id", 1}, {"treasure_type", 0}, {"partners", {1}}},
         BAD},
        {"a collection at a location the tables lack", mid::TREASURE_FINISH_ONE_TEAM, {{"team_id", 99}}, BAD},
        {"the march's box 0", mid::MARCH_OPEN_BOX, {{"stage", 0}}, BAD},
        {"the march's box 16", mid::MARCH_OPEN_BOX, {{"stage", 16}}, BAD},
        {"a world boss result of index -1",
         mid::WORLD_BOSS_FIGHT_RESULT,
         {{"boss_index", -1}, {"damage", 1}},
         BAD},
        {"a lucky box 0", mid::LUCKY_CRYSTAL_AWARD, {{"id", 0}}, BAD},
        {"a lucky draw of index 0", mid::LUCKY_CRYSTAL_TWO_DRAW, {{"summon_index", 0}}, BAD},
        {"a reward of an activity the tables lack",
         mid::GET_ACTIVITY_REWARD,
         {{"activity_id", 99999999}},
         BAD},
        {"a hint guide of kind 5", mid::NFGUIDE_SET, {{"id", 5001}, {"type", 5}}, BAD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = wholeStore();
        const nlohmann::json answer = send(c.mid, c.params);
        EXPECT_EQ(answer.value("error_code", 0LL), c.code) << answer.dump();
        EXPECT_EQ(answer.value("error_msg", "-"), "");
        EXPECT_EQ(wholeStore(), before);
    }
}

}  // namespace
}  // namespace ozu::test
