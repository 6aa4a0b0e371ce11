/*
 * Writes skeleton descriptors into a folder that goes ahead of the existing search paths until the
 * object is destroyed.
 */
#include "support/effect_package.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/io/file_utils.h"

namespace ozu::test {

EffectPackage::EffectPackage(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    auto& files = engine::FileUtils::getInstance();
    saved_ = files.getSearchPaths();
    std::vector<std::string> paths = {folder_.string() + "/"};
    paths.insert(paths.end(), saved_.begin(), saved_.end());
    files.setSearchPaths(paths);
}

EffectPackage::~EffectPackage() {
    // Puts back the whole list saved at construction, so packages alive together must end in
    // reverse order.
    engine::FileUtils::getInstance().setSearchPaths(saved_);
}

void EffectPackage::skeleton(const std::string& file, const std::map<std::string, float>& clips,
                             const std::map<std::string, std::pair<float, float>>& bones) {
    nlohmann::json doc = {{"animations", nlohmann::json::object()}, {"bones", nlohmann::json::object()}};
    // A clip "hit" of 1.5 seconds becomes {"hit": {"duration": 1.5}}.
    for (const auto& [name, seconds] : clips) doc["animations"][name] = {{"duration", seconds}};
    for (const auto& [name, at] : bones) doc["bones"][name] = {at.first, at.second};
    const auto path = folder_ / file;
    // The file name may hold subfolders, which an output stream would not create.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << doc.dump();
}

}  // namespace ozu::test
