/*
 * Reads the include lines of the source tree as text and reports those that break the layering
 * between engine, libraries, framework and app. includesUnder collects the lines, violations
 * judges them by path prefix and by the rank of the app folder on either side, and the result is a
 * list of readable messages. One test runs this over the real checkout and expects an empty list.
 * The other plants a small tree of good and bad files, to prove that the rules catch what they
 * should and let the rest through.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One include directive as written: path is the text between the delimiters, not resolved to a
// file, and quoted tells "..." from <...>.
struct Include {
    std::string file;  // relative to the checkout, with '/'
    int line;
    std::string path;
    bool quoted;
};

std::vector<Include> includesUnder(const fs::path& root, const std::string& dir) {
    // Captures the opening delimiter and the path. Spaces around the # are accepted, while a line
    // that starts with // doesn't match. The expression is static so that it is built once, not
    // for each folder scanned.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    // A folder that doesn't exist yields no includes; the iterator below would throw on it.
    if (!fs::exists(root / dir)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
        const std::string ext = entry.path().extension().string();
        // Directories and files with other extensions are skipped.
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            if (std::regex_search(text, m, directive))
                out.push_back({fs::relative(entry.path(), root).generic_string(), n, m[2], m[1] == "\""});
        }
    }
    // The order follows the directory iterator, which is unspecified, so a caller that compares
    // results has to sort them.
    return out;
}

bool startsWith(const std::string& s, std::string_view prefix) {
    // Searching backwards from position 0 can only match at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

// Our own include roots; anything else in angle brackets is a system or Debian library.
bool namesOurCode(const std::string& path) {
    // The slash at the end of each prefix matters: "app/x.h" is ours, "apple/x.h" is not.
    for (std::string_view top :
         {"engine/", "app/", "framework/", "lib/", "devserver/", "export/", "data/", "src/"})
        if (startsWith(path, top)) return true;
    return false;
}

// Takes a path below src/app/ and returns its first folder: "guild/models/guild.h" gives "guild",
// and "game.h" gives an empty string, which stands for the composition root.
std::string folderOf(const std::string& appRelative) {
    const std::size_t slash = appRelative.find('/');
    return slash == std::string::npos ? std::string() : appRelative.substr(0, slash);
}

// The app's layers, lowest first; a file includes only layers before its own, or its own folder.
// Folders not named here are features; files directly in src/app/ are the composition root.
constexpr int FEATURE_RANK = 8;
// Higher than every folder's rank, so files of the composition root may include anything in the
// app.
constexpr int ROOT_RANK = 11;
// Folders that share a rank, such as net and tables, may not include each other, since an include
// has to go to a strictly lower rank. A new feature folder needs no entry here, but a new layer
// does, or it is ranked as a feature.
int rankOf(const std::string& folder) {
    static const std::vector<std::pair<std::string_view, int>> layers = {
        {"core", 0},     {"storage", 1}, {"net", 2},     {"tables", 2}, {"ui", 3},      {"model", 4},
        {"pictures", 5}, {"helpers", 6}, {"dialogs", 7}, {"scenes", 9}, {"driver", 10},
    };
    if (folder.empty()) return ROOT_RANK;
    for (const auto& [name, rank] : layers)
        if (folder == name) return rank;
    return FEATURE_RANK;
}

// The client's one namespace (`app()`, `tr`, the version and the registration list): windows,
// features and the namespace helpers reach services through it; nothing below them does.
bool isNamespaceHeader(const std::string& path) {
    // The whole path is compared, so another header directly in src/app/, such as app/game.h, gets
    // no exemption.
    for (std::string_view h : {"app/app_context.h", "app/translate.h", "app/version.h", "app/features.h"})
        if (path == h) return true;
    return false;
}

// Every include that breaks the layering, as "file:line: include  (rule)".
std::vector<std::string> violations(const fs::path& root) {
    std::vector<std::string> out;
    auto report = [&](const Include& i, const std::string& rule) {
        out.push_back(i.file + ":" + std::to_string(i.line) + ": " + i.path + "  (" + rule + ")");
    };
    // A library below the app reaches only its own headers and outside libraries.
    auto keepsTo = [&](const std::string& dir, std::vector<std::string_view> own, const char* rule) {
        for (const Include& i : includesUnder(root, dir)) {
            const bool ownHeader = std::any_of(own.begin(), own.end(),
                                               [&](std::string_view o) { return startsWith(i.path, o); });
            // A quoted include has to start with one of the folder's own prefixes. One in angle
            // brackets is reported only if it names our code, so <vector> passes and
            // <lib/battle/tables/battle_tables.h> in the engine does not.
            if ((i.quoted && !ownHeader) || (!i.quoted && namesOurCode(i.path) && !ownHeader))
                report(i, rule);
        }
    };
    keepsTo("engine", {"engine/"}, "the engine includes nothing from src/");
    keepsTo("src/lib/battle", {"lib/battle/"}, "the battle library includes neither the engine nor the app");
    keepsTo("src/framework", {"engine/", "framework/"}, "the framework includes nothing of the app");
    keepsTo(
        "src/lib/export", {"lib/battle/", "lib/export/"},
        "the exports beside the battle library read its tables only; what needs the app is in src/export/");
    for (const Include& i : includesUnder(root, "src/app")) {
        const std::string own = i.file.substr(std::string("src/app/").size());
        // This has to come before the test for "app/" below, which would skip an export path
        // without a report.
        if (startsWith(i.path, "export/")) {
            report(i, "the app includes nothing of the export program");
            continue;
        }
        // Covers both the shared model/ folder and the models/ folder inside a feature.
        const bool inModels = startsWith(own, "model/") || own.find("/models/") != std::string::npos;
        // The app may use the engine, the framework, the libraries and outside headers freely;
        // only includes within the app are ranked.
        if (!startsWith(i.path, "app/")) continue;
        const std::string target = i.path.substr(4);
        const std::string from = folderOf(own), to = folderOf(target);
        const int fromRank = rankOf(from), toRank = rankOf(to);
        // The branches go from the special to the general and the first that fits decides, so an
        // include is reported at most once. This one comes first because a model and the windows
        // of its own feature share a folder, which the last branch would let pass. The second
        // branch settles includes between two features: they have equal ranks, yet may use each
        // other's headers except windows.
        if (inModels && i.path.find("windows/") != std::string::npos) {
            report(i, "models include no windows");
        } else if (fromRank == FEATURE_RANK && toRank == FEATURE_RANK && from != to) {
            // Windows open each other by name; another feature's windows are never included.
            if (i.path.find("/windows/") != std::string::npos)
                report(i, "no feature includes another's windows");
        } else if (toRank == ROOT_RANK && isNamespaceHeader(i.path) && fromRank >= rankOf("helpers")) {
            // The client's namespace, for the helpers and everything above them.
        } else if (from != to && toRank >= fromRank) {
            // An empty folder name would leave a gap in the message, so it is spelled out.
            const std::string fromName = from.empty() ? "the composition root" : from + "/";
            const std::string toName = to.empty() ? "the composition root" : to + "/";
            report(i, fromName + " is below " + toName + ": includes go down the layers only");
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

TEST(Layering, TheCheckoutKeepsEveryIncludeRule) {
    // OZU_SOURCE_DIR is the root of the checkout, supplied by the build. On failure the message
    // lists each offending line, so it can be found without a debugger.
    const std::vector<std::string> found = violations(OZU_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

// A small tree with one violation of each rule beside allowed includes.
TEST(Layering, EachPlantedViolationIsReported) {
    // The process id keeps test processes that run at the same time out of each other's tree; the
    // removal below clears what an earlier run with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("ozu-layering-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the scan reads it.
        std::ofstream(root / file) << text;
    };
    write("engine/scene/ok.cpp",
          "#include \"engine/scene/node.h\"\n#include <SDL2/SDL.h>\n#include <vector>\n");
    // The bad include is indented and on the second line, which tests the pattern's leading spaces
    // and the line count as well.
    write("engine/scene/bad.cpp", "#include <vector>\n  #include \"app/core/event.h\"\n");
    write("engine/nodes/bad.h", "#include <lib/battle/tables/battle_tables.h>\n");
    write("src/lib/battle/ok.cpp", "#include \"lib/battle/utils/random.h\"\n#include <nlohmann/json.hpp>\n");
    write("src/lib/battle/bad.cpp", "#include \"engine/base/log.h\"\n#include \"app/app_context.h\"\n");
    // Allowed twice over: a feature may reach down to model/, rank 8 to 4, and may use another
    // feature's models.
    write("src/app/guild/models/ok.h",
          "#include \"app/model/base_model.h\"\n#include \"app/shop/models/shop.h\"\n");
    write("src/app/guild/models/bad.h", "#include \"app/guild/windows/guild_main_window.h\"\n");
    // Two rules in one file: a windows path included from a model, then a feature, rank 8,
    // included from rank 4.
    write("src/app/model/bad.h",
          "#include \"app/model/windows/x.h\"\n#include \"app/guild/models/guild.h\"\n");
    write("src/app/guild/windows/ok.cpp",
          "#include \"app/guild/windows/guild_main_window.h\"\n#include \"app/app_context.h\"\n"
          "#include \"app/helpers/prompts.h\"\n#include \"app/ui/base_window.h\"\n");
    // The first include is another feature's window; the second goes up from rank 8 to the scenes
    // at 9.
    write("src/app/guild/windows/bad.cpp",
          "#include \"app/shop/windows/shop_window.h\"\n#include \"app/scenes/main_scene.h\"\n");
    // Down the layers, and within one folder, is fine.
    write("src/app/core/ok.cpp", "#include \"app/core/event.h\"\n#include \"framework/node_text.h\"\n");
    write("src/app/ui/ok.cpp",
          "#include \"app/tables/window_table.h\"\n#include \"app/net/backend.h\"\n#include "
          "\"app/core/color.h\"\n");
    // helpers is the lowest layer that may include the namespace headers.
    write("src/app/helpers/ok.cpp", "#include \"app/app_context.h\"\n#include \"app/pictures/borders.h\"\n");
    write("src/app/app_context.cpp", "#include \"app/game.h\"\n#include \"app/guild/register.h\"\n");
    // Upward: the core reaching a model, the window system reaching the composition root, a
    // sibling of the same rank, the models reaching a feature and the helpers above them.
    write("src/app/core/bad.cpp", "#include \"app/core/event.h\"\n#include \"app/model/self_player.h\"\n");
    // The same header is refused here: ui has rank 3, and the exemption starts at 6.
    write("src/app/ui/bad.cpp", "#include \"app/app_context.h\"\n");
    write("src/app/tables/bad.cpp", "#include \"app/net/backend.h\"\n");
    // app/game.h is in the composition root but is not a namespace header, so it counts as an
    // upward include.
    write("src/app/model/bad.cpp", "#include \"app/helpers/prompts.h\"\n#include \"app/game.h\"\n");
    // pictures has rank 5, just below the exemption, so this pins its lower bound.
    write("src/app/pictures/bad.cpp", "#include \"app/app_context.h\"\n");
    write("src/framework/ok.cpp", "#include \"framework/node_text.h\"\n#include \"engine/nodes/label.h\"\n");
    write("src/framework/bad.cpp", "#include <vector>\n#include \"app/core/color.h\"\n");
    write(
        "src/lib/export/ok.cpp",
        "#include \"lib/export/spine_check.h\"\n#include \"lib/battle/tables/table.h\"\n#include <cmath>\n");
    write("src/lib/export/bad.cpp",
          "#include \"lib/battle/tables/table.h\"\n#include \"app/model/hero.h\"\n");
    write("src/lib/export/bad.h", "#include <engine/base/log.h>\n");
    // src/export/ is not scanned, so the export program may include the app; the reverse is
    // planted in the next file.
    write("src/export/ok.cpp", "#include \"export/attr_model.h\"\n#include \"app/model/hero.h\"\n");
    write("src/app/helpers/bad.cpp", "#include \"app/model/hero.h\"\n#include \"export/attr_model.h\"\n");
    const std::vector<std::string> found = violations(root);
    // The result holds plain strings, so the tree can go before the checks and a failed check
    // leaves no files behind.
    fs::remove_all(root);

    std::vector<std::string> files;
    // Cuts each message down to "file:line". The colon before the line number has no space after
    // it, so the first ": " is the one that follows the number. The wording of the rules is
    // therefore not tested here.
    for (const std::string& line : found) files.push_back(line.substr(0, line.find(": ")));
    std::sort(files.begin(), files.end());
    // The list has to match exactly, so a violation that is missed and an allowed include that is
    // reported both fail the test. The names are in sorted order, and a new planted violation has
    // to be entered at its sorted place.
    EXPECT_EQ(files, (std::vector<std::string>{
                         "engine/nodes/bad.h:1", "engine/scene/bad.cpp:2", "src/app/core/bad.cpp:2",
                         "src/app/guild/models/bad.h:1", "src/app/guild/windows/bad.cpp:1",
                         "src/app/guild/windows/bad.cpp:2", "src/app/helpers/bad.cpp:2",
                         "src/app/model/bad.cpp:1", "src/app/model/bad.cpp:2", "src/app/model/bad.h:1",
                         "src/app/model/bad.h:2", "src/app/pictures/bad.cpp:1", "src/app/tables/bad.cpp:1",
                         "src/app/ui/bad.cpp:1", "src/framework/bad.cpp:2", "src/lib/battle/bad.cpp:1",
                         "src/lib/battle/bad.cpp:2", "src/lib/export/bad.cpp:2", "src/lib/export/bad.h:1"}))
        << joined(found);
}

}  // namespace
