#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/table_fixture.h"

namespace ozu::test {

inline const std::vector<std::string> WINDOW_KEYS = {"win_name",
                                                     "class",
                                                     "res",
                                                     "type",
                                                     "layout",
                                                     "off_x",
                                                     "off_y",
                                                     "priority",
                                                     "dependency",
                                                     "hide",
                                                     "show",
                                                     "except",
                                                     "side_by_side",
                                                     "open_animation",
                                                     "show_background",
                                                     "close_animation",
                                                     "hide_bg_effect",
                                                     "hide_touch",
                                                     "show_function"};

// A window row with plain defaults (type 1, bottom-left, no rules, no animation), changed by column.
inline std::vector<std::string> windowRow(const std::string& name,
                                          const std::map<std::string, std::string>& cells = {}) {
    std::map<std::string, std::string> row = {{"win_name", name},
                                              {"class", "TestWindow"},
                                              {"res", ""},
                                              {"type", "1"},
                                              {"layout", "6"},
                                              {"off_x", "0"},
                                              {"off_y", "0"},
                                              {"priority", "0"},
                                              {"dependency", ""},
                                              {"hide", ""},
                                              {"show", ""},
                                              {"except", ""},
                                              {"side_by_side", ""},
                                              {"open_animation", "0"},
                                              {"show_background", "1"},
                                              {"close_animation", "0"},
                                              {"hide_bg_effect", "0"},
                                              {"hide_touch", "0"},
                                              {"show_function", "0"}};
    for (const auto& [key, value] : cells) row[key] = value;
    std::vector<std::string> out;
    for (const std::string& key : WINDOW_KEYS) out.push_back(row[key]);
    return out;
}

inline FixtureTables windowTables(const std::vector<std::vector<std::string>>& rows) {
    FixtureTables tables;
    tables.add("window", WINDOW_KEYS, rows);
    return tables;
}

}  // namespace ozu::test
