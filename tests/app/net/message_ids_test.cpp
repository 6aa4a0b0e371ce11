/*
 * Checks the message id table against what depends on it: the routing predicates, the protocol
 * document and the table from ids to events. The tests share no state, and only the document is
 * read from disk, under OZU_SOURCE_DIR. The totals are fixed numbers, so adding or removing an
 * entry means changing them here as well.
 */
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "app/net/mid_events.h"

namespace ozu {
namespace {

TEST(MessageIds, TheMaskDecidesHowAMessageTravels) {
    enum Way { WEB, CHAT, GM };
    struct Case {
        int id;
        Way way;
    };
    // Bit 15 without bit 12 means chat, as in 0x8000 and 0xe123; both together mean GM, as in
    // 0xf000 and 36941, which is 0x904d. Bit 12 without bit 15 does not: 20480 is 0x5000 and stays
    // on the web path, where both predicates are false.
    for (Case c : {Case{0x8000, CHAT}, Case{0x8fff, CHAT}, Case{0xe123, CHAT}, Case{0x9000, GM},
                   Case{36941, GM}, Case{0xf000, GM}, Case{1844, WEB}, Case{7, WEB}, Case{144, WEB},
                   Case{20480, WEB}, Case{0x1000, WEB}, Case{0, WEB}}) {
        EXPECT_EQ(isChatRoomMessage(c.id), c.way == CHAT) << c.id;
        EXPECT_EQ(isGMOperation(c.id), c.way == GM) << c.id;
    }
}

TEST(MessageIds, NamesAreDistinctAndTravelWhereTheyMust) {
    std::set<int> ids;
    std::set<std::string_view> names;
    for (const auto& n : mid::ALL) {
        EXPECT_TRUE(ids.insert(n.id).second) << n.name;
        EXPECT_TRUE(names.insert(n.name).second) << n.name;
        // The developer commands' operations, and only they, go to the game-master address.
        EXPECT_EQ(isGMOperation(n.id), n.name.starts_with("GM_") && n.id >= 0x9000) << n.name;
    }
    EXPECT_EQ(names.size(), 570u);
    for (int id : {mid::CHAT_TO_PLAYER, mid::TCP_LOGIN, mid::SOCKET_HEARTBEAT, mid::SEND_CHAT_MESSAGE})
        EXPECT_TRUE(isChatRoomMessage(id)) << id;
    // Sent through the web path with the room id.
    EXPECT_FALSE(isChatRoomMessage(mid::LOAD_CHAT_ROOM_INFO));
    EXPECT_EQ(mid::UPLOAD_SPACE_AVATAR, 1844);
}

TEST(MessageIds, TheProtocolDocumentListsExactlyTheseIds) {
    std::ifstream in(std::string(OZU_SOURCE_DIR) + "/docs/PROTOCOL.md");
    ASSERT_TRUE(in);
    // Matches a whole table row, such as UPLOAD_SPACE_AVATAR with 1844 and 0x734, hex digits in
    // lower case. A row written differently is skipped and then shows as missing when the two sets
    // are compared.
    const std::regex row(R"(^\| `(\w+)` \| (\d+) \| 0x([0-9a-f]+) \|$)");
    std::set<std::pair<std::string, int>> documented;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        const int id = std::stoi(m[2]);
        EXPECT_EQ(std::stoi(m[3], nullptr, 16), id) << line;
        documented.emplace(m[1], id);
    }
    std::set<std::pair<std::string, int>> declared;
    for (const auto& n : mid::ALL) declared.emplace(std::string(n.name), n.id);
    EXPECT_EQ(documented, declared);
}

TEST(MessageIds, EventTableSharesEventsOnlyWhereMeant) {
    auto table = buildMid2EventNames();
    EXPECT_EQ(table.size(), 104u);
    std::set<std::string_view> events;
    for (auto& [id, name] : table) events.insert(name);
    // 104 ids and 102 names leave two over, which the two shared pairs below account for.
    EXPECT_EQ(events.size(), 102u);
    EXPECT_EQ(table.at(mid::MARCH_FIGHT_RESULT), table.at(mid::MARCH_OPEN_BOX));
    EXPECT_EQ(table.at(mid::RESTART_MARCH), table.at(mid::LOAD_MARCH));
    EXPECT_EQ(table.count(mid::CLOSE_GUILD_CHAT), 0u);
}

}  // namespace
}  // namespace ozu
