// Naming against the development server: the free first name, the priced rename, the names the
// server refuses, and the random names it offers.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/player/models/edit_player_name.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Renames a logged-in client against a development server and checks both the code in the answer
// and the record the server has stored. The calls answer through callbacks, so the helpers pump
// the client until a callback has filled an optional. A test logs in first, because stored() and
// setCrystal() find the row by the player id in the client's record. A second client on the same
// server stands for a rival who takes names.
constexpr long long NAME_TAKEN = 20007;
constexpr long long NAME_INVALID = 20008;
constexpr long long NOT_ENOUGH_CRYSTAL = 20014;
constexpr long long RENAME_PRICE = 200;

class PlayerNameTest : public testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<ClientServices>(host.url());
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        names = client->models->load<EditPlayerName>(ModelType::EDIT_PLAYER_NAME);
        ASSERT_TRUE(names);
    }
    void login(const std::string& account) { ASSERT_TRUE(client->login(account).is_object()); }
    // The error code of the answer, 0 for a success.
    long long rename(const std::string& name) {
        // Empty until the answer arrives, so a timeout can't pass for a success. Both a timeout
        // and an answer that is not an object come back as -1, which no test expects.
        std::optional<long long> code;
        names->editPlayerName({{"player_name", name}}, [&](error, const nlohmann::json& answer) {
            code = answer.is_object() ? answer.value("error_code", 0LL) : -1;
        });
        EXPECT_TRUE(client->pumpUntil([&] { return code.has_value(); }));
        return code.value_or(-1);
    }
    nlohmann::json stored(const std::string& key) {
        // Reads the server's own row, not the client's copy, so a test sees what was really kept.
        // A missing row and a missing key both give JSON null, which equals none of the expected
        // values.
        auto st = host.server().store().prepare("SELECT record FROM players WHERE player_id = ?");
        st.bind(1, self->playerID.value_or(0));
        if (!st.step()) return nullptr;
        return nlohmann::json::parse(st.text(0)).value(key, nlohmann::json());
    }
    void setCrystal(long long crystal) {
        // Changes this one key and leaves the rest of the record alone. The client is not told:
        // self->crystal keeps its old value until an answer brings a new one.
        auto st = host.server().store().prepare(
            "UPDATE players SET record = json_set(record, '$.crystal', ?) WHERE player_id = ?");
        st.bind(1, crystal).bind(2, self->playerID.value_or(0));
        st.run();
    }
    // Another player, on a client of its own, takes a name.
    void someoneElseTakes(const std::string& account, const std::string& name) {
        // Lives only for this call; the name it took stays in the server's store and goes on
        // blocking others.
        ClientServices other(host.url());
        ASSERT_TRUE(other.login(account).is_object());
        std::optional<long long> code;
        other.models->load<EditPlayerName>(ModelType::EDIT_PLAYER_NAME)
            ->editPlayerName({{"player_name", name}}, [&](error, const nlohmann::json& answer) {
                code = answer.value("error_code", 0LL);
            });
        ASSERT_TRUE(other.pumpUntil([&] { return code.has_value(); }));
        ASSERT_EQ(code, 0);
    }
    std::vector<std::string> generate() {
        std::optional<error> done;
        names->getGenerateName([&](error e) { done = e; });
        EXPECT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
        EXPECT_EQ(done.value_or(error::ERROR), error::OK);
        // Returns a copy, so a later draw can't change a batch the test still holds.
        return names->nameList;
    }

    DevServerHost host;
    std::unique_ptr<ClientServices> client;
    SelfPlayer* self = nullptr;
    EditPlayerName* names = nullptr;
};

TEST_F(PlayerNameTest, TheFirstNameIsFreeAndEveryLaterOneCosts) {
    login("newcomer");
    ASSERT_EQ(stored("first_edit_name"), 0);
    // 250 crystals: the free first name leaves 250, the second takes 200 and leaves 50, and the
    // third is refused because 50 is below the price.
    setCrystal(RENAME_PRICE + 50);
    EXPECT_EQ(rename("倖存者甲"), 0);
    EXPECT_EQ(stored("player_name"), "倖存者甲");
    EXPECT_EQ(stored("first_edit_name"), 1);
    EXPECT_EQ(stored("crystal"), RENAME_PRICE + 50);

    EXPECT_EQ(rename("倖存者乙"), 0);
    EXPECT_EQ(stored("crystal"), 50);
    // The economy block of the answer brings the price to the client's record.
    EXPECT_EQ(self->crystal, 50);

    EXPECT_EQ(rename("倖存者丙"), NOT_ENOUGH_CRYSTAL);
    EXPECT_EQ(stored("player_name"), "倖存者乙");
    EXPECT_EQ(stored("crystal"), 50);
}

TEST_F(PlayerNameTest, TheServerJudgesEachNameByItsCharacters) {
    someoneElseTakes("other", "已有主人");
    login("judge");
    // Far more than the paid renames below cost, so a shortage never hides the verdict on the
    // characters.
    setCrystal(100000);
    // The limit counts characters, not bytes: eight Chinese characters take 24 bytes in UTF-8 and
    // pass, nine letters do not. The literals with \x escapes are split because "c" and "d" are
    // hex digits and would otherwise be read as part of the escape.
    struct Case {
        std::string name;
        long long code;
    } cases[] = {
        {"八個漢字都能過關", 0},
        {"九個漢字就超過上限", NAME_INVALID},
        {"a", NAME_INVALID},
        {"eightchr", 0},
        {"ninechars", NAME_INVALID},
        {"ab\tcd", NAME_INVALID},
        {"ab\x7f"
         "cd",
         NAME_INVALID},
        {"ab\xc2\x85"
         "cd",
         NAME_INVALID},
        {"已有主人", NAME_TAKEN},
        {" 空格 ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rename(c.name), c.code);
        // A refused name leaves the last accepted one; an accepted one is kept byte for byte.
        if (c.code == 0) {
            EXPECT_EQ(stored("player_name"), c.name);
        }
    }
    EXPECT_EQ(stored("player_name"), " 空格 ");
}

TEST_F(PlayerNameTest, RandomNamesAreNeverNamesAnotherPlayerHolds) {
    login("roller");
    const std::vector<std::string> batch = generate();
    ASSERT_FALSE(batch.empty());
    for (const std::string& name : batch) EXPECT_EQ(std::count(batch.begin(), batch.end(), name), 1) << name;

    // Another player takes the first name offered; the same draw no longer offers it.
    someoneElseTakes("taker", batch.front());
    const std::vector<std::string> again = generate();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(std::find(again.begin(), again.end(), batch.front()), again.end());
    // With the first name filtered out, the second of the old batch moves up to the front.
    EXPECT_EQ(again[0], batch[1]) << "the clock did not move, so the draw is the same but for the taken name";
}

}  // namespace
}  // namespace ozu::test
