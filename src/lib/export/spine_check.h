#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace battle {
class table_source;
}

namespace ozu {

// The skeleton and atlas files the model and skill-model tables name that the resource folder
// lacks, one log line each, in table order: the models first, then the skills' cast, area, unit
// and hurt files.
class spine_check {
public:
    spine_check(const battle::table_source& tables, std::filesystem::path resourceRoot);

    // Every line the check writes, the missing files among them.
    const std::vector<std::string>& lines() const { return lines_; }
    // The missing files' paths, in the order found.
    const std::vector<std::string>& missing() const { return missing_; }

private:
    void test(const std::string& name, bool skeleton, const std::string& owner);

    std::filesystem::path root_;
    std::vector<std::string> lines_;
    std::vector<std::string> missing_;
};

}  // namespace ozu
