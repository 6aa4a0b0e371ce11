#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/tables/string_map.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Animated effects of battle maps: every row of a map adds one effect, in row order.
class MapEffectSoundTable {
public:
    explicit MapEffectSoundTable(const TableParser& parser);

    bool isHasEffect(std::string_view map) const { return maps_.find(map) != maps_.end(); }

    // Each getter gives the map's list, one entry per effect, or nothing for a map without effects.
    const std::vector<std::string>* name(std::string_view map) const;
    const std::vector<std::string>* effectJson(std::string_view map) const;
    const std::vector<std::string>* effectAtlas(std::string_view map) const;
    const std::vector<std::string>* sound(std::string_view map) const;
    const std::vector<double>* align(std::string_view map) const;
    const std::vector<double>* effectX(std::string_view map) const;
    const std::vector<double>* effectY(std::string_view map) const;
    const std::vector<double>* duration(std::string_view map) const;
    const std::vector<double>* scale(std::string_view map) const;

private:
    struct Effects {
        std::vector<std::string> name, effectJson, effectAtlas, sound;
        std::vector<double> align, effectX, effectY, duration, scale;
    };
    const Effects* find(std::string_view map) const;

    StringMap<Effects> maps_;
};

}  // namespace ozu
