/*
 * Works out what a summon button sends, shows and needs, from the card, the purse and the price
 * table, without keeping any state. A pull is a pair of kind and index. pullRequest(), pullPrice()
 * and pullShortfall() serve the buttons of the cards and must agree on what pays. cardPullOf()
 * turns a ticket or free kind back into the card's own pull, the form that summonRepeat() and
 * repeatShortfall() work on.
 */
#include "app/summon/models/summon_rules.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "app/tables/summon_table.h"

namespace ozu {

namespace {

constexpr long long COST_IN_MANA = 1;
constexpr long long COST_IN_CRYSTAL = 2;

// Card numbers and table rows differ: the stone card is 3, but its row is 4.
int summonRowOf(SummonCard card) {
    switch (card) {
        case SummonCard::Mana:
            return static_cast<int>(SummonType::Mana);
        case SummonCard::Crystal:
            return static_cast<int>(SummonType::Crystal);
        case SummonCard::Stone:
            return static_cast<int>(SummonType::Stone);
    }
    return 0;
}

// The row's price at a 1-based position, 0 past its end.
long long summonCostAt(const SummonTable& table, int row, int index) {
    const std::vector<double>& costs = table.summonCost(row);
    if (index < 1 || index > static_cast<int>(costs.size())) return 0;
    // The fraction is cut off, so a cost of 19.9 counts as 19.
    return static_cast<long long>(costs[static_cast<std::size_t>(index - 1)]);
}

SummonPrice ticketPrice(long long item) {
    return {false, 1, ticketIcon(item)};
}

}  // namespace

// An unknown clock is not due. A clock at 0 or below is, provided that pulls are left.
bool manaFreeDue(std::optional<long long> secondsToNext, long long freeLeft) {
    return secondsToNext && *secondsToNext < 1 && freeLeft > 0;
}

bool crystalFreeDue(std::optional<long long> secondsToNext) {
    return secondsToNext && *secondsToNext < 1;
}

std::string ticketIcon(long long itemID) {
    return "images/icon/item/" + std::to_string(itemID) + "_icon.png";
}

// Kinds 6, 7 and 8 are the ticket pulls, sent with index 1 even where they replace a ten pull.
// With radars held, a ten pull on the mana card sends {6, 1}, otherwise {1, 3}. A free pull
// applies to the one pull and leaves the ten pull alone.
SummonPull pullRequest(SummonCard card, bool ten, const SummonPurse& purse) {
    switch (card) {
        case SummonCard::Mana:
            if (ten) return purse.radars > 0 ? SummonPull{6, 1} : SummonPull{1, 3};
            return purse.manaFree ? SummonPull{1, 1} : SummonPull{1, 2};
        case SummonCard::Crystal:
            if (ten) return purse.uavs > 0 ? SummonPull{8, 1} : SummonPull{2, 2};
            if (purse.crystalFree) return {3, 1};
            return purse.dogs > 0 ? SummonPull{7, 1} : SummonPull{2, 1};
        case SummonCard::Stone:
            return {4, 1};
    }
    return {};
}

// The first four checks repeat the free and ticket cases of pullRequest(), so a pull that costs no
// currency passes before a price is looked up. A new ticket or free case has to be added in both.
SummonShortfall pullShortfall(const SummonTable& table, SummonCard card, bool ten, const SummonPurse& purse) {
    if (card == SummonCard::Mana && !ten && purse.manaFree) return SummonShortfall::None;
    if (card == SummonCard::Mana && ten && purse.radars > 0) return SummonShortfall::None;
    if (card == SummonCard::Crystal && !ten && (purse.crystalFree || purse.dogs > 0))
        return SummonShortfall::None;
    if (card == SummonCard::Crystal && ten && purse.uavs > 0) return SummonShortfall::None;
    const int row = summonRowOf(card);
    int index = ten ? 2 : 1;
    // Position 1 of the mana row belongs to the free pull, so its paid prices sit one further on:
    // 2 for one pull, 3 for ten.
    if (card == SummonCard::Mana) ++index;
    // The stone row is read at its first position, whatever ten says.
    if (card == SummonCard::Stone) index = 1;
    const long long price = summonCostAt(table, row, index);
    const long long kind = static_cast<long long>(table.costType(row).value_or(0));
    // Having exactly the price is enough. A position past the row's end has price 0 and passes
    // with an empty purse.
    if (kind == COST_IN_MANA) return price <= purse.mana ? SummonShortfall::None : SummonShortfall::Mana;
    if (kind == COST_IN_CRYSTAL)
        return price <= purse.crystal ? SummonShortfall::None : SummonShortfall::Crystal;
    // Reached when the row has no cost type or one that is neither mana nor crystal.
    return SummonShortfall::Refused;
}

// Takes the same branches as pullRequest(), so the button shows the price of the pull it would
// send. A ticket shows as amount 1 with the ticket's own icon.
SummonPrice pullPrice(const SummonTable& table, SummonCard card, bool ten, const SummonPurse& purse) {
    switch (card) {
        case SummonCard::Mana:
            if (ten)
                return purse.radars > 0 ? ticketPrice(HAND_RADAR)
                                        : SummonPrice{false, summonCostAt(table, 1, 3), MANA_ICON};
            if (purse.manaFree) return {true, 0, MANA_ICON};
            return {false, summonCostAt(table, 1, 2), MANA_ICON};
        case SummonCard::Crystal:
            if (ten)
                return purse.uavs > 0 ? ticketPrice(SEARCH_UAV)
                                      : SummonPrice{false, summonCostAt(table, 2, 2), CRYSTAL_ICON};
            if (purse.crystalFree) return {true, 0, CRYSTAL_ICON};
            if (purse.dogs > 0) return ticketPrice(WATCH_DOG);
            return {false, summonCostAt(table, 2, 1), CRYSTAL_ICON};
        case SummonCard::Stone:
            return {false, summonCostAt(table, 4, 1), CRYSTAL_ICON};
    }
    return {};
}

SummonCard cardOfKind(int type) {
    switch (type) {
        case 2:
        case 3:
        case 7:
        case 8:
            return SummonCard::Crystal;
        case 4:
            return SummonCard::Stone;
        // Kinds 1 and 6 land here along with unknown ones.
        default:
            return SummonCard::Mana;
    }
}

// The index is set anew along with the kind, because a ticket's index of 1 says nothing about the
// size of the pull: {8, 1} becomes {2, 2}, the ten pull. Other kinds pass unchanged, including the
// free mana pull {1, 1}.
CardPull cardPullOf(SummonPull sent) {
    switch (sent.type) {
        case 7:
            return {{2, 1}, WATCH_DOG};
        case 3:
            return {{2, 1}, 0};
        case 8:
            return {{2, 2}, SEARCH_UAV};
        case 6:
            return {{1, 3}, HAND_RADAR};
        default:
            return {sent, 0};
    }
}

int summonCardCount(long long vip) {
    return vip >= STONE_SUMMON_VIP ? 3 : 2;
}

std::string freeTimeText(long long seconds) {
    // A clock that has already run out shows as 00:00:00.
    if (seconds < 0) seconds = 0;
    char text[32];
    // For example, 90061 seconds give 25:01:01.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60,
                  seconds % 60);
    return text;
}

// Expects a pull already brought back by cardPullOf(): a raw {6, 1} would match none of the card
// counts below and be taken for a single card.
SummonRepeat summonRepeat(const SummonTable& table, SummonPull pull, const SummonPurse& purse) {
    SummonRepeat r;
    r.shown = pull;
    // The repeat of a free pull is the paid one pull.
    if (pull.type == 1 && pull.index == 1) r.shown.index = 2;
    const SummonPull& s = r.shown;
    if ((s.type == 1 && s.index == 3) || (s.type == 2 && s.index == 2))
        r.cards = 10;
    else if (s.type == 4)
        r.cards = 6;
    r.send = s;
    const long long price = summonCostAt(table, s.type, s.index);
    r.price = {false, price, s.type == 1 ? MANA_ICON : CRYSTAL_ICON};
    // The ticket is matched by price and not by index, so it tells one pull from ten only while
    // the row gives them different prices. On a match the request and the price change, while
    // shown keeps the currency pull.
    if (s.type == 1 && price == summonCostAt(table, 1, 3) && purse.radars > 0) {
        r.send = {6, 1};
        r.price = ticketPrice(HAND_RADAR);
    } else if (s.type == 2 && price == summonCostAt(table, 2, 1) && purse.dogs > 0) {
        r.send = {7, 1};
        r.price = ticketPrice(WATCH_DOG);
    } else if (s.type == 2 && price == summonCostAt(table, 2, 2) && purse.uavs > 0) {
        r.send = {8, 1};
        r.price = ticketPrice(SEARCH_UAV);
    }
    return r;
}

SummonShortfall repeatShortfall(const SummonTable& table, const SummonRepeat& repeat,
                                const SummonPurse& purse) {
    const SummonPull& s = repeat.shown;
    // Looked up again from shown, because repeat.price may hold a ticket's amount of 1 instead of
    // the currency price.
    const long long price = summonCostAt(table, s.type, s.index);
    if (s.type == 1) {
        if ((price == summonCostAt(table, 1, 3) && purse.radars > 0) || price <= purse.mana)
            return SummonShortfall::None;
        return SummonShortfall::Mana;
    }
    if (s.type == 2) {
        if ((price == summonCostAt(table, 2, 1) && purse.dogs > 0) ||
            (price == summonCostAt(table, 2, 2) && purse.uavs > 0))
            return SummonShortfall::None;
    }
    // The stone pull and a crystal pull without a fitting ticket are both paid in crystal.
    return price <= purse.crystal ? SummonShortfall::None : SummonShortfall::Crystal;
}

std::array<engine::Vec2, 6> radarPoints(const std::array<double, 6>& rates, engine::Vec2 centre) {
    std::array<engine::Vec2, 6> points;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        // The index i counts from 0 here, so the angles run 120, 60, 0, -60, -120, -180. A rate of
        // 50 at i = 1 has radius 40 and lies about (20, 34.6) from the centre.
        const double angle = (120.0 - static_cast<double>(i) * 60.0) * std::numbers::pi / 180.0;
        const double r = rates[i] * 0.8;
        points[i] = {centre.x + static_cast<float>(r * std::cos(angle)),
                     centre.y + static_cast<float>(r * std::sin(angle))};
    }
    return points;
}

}  // namespace ozu
