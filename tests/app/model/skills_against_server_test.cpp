// Skill levels bought on the client and sent as one batch per hero: after the answers the
// client's levels, points, mana and crystals are the store's; a refused or unanswered batch leaves
// both sides as they were.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "app/heroes/models/hero_skills.h"
#include "app/heroes/models/skill_batch.h"
#include "dev_player_fixture.h"
#include "devserver/dev_tables.h"

namespace ozu::test {
namespace {

// Runs the real client model against the development server and reads the server's store directly,
// so both sides can be compared after each batch. Tests buy levels with addLevels, send them
// through a batch from makeBatch, and check the result with expectParity or their own snapshots.
class SkillBatchTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        first = (*self->getHeros())[0]->getHeroID();
        second = (*self->getHeros())[1]->getHeroID();
        // A full stock: the veteran's own is growing back from the login on.
        setAmount("skill_point", 10);
        setAmount("skill_time", 0);
        // The calls above set the store's side; the client's copy has to be set to the same full
        // stock, or the two would differ before any level is bought.
        self->skillPoint = 10;
        self->lastSkillPoint = 0;
    }
    // Gives a null value when the player has no such hero.
    nlohmann::json storeRecord(long long id) {
        auto st =
            host.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, id);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    // Loads the player anew on each call, so it sees what the server last wrote.
    long long stored(const char* key) {
        return dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0))->get(key);
    }
    // The store's levels of a hero with the rows' offsets, as the client keeps them.
    std::array<long long, 4> storeLevels(long long id) {
        const nlohmann::json record = storeRecord(id);
        std::array<long long, 4> out{};
        for (int r = 1; r <= 4; ++r) {
            const auto i = static_cast<std::size_t>(r - 1);
            // Rows count from 1 and the skills array from 0. A row the hero's colour has not
            // opened yet counts as 0 whatever the record holds, to match the client's stored
            // levels.
            const bool open = record.value("color", 0) >= hero_skills::rowOpenColor(r);
            out[i] = open ? record["skills"][i].get<long long>() + hero_skills::rowOffset(r) : 0;
        }
        return out;
    }
    void expectParity(const std::string& what) {
        SCOPED_TRACE(what);
        for (long long id : {first, second})
            EXPECT_EQ(hero_skills::storedLevels(*self->getHero(id)), storeLevels(id)) << "hero " << id;
        EXPECT_EQ(self->getSkillPoint(), stored("skill_point"));
        EXPECT_EQ(self->mana, stored("mana"));
        EXPECT_EQ(self->crystal, stored("crystal"));
    }
    // The mana for one step up from the given stored level, or -1 when the table has no such row.
    long long price(long long stored) {
        return static_cast<long long>(
            host.server().tables().table("skill_price").number(stored, "mana").value_or(-1));
    }
    void addLevels(SkillBatch& batch, long long hero, int row, int times) {
        for (int i = 0; i < times; ++i) {
            // Adding a level raises the hero's level at once, so the level and its price are read
            // again for each press: two presses from stored level 1 pay price(1) and then
            // price(2).
            HeroPtr h = self->getHero(hero);
            batch.add(*h, row, price(hero_skills::storedLevel(*h, row)), std::nullopt);
        }
    }
    // The sender given to the batch applies alter first, so a test can spoil what goes over the
    // wire while the client's own purchase stays valid, and sent records the request as the server
    // gets it.
    SkillBatch makeBatch(std::function<void(nlohmann::json&)> alter = {}) {
        return SkillBatch(*self, [this, alter](nlohmann::json params, SkillBatch::Answer answer) {
            if (alter) alter(params);
            sent.push_back(params);
            const long long id = params.value("partner_id", 0LL);
            self->setAllSkillLevel(params, [this, id, answer](error err, const nlohmann::json& a) {
                // Kept before the batch handles the answer, so anything the batch runs in response
                // already finds it here.
                answers[id] = a;
                answer(err, a);
            });
        });
    }

    long long first = 0, second = 0;
    // Requests in the order they went out, after any alteration.
    std::vector<nlohmann::json> sent;
    // The latest answer for each hero, by partner_id.
    std::map<long long, nlohmann::json> answers;
};

TEST_F(SkillBatchTest, OneRequestPerHeroThenThePurchaseAndBothSidesAgree) {
    SkillBatch batch = makeBatch();
    const long long manaBefore = self->mana;
    // The three calls use 8 + 1 + 1 = 10 points, the whole stock, which is why the client shows 0
    // points below. Row 2 is pressed before row 1, yet the request lists the rows in ascending
    // order.
    addLevels(batch, first, 2, 8);
    addLevels(batch, first, 1, 1);
    addLevels(batch, second, 1, 1);
    // Bought at once on the client: eight levels from stored 1 cost the prices of levels 1 to 8.
    long long cost = price(1);
    for (long long lev = 1; lev <= 8; ++lev) cost += price(lev);
    cost += price(1);
    EXPECT_EQ(self->mana, manaBefore - cost);
    EXPECT_EQ(self->skillPoint, 0);
    EXPECT_EQ(hero_skills::storedLevel(*self->getHero(first), 2), 9);

    bool bought = false;
    // The purchase is handed over as the follow-up, so it goes out after both heroes' answers. The
    // batch is already empty when send returns, before any answer has come.
    batch.send([&] { self->buySkillPoint([&] { bought = true; }); });
    EXPECT_TRUE(batch.empty());
    ASSERT_TRUE(client->pumpUntil([&] { return bought; }));

    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["partner_id"], first);
    EXPECT_EQ(sent[0]["skill_colors"], "1|2");
    EXPECT_EQ(sent[0]["skill_counts"], "1|8");
    EXPECT_EQ(sent[1]["skill_colors"], "1");
    EXPECT_EQ(sent[1]["skill_counts"], "1");
    expectParity("after the batch and a purchase");
    EXPECT_EQ(stored("buy_skill_times"), 1);
}

TEST_F(SkillBatchTest, TenPressesOnOneRowAreOneCountOfTen) {
    SkillBatch batch = makeBatch();
    addLevels(batch, first, 2, 10);
    // Pending entries are kept by hero and then by row, so repeated presses add to one count and
    // the request needs a single slot.
    EXPECT_EQ(batch.pending().at(first), (std::map<int, long long>{{2, 10}}));
    bool followed = false;
    batch.send([&] { followed = true; });
    ASSERT_TRUE(client->pumpUntil([&] { return followed; }));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["skill_colors"], "2");
    EXPECT_EQ(sent[0]["skill_counts"], "10");
    expectParity("ten on row 2");
}

TEST_F(SkillBatchTest, RefusedBatchesChangeNothingOnEitherSide) {
    // The client buys one level on row 1 in each case. alter spoils the request, prepare changes
    // the store beforehand, and code is the error expected from the server.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> alter;
        std::function<void()> prepare;
        long long code;
    };
    // A count of 30 would also exceed the 10 points in stock, yet the expected code is 30017 and
    // not 30018, so the level limit is checked before the points. In the last two cases only the
    // store runs short: the client still has enough, makes the purchase, and has to undo it on
    // refusal.
    const std::vector<Case> cases = {
        {"a count of 0", [](nlohmann::json& p) { p["skill_counts"] = "0"; }, {}, 20002},
        {"a negative count", [](nlohmann::json& p) { p["skill_counts"] = "-3"; }, {}, 20002},
        {"a duplicated slot",
         [](nlohmann::json& p) {
             p["skill_colors"] = "1|1";
             p["skill_counts"] = "1|1";
         },
         {},
         20002},
        {"counts and slots of different lengths",
         [](nlohmann::json& p) { p["skill_counts"] = "1|1"; },
         {},
         20002},
        {"an empty piece", [](nlohmann::json& p) { p["skill_colors"] = "1|"; }, {}, 20002},
        {"a slot the colour keeps shut", [](nlohmann::json& p) { p["skill_colors"] = "3"; }, {}, 20002},
        {"a slot past the fourth", [](nlohmann::json& p) { p["skill_colors"] = "5"; }, {}, 20002},
        {"a level above the hero's", [](nlohmann::json& p) { p["skill_counts"] = "30"; }, {}, 30017},
        {"too few points", {}, [this] { setAmount("skill_point", 0); }, 30018},
        {"too little mana", {}, [this] { setAmount("mana", 50); }, 20015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing, the wait below would find the previous case's answer for the same hero
        // and end at once.
        sent.clear();
        answers.clear();
        if (c.prepare) c.prepare();
        // Taken after prepare and before the purchase. The two sides may differ here, for example
        // 0 points in the store and 10 on the client, so each is later compared with its own
        // values.
        const auto levels = hero_skills::storedLevels(*self->getHero(first));
        const long long points = self->getSkillPoint(), mana = self->mana;
        const nlohmann::json record = storeRecord(first);
        const long long storePoints = stored("skill_point"), storeMana = stored("mana");

        SkillBatch batch = makeBatch(c.alter);
        addLevels(batch, first, 1, 1);
        bool followed = false;
        batch.send([&] { followed = true; });
        // The answer is recorded and passed to the batch in one callback, so the batch has already
        // put its changes back when this wait ends.
        ASSERT_TRUE(client->pumpUntil([&] { return answers.count(first) > 0; }));
        EXPECT_EQ(answers[first].value("error_code", 0LL), c.code);
        EXPECT_EQ(hero_skills::storedLevels(*self->getHero(first)), levels);
        EXPECT_EQ(self->getSkillPoint(), points);
        EXPECT_EQ(self->mana, mana);
        EXPECT_EQ(storeRecord(first), record);
        EXPECT_EQ(stored("skill_point"), storePoints);
        EXPECT_EQ(stored("mana"), storeMana);
        // Brings both sides back to equal amounts, since the last cases lower the store's alone.
        setAmount("skill_point", 10);
        setAmount("mana", 250000);
        self->skillPoint = 10;
        self->mana = 250000;
    }
}

TEST(SkillBatchAnswers, UnansweredOrRefusedPutsBackWhatTheEntryChanged) {
    // Answers without the server: the batch alone against the player model.
    struct Case {
        const char* what;
        error err;
        nlohmann::json answer;
        long long level;  // row 2 afterwards
        long long points;
        bool followed;
    };
    // In each case two levels are bought on row 2 from level 1 with 10 points. A failure restores
    // level 1 and 10 points. An accepted answer sets the level it carries, 5, over the client's
    // own 3. With is_success 0 the level is again the answer's, the points stay at 8, and the
    // follow-up does not run.
    const std::vector<Case> cases = {
        {"no answer", error::ERROR, nullptr, 1, 10, true},
        {"refused", error::ERROR, {{"error_code", 30018}, {"error_msg", ""}}, 1, 10, true},
        // No skill_point in the answer: the points stay the client's own count.
        {"taken, without points", error::OK, {{"is_success", 1}, {"skills", {1, 5, 1, 1}}}, 5, 8, true},
        {"declined with the server's levels",
         error::OK,
         {{"is_success", 0}, {"skills", {1, 1, 1, 1}}},
         1,
         8,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientServices services("http://127.0.0.1:1");
        auto* self = services.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        services.serverTime->resetServerTime(1767225600);
        self->vip = 3;
        self->skillPoint = 10;
        self->lastSkillPoint = 0;
        self->mana = 1000;
        auto hero = std::make_shared<Hero>();
        hero->populate({{"partner_id", 7},
                        {"table_id", 10001001},
                        {"star", 1},
                        {"color", 3},
                        {"lev", 30},
                        {"skills", {1, 1, 1, 1}}});
        self->heros_ = std::vector<HeroPtr>{hero};

        // Holds the batch's answer callback, so the test decides when and with what the request is
        // answered; the request itself goes nowhere.
        std::optional<SkillBatch::Answer> reply;
        SkillBatch batch(*self, [&](nlohmann::json, SkillBatch::Answer a) { reply = std::move(a); });
        batch.add(*hero, 2, 100, 1767225600);
        batch.add(*hero, 2, 200, 1767225600);
        // Leaving the full stock sets the refresh time from 0 to the time passed in with the
        // purchase.
        EXPECT_EQ(self->lastSkillPoint, 1767225600);
        bool followed = false;
        batch.send([&] { followed = true; });
        ASSERT_TRUE(reply);
        (*reply)(c.err, c.answer);
        EXPECT_EQ(hero_skills::storedLevel(*hero, 2), c.level);
        EXPECT_EQ(self->skillPoint, c.points);
        // The two levels cost 100 + 200, so 1000 falls to 700 and stays there for an OK answer,
        // even one with is_success 0; an error gives the 300 back.
        EXPECT_EQ(self->mana, c.err == error::OK ? 700 : 1000);
        if (c.err != error::OK) {
            // The refresh time must go back to 0 along with the points. The fallback of -1 tells
            // an empty value from a restored 0.
            EXPECT_EQ(self->lastSkillPoint.value_or(-1), 0);
        }
        EXPECT_EQ(followed, c.followed);
    }
}

TEST(SkillBatchAnswers, TheNextHeroGoesOutOnlyAfterTheLastAnswer) {
    // Each answer carries the player's amounts as the server held them then; two in flight could
    // be taken in the other order and leave the older amounts.
    ClientServices services("http://127.0.0.1:1");
    auto* self = services.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    self->skillPoint = 10;
    self->mana = 1000;
    std::vector<HeroPtr> heroes;
    for (long long id : {7, 8}) {
        auto hero = std::make_shared<Hero>();
        hero->populate({{"partner_id", id},
                        {"table_id", 10001001},
                        {"star", 1},
                        {"color", 3},
                        {"lev", 30},
                        {"skills", {1, 1, 1, 1}}});
        heroes.push_back(hero);
    }
    self->heros_ = heroes;

    // Collects each request with its callback and answers nothing by itself, so the number of
    // entries shows how far the batch has got.
    std::vector<std::pair<nlohmann::json, SkillBatch::Answer>> out;
    SkillBatch batch(
        *self, [&](nlohmann::json p, SkillBatch::Answer a) { out.emplace_back(std::move(p), std::move(a)); });
    batch.add(*heroes[0], 1, 100, std::nullopt);
    batch.add(*heroes[1], 1, 100, std::nullopt);
    bool followed = false;
    batch.send([&] { followed = true; });
    // Both heroes have a pending level, but only the first request may be out until its answer is
    // given.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].first["partner_id"], 7);
    out[0].second(error::OK, {{"is_success", 1}, {"skills", {2, 1, 1, 1}}});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].first["partner_id"], 8);
    // The first answer releases the second hero's request, not the follow-up, which waits for the
    // last answer.
    EXPECT_FALSE(followed);
    out[1].second(error::OK, {{"is_success", 1}, {"skills", {2, 1, 1, 1}}});
    EXPECT_TRUE(followed);
}

}  // namespace
}  // namespace ozu::test
