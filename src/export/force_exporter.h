#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace battle {
class battle_tables;
}

namespace ozu {

// Tables of the heroes' power ("force") by level, star, colour, equipment, enchant and skill level,
// tab-separated, two header lines (titles, keys), every line ending with a line feed. The power is
// the battle library's score of a hero, taken apart: its level and colour growth (basic), its
// equipment, its enchantments and its skills.
class ForceExporter {
public:
    static constexpr int LEVELS = 100;
    static constexpr int STARS = 5;
    static constexpr int COLORS = 16;
    static constexpr int EQUIP_SLOTS = 6;
    static constexpr int FUMO_LEVELS = 5;
    static constexpr int SKILL_SLOTS = 4;
    static constexpr int SKILL_LEVELS = 110;

    struct Parts {
        double basic = 0, equip = 0, fumo = 0, skill = 0;
        // The hero's own score, the four parts' sum taken down.
        long long total = 0;
    };

    // The heroes are those of the given ids that the tables hold.
    ForceExporter(const battle::battle_tables& tables, std::vector<int> heroIds);
    // The 136 hero ids 10001001 to 10001136, those the tables hold.
    static std::vector<int> defaultHeroIds(const battle::battle_tables& tables);

    // A hero record's power by its parts; all zero for a record the battle cannot build.
    Parts forceOf(const nlohmann::json& record) const;
    // Enchant power of an equipment item at an enchant level.
    double fumoForce(int itemId, int level) const;

    // Each writes its files into the folder and is false when a file cannot be written whole.
    bool saveBaseForce(const std::filesystem::path& folder) const;
    bool saveEquipForce(const std::filesystem::path& folder) const;
    bool saveEquipFumoForce(const std::filesystem::path& folder) const;
    bool saveSkillForce(const std::filesystem::path& folder) const;
    // All four, each after a line of what it does; then the sample hero's figures (verify).
    bool save(const std::filesystem::path& folder, std::vector<std::string>& log) const;
    // The sample hero's own score beside the parts the export sums.
    std::vector<std::string> verify() const;

private:
    const battle::battle_tables& tables_;
    std::vector<int> heroIds_;
};

}  // namespace ozu
