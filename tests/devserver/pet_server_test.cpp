// The development server's pets and hero affinity: the store's records in the login answer and the
// pet list, a hatched pet marked shown, and the server's refusal for every other pet, rune, affinity
// and inscription request it does not serve while no pet table ships.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

class PetServerTest : public testing::Test {
protected:
    nlohmann::json login() {
        dev::DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        EXPECT_EQ(r.status, 200);
        token = r.body.value("token", "");
        player = r.body.value("player_id", 0LL);
        return r.body;
    }
    nlohmann::json send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params).body;
    }
    void plantPet(long long petID, long long birthday, const std::string& lists) {
        auto st = host.server().store().prepare(
            "INSERT INTO pets(player_id, pet_id, table_id, star, birthday, lists) VALUES(?, ?, 10010001, 2, "
            "?, ?)");
        st.bind(1, player).bind(2, petID).bind(3, birthday).bind(4, lists);
        st.run();
    }

    DevServerHost host;
    std::string token;
    long long player = 0;
};

TEST_F(PetServerTest, TheLoginAndThePetListAnswerFromTheStore) {
    nlohmann::json first = login();
    const nlohmann::json& detail = first["detail"];
    EXPECT_EQ(detail[std::to_string(mid::PETS_GET)], nlohmann::json({{"pets", nlohmann::json::array()}}));
    EXPECT_EQ(detail[std::to_string(mid::GET_LIBRARY_INFOS)],
              nlohmann::json({{"library_infos", nlohmann::json::object()},
                              {"library_talk_infos", nlohmann::json::object()}}));

    plantPet(4, 1700, R"({"equips": [1, 0, 0], "skills": [2, 3]})");
    plantPet(3, 1600, "not json");
    const nlohmann::json pets = send(mid::PETS_GET)["pets"];
    ASSERT_EQ(pets.size(), 2u);
    EXPECT_EQ(pets[0]["pet_id"], 3);
    EXPECT_FALSE(pets[0].contains("equips")) << "a planted row that is no JSON carries no lists";
    EXPECT_EQ(pets[1]["birthday"], 1700);
    EXPECT_EQ(pets[1]["star"], 2);
    EXPECT_EQ(pets[1]["equips"], nlohmann::json({1, 0, 0}));
    EXPECT_EQ(pets[1]["player_id"], player);

    // Another player sees none of them.
    dev::DevServer::Reply other =
        host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "someone-else"}, {"region", 1}});
    EXPECT_EQ(other.body["detail"][std::to_string(mid::PETS_GET)]["pets"].size(), 0u);
}

TEST_F(PetServerTest, RequestsWithoutATableOrACallerAreRefusedAndLogged) {
    login();
    const std::vector<int> refused = {
        mid::PET_SUMMON, mid::PET_EVOLVE, mid::PET_CLEAN_CD, mid::PET_FEED, mid::PET_EQUIP,
        mid::PET_UPGRADE_ALL_SKILL, mid::PET_ONE_KEY_UP, mid::PET_ONE_KEY_EQUIP, mid::PET_USE_EXP_ITEMS,
        mid::PET_ADVANCE, mid::POWERUP_RUNE,
        // The sixteen affinity requests.
        mid::QUERY_FORUM_BY_PAGE, mid::ADD_FORUM_LIKE, mid::ADD_FORUM_COMMENT, mid::SET_BOARD_HERO,
        mid::READ_DIALOG, mid::GET_HERO_DIALOG, mid::BUY_GIFT, mid::ADD_FAVOR, mid::GET_PARTNER_MISSION,
        mid::GET_HERO_TALK_AWARD, mid::GET_HERO_ACT_AWARD, mid::GET_HERO_ACT, mid::GET_HERO_MISSION_AWARD,
        mid::ACCEPT_HERO_MISSION, mid::ABANDON_MISSION, mid::GET_SCHOOL_STORY_REWARD,
        // The eight inscription requests.
        mid::INSCRIPTION_MAKE, mid::INSCRIPTION_REBUILD, mid::INSCRIPTION_SAVE_REBUILD,
        mid::INSCRIPTION_ABANDON_REBUILD, mid::INSCRIPTION_INSERT, mid::INSCRIPTION_REMOVE,
        mid::INSCRIPTION_RESOLVE, mid::EXCHANGE_MATERIALS,
        // The affinity block rides in the login answer only.
        mid::GET_LIBRARY_INFOS};
    for (int m : refused) {
        const std::size_t lines = host.logLines.size();
        const nlohmann::json answer = send(m, {{"table_id", 10010001}, {"pet_id", 1}});
        EXPECT_EQ(answer.value("error_code", 0LL), dev::code::NOT_BUILT_YET) << m;
        EXPECT_EQ(answer.value("error_msg", "x"), "") << m;
        const bool logged =
            std::any_of(host.logLines.begin() + static_cast<std::ptrdiff_t>(lines), host.logLines.end(),
                        [&](const std::string& line) {
                            return line.find("message " + std::to_string(m)) != std::string::npos;
                        });
        EXPECT_TRUE(logged) << m;
    }
}

// A pet is shown from its birthday (its hatching's end without a pet table): one second before it is
// refused, exactly then it is kept, and so is a second show; a pet of another player or none at all
// is refused. A refusal changes nothing.
TEST_F(PetServerTest, APetIsShownFromTheEndOfItsHatchingOnlyAndOnlyForItsOwner) {
    login();
    const long long now = host.clock().now();
    plantPet(5, now + 1, "{}");
    auto shown = [&](long long pet) {
        auto st =
            host.server().store().prepare("SELECT is_show FROM pets WHERE player_id = ? AND pet_id = ?");
        st.bind(1, player).bind(2, pet);
        return st.step() ? st.integer(0) : -1;
    };
    auto code = [](const nlohmann::json& answer) { return answer.value("error_code", 0LL); };
    EXPECT_EQ(code(send(mid::PET_SET_SHOW, {{"pet_id", 5}})), dev::code::NOT_REACHED);
    EXPECT_EQ(shown(5), 0);
    host.clock().advance(1);
    const nlohmann::json answer = send(mid::PET_SET_SHOW, {{"pet_id", 5}});
    EXPECT_EQ(code(answer), 0) << answer.dump();
    EXPECT_EQ(shown(5), 1);
    EXPECT_EQ(code(send(mid::PET_SET_SHOW, {{"pet_id", 5}})), 0);
    EXPECT_EQ(send(mid::PETS_GET)["pets"][0]["is_show"], 1);

    // Another player's session may not show dev's pet, nor one that does not exist.
    plantPet(7, now, "{}");
    dev::DevServer::Reply other =
        host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "someone-else"}, {"region", 1}});
    token = other.body.value("token", "");
    for (const nlohmann::json& id :
         {nlohmann::json(7), nlohmann::json(99), nlohmann::json("x"), nlohmann::json(-5)})
        EXPECT_EQ(code(send(mid::PET_SET_SHOW, {{"pet_id", id}})), dev::code::BAD_REQUEST) << id.dump();
    EXPECT_EQ(shown(7), 0);
    EXPECT_EQ(shown(5), 1);
}

}  // namespace
}  // namespace ozu::test
