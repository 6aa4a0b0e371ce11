#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// Texts of the server's error and notice codes, translated while the table is read.
class MessageTable {
public:
    MessageTable(const TableParser& parser, const TranslationTable& translation);

    // The translated content of the code, or the empty text.
    const std::string& getContent(int64_t id) const;

    const std::vector<int64_t>& ids() const { return ids_; }

private:
    struct Row {
        std::string name;
        std::string content;
        std::optional<double> type;
    };
    std::vector<int64_t> ids_;
    std::map<int64_t, Row> rows_;
};

}  // namespace ozu
