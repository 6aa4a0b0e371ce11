// The summon screen's price, request and repeat rules on the shipped summon table.
#include <gtest/gtest.h>

#include <cmath>

#include "app/summon/models/summon_rules.h"
#include "app/tables/app_tables.h"
#include "app/tables/summon_table.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Checks the summon rules as plain functions, with no client, window or server running. A row
// names a card, a one or ten pull and a purse, and the rules turn these into a price, a request, a
// shortfall or a repeat. The expected numbers come from the shipped summon table, so a change to
// its prices has to be followed here. The later tests cover the mapping from a sent pull back to
// its card, the free pull times and the corner points of the hero radar.
const SummonTable& shippedSummon() {
    return *shippedAppTables().summon;
}

// Builds a purse from the named fields alone; the others keep the defaults of SummonPurse. The
// rows with an empty purse count on those defaults meaning no free pull and no ticket. A key
// outside the seven below is passed over without an error.
SummonPurse purseOf(std::initializer_list<std::pair<const char*, long long>> fields) {
    SummonPurse p;
    for (const auto& [k, v] : fields) {
        // Copied into a string so that the comparisons below look at the text and not at the
        // pointer.
        const std::string key = k;
        if (key == "mana") p.mana = v;
        if (key == "crystal") p.crystal = v;
        if (key == "radars") p.radars = v;
        if (key == "dogs") p.dogs = v;
        if (key == "uavs") p.uavs = v;
        if (key == "manaFree") p.manaFree = v != 0;
        if (key == "crystalFree") p.crystalFree = v != 0;
    }
    return p;
}

TEST(SummonRules, PricesPreferTheFreePullThenATicketThenCurrency) {
    // The rows pair purses that differ in one point. A radar pays the mana ten pull but not the
    // one pull, a dog pays the crystal one pull, a drone the crystal ten pull, and the stone card
    // takes neither free pull nor ticket: its drone is left alone and the price stays 400
    // crystals.
    struct Case {
        SummonCard card;
        bool ten;
        SummonPurse purse;
        SummonPrice price;
    } cases[] = {
        {SummonCard::Mana, false, purseOf({{"manaFree", 1}, {"radars", 1}}), {true, 0, MANA_ICON}},
        {SummonCard::Mana, false, purseOf({{"radars", 1}}), {false, 10000, MANA_ICON}},
        {SummonCard::Mana, true, purseOf({{"radars", 1}}), {false, 1, ticketIcon(HAND_RADAR)}},
        {SummonCard::Mana, true, purseOf({}), {false, 90000, MANA_ICON}},
        {SummonCard::Crystal, false, purseOf({{"crystalFree", 1}, {"dogs", 1}}), {true, 0, CRYSTAL_ICON}},
        {SummonCard::Crystal, false, purseOf({{"dogs", 1}, {"uavs", 1}}), {false, 1, ticketIcon(WATCH_DOG)}},
        {SummonCard::Crystal, false, purseOf({{"uavs", 1}}), {false, 288, CRYSTAL_ICON}},
        {SummonCard::Crystal, true, purseOf({{"uavs", 1}}), {false, 1, ticketIcon(SEARCH_UAV)}},
        {SummonCard::Crystal, true, purseOf({{"dogs", 1}}), {false, 2590, CRYSTAL_ICON}},
        {SummonCard::Stone, true, purseOf({{"uavs", 1}}), {false, 400, CRYSTAL_ICON}},
    };
    for (const Case& c : cases) {
        // The last digit of the trace tells a one pull (0) from a ten pull (1); the digits before
        // it are the card.
        SCOPED_TRACE(static_cast<int>(c.card) * 10 + c.ten);
        EXPECT_EQ(pullPrice(shippedSummon(), c.card, c.ten, c.purse), c.price);
    }
}

TEST(SummonRules, ARequestAndItsCostCheckFollowTheSameOrder) {
    using S = SummonShortfall;
    // The amounts sit right at the price: 9999 mana is one short of the one pull and 10000 is
    // enough, and likewise 2589 against 2590 and 399 against 400 crystals. Where the wrong ticket
    // is held as well, as with 9999 mana and three radars, it must not cover the gap.
    struct Case {
        SummonCard card;
        bool ten;
        SummonPurse purse;
        SummonPull sent;
        S shortfall;
    } cases[] = {
        {SummonCard::Mana, false, purseOf({{"manaFree", 1}}), {1, 1}, S::None},
        {SummonCard::Mana, false, purseOf({{"mana", 9999}, {"radars", 3}}), {1, 2}, S::Mana},
        {SummonCard::Mana, false, purseOf({{"mana", 10000}}), {1, 2}, S::None},
        {SummonCard::Mana, true, purseOf({{"radars", 1}}), {6, 1}, S::None},
        {SummonCard::Mana, true, purseOf({{"mana", 89999}}), {1, 3}, S::Mana},
        {SummonCard::Crystal, false, purseOf({{"crystalFree", 1}, {"dogs", 1}}), {3, 1}, S::None},
        {SummonCard::Crystal, false, purseOf({{"dogs", 1}}), {7, 1}, S::None},
        {SummonCard::Crystal, false, purseOf({{"crystal", 287}, {"uavs", 1}}), {2, 1}, S::Crystal},
        {SummonCard::Crystal, true, purseOf({{"uavs", 1}}), {8, 1}, S::None},
        {SummonCard::Crystal, true, purseOf({{"crystal", 2590}}), {2, 2}, S::None},
        {SummonCard::Crystal, true, purseOf({{"crystal", 2589}, {"dogs", 1}}), {2, 2}, S::Crystal},
        {SummonCard::Stone, true, purseOf({{"crystal", 399}}), {4, 1}, S::Crystal},
        {SummonCard::Stone, true, purseOf({{"crystal", 400}}), {4, 1}, S::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sent.type) + "," + std::to_string(c.sent.index));
        // The request is worked out even when the purse cannot pay for it, so a short row still
        // has a pull to compare. The shortfall is a separate answer from the same purse.
        EXPECT_EQ(pullRequest(c.card, c.ten, c.purse), c.sent);
        EXPECT_EQ(pullShortfall(shippedSummon(), c.card, c.ten, c.purse), c.shortfall);
    }
}

TEST(SummonRules, RepliesComeBackToTheirCardsOwnPull) {
    // Free and ticket pulls travel under kinds of their own and are folded back here: 7,1 and 3,1
    // both become the crystal one pull 2,1, and 8,1 becomes 2,2. The ticket is 0 where none paid.
    // The last row has a kind with no card of its own: the pull stays as it is and the card falls
    // to mana.
    struct Case {
        SummonPull sent, own;
        long long ticket;
        SummonCard card;
    } cases[] = {
        {{7, 1}, {2, 1}, WATCH_DOG, SummonCard::Crystal},
        {{3, 1}, {2, 1}, 0, SummonCard::Crystal},
        {{8, 1}, {2, 2}, SEARCH_UAV, SummonCard::Crystal},
        {{6, 1}, {1, 3}, HAND_RADAR, SummonCard::Mana},
        {{1, 1}, {1, 1}, 0, SummonCard::Mana},
        {{4, 1}, {4, 1}, 0, SummonCard::Stone},
        {{9, 1}, {9, 1}, 0, SummonCard::Mana},
    };
    for (const Case& c : cases) {
        const CardPull back = cardPullOf(c.sent);
        EXPECT_EQ(back.pull, c.own) << c.sent.type;
        EXPECT_EQ(back.ticket, c.ticket) << c.sent.type;
        EXPECT_EQ(cardOfKind(c.sent.type), c.card) << c.sent.type;
    }
}

TEST(SummonRules, TheRepeatOfAPull) {
    // The purse decides how a repeat is paid, not the way the first pull was paid. The same pull
    // 2,2 is sent as 8,1 with a drone at hand and as 2,2 for 2590 crystals with just a dog.
    struct Case {
        SummonPull pull;
        SummonPurse purse;
        int cards;
        SummonPull send;
        SummonPrice price;
    } cases[] = {
        // A free pull repeats as the paid one pull.
        {{1, 1}, purseOf({{"radars", 1}}), 1, {1, 2}, {false, 10000, MANA_ICON}},
        {{1, 3}, purseOf({{"radars", 1}}), 10, {6, 1}, {false, 1, ticketIcon(HAND_RADAR)}},
        {{2, 1}, purseOf({{"dogs", 1}, {"uavs", 1}}), 1, {7, 1}, {false, 1, ticketIcon(WATCH_DOG)}},
        {{2, 2}, purseOf({{"uavs", 1}}), 10, {8, 1}, {false, 1, ticketIcon(SEARCH_UAV)}},
        {{2, 2}, purseOf({{"dogs", 1}}), 10, {2, 2}, {false, 2590, CRYSTAL_ICON}},
        {{4, 1}, purseOf({}), 6, {4, 1}, {false, 400, CRYSTAL_ICON}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pull.type) + "," + std::to_string(c.pull.index));
        const SummonRepeat r = summonRepeat(shippedSummon(), c.pull, c.purse);
        EXPECT_EQ(r.cards, c.cards);
        EXPECT_EQ(r.send, c.send);
        EXPECT_EQ(r.price, c.price);
    }
    // A ticket's repeat needs no currency; the others need their price.
    const SummonRepeat uav = summonRepeat(shippedSummon(), {2, 2}, purseOf({{"uavs", 1}}));
    // The purse holds a drone and no crystals, so None can come from the ticket alone.
    EXPECT_EQ(repeatShortfall(shippedSummon(), uav, purseOf({{"uavs", 1}})), SummonShortfall::None);
    const SummonRepeat mana = summonRepeat(shippedSummon(), {1, 1}, purseOf({}));
    // The repeat was made with an empty purse and is weighed against another one. Its price is
    // 10000, so 9999 mana is one short, and the radar does not help a one pull.
    EXPECT_EQ(repeatShortfall(shippedSummon(), mana, purseOf({{"mana", 9999}, {"radars", 1}})),
              SummonShortfall::Mana);
    const SummonRepeat stone = summonRepeat(shippedSummon(), {4, 1}, purseOf({}));
    EXPECT_EQ(repeatShortfall(shippedSummon(), stone, purseOf({{"crystal", 399}})), SummonShortfall::Crystal);
}

TEST(SummonRules, CardsFreeDueAndTheWaitText) {
    // The third card appears at 9; 8 still gives two.
    EXPECT_EQ(summonCardCount(8), 2);
    EXPECT_EQ(summonCardCount(9), 3);
    // The mana pull needs both a wait of 0 and at least one free pull left. The next two lines
    // take away one of these at a time.
    EXPECT_TRUE(manaFreeDue(0, 2));
    EXPECT_FALSE(manaFreeDue(0, 0));
    EXPECT_FALSE(manaFreeDue(1, 5));
    EXPECT_FALSE(manaFreeDue(std::nullopt, 5)) << "nothing is free before the summon information";
    EXPECT_TRUE(crystalFreeDue(0));
    EXPECT_FALSE(crystalFreeDue(std::nullopt));
    // 3725 is 3600 + 120 + 5, hence one hour, two minutes and five seconds. Hours do not roll over
    // into days, so 90000 seconds read as 25 hours.
    EXPECT_EQ(freeTimeText(3725), "01:02:05");
    EXPECT_EQ(freeTimeText(90000), "25:00:00");
    EXPECT_EQ(freeTimeText(59), "00:00:59");
}

TEST(SummonRules, RadarCornersLieOnTheirAxes) {
    const engine::Vec2 centre{85, 74};
    const auto full = radarPoints({100, 100, 100, 100, 100, 100}, centre);
    for (std::size_t i = 0; i < full.size(); ++i) {
        // The corners begin at 120 degrees and go clockwise in steps of 60: index 0 is upper left,
        // index 2 lies at 0 degrees and index 5 at -180. A rate of 100 reaches 80 units from the
        // centre.
        const double angle = (120.0 - 60.0 * static_cast<double>(i)) * M_PI / 180.0;
        EXPECT_NEAR(full[i].x, 85 + 80 * std::cos(angle), 1e-3) << i;
        EXPECT_NEAR(full[i].y, 74 + 80 * std::sin(angle), 1e-3) << i;
    }
    // Rate 1 upper left, rate 3 straight right, rate 6 straight left; 0 at the centre; no clamp.
    const auto mixed = radarPoints({50, 0, 150, 100, 100, 25}, centre);
    // A rate of 50 gives a radius of 40. At 120 degrees that is 40 * -0.5 = -20 across and 40 *
    // 0.866, or 20 times the root of 3, upwards.
    EXPECT_NEAR(mixed[0].x, 85 - 20, 1e-3);
    EXPECT_NEAR(mixed[0].y, 74 + 20 * std::sqrt(3.0), 1e-3);
    EXPECT_NEAR(mixed[1].x, 85, 1e-3);
    EXPECT_NEAR(mixed[1].y, 74, 1e-3);
    // A rate of 150 goes past the full radius: 80 * 1.5 = 120.
    EXPECT_NEAR(mixed[2].x, 85 + 120, 1e-3);
    EXPECT_NEAR(mixed[2].y, 74, 1e-3);
    // A rate of 25 gives a radius of 20, here straight to the left.
    EXPECT_NEAR(mixed[5].x, 85 - 20, 1e-3);
    EXPECT_NEAR(mixed[5].y, 74, 1e-3);
}

}  // namespace
}  // namespace ozu::test
