// The chat input as a developer console: the game-master command table's reading of typed words,
// the test hooks, the development server's game-master address (--gm), and, in a debug build,
// "@crystal 100" and "@item" typed into the chat window moving the purse and the bag with the store.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <httplib.h>

#include "app/chat/models/dev_commands.h"
#include "app/chat/models/message_manager.h"
#include "app/chat/windows/chat_window.h"
#include "app/model/attr_model.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "engine/io/file_utils.h"
#include "engine/native/platform_info.h"
#include "lib/battle/tables/battle_tables.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu::test {
namespace {

constexpr long long CONSOLE_PLAYER = 2000123;
// Has to be an item of the shipped tables, because the server refuses an id the table lacks.
constexpr long long BAG_ITEM = 40001013;

TEST(DevCommands, TypedWordsMakeTheOperationTheirRuleAllows) {
    using J = nlohmann::json;
    // Each row shows one trait of the rules. The command word ignores case, as "Crystal" shows;
    // "open" takes a leading f as force and leaves out words that are no numbers, so "3 x 5" gives
    // 3 and 5; and "item 5001 three" still goes out, but with no num field.
    const struct {
        const char* typed;
        int mid;
        J fields;  // besides player_id
    } sent[] = {
        {"Crystal 100", mid::GM_CRYSTAL, {{"delta", 100}}},
        {"yuanbao -5", mid::GM_CRYSTAL, {{"delta", -5}}},
        {"open f 1 2", mid::GM_OPEN, {{"ids", {1, 2}}, {"force", true}}},
        {"open 3 x 5", mid::GM_OPEN, {{"ids", {3, 5}}}},
        {"skillpoint 9 9", mid::GM_SKILLPOINT, J::object()},
        {"clear_backpack", mid::GM_CLEAR_BACKPACK, J::object()},
        {"guide", mid::SAVE_STORY, J::object()},
        {"item 5001 3", mid::GM_ITEM, {{"table_id", 5001}, {"num", 3}}},
        {"item 5001 three", mid::GM_ITEM, {{"table_id", 5001}}},
        {"rune 7 3 2", mid::GM_RUNE, {{"table_id", 7}, {"star", 3}, {"rarity", 2}}},
        {"essense 4 10", mid::GM_ESSENSE, {{"table_id", 4}, {"num", 10}}},
        {"bless 8", mid::GM_BLESS, {{"bless_value", 8}}},
        {"sky_floor 3 1", mid::GM_SKY_FLOOR, {{"floor", 3}, {"floor_type", 1}}},
        {"degree_cer", mid::GM_DEGREE_CER, J::object()},
        {"patent_cer 4 5", mid::GM_PATENT_CER, {{"patent_cer", 4}}},
        {"twice_awake 10001001", mid::GM_TWICE_AWAKE, {{"table_id", 10001001}}},
        {"tongqian 50", mid::GM_MANA, {{"delta", 50}}},
    };
    for (const auto& c : sent) {
        const auto command = parseGmCommand(c.typed, CONSOLE_PLAYER);
        ASSERT_TRUE(command) << c.typed;
        EXPECT_EQ(command->mid, c.mid) << c.typed;
        // The row is const, so the player's id is added to a copy. Comparing the whole object also
        // catches a field too many, for instance one made from the extra words of "skillpoint 9
        // 9".
        J fields = c.fields;
        fields["player_id"] = CONSOLE_PLAYER;
        EXPECT_EQ(command->fields, fields) << c.typed;
    }
    // An unknown word, or words that miss the rule (an empty word from two blanks counts).
    for (const char* typed :
         {"crystal", "crystal  100", "crystal 100 1", "diamond 5", "", " crystal 5", "item 5"})
        EXPECT_FALSE(parseGmCommand(typed, CONSOLE_PLAYER)) << "'" << typed << "'";

    using F = GmCommand::FollowUp;
    // The follow-up is what the client does after the command, and it can depend on the argument
    // as well as on the word: "partner -1" asks for every hero not yet owned, while "partner" with
    // an id asks for nothing further.
    const struct {
        const char* typed;
        F followUp;
    } follow[] = {{"gift 3", F::GIFT},
                  {"liwu 3", F::GIFT},
                  {"mapopen 3", F::WORLD_MAP},
                  {"hero 3", F::WORLD_MAP},
                  {"compose 3", F::WORLD_MAP},
                  {"item 1 1", F::BACKPACK},
                  {"partner -1", F::EVERY_MISSING_HERO},
                  {"partner 10001001", F::NONE}};
    for (const auto& c : follow) EXPECT_EQ(parseGmCommand(c.typed, 1)->followUp, c.followUp) << c.typed;
    // Fixes the size of the whole table, so a word added or dropped by accident shows here; a
    // deliberate change has to change this number too.
    EXPECT_EQ(gmCommandWords().size(), 56u);
}

TEST(DevCommands, HooksAreTheirWordsAsTyped) {
    using K = TestHook::Kind;
    EXPECT_EQ(parseTestHook("attr")->kind, K::ATTRIBUTE_EXPORT);
    EXPECT_EQ(parseTestHook("battle")->kind, K::BATTLE);
    EXPECT_EQ(parseTestHook("battle 0")->kind, K::BATTLE_SELF_TEST);
    EXPECT_EQ(parseTestHook("battle -2")->kind, K::BATTLE_TEST_DUEL);
    // A hook must match to the letter: a capital, a trailing blank or another number is no hook,
    // unlike the command words, which ignore case.
    for (const char* typed : {"Battle", "battle 1", "battle ", "crystal 100", ""})
        EXPECT_FALSE(parseTestHook(typed)) << "'" << typed << "'";
}

// POST to the server's game-master address as the client does: mid and fields alone.
nlohmann::json postGm(DevServerHost& host, const nlohmann::json& payload) {
    httplib::Client http("127.0.0.1", host.server().port());
    auto res = http.Post("/gm", httplib::Params{{"payload", payload.dump()}});
    // A request that got no answer is reported as status 0, so the caller's comparison with 200
    // fails instead of a null result being read.
    if (!res) return {{"status", 0}};
    // Parsing with exceptions off gives a discarded value for a body that is not JSON. That is no
    // object, so it becomes an empty one, and the status can still be added to it.
    nlohmann::json body = nlohmann::json::parse(res->body, nullptr, false);
    if (!body.is_object()) body = nlohmann::json::object();
    body["status"] = res->status;
    return body;
}

class GmAddress : public testing::Test {
protected:
    // Reads the player anew from the store inside a transaction, so the value is what the server
    // has kept and not a copy held by a client. The player's id must have been set first, by
    // login() or by the test.
    long long stored(const char* key) {
        long long v = 0;
        host.server().inTransaction(
            [&] { v = dev::DevPlayer::load(host.server().store(), player)->get(key); });
        return v;
    }
    long long storedItem(long long item) {
        long long n = 0;
        host.server().inTransaction([&] {
            auto st =
                host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
            st.bind(1, player).bind(2, item);
            // A player without a row for the item owns none of it, so the count stays at 0.
            if (st.step()) n = st.integer(0);
        });
        return n;
    }
    // Asks the server for the account's token without a client and then looks up the player's id
    // that belongs to it. The other helpers depend on that id, so this must run before them.
    void login() {
        const auto answer =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        ASSERT_EQ(answer.status, 200);
        player = host.playerId("dev", 1);
        ASSERT_GT(player, 0);
    }

    // The last argument switches on the game-master address. A host built with the defaults, as in
    // the test of the switch left off, has none.
    DevServerHost host{1767225600, shippedTableDir(), true};
    long long player = 0;
};

TEST_F(GmAddress, OperationsChangeTheStoreAndTellTheirEconomyAndOthersAreRefused) {
    login();
    httplib::Client http("127.0.0.1", host.server().port());
    auto regions = http.Post(
        "/api",
        httplib::Params{{"payload", nlohmann::json{{"mid", mid::LOAD_USER_REGIONS}, {"sid", "dev"}}.dump()}});
    ASSERT_TRUE(regions);
    // The client learns the address from the answer that lists the regions, so that answer must
    // name exactly the one the server serves.
    EXPECT_EQ(nlohmann::json::parse(regions->body).value("gm_url", ""), host.server().gmUrl());
    EXPECT_TRUE(host.server().gmUrl().starts_with("http://127.0.0.1:"));
    const long long crystal = stored("crystal");
    auto r = postGm(host, {{"mid", mid::GM_CRYSTAL}, {"player_id", player}, {"delta", 100}});
    EXPECT_EQ(r["status"], 200);
    EXPECT_EQ(stored("crystal"), crystal + 100);
    // The answer's economy carries the new total and not the change: with 500 before, it would
    // read 600.
    EXPECT_EQ(r["economy_"]["crystal"], crystal + 100);

    const long long had = storedItem(BAG_ITEM);
    r = postGm(host, {{"mid", mid::GM_ITEM}, {"player_id", player}, {"table_id", BAG_ITEM}, {"num", 3}});
    EXPECT_FALSE(r.contains("error_code")) << r.dump();
    EXPECT_EQ(storedItem(BAG_ITEM), had + 3);

    // After the first operation the purse holds crystal + 100, so a change of -(crystal + 101)
    // would leave it at -1, one below nothing. In the same way 100,000,001 is one past the largest
    // change allowed. Each payload differs from a valid one in a single respect.
    const struct {
        const char* what;
        nlohmann::json payload;
    } refused[] = {
        {"a delta past the range", {{"mid", mid::GM_CRYSTAL}, {"player_id", player}, {"delta", 100'000'001}}},
        {"below nothing", {{"mid", mid::GM_CRYSTAL}, {"player_id", player}, {"delta", -(crystal + 101)}}},
        {"an operation not carried", {{"mid", mid::GM_GLORY}, {"player_id", player}, {"delta", 5}}},
        {"a web message", {{"mid", mid::LOAD_BACKPACK}, {"player_id", player}}},
        {"no player", {{"mid", mid::GM_CRYSTAL}, {"delta", 5}}},
        {"an item the table lacks",
         {{"mid", mid::GM_ITEM}, {"player_id", player}, {"table_id", 1}, {"num", 1}}},
    };
    for (const auto& c : refused) {
        r = postGm(host, c.payload);
        // A refusal is still an HTTP success; the error code in the body tells it apart. The
        // default "?" for the message makes an answer that lacks the field fail as well, since an
        // empty message is expected.
        EXPECT_EQ(r["status"], 200) << c.what;
        EXPECT_EQ(r.value("error_code", 0LL), 20002) << c.what;
        EXPECT_EQ(r.value("error_msg", std::string("?")), "") << c.what;
    }
    EXPECT_EQ(stored("crystal"), crystal + 100);
    EXPECT_EQ(storedItem(BAG_ITEM), had + 3);

    r = postGm(host, {{"mid", mid::GM_CLEAR_BACKPACK}, {"player_id", player}});
    EXPECT_EQ(storedItem(BAG_ITEM), 0);
}

TEST(GmAddressOff, WithoutTheSwitchNoAnswerNamesAnAddressAndNoneServes) {
    DevServerHost host;
    httplib::Client http("127.0.0.1", host.server().port());
    auto res = http.Post(
        "/api",
        httplib::Params{{"payload", nlohmann::json{{"mid", mid::LOAD_USER_REGIONS}, {"sid", "dev"}}.dump()}});
    ASSERT_TRUE(res);
    // The field is left out altogether, so a client has no address to try, and the post below
    // shows that the path itself is not served either.
    EXPECT_FALSE(nlohmann::json::parse(res->body).contains("gm_url"));
    auto gm = http.Post(
        "/gm", httplib::Params{
                   {"payload",
                    nlohmann::json{{"mid", mid::GM_CRYSTAL}, {"player_id", 2000001}, {"delta", 5}}.dump()}});
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->status, 404);
}

// The commands as a developer types them into the chat window: with the DEBUG switch on, in any
// build, they go to the game-master address and the purse and bag follow the store; with it off the
// same text goes to the room as a line.
TEST_F(GmAddress, TypedIntoTheChatTheCommandMovesThePurseAndTheBagWithTheStore) {
    ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    ClientDriver client(options);
    ASSERT_TRUE(client.startInCity());
    // The client logs in by itself here, so only the id is looked up for the store helpers;
    // login() is not used.
    player = host.playerId("dev");
    auto* self = client.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    auto* chat = client.context().models().load<MessageManager>(ModelType::MESSAGE_MANAGER);
    ASSERT_TRUE(self && chat);
    // Set before the window opens, so that the line typed at the end goes to the channel whose
    // messages are counted.
    chat->setChannel(MessageManager::SERVICE_CHANNEL);
    client.context().windowManager().openWindow("chat_window");
    ASSERT_TRUE(client.waitForWindow("chat_window"));
    ASSERT_TRUE(client.waitForNetwork());
    auto window =
        std::dynamic_pointer_cast<ChatWindow>(client.context().windowManager().getWindow("chat_window"));
    ASSERT_TRUE(window);
    const long long crystal = stored("crystal");
    // The client and the store must agree before the command, or their agreement afterwards would
    // say nothing about it.
    ASSERT_EQ(self->crystal, crystal);
    const std::size_t lines = chat->messages(MessageManager::SERVICE_CHANNEL).size();

    window->sendMessage("@crystal 100");
    EXPECT_EQ(window->currentSendText()->getString(), "") << "the send label is the chat window's own";
    if (!engine::isDebug()) {
        // A release connection takes no game-master address: the command is dropped without a word.
        ASSERT_TRUE(client.frames(60));
        EXPECT_EQ(chat->messages(MessageManager::SERVICE_CHANNEL).size(), lines) << "no line for the room";
        EXPECT_EQ(stored("crystal"), crystal);
    } else {
        // The command goes out over HTTP and its answer comes back in real time, so frames
        // alternate with short sleeps until the purse moves, for about a second and a half at
        // most.
        for (int k = 0; k < 300 && self->crystal == crystal; ++k) {
            ASSERT_TRUE(client.frames(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(stored("crystal"), crystal + 100);
        EXPECT_EQ(self->crystal, stored("crystal"));
        EXPECT_EQ(chat->messages(MessageManager::SERVICE_CHANNEL).size(), lines) << "no line for the room";

        const long long had = storedItem(BAG_ITEM);
        window->sendMessage("@item " + std::to_string(BAG_ITEM) + " 3");
        ASSERT_TRUE(client.frames(1));
        // One frame after the send the bag already counts the three items, before the server's bag
        // has been loaded again. The client adds them itself at once.
        EXPECT_EQ(self->getBackpack()->getItemNumByID(BAG_ITEM), had + 3) << "shown before the reload";
        // Seventy frames give the delayed reload time to start, and the wait lets it finish. The
        // bag must then equal the store: adding the items both at once and from the reload would
        // show six.
        ASSERT_TRUE(client.frames(70));
        ASSERT_TRUE(client.waitForNetwork());
        EXPECT_EQ(storedItem(BAG_ITEM), had + 3);
        EXPECT_EQ(self->getBackpack()->getItemNumByID(BAG_ITEM), storedItem(BAG_ITEM));

        // A delta past the range changes nothing anywhere.
        window->sendMessage("@crystal 100000001");
        ASSERT_TRUE(client.frames(30));
        EXPECT_EQ(stored("crystal"), crystal + 100);
        EXPECT_EQ(self->crystal, crystal + 100);
    }
    // Taken here because the two branches leave different sums: unchanged without a debug
    // connection, 100 more with one.
    const long long purse = stored("crystal");

    // The attribute export writes the heroes' attributes by colour where the client may write.
    const std::string exported = engine::FileUtils::getInstance().getWritablePath() + attr_model::FILE_NAME;
    // A file from an earlier run would pass for this one's export, so it goes first.
    std::filesystem::remove(exported);
    window->sendMessage("!attr");
    // Opened directly after the send with no frame between, so the export has to be written before
    // sendMessage() returns.
    std::ifstream file(exported);
    ASSERT_TRUE(file) << exported;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const battle::table_source source(shippedTableDir());
    const battle::battle_tables& tables = client.context().battleTables();
    // The expected text is made anew from the shipped tables and compared whole, so the export is
    // checked for its content and not just for being there.
    EXPECT_EQ(text, attr_model(source, tables.partner, tables.item).text());
    EXPECT_EQ(chat->messages(MessageManager::SERVICE_CHANNEL).size(), lines) << "no line for the room";

    // With the switch at 0 there are no commands: a line for the room, and the purse as it was.
    client.context().switches().DEBUG = 0;
    window->sendMessage("@crystal 100");
    for (int k = 0; k < 300 && chat->messages(MessageManager::SERVICE_CHANNEL).size() == lines; ++k) {
        ASSERT_TRUE(client.frames(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The very text that moved the purse before is now an ordinary line: the room sends it back as
    // one message, and the store's crystal stays at the sum noted earlier.
    EXPECT_EQ(chat->messages(MessageManager::SERVICE_CHANNEL).size(), lines + 1);
    EXPECT_EQ(stored("crystal"), purse);
}

}  // namespace
}  // namespace ozu::test
