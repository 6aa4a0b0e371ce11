/*
 * Decodes the translation table for the built-in language directly, without a TableParser, and
 * keeps its first two columns as a key-to-text map.
 */
#include "app/tables/early_translation.h"

#include "app/tables/table_data.h"
#include "app/tables/translation_table.h"

namespace ozu {

EarlyTranslation::EarlyTranslation(const TableSource& source) {
    std::string name = "translation_" + std::string(TranslationTable::LANGUAGE);
    TableData data = decodeTable(source.load(name), name);
    for (auto& row : data.rows) {
        // Rows with fewer than two cells are skipped, and a repeated key keeps its last text. The
        // cells can be moved out because the decoded data is local.
        if (row.size() >= 2) texts_.insert_or_assign(std::move(row[0]), std::move(row[1]));
    }
}

std::string EarlyTranslation::text(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string(key) : it->second;
}

}  // namespace ozu
