#include "lib/battle/tables/battle_tables.h"

namespace battle {

battle_tables::battle_tables(const table_source& src)
    : hero(src), partner(src), skill(src), model(src), item(src), buff(src), auro(src), state(src) {}

const table* battle_tables::get_table(std::string_view name) const {
    if (name == "hero") return &hero;
    if (name == "partner") return &partner;
    if (name == "skill") return &skill;
    if (name == "model") return &model;
    if (name == "item") return &item;
    if (name == "buff") return &buff;
    if (name == "auro") return &auro;
    if (name == "state") return &state;
    return nullptr;
}

tables_ptr load_battle_tables(const std::filesystem::path& dir) {
    return std::make_shared<const battle_tables>(table_source(dir));
}

}  // namespace battle
