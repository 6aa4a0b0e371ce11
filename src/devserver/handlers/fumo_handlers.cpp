// Enchanting: points fed into a worn piece from the bag for mana, or bought once a day for crystals.
// A piece's stars need the points of its item's `fumo` list one after another; points past the
// last star are not kept, and the mana is charged only for the points kept.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/core/enums/daily_consume_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// Raises the enchant points of one worn piece and derives its stars from them. Both ways of
// enchanting load the piece through fumoWornPiece, which refuses pieces that can't gain points,
// then take their price and finish in fumoStorePoints. Points and stars live in six-slot arrays in
// the hero's record, and the daily uses in the player's record, so no table is added here. Checks
// come before charges, so a refused request has not yet spent anything.
constexpr long long PIECE_NOT_ENCHANTABLE = 30019;
constexpr long long TOP_STAR_REACHED = 30020;
constexpr Range ENCHANT_SLOT{1, 6};
constexpr std::size_t ENCHANT_SLOTS = 6;
// The order matters: a hero's color counts from 1 and picks the entry at color - 1, so color 5
// reads the "blue1" column of battle_partner.
constexpr std::array<const char*, 11> ENCHANT_COLOURS = {"white",   "green",   "green1", "blue",
                                                         "blue1",   "blue2",   "purple", "purple1",
                                                         "purple2", "purple3", "purple4"};
// The day's uses of each daily-consume row live in the player's record, reset at the day turn.
constexpr const char* DAILY_USES = "_daily_consume";

// Gives six slots whatever the record holds: a missing or non-array field becomes zeros, a short
// array is padded, a long one is cut and a non-number reads as 0. [120, null] gives 120 and five
// zeros.
std::array<long long, ENCHANT_SLOTS> fumoSlots(const nlohmann::json& record, const char* key) {
    std::array<long long, ENCHANT_SLOTS> out{};
    auto it = record.find(key);
    if (it == record.end() || !it->is_array()) return out;
    for (std::size_t i = 0; i < ENCHANT_SLOTS && i < it->size(); ++i)
        out[i] = (*it)[i].is_number() ? (*it)[i].get<long long>() : 0;
    return out;
}

// The hero's worn piece of a slot and the points each of its stars needs.
struct FumoPiece {
    // A copy of the whole hero record, which fumoStorePoints changes and writes back.
    nlohmann::json record;
    std::size_t at = 0;
    long long item = 0;
    // Points for each star on its own, not running totals; their sum, total, is the most the piece
    // can hold.
    std::vector<long long> needs;
    long long total = 0;
    long long points = 0;
};

FumoPiece fumoWornPiece(DevCall& call) {
    FumoPiece piece;
    const long long hero = call.whole("partner_id", range::ID);
    const long long slot = call.whole("equip_index", ENCHANT_SLOT);
    piece.record = ownHero(call, hero);
    piece.at = static_cast<std::size_t>(slot - 1);
    const long long color = piece.record.value("color", 1LL);
    if (color < 1 || color > static_cast<long long>(ENCHANT_COLOURS.size())) call.refuse(code::BAD_REQUEST);
    const std::vector<long long> items = splitNumbers(
        call.tables()
            .table("battle_partner")
            .text(std::to_string(piece.record.value("table_id", 0LL)), ENCHANT_COLOURS[color - 1])
            .value_or(""));
    // The item is looked up by the hero's table_id and colour; the "equips" entry only tells
    // whether the slot is filled.
    piece.item = piece.at < items.size() ? items[piece.at] : 0;
    if (piece.item <= 0 || fumoSlots(piece.record, "equips")[piece.at] == 0)
        call.refuse(PIECE_NOT_ENCHANTABLE);
    for (long long need :
         splitNumbers(call.tables().table("item").text(std::to_string(piece.item), "fumo").value_or("")))
        if (need > 0) piece.needs.push_back(need);
    if (piece.needs.empty()) call.refuse(PIECE_NOT_ENCHANTABLE);
    for (long long need : piece.needs) piece.total += need;
    piece.points = fumoSlots(piece.record, "fumos")[piece.at];
    // Past this check the piece has room for at least one more point, which both callers count on
    // when they cap the gain.
    if (piece.points >= piece.total) call.refuse(TOP_STAR_REACHED);
    return piece;
}

// Spends the points star by star. With needs 10, 20, 30 and 35 points, 25 remain after the first
// star and 5 after the second; 5 is short of 30, so the result is 2.
long long fumoStarOf(long long points, const std::vector<long long>& needs) {
    long long star = 0;
    for (long long need : needs) {
        if (points < need) break;
        points -= need;
        ++star;
    }
    return star;
}

// Keeps the new points on the hero; the answer both requests give.
nlohmann::json fumoStorePoints(DevCall& call, FumoPiece& piece, long long points) {
    std::array<long long, ENCHANT_SLOTS> fumos = fumoSlots(piece.record, "fumos");
    std::array<long long, ENCHANT_SLOTS> stars = fumoSlots(piece.record, "fumo_levels");
    fumos[piece.at] = points;
    stars[piece.at] = fumoStarOf(points, piece.needs);
    piece.record["fumos"] = fumos;
    piece.record["fumo_levels"] = stars;
    const long long hero = piece.record.value("partner_id", 0LL);
    storeHero(call, hero, piece.record);
    // "fumo" carries the points of this slot alone, while "fumo_lev" carries the stars of the six
    // slots.
    return {{"partner_id", hero},
            {"equip_index", static_cast<long long>(piece.at) + 1},
            {"fumo", points},
            {"fumo_lev", stars}};
}

nlohmann::json fumoEnchant(DevCall& call) {
    FumoPiece piece = fumoWornPiece(call);
    auto it = call.params().find("materials");
    if (it == call.params().end() || !it->is_object() || it->empty() || it->size() > MOST_ENTRIES)
        call.refuse(code::NOT_ENOUGH_ITEMS);
    const DevTable& items = call.tables().table("item");
    std::map<long long, long long> used;
    long long offered = 0;
    for (const auto& [key, value] : it->items()) {
        const std::optional<long long> id = wholeNumber(std::string_view(key));
        if (!id || !range::ID.holds(*id)) call.refuse(code::BAD_REQUEST);
        const std::optional<long long> num = wholeNumber(value);
        // An unreadable or non-positive amount is answered as too few items; wholeOf then holds
        // the amount to the COUNT range.
        if (!num || *num <= 0) call.refuse(code::NOT_ENOUGH_ITEMS);
        const long long count = call.wholeOf(value, range::COUNT);
        const auto points = static_cast<long long>(items.number(*id, "moneng").value_or(0));
        if (points <= 0 || itemCount(call, *id) < count) call.refuse(code::NOT_ENOUGH_ITEMS);
        used[*id] += count;
        offered = call.plus(offered, call.times(points, count));
    }
    // With a total of 60, 50 points held and 25 offered, 10 are applied, and a rate of 3 makes the
    // price 30 mana. The offered items are still taken in full below.
    const long long applied = std::min(offered, piece.total - piece.points);
    const auto rate = static_cast<long long>(items.number(piece.item, "fumo_mana").value_or(0));
    const long long price = call.times(applied, rate);
    DevPlayer& p = call.player();
    if (p.get("mana") < price) call.refuse(code::NOT_ENOUGH_MANA);
    p.add("mana", -price);
    for (const auto& [id, num] : used) takeItem(call, id, num);
    return fumoStorePoints(call, piece, piece.points + applied);
}

// A missing record or row counts as no uses, so a new player needs no setup.
long long fumoUsesToday(DevCall& call, long long row) {
    const DevPlayer& p = call.player();
    if (!p.has(DAILY_USES) || !p.at(DAILY_USES).is_object()) return 0;
    return p.at(DAILY_USES).value(std::to_string(row), 0LL);
}

nlohmann::json fumoDailyLoad(DevCall& call) {
    constexpr long long gold = static_cast<long long>(DailyConsumeType::Gold);
    constexpr long long magicka = static_cast<long long>(DailyConsumeType::Magicka);
    // One string, gold uses before magicka uses: "0|1" means one enchant bought today.
    return {{"buy_times",
             std::to_string(fumoUsesToday(call, gold)) + "|" + std::to_string(fumoUsesToday(call, magicka))}};
}

// Only the enchanting row is sold here; the others belong to features this server does not run.
nlohmann::json fumoQuickEnchant(DevCall& call) {
    const long long row = call.whole("consume_id", range::ID);
    const DevTable& rows = call.tables().table("daily_consume");
    if (row != static_cast<long long>(DailyConsumeType::Magicka) || !rows.has(row))
        call.refuse(code::BAD_REQUEST);
    const long long uses = fumoUsesToday(call, row);
    if (uses >= static_cast<long long>(rows.number(row, "num").value_or(0))) call.refuse(code::NO_USES_LEFT);
    const auto cost = static_cast<long long>(rows.number(row, "cost").value_or(0));
    DevPlayer& p = call.player();
    if (p.get("crystal") < cost) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    // Loaded before the crystals are taken, so a piece that can't be enchanted costs neither
    // crystals nor a use.
    FumoPiece piece = fumoWornPiece(call);
    const auto gain = static_cast<long long>(rows.number(row, "value").value_or(0));
    p.add("crystal", -cost);
    // Starts from the stored object so that the counts of other rows survive the write.
    nlohmann::json counts =
        p.has(DAILY_USES) && p.at(DAILY_USES).is_object() ? p.at(DAILY_USES) : nlohmann::json::object();
    counts[std::to_string(row)] = uses + 1;
    p.set(DAILY_USES, counts);
    // The gain is capped at the last star but the cost is not lowered: 50 points plus a gain of 30
    // on a total of 60 stores 60.
    nlohmann::json answer = fumoStorePoints(call, piece, std::min(piece.total, piece.points + gain));
    answer["consume_id"] = row;
    return answer;
}

}  // namespace

void registerFumoHandlers(DevRegistry& r) {
    r.handle(mid::DAILY_CONSUNME_LOAD, fumoDailyLoad);
    r.handle(mid::FUMO, fumoEnchant);
    r.handle(mid::DAILY_CONSUNME, fumoQuickEnchant);
    // Replacing the object with an empty one clears the counts of each row at once.
    r.dayTurn([](DevCall& call) { call.player().set(DAILY_USES, nlohmann::json::object()); });
}

}  // namespace ozu::dev
