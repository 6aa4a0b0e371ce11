// The developer exports, run from the checkout's root:
//   ozu-export attr --out DIR [--tables DIR]         writes DIR/partner_attr.csv
//   ozu-export force --out DIR [--tables DIR]        writes the heroes' power tables into DIR
//   ozu-export points --out DIR [--res DIR] [--tables DIR] writes DIR/model_points.csv
//   ozu-export spine-check [--res DIR] [--tables DIR] lists the skeleton files the folder lacks
// Exit codes: 0 done, 1 a file could not be written or files are missing, 2 bad use or tables.
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "app/model/attr_model.h"
#include "engine/io/file_utils.h"
#include "export/force_exporter.h"
#include "export/point_exporter.h"
#include "lib/battle/tables/battle_tables.h"
#include "lib/battle/tables/table.h"
#include "lib/battle/tables/table_item.h"
#include "lib/battle/tables/table_partner.h"
#include "lib/export/spine_check.h"

namespace {

int usage() {
    std::cerr << "usage: ozu-export attr --out DIR [--tables DIR]\n"
                 "       ozu-export force --out DIR [--tables DIR]\n"
                 "       ozu-export points --out DIR [--res DIR] [--tables DIR]\n"
                 "       ozu-export spine-check [--res DIR] [--tables DIR]\n";
    return 2;
}

int exportAttr(const std::map<std::string, std::string>& options) {
    auto out = options.find("--out");
    if (out == options.end()) return usage();
    const battle::table_source src(options.at("--tables"));
    const battle::table_partner heroes(src);
    const battle::table_item items(src);
    const ozu::attr_model model(src, heroes, items);
    const std::filesystem::path file = std::filesystem::path(out->second) / ozu::attr_model::FILE_NAME;
    if (!model.write(file)) {
        std::cerr << "ozu-export: cannot write " << file.string() << "\n";
        return 1;
    }
    std::cout << "wrote " << file.string() << "\n";
    return 0;
}

// The folder must exist: the export writes into it and makes none.
int exportForce(const std::map<std::string, std::string>& options) {
    auto out = options.find("--out");
    if (out == options.end()) return usage();
    const battle::battle_tables tables{battle::table_source(options.at("--tables"))};
    const ozu::ForceExporter exporter(tables, ozu::ForceExporter::defaultHeroIds(tables));
    std::vector<std::string> log;
    const bool ok = exporter.save(out->second, log);
    for (const std::string& line : log) std::cout << line << "\n";
    return ok ? 0 : 1;
}

int exportPoints(const std::map<std::string, std::string>& options) {
    auto out = options.find("--out");
    if (out == options.end()) return usage();
    engine::FileUtils::getInstance().setResourceRoot(options.at("--res"));
    const ozu::PointExporter points{battle::table_source(options.at("--tables"))};
    if (!points.savePoints(out->second)) return 1;
    std::cout << "wrote " << (std::filesystem::path(out->second) / ozu::PointExporter::FILE_NAME).string()
              << "\n";
    return 0;
}

int spineCheck(const std::map<std::string, std::string>& options) {
    const battle::table_source src(options.at("--tables"));
    const ozu::spine_check check(src, options.at("--res"));
    for (const std::string& line : check.lines()) std::cout << line << "\n";
    return check.missing().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    std::map<std::string, std::string> options = {{"--tables", "src/data/tables"}, {"--res", "res"}};
    for (int i = 2; i < argc; i += 2) {
        const std::string key = argv[i];
        if (i + 1 >= argc || (key != "--out" && key != "--tables" && key != "--res")) return usage();
        options[key] = argv[i + 1];
    }
    try {
        if (command == "attr") return exportAttr(options);
        if (command == "force") return exportForce(options);
        if (command == "points") return exportPoints(options);
        if (command == "spine-check") return spineCheck(options);
    } catch (const std::exception& e) {
        std::cerr << "ozu-export: " << e.what() << "\n";
        return 2;
    }
    return usage();
}
