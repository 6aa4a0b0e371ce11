#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace battle {
class table_source;
}

namespace ozu {

// The anchor points of every character model of the model table, as its skeleton places them at
// scale 1: left, right, head, chest, hit and foot (whole numbers), then the attack points, their
// count and their x and y values (taken down) joined by "|". Tab-separated, two header lines.
class PointExporter {
public:
    static constexpr const char* FILE_NAME = "model_points.csv";

    explicit PointExporter(const battle::table_source& tables);
    // The row of one model from its skeleton file.
    static std::vector<std::string> generateRow(int modelId, const std::string& skeletonFile);
    // Writes folder/model_points.csv; false when it cannot be written whole.
    bool savePoints(const std::filesystem::path& folder) const;

private:
    std::vector<std::pair<int, std::string>> models_;
};

}  // namespace ozu
