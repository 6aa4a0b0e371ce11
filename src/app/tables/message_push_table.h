#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The local notifications the client schedules, by push id.
class MessagePushTable {
public:
    MessagePushTable(const TableParser& parser, const TranslationTable& translation);

    const std::string& title(int64_t id) const;
    const std::string& tip(int64_t id) const;
    // 1 when the push is listed in the player's push settings; 0 for an unknown id.
    double show(int64_t id) const;
    // Every push id, ascending.
    std::vector<int64_t> ids() const;

private:
    struct Row {
        std::string title;
        std::string tip;
        double show = 0;
    };
    const Row* find(int64_t id) const;

    std::map<int64_t, Row> rows_;
};

}  // namespace ozu
