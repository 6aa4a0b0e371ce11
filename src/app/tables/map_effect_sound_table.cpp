/*
 * Groups the table's rows by map into parallel lists, where one index describes one effect across
 * all lists of that map. The constructor appends to each list once per row, and the getters hand
 * out single lists found through find(). The returned pointers lead into this table, so they are
 * valid only while it lives.
 */
#include "app/tables/map_effect_sound_table.h"

namespace ozu {

MapEffectSoundTable::MapEffectSoundTable(const TableParser& parser) {
    parser.parse("map_effect_sound", [this](const TableRow& row) {
        // The first row of a map creates its entry and later rows append to it, so an entry that
        // exists has at least one effect.
        Effects& e = maps_[row.textKey("map")];
        const std::string* name = row.find("name");
        // A missing name and a blank one both become "map_effect", so the list has no empty names.
        e.name.push_back(name && !name->empty() ? *name : "map_effect");
        e.effectJson.push_back(row.text("effect_json"));
        e.effectAtlas.push_back(row.text("effect_atlas"));
        e.sound.push_back(row.text("sound"));
        // A missing number is replaced by a default and not skipped, since a skipped push would
        // shift later effects against the other lists. Two rows with align empty and then 1 give
        // {2, 1}.
        e.align.push_back(row.number("align").value_or(2));
        e.effectX.push_back(row.number("effect_x").value_or(0));
        e.effectY.push_back(row.number("effect_y").value_or(0));
        e.duration.push_back(row.number("duration").value_or(0));
        e.scale.push_back(row.number("scale").value_or(1));
    });
}

const MapEffectSoundTable::Effects* MapEffectSoundTable::find(std::string_view map) const {
    auto it = maps_.find(map);
    return it == maps_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* MapEffectSoundTable::name(std::string_view map) const {
    const Effects* e = find(map);
    return e ? &e->name : nullptr;
}
const std::vector<std::string>* MapEffectSoundTable::effectJson(std::string_view map) const {
    const Effects* e = find(map);
    return e ? &e->effectJson : nullptr;
}
const std::vector<std::string>* MapEffectSoundTable::effectAtlas(std::string_view map) const {
    const Effects* e = find(map);
    return e ? &e->effectAtlas : nullptr;
}
const std::vector<std::string>* MapEffectSoundTable::sound(std::string_view map) const {
    const Effects* e = find(map);
    return e ? &e->sound : nullptr;
}
const std::vector<double>* MapEffectSoundTable::align(std::string_view map) const {
    const Effects* e = find(map);
    return e ? &e->align : nullptr;
}
const std::vector<double>* MapEffectSoundTable::effectX(std::string_view map) const {
    const Effects* e = find(map);
    return e ? &e->effectX : nullptr;
}
const std::vector<double>* MapEffectSoundTable::effectY(std::string_view map) const {
    const Effects* e = find(map);
    return e ? &e->effectY : nullptr;
}
const std::vector<double>* MapEffectSoundTable::duration(std::string_view map) const {
    const Effects* e = find(map);
    return e ? &e->duration : nullptr;
}
const std::vector<double>* MapEffectSoundTable::scale(std::string_view map) const {
    const Effects* e = find(map);
    return e ? &e->scale : nullptr;
}

}  // namespace ozu
