// The shipped tables of settings, texts, windows, assets and messages: present, readable by their
// readers, and consistent with each other. Rules of other tables live beside this file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "app/core/cell_functions.h"
#include "app/core/script_error.h"
#include "app/tables/atlas_table.h"
#include "app/tables/bmfont_table.h"
#include "app/tables/mail_table.h"
#include "app/tables/map_effect_sound_table.h"
#include "app/tables/message_push_table.h"
#include "app/tables/message_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/sound_table.h"
#include "app/tables/translation_table.h"
#include "support/table_check.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::CellForm;
using test::CheckReport;
using test::LoadedTable;
using test::LoadedTables;

// Tables the battle library reads with its own row reader, which allows short rows.
const std::set<std::string> BATTLE_READ = {
    "battle_partner", "partner", "partner_attr", "monster",    "skill",          "skill_model",
    "skill_state",    "buff",    "buff_attr",    "buff_state", "buff_view",      "buff_hp_mp",
    "buff_shield",    "auro",    "model",        "item",       "prologue_battle"};

TEST(ShippedTables, EveryFileDecodesAndAppTablesHaveFullRows) {
    const LoadedTables& data = LoadedTables::shipped();
    CheckReport report;
    // A file that can't be decoded is known by its error text, which goes into the same report as
    // the short rows below.
    for (const auto& [name, error] : data.errors()) report.fail(error);
    for (const auto& [name, table] : data.tables()) {
        // The tables in BATTLE_READ may have short rows, so they are excused from this check but
        // still have to decode. Moving a table between the two readers means changing that list.
        if (!BATTLE_READ.count(name)) test::requireFullRows(table, report);
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

TEST(ShippedTables, TablesOfSettingsTextsWindowsAssetsAndMessagesArePresent) {
    CheckReport report;
    // The second column of translation_prefix is called "100" because the keys line of that table
    // is itself the first pair of data. It is a name to look for like the others.
    const std::map<std::string, std::vector<std::string>> columns = {
        {"misc", {"key", "value", "desc", "parse"}},
        {"translation_zh_tw", {"name", "translation"}},
        {"translation_story", {"name", "translation"}},
        {"translation_prefix", {"attr", "100"}},
        {"window",
         {"win_name", "class", "res", "type", "layout", "off_x", "off_y", "priority", "dependency", "hide",
          "show", "except", "side_by_side", "open_animation", "show_background", "close_animation",
          "hide_bg_effect", "hide_touch", "show_function"}},
        {"atlas", {"plist", "texture"}},
        {"bmfont", {"name", "font_file", "image"}},
        {"sound", {"key", "sound", "desc"}},
        {"map_effect_sound",
         {"map", "name", "effect_json", "effect_atlas", "sound", "align", "effect_x", "effect_y", "duration",
          "scale"}},
        {"map_sound", {"id", "map", "battle_bgm"}},
        {"message", {"id", "name", "content", "type"}},
        {"message_push",
         {"id", "show", "title", "tip", "type", "title_server", "tip_server", "priority", "push_limit",
          "push_time"}},
        {"message_push_type", {"type", "desc", "show"}},
        {"mail", {"displayid", "icon", "title", "sender", "content", "translation_param", "desc"}},
    };
    for (const auto& [name, cols] : columns) {
        // A missing table is reported by requireTable and its columns are passed over, so the loop
        // still gets to the tables after it.
        if (const LoadedTable* t = test::requireTable(LoadedTables::shipped(), name, report)) {
            test::requireColumns(*t, cols, report);
        }
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

TEST(ShippedTables, ReadersBuildFromTheShippedFiles) {
    TableParser parser = test::shippedTables();
    // The order matters: message, push and mail take the translation table, and mail takes misc as
    // well. If a reader throws a ScriptError, its message becomes the failure text.
    try {
        TranslationTable translation(parser);
        MiscTable misc(parser);
        MessageTable message(parser, translation);
        MessagePushTable push(parser, translation);
        MailTable mail(parser, translation, misc);
        SoundTable sound(parser);
        AtlasTable atlas(parser);
        BMFontTable fonts(parser);
        MapEffectSoundTable effects(parser);

        EXPECT_FALSE(translation.translation("COLON").empty());
        EXPECT_FALSE(message.getContent(20001).empty());
        EXPECT_FALSE(push.title(1).empty());
        EXPECT_FALSE(mail.getTitle(1001).empty());
        EXPECT_EQ(mail.getIcon(9999), "images/common/mail_img.png");
        EXPECT_EQ(sound.getSound("battle_bg_music_2"), "sound/battle_sound/zhandoushibai.mp3");
        // The number of atlases is fixed here, so a row added to the atlas table changes it.
        EXPECT_EQ(atlas.allAtlas().size(), 18u);
        EXPECT_EQ(fonts.resource("lucky_value").image, "font/lucky_value_0.png");
        EXPECT_TRUE(effects.isHasEffect("images/stage/default_jjc.png"));
        // The two spaces at the end belong to the key under test; trimming them would ask for
        // another key. getNumber gives an optional, and an empty one is not equal to 0, so a
        // missing key fails here.
        EXPECT_EQ(misc.getNumber("game_init_crystal  "), 0);
    } catch (const ScriptError& e) {
        FAIL() << e.what();
    }
}

// Generated keys ("105b20001": prefix, column letter, row id) in any table must have a text.
TEST(ShippedTables, EveryGeneratedKeyInAnyTableResolves) {
    const LoadedTables& data = LoadedTables::shipped();
    CheckReport report;
    const LoadedTable* tr = test::requireTable(data, "translation_zh_tw", report);
    const LoadedTable* prefixes = test::requireTable(data, "translation_prefix", report);
    // Both pointers are used from here on, so the test ends if one is null. Both tables have been
    // asked for by then, and the report names whichever is missing.
    ASSERT_TRUE(tr && prefixes) << report.text();

    std::set<std::string> known = prefixes->values("100");
    known.insert("100");  // the keys line holds the first pair
    std::set<std::string> keys = tr->values("name");
    // regex_match wants the whole text to fit. "105b20001" fits, and its first group is 105;
    // "105b20001x" or a sentence with a key inside it doesn't count as a key.
    const std::regex generated("([0-9]{3})[a-z][0-9]+");
    // First direction: a key in the translation table that looks generated must start with a known
    // prefix. Keys of another form, such as COLON, are left alone.
    for (const std::string& key : keys) {
        std::smatch m;
        if (std::regex_match(key, m, generated) && !known.count(m[1].str())) {
            report.fail("translation_zh_tw: key \"" + key + "\" has no prefix in translation_prefix");
        }
    }
    for (const auto& [name, table] : data.tables()) {
        // These two tables define the keys and prefixes, so they are not searched for uses of
        // them.
        if (name == "translation_zh_tw" || name == "translation_prefix") continue;
        for (size_t r = 0; r < table.data.rows.size(); ++r) {
            const auto& row = table.data.rows[r];
            // Both bounds are needed. The tables of BATTLE_READ may have rows shorter than the
            // keys line, and a row longer than it would have no column name for the report.
            for (size_t c = 0; c < row.size() && c < table.data.keys.size(); ++c) {
                std::smatch m;
                // Second direction: a cell with a known prefix must have its text. "131a8" counts
                // as a key because 131 is a prefix in use, while a cell that has the form but an
                // unknown prefix is taken for ordinary data and not reported.
                if (std::regex_match(row[c], m, generated) && known.count(m[1].str()) &&
                    !keys.count(row[c])) {
                    report.fail(table, r, table.data.keys[c], "no translation for \"" + row[c] + "\"");
                }
            }
        }
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

// Callers fill texts with a printf-style formatter; a stray "%" would eat an argument or crash.
// A text that is only "%" is the percent unit, appended and never used as a format.
TEST(ShippedTables, TranslationPlaceholdersAreWellFormed) {
    const LoadedTables& data = LoadedTables::shipped();
    CheckReport report;
    const LoadedTable* tr = test::requireTable(data, "translation_zh_tw", report);
    // Stops here on a missing table, since the loop below dereferences it.
    ASSERT_TRUE(tr) << report.text();
    // Matches a whole conversion: optional flags, width and precision, then one of the listed
    // letters or a second percent sign. "%d", "%5.2f" and "%%" all fit. A conversion letter that
    // the texts start to use has to be added here, or its percent sign is reported as stray.
    const std::regex conversion("%[-+ 0#]*[0-9]*(\\.[0-9]+)?[dsfgxu%]");
    for (size_t r = 0; r < tr->data.rows.size(); ++r) {
        const std::string* text = tr->cell(r, "translation");
        if (!text || *text == "%") continue;
        // Takes out the well-formed conversions, so a percent sign that is left belongs to none.
        // "%d%%" leaves nothing, while "%d%" leaves "%" and is reported. Matching runs from left
        // to right, so "%%d" loses its first two characters and leaves a plain "d".
        std::string rest = std::regex_replace(*text, conversion, "");
        if (rest.find('%') != std::string::npos) {
            report.fail(*tr, r, "translation", "stray \"%\" in \"" + *text + "\"");
        }
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

TEST(ShippedTables, TranslatedCellsOfMessagesAndMailResolve) {
    const LoadedTables& data = LoadedTables::shipped();
    CheckReport report;
    // These are the cells that hold translation keys instead of text. A column moved over to keys
    // has to be added here before its keys are checked one by one.
    const std::map<std::string, std::vector<std::string>> translated = {
        {"message", {"name", "content"}},
        {"message_push", {"title", "tip"}},
        {"mail", {"title", "sender", "content"}},
    };
    for (const auto& [name, cols] : translated) {
        if (const LoadedTable* t = test::requireTable(data, name, report)) {
            for (const auto& c : cols) test::requireTranslated(data, *t, c, report);
        }
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

TEST(ShippedTables, KeysThatReadersMapAreUnique) {
    const LoadedTables& data = LoadedTables::shipped();
    CheckReport report;
    // Pairs a table with the column that identifies its rows. With a repeated value, a lookup by
    // key could give one of the two rows at most, and the other would be lost without an error.
    const std::vector<std::pair<std::string, std::string>> keyed = {
        {"misc", "key"},
        {"translation_zh_tw", "name"},
        {"window", "win_name"},
        {"bmfont", "name"},
        {"message", "id"},
        {"message_push", "id"},
        {"mail", "displayid"},
        {"map_sound", "id"},
        {"message_push_type", "type"},
        {"translation_prefix", "attr"},
    };
    for (const auto& [name, col] : keyed) {
        if (const LoadedTable* t = test::requireTable(data, name, report))
            test::requireUniqueKeys(*t, col, report);
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

TEST(ShippedTables, EverySettingTheClientReadsHasItsForm) {
    MiscTable misc(test::shippedTables());
    // The keys are grouped by the form in which misc gives them: a number, a list of numbers or a
    // text. The lists are kept by hand, so a setting is checked here once its key stands in one of
    // them.
    const std::vector<std::string> numbers = {"Work_Time_Limit",
                                              "accumulated_charge",
                                              "activity_daily_charge_price",
                                              "announce_last_time",
                                              "announce_screen_time",
                                              "arena_cooldown",
                                              "binding_reward_coin",
                                              "black_guide_show_word_time",
                                              "black_guide_show_words_times",
                                              "click_js_par1",
                                              "click_js_par3",
                                              "click_js_par5",
                                              "click_js_par6",
                                              "click_js_par7",
                                              "content_scale_factor",
                                              "design_height",
                                              "design_width",
                                              "edit_name_cost",
                                              "energy_incr_time",
                                              "energy_max_limit",
                                              "first_charge_gift1",
                                              "first_charge_gift2",
                                              "first_charge_hero",
                                              "fps",
                                              "friend_number_limit",
                                              "fund_price",
                                              "gift1_charge_id",
                                              "gift1_gift_id",
                                              "gift_send_limit",
                                              "guild_bulletin_limit",
                                              "guild_bulletin_lower_bound",
                                              "guild_create_diamond",
                                              "guild_create_name_limit",
                                              "guild_level_max",
                                              "guild_level_min",
                                              "guild_mail_body_limit",
                                              "guild_mail_title_limit",
                                              "guild_modifyname_diamond",
                                              "guild_people_limit",
                                              "guild_search_limit",
                                              "guild_vitality_limit1",
                                              "guild_vitality_limit2",
                                              "isolate_room_doctor",
                                              "isolate_room_partner",
                                              "midas_base",
                                              "midas_float_down",
                                              "midas_lv_increase",
                                              "min_resolution_ratio",
                                              "monster_nian_story_probability",
                                              "nianshou_fuben_boss1",
                                              "nianshou_fuben_boss1_campaign",
                                              "nianshou_fuben_boss1_skill",
                                              "nianshou_fuben_boss2",
                                              "nianshou_fuben_boss2_campaign",
                                              "nianshou_fuben_boss2_skill",
                                              "player_name_max_length",
                                              "player_name_min_length",
                                              "preteam_number_limit",
                                              "redpackets_dis_message",
                                              "redpackets_get_time",
                                              "sign_hero_adjust_scale",
                                              "sign_hero_adjust_x",
                                              "skill_point_duration",
                                              "skill_upgrate_float_time",
                                              "summon_crystal_free_period",
                                              "summon_mana_free_period",
                                              "team_dungeon_times",
                                              "top_refresh_cd",
                                              "top_refresh_cost",
                                              "top_start",
                                              "top_stop",
                                              "treasure_color_param",
                                              "treasure_gold_param1",
                                              "treasure_gold_param2",
                                              "treasure_level_param",
                                              "treasure_sp_limit",
                                              "treasure_star_param",
                                              "world_boss_challenge_time",
                                              "world_boss_mana_limited"};
    const std::vector<std::string> numberLists = {"exp_items",
                                                  "expedition_init_mana",
                                                  "guild_avatar",
                                                  "isolate_room_items",
                                                  "nianshou_buy_times_gold",
                                                  "team_dungeon_rank",
                                                  "team_dungeon_rank_reward"};
    // junyi_campaign_id is read as a text although it holds ids between bars. It is split and
    // checked further down.
    const std::vector<std::string> texts = {"fb_link", "junyi_campaign_id", "mail_default_avatar",
                                            "web_api_url"};
    // Tests that there is a number, not that it differs from zero, so a setting of 0 passes.
    for (const auto& k : numbers) EXPECT_TRUE(misc.getNumber(k).has_value()) << k << " is not a number";
    for (const auto& k : numberLists) {
        // A missing key gives a null pointer, which has to be tested before the list is asked
        // whether it is empty.
        const std::vector<double>* list = misc.getNumbers(k);
        EXPECT_TRUE(list && !list->empty()) << k << " is not a list of numbers";
    }
    for (const auto& k : texts) {
        const std::string* text = misc.getText(k);
        EXPECT_TRUE(text && !text->empty()) << k << " is not a text";
    }

    // Values the readers compute with, where a wrong pairing would show nonsense.
    auto num = [&](const char* k) { return misc.getNumber(k).value_or(0); };
    EXPECT_EQ(num("design_width"), 1280);
    EXPECT_EQ(num("design_height"), 720);
    // Equal bounds pass here and in the next three comparisons; a lower bound above its upper one
    // fails.
    EXPECT_LE(num("top_start"), num("top_stop"));
    EXPECT_LE(num("guild_level_min"), num("guild_level_max"));
    EXPECT_LE(num("player_name_min_length"), num("player_name_max_length"));
    EXPECT_LE(num("guild_bulletin_lower_bound"), num("guild_bulletin_limit"));
    EXPECT_GE(num("monster_nian_story_probability"), 0);
    EXPECT_LE(num("monster_nian_story_probability"), 1);
    const std::vector<double>* ranks = misc.getNumbers("team_dungeon_rank");
    const std::vector<double>* rewards = misc.getNumbers("team_dungeon_rank_reward");
    // The sizes and the order are read through these pointers, so the test ends if a list is
    // missing.
    ASSERT_TRUE(ranks && rewards);
    // The two lists belong together by position, so they must be equally long: the reward at index
    // 2 goes with the rank at index 2. The ranks must also rise, though two equal neighbours would
    // still pass.
    EXPECT_EQ(ranks->size(), rewards->size());
    EXPECT_TRUE(std::is_sorted(ranks->begin(), ranks->end()));
    const std::string* junyi = misc.getText("junyi_campaign_id");
    ASSERT_TRUE(junyi);
    // Wants as many numbers as pieces between the bars. The failure prints the whole cell.
    EXPECT_EQ(splitToNumber(*junyi, "|").size(), split(*junyi, "|").size()) << *junyi;
    const std::vector<double>* guildIcons = misc.getNumbers("guild_avatar");
    ASSERT_TRUE(guildIcons);
    EXPECT_EQ(guildIcons->size(), 34u);
}

// Ids the settings name must be rows of their tables; each rule applies once its table ships.
TEST(ShippedTables, IdsTheSettingsNameExist) {
    const LoadedTables& data = LoadedTables::shipped();
    const LoadedTable* misc = data.table("misc");
    ASSERT_TRUE(misc);
    // Ties a key of misc to the table and column in which its ids must be found.
    struct Ref {
        const char* key;
        const char* table;
        const char* column;
    };
    // The column isn't the same throughout: giftbag is searched by charge_id and campaign by
    // campaign_id, the other tables by id.
    const Ref refs[] = {
        {"exp_items", "item", "id"},
        {"isolate_room_items", "item", "id"},
        {"isolate_room_doctor", "partner", "id"},
        {"isolate_room_partner", "partner", "id"},
        {"first_charge_hero", "partner", "id"},
        {"first_charge_gift1", "gift", "id"},
        {"first_charge_gift2", "gift", "id"},
        {"gift1_gift_id", "gift", "id"},
        {"gift1_charge_id", "giftbag", "charge_id"},
        {"nianshou_fuben_boss1", "monster", "id"},
        {"nianshou_fuben_boss2", "monster", "id"},
        {"nianshou_fuben_boss1_skill", "skill", "id"},
        {"nianshou_fuben_boss2_skill", "skill", "id"},
        {"nianshou_fuben_boss1_campaign", "campaign", "campaign_id"},
        {"nianshou_fuben_boss2_campaign", "campaign", "campaign_id"},
        {"junyi_campaign_id", "campaign", "campaign_id"},
    };
    CheckReport report;
    for (const Ref& ref : refs) {
        const LoadedTable* target = data.table(ref.table);
        if (!target) continue;
        std::set<std::string> ids = target->values(ref.column);
        for (size_t r = 0; r < misc->data.rows.size(); ++r) {
            // Walks the rows instead of asking a reader by key, because the report needs the row
            // index. A key with no row leaves nothing to check here; the settings test above fails
            // for it.
            if (*misc->cell(r, "key") != ref.key) continue;
            // Serves single ids and lists alike: "5" is looked up once, "5|7" twice. The ids are
            // compared as text with the cells of the target column.
            for (const std::string& id : split(*misc->cell(r, "value"), "|")) {
                if (!ids.count(id)) report.fail(*misc, r, "value", id + " is not a row of " + ref.table);
            }
        }
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

TEST(ShippedTables, WindowRowsNameExistingWindowsAndValidPlacements) {
    const LoadedTables& data = LoadedTables::shipped();
    CheckReport report;
    const LoadedTable* window = test::requireTable(data, "window", report);
    ASSERT_TRUE(window) << report.text();
    // The window table refers to itself here: these four columns list names of other windows
    // between bars, while dependency below holds a single name.
    for (const char* list : {"hide", "show", "except", "side_by_side"}) {
        test::requireReferences(*window, list, CellForm::BAR_LIST, *window, "win_name", report);
    }
    test::requireReferences(*window, "dependency", CellForm::SINGLE, *window, "win_name", report);

    std::map<std::string, size_t> rowOf;
    // Filled completely before the main loop, because a window may name one that stands further
    // down in side_by_side. If a name were repeated, the later row would win; the test for unique
    // keys reports that case.
    for (size_t r = 0; r < window->data.rows.size(); ++r) rowOf[*window->cell(r, "win_name")] = r;
    // Dereferences the cell at once, so it must be called with a column the table has and a row
    // that reaches it. The tests for columns and for full rows check both.
    auto number = [&](size_t r, const char* c) { return parseNumber(*window->cell(r, c)); };
    for (size_t r = 0; r < window->data.rows.size(); ++r) {
        if (window->cell(r, "class")->empty()) report.fail(*window, r, "class", "empty");
        const std::string& res = *window->cell(r, "res");
        // An empty res is allowed. A filled one must be a relative path without ".." that ends in
        // .csb: "ui/a.csb" passes, while "/ui/a.csb", "../a.csb" and "ui/a.json" fail.
        if (!res.empty() &&
            (res.starts_with("/") || res.find("..") != std::string::npos || !res.ends_with(".csb"))) {
            report.fail(*window, r, "res", "\"" + res + "\" is not a layout path");
        }
        auto layout = number(r, "layout");
        // The order of the tests counts: first that there is a number, then the range, then the
        // comparison with the whole number. A layout of 2.5 lies in the range but differs from
        // int(2.5), which is 2, and fails. A huge value fails the range before it could be cast.
        if (!layout || *layout < 0 || *layout > 8 || *layout != int(*layout)) {
            report.fail(*window, r, "layout", "not a placement code 0 to 8");
        }
        for (const char* c : {"type", "priority", "off_x", "off_y"}) {
            if (!number(r, c)) report.fail(*window, r, c, "not a number");
        }
        for (const char* c : {"show_background", "hide_bg_effect", "hide_touch", "show_function"}) {
            auto flag = number(r, c);
            // A missing number is caught before the value is read, so an empty cell fails as well
            // as a 2.
            if (!flag || (*flag != 0 && *flag != 1)) report.fail(*window, r, c, "not a flag");
        }
        // Side-by-side rows only work between centred windows of one layer.
        for (const std::string& other : split(*window->cell(r, "side_by_side"), "|")) {
            auto it = rowOf.find(other);
            // A name without a row has been reported by the reference check above. Going on avoids
            // a second line for it and keeps the code below from dereferencing end().
            if (it == rowOf.end()) continue;
            // Layout 4 is the centred placement, and both windows must have it. The cells are
            // compared as text, so the codes and the types have to be written alike in the two
            // rows.
            if (*window->cell(r, "layout") != "4" || *window->cell(it->second, "layout") != "4" ||
                *window->cell(r, "type") != *window->cell(it->second, "type")) {
                report.fail(*window, r, "side_by_side",
                            "\"" + other + "\" is not a centred window of the same type");
            }
        }
    }
    // The loop above checks the rows that are there and can't notice one that is gone, so these
    // windows are asked for by name.
    for (const char* name :
         {"select_team", "battle_window", "battle_pause", "toast", "alert", "main_bottom_main",
          "main_building_main", "main_top_left", "main_top_right", "main_margin_main", "hero_main"}) {
        if (!rowOf.count(name)) report.fail(std::string("window: no row ") + name);
    }
    EXPECT_TRUE(report.ok()) << report.text();
}

TEST(ShippedTables, SoundKeysNamedByMapTablesExist) {
    const LoadedTables& data = LoadedTables::shipped();
    CheckReport report;
    const LoadedTable* sound = test::requireTable(data, "sound", report);
    const LoadedTable* effects = test::requireTable(data, "map_effect_sound", report);
    const LoadedTable* music = test::requireTable(data, "map_sound", report);
    // All three tables have been asked for by now, so one failure text names each missing one.
    ASSERT_TRUE(sound && effects && music) << report.text();
    // Both map tables name sounds by the key column of sound, not by file path. A renamed key has
    // to be changed in all three tables together.
    test::requireReferences(*effects, "sound", CellForm::SINGLE, *sound, "key", report);
    test::requireReferences(*music, "battle_bgm", CellForm::SINGLE, *sound, "key", report);
    EXPECT_TRUE(report.ok()) << report.text();
}

// The checked-in tables are the generator's output; a hand edit or a forgotten run shows here.
TEST(ShippedTables, GeneratedTablesAreUpToDate) {
    // Skips where python3 can't be started, so a machine without it doesn't fail the suite. The
    // redirection keeps the version text out of the test output.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    // Without the variable the path starts at ".", so the test must then run from the source root.
    // The quotes in the command let a root with spaces work.
    const char* root = std::getenv("OZU_SOURCE_DIR");
    std::string cmd =
        std::string("python3 \"") + (root ? root : ".") + "/tools/tables/gen_tables.py\" --check";
    // The script's exit status decides: anything but 0 fails, which includes a script that isn't
    // found under the root.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/tables/gen_tables.py and commit its output";
}

}  // namespace
}  // namespace ozu
