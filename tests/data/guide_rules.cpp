/*
 * Checks the function-open and guide tables row by row against the app's enumerations and against
 * the tables they refer to. Findings go into the caller's CheckReport and the check carries on, so
 * one run can show several faults. A table fetched with requireTable is needed, and the checks on
 * it are passed over when the pointer is null; one fetched with tables.table is optional and just
 * switches further checks on. The rules share no state and may run in any order. Row indexes count
 * from zero here, while the report counts from 1.
 */
#include "guide_rules.h"

#include <map>
#include <set>

#include "app/core/cell_functions.h"
#include "app/core/enum_value.h"
#include "app/core/enums/function_guide.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/guide_version_b.h"

namespace ozu::guide_data {
namespace {

// The last id that requireNumbered expects, so a row more or less than this fails. A new function
// also needs a look at expectedImage, whose exceptions go by id.
constexpr int FUNCTION_COUNT = 47;

// C++ offers no way to walk the members of an enum, so they are listed by hand. A member left out
// here is not looked for in the table.
const FunctionID FUNCTION_IDS[] = {
    FunctionID::ARENA,         FunctionID::ID_ARENA,          FunctionID::ID_SHOP,
    FunctionID::ID_BLACK_SHOP, FunctionID::ID_COUPON_CODE,    FunctionID::ID_MARCH,
    FunctionID::ID_SKILL_UP,   FunctionID::ID_TMP_BLACK_SHOP, FunctionID::ID_TMP_GNOME_SHOP,
    FunctionID::ID_ILLUSION,   FunctionID::ID_GUILD,          FunctionID::ID_PEAK_ARENA,
    FunctionID::ID_PRACTICE,   FunctionID::ID_RANK,           FunctionID::ID_SUPER_CAMPAGIN,
    FunctionID::ID_GNOME_SHOP, FunctionID::ID_SPACE,          FunctionID::ID_TMP_SPACE,
    FunctionID::ID_TREASURE,   FunctionID::ID_WORLD_BOSS,
};

// The picture number is the id padded to three digits, apart from the shared pictures: 7 gives
// 20001007_icon.png, 41 gives 20001039_icon.png, 45 gives 20001040_icon.png and 47 gives
// 20001015_icon.png. A path is 34 characters long, well within the buffer.
std::string expectedImage(int id) {
    int picture = id;
    if (id >= 39 && id <= 44) picture = 39;
    if (id == 45) picture = 40;
    if (id == 46 || id == 47) picture = 15;
    char text[64];
    std::snprintf(text, sizeof text, "images/icon/item/20001%03d_icon.png", picture);
    return text;
}

}  // namespace

void checkFunctionTable(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* function = test::requireTable(tables, "function", report);
    if (!function) return;
    test::requireKeys(*function,
                      {"id", "name", "desc", "images", "level", "condition", "icon", "is_on_levelup_wnd"},
                      report);
    test::requireNumbered(*function, "id", 1, report, FUNCTION_COUNT);
    std::set<std::string> ids = function->values("id");
    for (FunctionID member : FUNCTION_IDS) {
        // A gap in the ids already fails the numbering above. This line adds which enum member
        // lost its row, and would also report a member numbered beyond 47.
        if (!ids.count(std::to_string(wire(member))))
            report.fail("function: no row for the FunctionID member " + std::to_string(wire(member)));
    }

    // Stage requirements are checked against the stages once the campaign table ships.
    const LoadedTable* campaign = tables.table("campaign");
    // The set stays empty when there is no campaign table, which is why the stage check below
    // tests campaign first. Otherwise each stage requirement would fail.
    std::set<std::string> stages = campaign ? campaign->values("campaign_id") : std::set<std::string>{};
    if (const LoadedTable* tr = tables.table("translation_zh_tw")) {
        const std::set<std::string> keys = tr->values("name");
        // A generated key is the prefix given here and the row's id, so row 7 has to hold 131a7 as
        // its name and 131b7 as its desc.
        test::requireGeneratedKeys(keys, *function, "name", "131a", "id", report);
        test::requireGeneratedKeys(keys, *function, "desc", "131b", "id", report);
    }
    for (size_t r = 0; r < function->rowCount(); ++r) {
        const std::string& id = function->id(r);
        // An id that is no number has no picture to compare with. The numbering check has reported
        // it by then.
        if (auto n = parseNumber(id); n && function->text(r, "images") != expectedImage(int(*n)))
            report.fail(*function, r, "images", "expected " + expectedImage(int(*n)));
        const std::string& level = function->text(r, "level");
        std::vector<std::string> parts = split(level, "|");
        // A requirement needs at least two parts between bars, and as many numbers as parts. The
        // cell "1" splits into one part and fails.
        if (parts.size() < 2 || splitToNumber(level, "|").size() != parts.size()) {
            // Kind 2 names a stage, so "2|200021" looks for 200021 among the campaign ids. This
            // branch is reached with two parts or more, so parts[1] exists.
            report.fail(*function, r, "level", "\"" + level + "\" is not a kind and a value");
        } else if (parts[0] == "2" && campaign && !stages.count(parts[1])) {
            report.fail(*function, r, "level", "stage " + parts[1] + " is not a campaign_id of campaign");
        }
        for (const char* column : {"condition", "icon", "is_on_levelup_wnd"}) {
            const std::string& cell = function->text(r, column);
            // These cells may be empty; only a filled one has to be a number.
            if (!cell.empty() && !parseNumber(cell)) report.fail(*function, r, column, "not a number");
        }
    }
}

void checkNewGuideTables(const LoadedTables& tables, CheckReport& report) {
    struct Version {
        const char* table;
        int64_t first, last;
    };
    // The steps of each version rise by one from its first to its last.
    const Version versions[] = {
        {"new_guide1", wire(GuideVersionB::GUIDE_START), wire(GuideVersionB::FORCE_GUIDE_OVER)},
        {"new_guide", 200101, 200173},
    };
    for (const Version& v : versions) {
        const LoadedTable* guide = test::requireTable(tables, v.table, report);
        // Goes on to the other version, so one missing table doesn't hide the faults of the other.
        if (!guide) continue;
        test::requireKeys(*guide,
                          {"id", "record", "origin_point", "desc", "dx", "dy", "dflip", "x", "y", "mask",
                           "is_move", "scale", "ui_res"},
                          report);
        // Row r must hold first + r up to last, which makes 73 rows for new_guide, from 200101 to
        // 200173.
        test::requireNumbered(*guide, "id", v.first, report, v.last);
        std::set<std::string> ids = guide->values("id");
        for (size_t r = 0; r < guide->rowCount(); ++r) {
            // Compared as text with the ids of the same table. In new_guide1, 300100 lies one
            // below the first step and is reported.
            if (!ids.count(guide->text(r, "origin_point")))
                report.fail(*guide, r, "origin_point",
                            "\"" + guide->text(r, "origin_point") + "\" is not a step");
            // The overlay divides the scale and tests the mask as numbers.
            for (const char* column : {"scale", "mask", "dx", "dy", "is_move"}) {
                // An empty cell fails here, unlike the optional columns of the function table.
                if (!parseNumber(guide->text(r, column))) report.fail(*guide, r, column, "not a number");
            }
        }
    }
}

void checkGuideTable(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* guide = test::requireTable(tables, "guide", report);
    if (!guide) return;
    test::requireKeys(
        *guide, {"id", "weight", "record", "desc", "dx", "dy", "dflip", "x", "y", "mask", "ui_res"}, report);
    test::requireUniqueKeys(*guide, "id", report);
    // Maps a weight to the row that first held it. Keyed by number and not by text, so "1" and
    // "1.0" count as the same weight.
    std::map<double, size_t> weights;
    for (size_t r = 0; r < guide->rowCount(); ++r) {
        std::optional<double> w = parseNumber(guide->text(r, "weight"));
        if (!w) {
            report.fail(*guide, r, "weight", "not a number");
            continue;
        }
        // emplace leaves an existing entry alone, so a third row with the same weight is also
        // reported against the first one.
        auto [it, fresh] = weights.emplace(*w, r);
        if (!fresh)
            report.fail(*guide, r, "weight", "repeats the weight of row " + std::to_string(it->second + 1));
    }
}

void checkNotForcedGuide(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* guide = test::requireTable(tables, "guide_not_force", report);
    const LoadedTable* window = test::requireTable(tables, "window", report);
    // Both tables are asked for before this test, so when both are missing the report names both.
    if (!guide || !window) return;
    test::requireKeys(*guide,
                      {"id", "kind", "step", "x", "y", "window_name", "width", "height", "dialog", "dx", "dy",
                       "dflip", "desc"},
                      report);
    // The last step seen of each kind. A kind met for the first time starts at 0, so its first row
    // must be step 1. Rows of different kinds may be mixed as long as the steps within a kind rise
    // in order.
    std::map<int64_t, int64_t> lastStep;
    for (size_t r = 0; r < guide->rowCount(); ++r) {
        auto id = parseNumber(guide->id(r));
        auto kind = parseNumber(guide->text(r, "kind"));
        auto step = parseNumber(guide->text(r, "step"));
        // The three values are dereferenced below, so a row lacking one is left here. It doesn't
        // move lastStep, and the next row of its kind may then be reported as a gap.
        if (!id || !kind || !step) {
            report.fail(*guide, r, "id", "id, kind and step must be numbers");
            continue;
        }
        if (*id != *kind * 1000 + *step) report.fail(*guide, r, "id", "is not kind × 1000 + step");
        int64_t& last = lastStep[int64_t(*kind)];
        if (*step != last + 1) {
            report.fail(*guide, r, "step",
                        "expected step " + std::to_string(last + 1) + " of kind " + guide->text(r, "kind"));
        }
        // Takes the step found, not the one expected, so a gap is reported once: without 4002, row
        // 4003 fails against step 2, and 4004 then follows 3 and passes.
        last = int64_t(*step);
    }
    test::requireReferences(*guide, "window_name", test::CellForm::SINGLE, *window, "win_name", report);
}

void checkFunctionGuideAndAssist(const LoadedTables& tables, CheckReport& report) {
    if (const LoadedTable* steps = test::requireTable(tables, "function_guide", report)) {
        test::requireKeys(
            *steps,
            {"id", "function_id", "desc", "dx", "dy", "dflip", "x", "y", "k_width", "k_height", "is_move"},
            report);
        test::requireUniqueKeys(*steps, "id", report);
        for (size_t r = 0; r < steps->rowCount(); ++r) {
            // ARENA is the one value accepted. Another FunctionGuide member in use in the table
            // needs this comparison widened.
            if (steps->text(r, "function_id") != std::to_string(wire(FunctionGuide::ARENA)))
                report.fail(*steps, r, "function_id", "is not a FunctionGuide member");
        }
    }
    const LoadedTable* assist = test::requireTable(tables, "guide_assist", report);
    if (assist) {
        test::requireKeys(*assist,
                          {"assist_id", "name", "partner_id", "level", "star", "quality", "equips",
                           "fumo_level", "skill_level"},
                          report);
    }
    if (const LoadedTable* buttons = test::requireTable(tables, "button_log", report))
        test::requireKeys(*buttons, {"function_name", "function_id", "id", "des", "btn_words"}, report);
    const LoadedTable* partner = tables.table("partner");
    // assist may still be null after requireTable has reported it, and partner is optional, so
    // both are tested before they are dereferenced.
    if (assist && partner) {
        test::requireReferences(*assist, "partner_id", test::CellForm::SINGLE, *partner, "id", report);
    }
}

}  // namespace ozu::guide_data
