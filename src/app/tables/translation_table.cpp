/*
 * Fills a map from key to interface text once at construction, then answers look-ups by reference
 * into it, so a result lives only as long as the table.
 */
#include "app/tables/translation_table.h"

#include <algorithm>

#include "app/core/script_error.h"

namespace ozu {

TranslationTable::TranslationTable(const TableParser& parser) {
    parser.parse("translation_" + std::string(LANGUAGE), [this](const TableRow& row) {
        const std::string& key = row.textKey("name");
        std::string text = row.text("translation");
        // The parser has already turned "::" into line breaks; here "|" becomes one too.
        std::replace(text.begin(), text.end(), '|', '\n');
        // emplace leaves an existing entry alone and reports false, so a repeated key stops the
        // load.
        if (!texts_.emplace(key, std::move(text)).second) {
            throw ScriptError("Duplicate translation for key: " + key);
        }
    });
}

const std::string& TranslationTable::translation(std::string_view key) const {
    static const std::string empty;
    auto it = texts_.find(key);
    return it == texts_.end() ? empty : it->second;
}

std::string TranslationTable::transWithColon(std::string_view key) const {
    return translation(key) + translation("COLON");
}

}  // namespace ozu
