/*
 * Finds pictures, skeletons, sounds and animation clips that the data tables or the client's
 * sources name but the resource folder lacks. Constant lists say which columns hold file names;
 * the check functions walk them, split each cell into names and test each name below
 * resourceRoot(). Skeletons get a second pass that opens the descriptors and looks for the clips
 * that fighters and city figures need. Failures are added to the caller's CheckReport and the walk
 * continues.
 */
#include "asset_rules.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/cell_functions.h"
#include "engine/skeleton/skeleton_data.h"

namespace ozu::asset_data {
namespace {

struct Columns {
    const char* table;
    std::vector<const char*> columns;
};

// A table or column that is not loaded is skipped without a report, so a misspelt entry here
// checks nothing. The same holds for the other lists below.
const Columns PICTURES[] = {
    {"item", {"icon"}},
    {"model", {"avatars", "card", "draw"}},
    {"battle", {"map"}},
    {"map_sound", {"map"}},
    {"map_effect_sound", {"map"}},
    {"mission", {"icon"}},
    {"mail", {"icon"}},
    {"function", {"images"}},
    {"skill", {"skill_icon"}},
    {"monster_boss", {"skill_icon"}},
    {"shop_config", {"shop_icon", "shop_image", "shop_change"}},
    {"trial", {"icon"}},
    {"trial_config", {"card_icon", "icon", "name_bg", "text_icon"}},
    {"summon", {"name_pic"}},
    {"campaign", {"icon"}},
    {"challenge_config", {"icon"}},
    {"hero_get_way", {"icon"}},
    {"world_boss", {"pic_address"}},
    {"activity_new_levelup", {"icon"}},
    {"activity_week", {"gift_icon"}},
    {"avatar", {"icon_locate"}},
    {"avatar_frame", {"icon_locate"}},
};

// Descriptor and atlas stand side by side for the reader; checkSkeletons tests both columns in the
// same way.
struct SkeletonColumns {
    const char* table;
    std::vector<std::pair<const char*, const char*>> pairs;  // descriptor, atlas
};

const SkeletonColumns SKELETONS[] = {
    {"model",
     {{"json", "atlas"},
      {"death_json", "death_atlas"},
      {"mp_json_1", "mp_atlas_1"},
      {"mp_json_2", "mp_atlas_2"}}},
    {"skill_model",
     {{"json_shifa", "atlas_shifa"},
      {"json_dandao", "atlas_dandao"},
      {"json_shouji", "atlas_shouji"},
      {"ground_json_shouji", "ground_atlas_shouji"},
      {"ground_json_chixu", "ground_atlas_chixu"},
      {"ground_json_chixushouji", "ground_atlas_chixushouji"},
      {"json_xiaoshi", "atlas_xiaoshi"}}},
    {"buff_view", {{"json", "atlas"}}},
    {"building_npc", {{"json", "atlas"}}},
    {"map_effect_sound", {{"effect_json", "effect_atlas"}}},
};

// These columns hold file paths, which are tested on disk. Columns that hold a key of the sound
// table belong in SOUND_KEYS instead.
const Columns SOUND_FILES[] = {
    {"sound", {"sound"}},
    {"skill_model", {"sound", "hit_sound"}},
    {"shop_config", {"buy_sound", "click_sound", "sell_out_sound"}},
    {"battle", {"bgm"}},
};

const Columns SOUND_KEYS[] = {
    {"model", {"dead_sound"}},
    {"map_effect_sound", {"sound"}},
    {"map_sound", {"battle_bgm"}},
    {"building_npc", {"click_sound"}},
};

// The clips the battle plays on every fighter: moving, waiting, being hit, falling and winning.
const char* const FIGHTER_CLIPS[] = {"run",   "wait3", "hurt", "dead",  "wait",
                                     "stand", "lie",   "win",  "wait1", "change"};

// The error_code form makes an unreadable path count as not shipped instead of throwing, and a
// folder of that name does not count as a file.
bool shipped(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(resourceRoot() / name, ec);
}

// Calls f with the row, counted from 0, and one name for each non-empty piece of the cell, so
// "a.png|b.png" leads to two calls.
template <typename F>
void eachName(const LoadedTable& table, const char* column, F&& f) {
    if (!table.hasColumn(column)) return;
    for (size_t row = 0; row < table.rowCount(); ++row) {
        for (const std::string& name : split(table.text(row, column), "|")) {
            if (!name.empty()) f(row, name);
        }
    }
}

// Tables a test leaves out are skipped; the shipped folder has them all.
void requireFiles(const LoadedTables& tables, const Columns& cols, const char* what, CheckReport& report) {
    const LoadedTable* table = tables.table(cols.table);
    if (!table) return;
    for (const char* column : cols.columns) {
        eachName(*table, column, [&](size_t row, const std::string& name) {
            if (!shipped(name))
                report.fail(*table, row, column, std::string(what) + " \"" + name + "\" does not ship");
        });
    }
}

std::optional<engine::SkeletonData> descriptor(const std::string& name) {
    std::ifstream in(resourceRoot() / name);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns exceptions off: broken JSON becomes a discarded value that is
    // handed on to SkeletonData::parse instead of ending the test run.
    return engine::SkeletonData::parse(nlohmann::json::parse(text.str(), nullptr, false));
}

void requireClips(const LoadedTable& table, size_t row, const char* column, const std::string& file,
                  const std::set<std::string>& clips, CheckReport& report) {
    // An unusable file gives one failure and returns, since listing each clip as missing would add
    // nothing. Otherwise each missing clip gets its own failure.
    const auto data = descriptor(file);
    if (!data) {
        report.fail(table, row, column, "\"" + file + "\" is no skeleton descriptor");
        return;
    }
    for (const std::string& clip : clips) {
        if (!data->findAnimation(clip))
            report.fail(table, row, column, "\"" + file + "\" has no clip " + clip);
    }
}

// Joins three tables to learn which clips a model needs: skill gives the clips of a skill id,
// skill_model ties a skill to a model, and model names the descriptor. If skill 7 plays skill9 and
// a skill_model row links 7 to model 3, the file of model 3 must have skill9.
void checkFighterClips(const LoadedTable& model, const LoadedTable& skillModel, const LoadedTable& skill,
                       CheckReport& report) {
    std::map<std::string, std::set<std::string>> skillClips;
    for (size_t row = 0; row < skill.rowCount(); ++row) {
        for (const char* column : {"anim_name", "anim_name2"}) {
            if (!skill.text(row, column).empty()) skillClips[skill.id(row)].insert(skill.text(row, column));
        }
    }
    std::map<std::string, std::set<std::string>> modelClips;
    for (size_t row = 0; row < skillModel.rowCount(); ++row) {
        const auto it = skillClips.find(skillModel.text(row, "skill_id"));
        // A model can have many skill_model rows, so their clips are merged; the set drops
        // repeats.
        if (it != skillClips.end())
            modelClips[skillModel.text(row, "model_id")].insert(it->second.begin(), it->second.end());
    }
    for (size_t row = 0; row < model.rowCount(); ++row) {
        const std::string& file = model.text(row, "json");
        // A file that does not ship has already been reported by checkSkeletons, so it is not
        // reported again here.
        if (file.empty() || !shipped(file)) continue;
        std::set<std::string> clips(std::begin(FIGHTER_CLIPS), std::end(FIGHTER_CLIPS));
        // For a model without skills operator[] adds an empty set, which leaves just the clips of
        // FIGHTER_CLIPS to check.
        const auto& own = modelClips[model.id(row)];
        clips.insert(own.begin(), own.end());
        requireClips(model, row, "json", file, clips, report);
    }
}

}  // namespace

// The environment variable wins over the path built in and is read once, on the first call. The
// result is a reference to the stored path, so assigning to it redirects the checks that follow.
std::filesystem::path& resourceRoot() {
    static std::filesystem::path root = [] {
        const char* source = std::getenv("OZU_SOURCE_DIR");
        return std::filesystem::path(source ? source : OZU_SOURCE_DIR) / "res";
    }();
    return root;
}

void checkPictures(const LoadedTables& tables, CheckReport& report) {
    for (const Columns& cols : PICTURES) requireFiles(tables, cols, "picture", report);
}

void checkSkeletons(const LoadedTables& tables, CheckReport& report) {
    for (const SkeletonColumns& cols : SKELETONS) {
        const LoadedTable* table = tables.table(cols.table);
        if (!table) continue;
        for (const auto& [json, atlas] : cols.pairs) {
            // column is a plain variable, which the lambda can capture; C++17 does not allow that
            // for the structured bindings json and atlas.
            for (const char* column : {json, atlas}) {
                eachName(*table, column, [&](size_t row, const std::string& name) {
                    if (!shipped(name))
                        report.fail(*table, row, column, "skeleton \"" + name + "\" does not ship");
                });
            }
        }
    }
    // A fighter's clips: the battle's own and those of the skills its model casts.
    const LoadedTable* model = tables.table("model");
    const LoadedTable* skillModel = tables.table("skill_model");
    const LoadedTable* skill = tables.table("skill");
    // With one of the three tables left out the join has no meaning, so the clip pass is skipped
    // while the file checks above still count.
    if (model && skillModel && skill) checkFighterClips(*model, *skillModel, *skill, report);
    // A city figure: each file of the row has every clip the row plays.
    if (const LoadedTable* npc = tables.table("building_npc")) {
        for (size_t row = 0; row < npc->rowCount(); ++row) {
            std::set<std::string> clips;
            // Walking and standing clips go into one set, and each file of the row is tested
            // against the whole of it.
            for (const char* column : {"walk_animations", "stay_animations"}) {
                for (const std::string& clip : split(npc->text(row, column), "|")) {
                    if (!clip.empty()) clips.insert(clip);
                }
            }
            for (const std::string& file : split(npc->text(row, "json"), "|")) {
                if (!file.empty() && shipped(file)) requireClips(*npc, row, "json", file, clips, report);
            }
        }
    }
}

// Reads the sources as plain text, line by line, so a path quoted in a comment counts too. The
// folder must exist, as the directory iterator throws otherwise.
void checkCodeNamedFiles(const std::filesystem::path& sources, CheckReport& report) {
    // The match starts at an opening quote, so a path further inside a string is not found. Group
    // 1 is the path without the quote and group 2 its top folder, which picks the word for the
    // report.
    static const std::regex named(R"re("((images|skeletons)/[^"]+\.(png|jpg|json)))re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // A line may name several files; the default-built end marks that no match is left.
            for (std::sregex_iterator m(line.begin(), line.end(), named), end; m != end; ++m) {
                const std::string name = (*m)[1];
                if (shipped(name)) continue;
                report.fail(std::filesystem::relative(entry.path(), sources.parent_path()).string() + ":" +
                            std::to_string(number) + ": " + ((*m)[2] == "images" ? "picture" : "skeleton") +
                            " \"" + name + "\" does not ship");
            }
        }
    }
}

void checkSounds(const LoadedTables& tables, CheckReport& report) {
    for (const Columns& cols : SOUND_FILES) requireFiles(tables, cols, "sound", report);
    const LoadedTable* sound = tables.table("sound");
    // The file columns are done by now. Keys can only be looked up in the sound table, so without
    // it the rest is skipped.
    if (!sound) return;
    for (const Columns& cols : SOUND_KEYS) {
        const LoadedTable* table = tables.table(cols.table);
        if (!table) continue;
        for (const char* column : cols.columns) {
            // Each cell is treated as one key, not as a list, and must match the "key" column of
            // sound.
            if (table->hasColumn(column))
                test::requireReferences(*table, column, test::CellForm::SINGLE, *sound, "key", report);
        }
    }
}

}  // namespace ozu::asset_data
