#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/pictures/currency_icons.h"
#include "engine/base/geometry.h"

namespace ozu {

class SummonTable;

// The summon table's kinds, sent as `summon_type`.
enum class SummonType : int {
    Mana = 1,
    Crystal = 2,
    CrystalFree = 3,
    Stone = 4,
    RADAR_SUMMON_TYPE = 6,
    DOG_SUMMON_TYPE = 7,
    UAV_SUMMON_TYPE = 8,
};

// The tickets that pay one pull instead of currency.
inline constexpr long long HAND_RADAR = 50001017;
inline constexpr long long WATCH_DOG = 50001019;
inline constexpr long long SEARCH_UAV = 50001020;
// The stone card shows from this VIP level.
inline constexpr long long STONE_SUMMON_VIP = 9;

// The cards of the summon screen, in their order on screen.
enum class SummonCard : int { Mana = 1, Crystal = 2, Stone = 3 };

// What a price and a pull depend on: amounts, tickets held and the free pulls due.
struct SummonPurse {
    long long mana = 0;
    long long crystal = 0;
    long long radars = 0;
    long long dogs = 0;
    long long uavs = 0;
    bool manaFree = false;
    bool crystalFree = false;
};

// A free mana pull is due when its clock has run out and pulls are left today.
bool manaFreeDue(std::optional<long long> secondsToNext, long long freeLeft);
bool crystalFreeDue(std::optional<long long> secondsToNext);

struct SummonPull {
    int type = 0;
    int index = 0;
    bool operator==(const SummonPull&) const = default;
};

// The request a pull button sends: the free pull wins over a ticket, a ticket over currency.
SummonPull pullRequest(SummonCard card, bool ten, const SummonPurse& purse);

enum class SummonShortfall { None, Mana, Crystal, Refused };
// Whether the purse pays the pull; the server checks it again and decides.
SummonShortfall pullShortfall(const SummonTable& table, SummonCard card, bool ten, const SummonPurse& purse);

// A price as a button shows it: "FREE", a ticket's "1", or an amount, with its icon.
struct SummonPrice {
    bool free = false;
    long long amount = 0;
    std::string icon;
    bool operator==(const SummonPrice&) const = default;
};
SummonPrice pullPrice(const SummonTable& table, SummonCard card, bool ten, const SummonPurse& purse);

std::string ticketIcon(long long itemID);

// The card a reply's kind belongs to; card 1 for a kind no card sends.
SummonCard cardOfKind(int type);
// A reply's kind brought back to its card's own pull, with the ticket it used (0 for none).
struct CardPull {
    SummonPull pull;
    long long ticket = 0;
};
CardPull cardPullOf(SummonPull sent);

// Two cards, or three from STONE_SUMMON_VIP.
int summonCardCount(long long vip);

// "hh:mm:ss", the hours not wrapped at a day.
std::string freeTimeText(long long seconds);

// The result window's view of a pull: its cards and its repeat.
struct SummonRepeat {
    int cards = 1;
    SummonPull shown;  // the pull's own kind and index, a free mana pull as the paid one
    SummonPull send;   // what the repeat sends: a ticket's kind when one is held
    SummonPrice price;
};
SummonRepeat summonRepeat(const SummonTable& table, SummonPull pull, const SummonPurse& purse);
// Whether the purse pays the repeat: a ticket at the price it replaces, else the amount.
SummonShortfall repeatShortfall(const SummonTable& table, const SummonRepeat& repeat,
                                const SummonPurse& purse);

// Rate i of the six at 120 - (i - 1) * 60 degrees, 0.8 points a rate, from the centre.
std::array<engine::Vec2, 6> radarPoints(const std::array<double, 6>& rates, engine::Vec2 centre);

}  // namespace ozu
