#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "lib/battle/tables/table_auro.h"
#include "lib/battle/tables/table_buff.h"
#include "lib/battle/tables/table_item.h"
#include "lib/battle/tables/table_model.h"
#include "lib/battle/tables/table_partner.h"
#include "lib/battle/tables/table_skill.h"
#include "lib/battle/tables/table_state.h"

namespace battle {

// The eight battle readers, parsed once and shared read-only by every world.
// The readers are independent, so they are parsed at once on threads of their own; when
// several tables are bad, the error is the one of the first in this order: hero, partner,
// skill, model, item, buff, auro, state.
class battle_tables {
public:
    explicit battle_tables(const table_source& src);

    table_hero hero;
    table_partner partner;
    table_skill skill;
    table_model model;
    table_item item;
    table_buff buff;
    table_auro auro;
    table_state state;

    // The reader of a registry name; nothing for any other name (monster rows live in "hero").
    const table* get_table(std::string_view name) const;

private:
    struct parsed;
    explicit battle_tables(parsed&& p);
};

using tables_ptr = std::shared_ptr<const battle_tables>;

// Loads the eight readers from a folder of data tables; a bad table stops with a battle_error.
tables_ptr load_battle_tables(const std::filesystem::path& dir);
// The same, each table from the first of the source's folders that holds it.
tables_ptr load_battle_tables(const table_source& src);

}  // namespace battle
