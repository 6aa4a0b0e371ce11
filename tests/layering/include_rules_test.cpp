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

struct Include {
    std::string file;  // relative to the checkout, with '/'
    int line;
    std::string path;
    bool quoted;
};

std::vector<Include> includesUnder(const fs::path& root, const std::string& dir) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    if (!fs::exists(root / dir)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
        const std::string ext = entry.path().extension().string();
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
    return out;
}

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Our own include roots; anything else in angle brackets is a system or Debian library.
bool namesOurCode(const std::string& path) {
    for (std::string_view top : {"engine/", "app/", "framework/", "lib/", "devserver/", "data/", "src/"})
        if (startsWith(path, top)) return true;
    return false;
}

std::string featureOf(const std::string& appRelative) {
    return appRelative.substr(0, appRelative.find('/'));
}

// Every include that breaks the layering, as "file:line: include  (rule)".
std::vector<std::string> violations(const fs::path& root) {
    std::vector<std::string> out;
    auto report = [&](const Include& i, const char* rule) {
        out.push_back(i.file + ":" + std::to_string(i.line) + ": " + i.path + "  (" + rule + ")");
    };
    // A library below the app reaches only its own headers and outside libraries.
    auto keepsTo = [&](const std::string& dir, std::string_view own, const char* rule) {
        for (const Include& i : includesUnder(root, dir)) {
            const bool ownHeader = startsWith(i.path, own);
            if ((i.quoted && !ownHeader) || (!i.quoted && namesOurCode(i.path) && !ownHeader))
                report(i, rule);
        }
    };
    keepsTo("engine", "engine/", "the engine includes nothing from src/");
    keepsTo("src/lib/battle", "lib/battle/", "the battle library includes neither the engine nor the app");
    for (const Include& i : includesUnder(root, "src/app")) {
        const std::string own = i.file.substr(std::string("src/app/").size());
        const bool inModels = startsWith(own, "model/") || own.find("/models/") != std::string::npos;
        if (inModels && i.path.find("windows/") != std::string::npos) report(i, "models include no windows");
        // Windows open each other by name; another feature's windows are never included.
        else if (startsWith(i.path, "app/") && i.path.find("/windows/") != std::string::npos &&
                 featureOf(i.path.substr(4)) != featureOf(own))
            report(i, "no feature includes another's windows");
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

TEST(Layering, TheCheckoutKeepsEveryIncludeRule) {
    const std::vector<std::string> found = violations(OZU_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

// A small tree with one violation of each rule beside allowed includes.
TEST(Layering, EachPlantedViolationIsReported) {
    const fs::path root = fs::temp_directory_path() / ("ozu-layering-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("engine/scene/ok.cpp",
          "#include \"engine/scene/node.h\"\n#include <SDL2/SDL.h>\n#include <vector>\n");
    write("engine/scene/bad.cpp", "#include <vector>\n  #include \"app/common/event.h\"\n");
    write("engine/nodes/bad.h", "#include <lib/battle/tables/battle_tables.h>\n");
    write("src/lib/battle/ok.cpp", "#include \"lib/battle/utils/random.h\"\n#include <nlohmann/json.hpp>\n");
    write("src/lib/battle/bad.cpp", "#include \"engine/base/log.h\"\n#include \"app/app_context.h\"\n");
    write("src/app/guild/models/ok.h",
          "#include \"app/model/base_model.h\"\n#include \"app/shop/models/shop.h\"\n");
    write("src/app/guild/models/bad.h", "#include \"app/guild/windows/guild_main_window.h\"\n");
    write("src/app/model/bad.h", "#include \"app/common/ui/windows/x.h\"\n");
    write("src/app/guild/windows/ok.cpp", "#include \"app/guild/windows/guild_main_window.h\"\n");
    write("src/app/guild/windows/bad.cpp", "#include \"app/shop/windows/shop_window.h\"\n");
    const std::vector<std::string> found = violations(root);
    fs::remove_all(root);

    std::vector<std::string> files;
    for (const std::string& line : found) files.push_back(line.substr(0, line.find(": ")));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"engine/nodes/bad.h:1", "engine/scene/bad.cpp:2",
                                               "src/app/guild/models/bad.h:1",
                                               "src/app/guild/windows/bad.cpp:1", "src/app/model/bad.h:1",
                                               "src/lib/battle/bad.cpp:1", "src/lib/battle/bad.cpp:2"}))
        << joined(found);
}

}  // namespace
