// What the posting screens show and offer: the posting time, the income, the recall lock and the
// chooser's free heroes in their order and rows.
#include "app/guild/guild_hire_texts.h"

#include <gtest/gtest.h>

namespace ozu {
namespace {

namespace gh = guild_hire;

TEST(GuildHireTexts, ThePostingTimeReadsWholeHoursAndMinutesOfTwoDigits) {
    struct Case {
        long long seconds;
        const char* hours;
        const char* minutes;
    };
    for (const Case& c :
         {Case{3 * 3600 + 5 * 60 + 59, "03", "05"}, Case{125 * 3600, "125", "00"}, Case{59, "00", "00"},
          Case{0, "00", "00"}, Case{-40, "00", "00"}, Case{10 * 3600 + 10 * 60, "10", "10"}}) {
        const gh::Elapsed e = gh::elapsed(c.seconds);
        EXPECT_EQ(e.hours, c.hours) << c.seconds;
        EXPECT_EQ(e.minutes, c.minutes) << c.seconds;
    }
}

TEST(GuildHireTexts, TheIncomeIsTheWholeSumWithCommas) {
    EXPECT_EQ(gh::incomeText({{"award", 999.5}, {"rent_award", 300}}), "1,299");
    EXPECT_EQ(gh::incomeText({{"award", 0}, {"rent_award", 0}}), "0");
    EXPECT_EQ(gh::incomeText({{"award", 1234567}}), "1,234,567");
}

TEST(GuildHireTexts, ARecallWaitsFullHalfAnHour) {
    const nlohmann::json posted = {{"rent_time", 1000}};
    EXPECT_FALSE(gh::mayRecall(posted, 1000 + 1799));
    EXPECT_TRUE(gh::mayRecall(posted, 1000 + 1800));
}

HeroPtr hero(long long id, int lev, int star, int color, int table) {
    auto h = std::make_shared<Hero>();
    h->populate({{"partner_id", id}, {"lev", lev}, {"star", star}, {"color", color}, {"table_id", table}});
    return h;
}

TEST(GuildHireTexts, TheChooserOffersTheHeroesNotBusyByLevelStarColourAndRow) {
    // Rows by table id: 1 front, 2 middle, 3 back, 4 none.
    const std::vector<HeroPtr> own = {hero(1, 30, 3, 2, 1), hero(2, 30, 3, 4, 2), hero(3, 40, 1, 1, 3),
                                      hero(4, 30, 4, 1, 1), hero(5, 50, 5, 5, 4), hero(6, 30, 3, 2, 3)};
    const gh::FreeHeroes free =
        gh::freeHeroes(own, {5}, [](const Hero& h) { return static_cast<int>(h.getTableID()); });
    auto ids = [](const std::vector<HeroPtr>& list) {
        std::vector<long long> out;
        for (const auto& h : list) out.push_back(h->getHeroID());
        return out;
    };
    // Same level and star: the higher colour first; equal heroes keep their order.
    EXPECT_EQ(ids(free.all), (std::vector<long long>{3, 4, 2, 1, 6}));
    EXPECT_EQ(ids(free.front), (std::vector<long long>{4, 1}));
    EXPECT_EQ(ids(free.middle), (std::vector<long long>{2}));
    EXPECT_EQ(ids(free.back), (std::vector<long long>{3, 6}));
}

}  // namespace
}  // namespace ozu
