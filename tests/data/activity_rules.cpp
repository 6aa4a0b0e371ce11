/*
 * Holds the tables of the activity, festival, arena, sign-in and invitation features against
 * expected columns, row counts, id links and value rules. Each check looks its tables up in
 * LoadedTables, usually through requireShape for presence, keys and numbering, and then tests
 * single cells, often against a set of ids taken from another table. A mismatch goes into the
 * caller's CheckReport and the check carries on, so one run can list many faults. An absent table
 * ends just the part that needs it. The checks share no state and can run in any order.
 */
#include "activity_rules.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/core/cell_functions.h"
#include "app/tables/activity_table_factory.h"

namespace ozu::activity_data {
namespace {

// An absent translation table gives an empty set, the same result as a table without rows, so
// callers need no null test.
std::set<std::string> translationKeys(const LoadedTables& tables) {
    const LoadedTable* tr = tables.table("translation_zh_tw");
    return tr ? tr->values("name") : std::set<std::string>{};
}

// An absent table gives an empty set, and requireIn then reports each id that is neither empty nor
// "0". A caller that must put up with an absent table has to test the pointer itself, as is done
// for gift.
std::set<std::string> idsOf(const LoadedTables& tables, const char* table, const char* column = "id") {
    const LoadedTable* t = tables.table(table);
    return t ? t->values(column) : std::set<std::string>{};
}

// Every id of the column (a single id or a "|" list) must be in `known`, "0" and empty skipped.
void requireIn(const LoadedTable& t, const char* column, const std::set<std::string>& known, const char* what,
               CheckReport& report) {
    // Each piece of a list is judged alone: with 5 and 12 known, "5|0|12" passes, while "5|13|14"
    // gives two failures for the same row, each quoting its own id.
    for (size_t r = 0; r < t.rowCount(); ++r) {
        for (const std::string& id : split(t.text(r, column), "|")) {
            if (id.empty() || id == "0" || known.count(id)) continue;
            report.fail(t, r, column, "\"" + id + "\" is not " + what);
        }
    }
}

// A table numbered 1 to `rows` with exactly these keys.
const LoadedTable* requireShape(const LoadedTables& tables, const char* name,
                                const std::vector<std::string>& keys, std::optional<int64_t> rows,
                                CheckReport& report) {
    // Null comes back only for an absent table. Wrong keys or wrong numbering are reported but
    // still return the table, so the caller's further rules run and add their own failures.
    const LoadedTable* t = test::requireTable(tables, name, report);
    if (!t) return nullptr;
    test::requireKeys(*t, keys, report);
    // The first key is the numbered column, so keys must not be empty and its first place matters:
    // friend_dailygift is numbered by "level", the other tables by "id". Passing no row count
    // leaves the length open.
    test::requireNumbered(*t, keys.front(), 1, report, rows);
    return t;
}

}  // namespace

void checkActivityRegistry(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* a = test::requireTable(tables, "activity", report);
    if (!a) return;
    test::requireKeys(*a,
                      {"id", "name", "table_class_name", "gift", "days", "cut-off_time", "ratio", "desc",
                       "icon", "res", "is_show", "seque", "level_req", "is_extension"},
                      report);
    // The list ends up with 37 ids in the order the rows must have: 1001 to 1025, 1027 to 1036,
    // then 1050 and 1051.
    std::vector<std::string> expected;
    for (int id = 1001; id <= 1036; ++id) {
        if (id != 1026) expected.push_back(std::to_string(id));
    }
    // The right column's bags.
    for (int id : {1050, 1051}) expected.push_back(std::to_string(id));
    // Rows are compared by position, up to the longer of the two lists, so absent and surplus rows
    // both show. One lost row shifts all that follow: without 1010, index 9 holds 1011 and fails,
    // as do the rows after it, and index 36 ends with "no row for id 1051". The first failure is
    // the one to look at.
    for (size_t r = 0; r < std::max(a->rowCount(), expected.size()); ++r) {
        // The order of the tests keeps the indexes in range: a->id(r) is read only once r is known
        // to be a row, and expected[r] only after r is compared with expected.size().
        if (r >= a->rowCount()) {
            report.fail("activity: no row for id " + expected[r]);
        } else if (r >= expected.size() || a->id(r) != expected[r]) {
            report.fail(*a, r, "id", r < expected.size() ? "expected id " + expected[r] : "row beyond 1051");
        }
    }
    // One key set serves both columns; name and desc differ in the prefix handed over, 132a and
    // 132b.
    const std::set<std::string> keys = translationKeys(tables);
    test::requireGeneratedKeys(keys, *a, "name", "132a", "id", report);
    test::requireGeneratedKeys(keys, *a, "desc", "132b", "id", report);
    const std::vector<std::string_view>& names = activityTableNames();
    for (size_t r = 0; r < a->rowCount(); ++r) {
        const std::string& cls = a->text(r, "table_class_name");
        // An empty cell or "0" names no class and passes. Other text must equal one of the
        // factory's names exactly, letter case included.
        if (cls.empty() || cls == "0") continue;
        if (std::find(names.begin(), names.end(), cls) == names.end())
            report.fail(*a, r, "table_class_name", "\"" + cls + "\" is no reader class the factory builds");
    }
}

// One loop applies the common rules to a list of table descriptions. The rules after it look their
// tables up again and test for null themselves, because a table the loop skipped as absent is
// still asked for there.
void checkActivityRewards(const LoadedTables& tables, CheckReport& report) {
    const std::set<std::string> items = idsOf(tables, "item");
    const std::set<std::string> heroes = idsOf(tables, "partner");
    // The pointer is kept beside the id set because an empty set cannot tell an absent gift table
    // from one without rows. Only the absent table switches the gift lookups off.
    const LoadedTable* gift = tables.table("gift");
    const std::set<std::string> gifts = gift ? gift->values("id") : std::set<std::string>{};
    // What one table must look like. The first of the keys is the numbered column, rows is empty
    // where the length is open, and an empty giftColumns means that no gift ids are looked up.
    struct Rewards {
        const char* table;
        std::vector<std::string> keys;
        std::optional<int64_t> rows;
        std::vector<const char*> giftColumns;
    };
    // Three tables of the list below use these keys, so a column added here is demanded of all
    // three.
    const std::vector<std::string> login = {"id", "name", "gift", "gift_tip", "gift_icon", "glow_item"};
    // Shared by activity_charge and activity_charge_new, which differ in their row counts, 6 and
    // 7.
    const std::vector<std::string> charge = {"id",
                                             "name",
                                             "recharge",
                                             "gift",
                                             "gift_operation",
                                             "gift_operation_card_nums",
                                             "gift_operation_stone_nums",
                                             "default_partner"};
    // A new reward table needs just an entry here. The counts are fixed, so a table that gains a
    // row needs its number raised too; std::nullopt leaves the length open, as for
    // activity_sign_in.
    const Rewards tablesOfPages[] = {
        {"activity_week", login, 7, {"gift"}},
        {"activity_christmas_signin", login, 5, {"gift"}},
        {"activity_sign_in", login, std::nullopt, {"gift"}},
        {"activity_levelup", {"id", "name", "level", "gift", "des"}, 3, {"gift"}},
        {"activity_new_levelup", {"id", "name", "level", "gift", "gift_desc", "icon"}, 5, {"gift"}},
        {"activity_charge", charge, 6, {"gift", "gift_operation"}},
        {"activity_charge_new", charge, 7, {"gift", "gift_operation"}},
        {"activity_consume", {"id", "name", "consume", "gift"}, 6, {"gift"}},
        {"activity_daily_charge", {"id", "name", "gift", "gift_tip"}, 6, {"gift"}},
        {"activity_daily_charge_new", {"id", "name", "recharge", "gift", "desc", "icon"}, 6, {"gift"}},
        {"activity_fund", {"id", "name", "level", "gift"}, 7, {"gift"}},
        {"activity_facebook_like", {"id", "name", "like_num", "gift_id"}, 18, {"gift_id"}},
        {"activity_daily_rolling", {"id", "item_id", "item_num", "multiple"}, 7, {}},
        {"activity_cleanjs_gift", {"id", "comment", "min_time", "max_time", "gift"}, 5, {"gift"}},
        // The tiers the red marks read: the server-wide recharge has one per row of its page.
        {"activity_server_charge", {"id", "num", "vip"}, 7, {}},
        {"activity_stone", {"id", "day_min", "day_max", "recharge", "level"}, 3, {}},
        {"activity_sakura_charge", {"id", "recharge"}, 5, {}},
    };
    for (const Rewards& w : tablesOfPages) {
        const LoadedTable* t = requireShape(tables, w.table, w.keys, w.rows, report);
        if (!t) continue;
        // Without the gift table the set of gifts is empty and each gift id would be reported, so
        // the lookup is left out.
        if (gift) {
            for (const char* column : w.giftColumns) requireIn(*t, column, gifts, "a gift id", report);
        }
        // Item and hero columns are found by name in the loaded table instead of being listed in
        // Rewards. A table that gains one of these columns is therefore covered without a change
        // to its entry.
        if (t->hasColumn("glow_item")) requireIn(*t, "glow_item", items, "an item", report);
        if (t->hasColumn("default_partner")) requireIn(*t, "default_partner", heroes, "a hero", report);
        if (t->hasColumn("item_id")) requireIn(*t, "item_id", items, "an item", report);
        // Both lists are compared with item_id, which ties the amounts and the multiples to the
        // same items.
        if (t->hasColumn("multiple")) {
            test::requireParallel(*t, "item_id", "item_num", report);
            test::requireParallel(*t, "item_id", "multiple", report);
        }
    }
    // Each tier asks for more than the one before it.
    for (const auto& [table, column] :
         {std::pair{"activity_server_charge", "num"}, std::pair{"activity_sakura_charge", "recharge"},
          std::pair{"activity_stone", "recharge"}})
        if (const LoadedTable* t = tables.table(table)) test::requireRising(*t, column, report);
    // The fan page's texts name the thresholds the page compares with.
    if (const LoadedTable* fb = tables.table("activity_facebook_like")) {
        test::requireRising(*fb, "like_num", report);
        const LoadedTable* tr = tables.table("translation_zh_tw");
        // Maps a translation key to its text. The loop tests tr on each turn, so an absent
        // translation table leaves the map empty, and of two rows with one name the later text is
        // kept.
        std::map<std::string, std::string> texts;
        for (size_t r = 0; tr && r < tr->rowCount(); ++r)
            texts[tr->text(r, "name")] = tr->text(r, "translation");
        test::requireGeneratedKeys(translationKeys(tables), *fb, "name", "134a", "id", report);
        for (size_t r = 0; r < fb->rowCount(); ++r) {
            auto text = texts.find(fb->text(r, "name"));
            // A name without a translation has no text to search, so the row is passed over here.
            if (text == texts.end()) continue;
            const std::vector<int64_t> numbers = parseNumberArray(text->second);
            const std::optional<double> likes = parseNumber(fb->text(r, "like_num"));
            // The threshold must be among the numbers read from the text: a like_num of 500 passes
            // if the text yields 500, whatever other numbers it holds. The test of likes comes
            // first because reading an empty optional is undefined.
            if (!likes || std::find(numbers.begin(), numbers.end(), int64_t(*likes)) == numbers.end())
                report.fail(*fb, r, "name",
                            "the text \"" + text->second + "\" does not name " + fb->text(r, "like_num"));
        }
    }
}

void checkLuckyAndPacks(const LoadedTables& tables, CheckReport& report) {
    const std::set<std::string> items = idsOf(tables, "item");
    // Both boards must have the same columns and 14 rows, so one loop serves them.
    for (const char* name : {"activity_gold_indiana", "activity_gold_indiana_new"}) {
        const LoadedTable* board = requireShape(
            tables, name, {"id", "item_id", "name", "item_numb", "is_valua", "x", "y"}, 14, report);
        if (!board) continue;
        requireIn(*board, "item_id", items, "an item", report);
        for (size_t r = 0; r < board->rowCount(); ++r) {
            const std::string& valua = board->text(r, "is_valua");
            // Row index 0 is row 1 of the report. It alone must hold "1" and the other 13 must
            // hold "0"; the cells are compared as text, so an empty cell fails as well.
            if (valua != (r == 0 ? "1" : "0"))
                report.fail(*board, r, "is_valua",
                            r == 0 ? "the grand prize must be row 1" : "only row 1 is the grand prize");
        }
    }
    if (const LoadedTable* boxes =
            requireShape(tables, "activity_gold_indiana_gift",
                         {"id", "raffle_times", "item_id", "gift_id", "item_numb"}, 6, report)) {
        test::requireRising(*boxes, "raffle_times", report);
        if (const LoadedTable* gift = tables.table("gift"))
            requireIn(*boxes, "gift_id", gift->values("id"), "a gift id", report);
    }
    // The returned table is not needed, since presence, keys and numbering are the whole rule for
    // red packets.
    requireShape(tables, "activity_redpackets", {"id", "amount", "pac_amount", "pac_money", "pac_min"}, 5,
                 report);
    const LoadedTable* packs = requireShape(
        tables, "activity_time_limit_980",
        {"id", "name", "gift_id", "charge_id", "hero_id", "main_hero_head_path", "scale", "pos_x", "pos_y"},
        13, report);
    // This return is possible because the remaining rules all concern the packs. A rule for
    // another table belongs above it, or it would be skipped whenever the packs are absent.
    if (!packs) return;
    // Packs are matched to gift bags by charge id below, so two packs with one id would point to
    // the same bag.
    test::requireUniqueKeys(*packs, "charge_id", report);
    requireIn(*packs, "hero_id", idsOf(tables, "partner"), "a hero", report);
    // The pack sold under the charge id is the gift bag of that id, so both name one gift.
    if (const LoadedTable* giftbag = tables.table("giftbag")) {
        // Maps a charge id to the gift of its bag. If giftbag repeats a charge id, the later row
        // replaces the earlier one.
        std::map<std::string, std::string> bagGift;
        for (size_t r = 0; r < giftbag->rowCount(); ++r)
            bagGift[giftbag->text(r, "charge_id")] = giftbag->text(r, "gift_id");
        for (size_t r = 0; r < packs->rowCount(); ++r) {
            auto bag = bagGift.find(packs->text(r, "charge_id"));
            if (bag == bagGift.end()) {
                // An unknown charge id is reported alone, as there is no bag whose gift could be
                // compared. With a bag found, say charge 5 giving gift 70, a pack that names 71 is
                // reported on gift_id with the 70 it should match.
                report.fail(*packs, r, "charge_id",
                            "\"" + packs->text(r, "charge_id") + "\" is no charge_id of giftbag");
            } else if (bag->second != packs->text(r, "gift_id")) {
                report.fail(*packs, r, "gift_id", "the gift bag of this charge id gives " + bag->second);
            }
        }
    }
}

void checkNewYearMonster(const LoadedTables& tables, CheckReport& report) {
    const std::set<std::string> items = idsOf(tables, "item");
    if (const LoadedTable* boxes = requireShape(tables, "nianshou_rate_award",
                                                {"id", "rate_hp", "item_id", "item_num"}, 5, report)) {
        requireIn(*boxes, "item_id", items, "an item", report);
        test::requireParallel(*boxes, "item_id", "item_num", report);
    }
    if (const LoadedTable* buffs = requireShape(
            tables, "nianshou_buff_buy",
            {"id", "buff_id", "gold_buy", "buy_limit", "attr_num", "attr_description", "attr_addition"}, 3,
            report)) {
        // A buff id is looked up among the ids of the auro table; if that table is absent, the
        // empty set makes each buff id fail.
        requireIn(*buffs, "buff_id", idsOf(tables, "auro"), "an aura of auro", report);
        for (size_t r = 0; r < buffs->rowCount(); ++r) {
            const std::string& format = buffs->text(r, "attr_addition");
            const size_t at = format.find("%d");
            // The search for another % starts two characters on, behind the placeholder already
            // found. In "%d/%d" the first is at 0 and the search from 2 meets the second at 3, so
            // the row fails; "+%d" passes.
            if (at == std::string::npos || format.find('%', at + 2) != std::string::npos)
                report.fail(*buffs, r, "attr_addition", "must hold exactly one %d");
        }
    }
    // The number of rank bands is left open; their order is what counts, so range must rise from
    // row to row.
    if (const LoadedTable* ranks = requireShape(
            tables, "nianshou_rank_award", {"id", "range", "item_id", "item_num"}, std::nullopt, report)) {
        test::requireRising(*ranks, "range", report);
        requireIn(*ranks, "item_id", items, "an item", report);
    }
    if (const LoadedTable* exchange =
            requireShape(tables, "nianshou_award_exchange",
                         {"id", "award_item_id", "award_item_num", "award_gold", "exchange_num_limit",
                          "exchange_item_id", "exchange_item_num"},
                         16, report)) {
        // Both sides of the exchange are looked up: the item received and the item paid with.
        requireIn(*exchange, "award_item_id", items, "an item", report);
        requireIn(*exchange, "exchange_item_id", items, "an item", report);
    }
}

void checkArenas(const LoadedTables& tables, CheckReport& report) {
    const std::set<std::string> items = idsOf(tables, "item");
    // The two arenas share the rules of the loop but not their columns: each names its own coin,
    // and rank_reward_diamond stands only in arena_reward.
    const std::vector<std::pair<const char*, std::vector<std::string>>> bands = {
        {"arena_reward",
         {"id", "range", "daily_diamond", "daily_mana", "daily_arena_coin", "daily_item", "daily_item_num",
          "rank_reward_diamond", "frame_id"}},
        {"top_reward",
         {"id", "range", "daily_diamond", "daily_mana", "daily_top_coin", "daily_item", "daily_item_num",
          "frame_id"}},
    };
    for (const auto& [name, keys] : bands) {
        const LoadedTable* t = requireShape(tables, name, keys, 30, report);
        if (!t) continue;
        test::requireRising(*t, "range", report);
        // The items and their amounts are compared as lists, and the items are then looked up one
        // by one.
        test::requireParallel(*t, "daily_item", "daily_item_num", report);
        requireIn(*t, "daily_item", items, "an item", report);
    }
    if (const LoadedTable* hourly =
            requireShape(tables, "top_hour_reward", {"id", "integral_min", "integral_max", "hour_reward"},
                         std::nullopt, report)) {
        // Bands follow each other without a gap or an overlap.
        for (size_t r = 0; r < hourly->rowCount(); ++r) {
            auto low = parseNumber(hourly->text(r, "integral_min"));
            auto high = parseNumber(hourly->text(r, "integral_max"));
            // The first row gets an imagined band ending at -1, so it must start at 0. After a
            // band of 0 to 99 the next must start at 99 + 1 = 100; 99 would overlap and 101 would
            // leave a gap.
            auto before = r ? parseNumber(hourly->text(r - 1, "integral_max")) : std::optional<double>(-1);
            // This case also catches cells that are no number, and it must come first because the
            // next one reads *low.
            if (!low || !high || *low > *high)
                report.fail(*hourly, r, "integral_max", "below integral_min");
            else if (!before || *low != *before + 1)
                report.fail(*hourly, r, "integral_min", "does not follow the band before");
        }
    }
    if (const LoadedTable* robots = test::requireTable(tables, "top_robot", report))
        test::requireKeys(*robots, {"id", "npc_level", "team1", "team2", "team3", "point", "wins"}, report);
    const LoadedTable* spots =
        requireShape(tables, "peak_point", {"id", "x", "y", "is_left"}, std::nullopt, report);
    const LoadedTable* layouts = requireShape(tables, "peak_points", {"id", "points"}, std::nullopt, report);
    // The layouts refer to spots by id, so both tables are needed; requireShape has been called
    // for each before this point.
    if (spots && layouts) {
        requireIn(*layouts, "points", spots->values("id"), "a spot of peak_point", report);
        for (size_t r = 0; r < layouts->rowCount(); ++r) {
            // The lookup above passes over empty pieces and "0", so it cannot notice a short list.
            // Counting the pieces does: "1|4" has two and fails.
            if (split(layouts->text(r, "points"), "|").size() != 3)
                report.fail(*layouts, r, "points", "must hold three spots, one per enemy");
        }
    }
}

void checkSignInAndInvitations(const LoadedTables& tables, CheckReport& report) {
    if (const LoadedTable* m = test::requireTable(tables, "invitation_mission", report)) {
        test::requireKeys(*m,
                          {"id", "name", "desc", "type", "req", "pre_task_id", "next_task_id", "task_num",
                           "diamond", "icon", "extra"},
                          report);
        // Mission ids run on from 100001 instead of 1, which is why requireShape is not used here;
        // the number of missions is open.
        test::requireNumbered(*m, "id", 100001, report);
        for (size_t r = 0; r < m->rowCount(); ++r) {
            const std::string& type = m->text(r, "type");
            // Type 1 needs one number and types 3 and 5 need two, so "5|30" fits type 3 but not
            // type 1. An unknown type is reported by itself, because it gives no count to expect.
            const size_t numbers = splitToNumber(m->text(r, "task_num"), "|").size();
            if (type != "1" && type != "3" && type != "5") {
                report.fail(*m, r, "type", "\"" + type + "\" is not 1, 3 or 5");
            } else if (numbers != (type == "1" ? 1u : 2u)) {
                report.fail(
                    *m, r, "task_num",
                    "a type " + type + " mission holds " + (type == "1" ? "a count" : "a count and a level"));
            }
        }
    }
    if (const LoadedTable* days = test::requireTable(tables, "sign_in", report)) {
        test::requireKeys(*days,
                          {"sign_in_id", "year", "month", "time", "double_vip_lv", "award_crystal",
                           "award_item_id", "award_item_num"},
                          report);
        // Day ids must differ but need not follow on from each other.
        test::requireUniqueKeys(*days, "sign_in_id", report);
        for (size_t r = 0; r < days->rowCount(); ++r) {
            // Each day gives crystals or one item.
            const bool crystals = days->text(r, "award_crystal") != "-1";
            const bool item = days->text(r, "award_item_id") != "-1";
            if (crystals == item)
                report.fail(*days, r, "award_crystal", "a day gives either crystals or an item");
        }
    }
    if (const LoadedTable* months = test::requireTable(tables, "sign_in_partner", report))
        test::requireKeys(*months, {"sign_in_month_id", "year", "month", "is_skin", "partner_id"}, report);
    // One row for each level from 1 to 100, with level itself as the numbered column.
    if (const LoadedTable* friends =
            requireShape(tables, "friend_dailygift", {"level", "gift_id"}, 100, report)) {
        if (const LoadedTable* gift = tables.table("gift"))
            requireIn(*friends, "gift_id", gift->values("id"), "a gift id", report);
    }
}

}  // namespace ozu::activity_data
