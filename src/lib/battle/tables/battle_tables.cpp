#include "lib/battle/tables/battle_tables.h"

#include <tuple>
#include <utility>

#include "lib/battle/tables/threads_apart.h"

namespace battle {

// Loading the tables is the one part of a batch that runs on a single thread; the large
// readers take most of it, so they are parsed beside each other and the small ones. The
// hero reader holds the partner reader's rows and the monsters: the partner rows are read
// once, and the monsters beside them.
struct battle_tables::parsed {
    // The small readers on two threads, the first two before the last three in the order of
    // the errors.
    using small_tables = std::tuple<table_model, table_item>;
    using smaller_tables = std::tuple<table_buff, table_auro, table_state>;

    explicit parsed(const table_source& src)
        : partner_(apart_.start([&src] { return table_partner(src); })),
          monsters_(apart_.start([&src] { return read_monster_rows(src, 3); })),
          skill_(apart_.start([&src] { return table_skill(src); })),
          // Braces: built left to right, in the order of the members.
          rest_(apart_.start([&src] {
              return small_tables{table_model(src), table_item(src)};
          })),
          last_(apart_.start([&src] {
              return smaller_tables{table_buff(src), table_auro(src), table_state(src)};
          })),
          // In the order of the readers: the first bad table is the one reported. The hero
          // reader's own first tables are the partner reader's.
          partner(partner_.get()),
          // Copied while the monsters are still being read, which takes longer.
          hero_rows(partner.rows()),
          hero(std::move(hero_rows), monsters_.get()),
          skill(skill_.get()),
          rest(rest_.get()),
          last(last_.get()) {}

    threads_apart apart_;  // first, so that it is there for the readers and goes last
    std::future<table_partner> partner_;
    std::future<monster_rows> monsters_;
    std::future<table_skill> skill_;
    std::future<small_tables> rest_;
    std::future<smaller_tables> last_;
    table_partner partner;
    std::map<int, pawn_row> hero_rows;
    table_hero hero;
    table_skill skill;
    small_tables rest;
    smaller_tables last;
};

battle_tables::battle_tables(const table_source& src) : battle_tables(parsed(src)) {}

battle_tables::battle_tables(parsed&& p)
    : hero(std::move(p.hero)),
      partner(std::move(p.partner)),
      skill(std::move(p.skill)),
      model(std::move(std::get<0>(p.rest))),
      item(std::move(std::get<1>(p.rest))),
      buff(std::move(std::get<0>(p.last))),
      auro(std::move(std::get<1>(p.last))),
      state(std::move(std::get<2>(p.last))) {}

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
    return load_battle_tables(table_source(dir));
}

tables_ptr load_battle_tables(const table_source& src) {
    return std::make_shared<const battle_tables>(src);
}

}  // namespace battle
