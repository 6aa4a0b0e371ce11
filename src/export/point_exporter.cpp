/*
 * Collects the id and skeleton file of each usable model row, then loads the skeletons one by one
 * when saving and writes one row of points per model. Columns are tied to their titles by position
 * only, so the bone order in generateRow and both header lists in savePoints have to change
 * together.
 */
#include "export/point_exporter.h"

#include <cmath>

#include "engine/nodes/skeleton_node.h"
#include "export/tsv_file.h"
#include "lib/battle/tables/cells.h"
#include "lib/battle/tables/table.h"

namespace ozu {

namespace {

// Rounds towards minus infinity, so -2.5 becomes "-3" where a bare cast would give -2.
std::string whole(float v) {
    return std::to_string(static_cast<long long>(std::floor(v)));
}

}  // namespace

PointExporter::PointExporter(const battle::table_source& tables) {
    tables.parseRow("model", [&](const battle::table_row& r) {
        const auto id = battle::to_number(r["id"]);
        // A row whose id is no finite number is skipped; one without a json resource stays, with
        // an empty file name.
        if (id && std::isfinite(*id))
            models_.emplace_back(static_cast<int>(*id), battle::cell_resource(r["json"]).value_or(""));
    });
}

std::vector<std::string> PointExporter::generateRow(int modelId, const std::string& skeletonFile) {
    const engine::SkeletonNodePtr skeleton = engine::SkeletonNode::create(skeletonFile, {}, 1);
    std::vector<std::string> row{std::to_string(modelId)};
    for (const char* bone : {"Pleft", "Pright", "Phead", "Pchest", "Phurt", "Pfoot"}) {
        const engine::Vec2 p = skeleton->getBonePosition(bone);
        row.push_back(whole(p.x));
        row.push_back(whole(p.y));
    }
    const std::vector<engine::Vec2> attacks = skeleton->getAttackPoints();
    std::string xs, ys;
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        xs += (i ? "|" : "") + whole(attacks[i].x);
        ys += (i ? "|" : "") + whole(attacks[i].y);
    }
    // Without attack points this is 0 and two empty fields follow, which keeps the row at 16
    // columns.
    row.push_back(std::to_string(attacks.size()));
    row.push_back(xs);
    row.push_back(ys);
    return row;
}

bool PointExporter::savePoints(const std::filesystem::path& folder) const {
    std::vector<TsvRow> rows;
    for (const auto& [id, file] : models_) rows.push_back(generateRow(id, file));
    return writeTsv(folder / FILE_NAME,
                    {"ID", "左点X", "左点Y", "右点X", "右点Y", "头点X", "头点Y", "胸部点X", "胸部点Y",
                     "受击点X", "受击点Y", "脚点X", "脚点Y", "攻击点数量", "攻击点坐标X", "攻击点坐标Y"},
                    {"ID", "PleftX", "PleftY", "PrightX", "PrightY", "PheadX", "PheadY", "PchestX", "PchestY",
                     "PshoujiX", "PshoujiY", "PfootX", "PfootY", "PattackNum", "PattackXs", "PattackYs"},
                    rows);
}

}  // namespace ozu
