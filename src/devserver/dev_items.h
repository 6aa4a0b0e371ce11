#pragma once

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

// The player's bag in the store, kept by the item table's rules: a stack grows up to the item's
// stack size, and a stack that reaches 0 is gone.
long long itemCount(DevCall& call, long long itemId);
// Refuses (BAG_FULL) unless every item of a grant list fits its stack beside what the bag holds:
// what the bag cannot hold would be paid for and lost. Entries are {item_id or table_id,
// item_num}, one item listed twice counts twice; amounts (ids below 1) are skipped. Requests that
// charge for a grant call this before they charge.
void refuseUnlessFits(DevCall& call, const nlohmann::json& grants);
// The same test without the refusal.
bool grantsFit(DevCall& call, const nlohmann::json& grants);
// Adds to the stack (a new one is stamped with the time); refuses an item the table lacks, and
// more than its stack holds (refuseUnlessFits).
void addItem(DevCall& call, long long itemId, long long num);
// Adds what the stack still holds of `num` (all of it for an item without a stack limit); the
// number added. A grant already paid for keeps what fits rather than failing.
long long addUpToStack(DevCall& call, long long itemId, long long num);
// Takes from the stack; refuses with "not enough items" when it holds fewer.
void takeItem(DevCall& call, long long itemId, long long num);
// Takes a price in crystals from the session player; refuses (NOT_ENOUGH_CRYSTAL) when fewer.
void spendCrystal(DevCall& call, long long price);
// The bag as the bag answer lists it: [{table_id, item_num, time}].
nlohmann::json bagList(DevCall& call);
// An award list [{table_id, item_num}] into the bag and the amounts (crystal -1, mana -2, energy -7);
// nothing of it when one item does not fit.
void grantAwards(DevCall& call, const nlohmann::json& awards);

// A hero's fragment item, how many of it make the hero at its base star and the gold that summon
// costs (0 for each when the tables lack them).
long long heroStone(DevCall& call, long long hero);
long long stonesToSummon(DevCall& call, long long hero);
long long summonPrice(DevCall& call, long long hero);

// A gift of the gift table as an award list: its items, crystals and mana.
nlohmann::json giftAwards(DevCall& call, long long giftId);
// A stage's drops [{item_id, item_num}]: its first-pass box until it is passed, then its usual one.
// `salt` tells apart several rolls of one request (the sweeps of one answer).
nlohmann::json rollStageDrops(DevCall& call, long long campaignId, bool passed, unsigned long long salt = 0);
// One roll of a box of the campaign_dropbox table: each row drops one of its item at its rate out
// of 10000.
nlohmann::json rollDropbox(DevCall& call, long long box, unsigned long long salt = 0);

}  // namespace ozu::dev
