#pragma once

#include <string>
#include <string_view>

#include "app/tables/string_map.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The interface texts by key, from translation_zh_tw. Built first: later readers translate
// their cells with it while they parse.
class TranslationTable {
public:
    static constexpr std::string_view LANGUAGE = "zh_tw";

    explicit TranslationTable(const TableParser& parser);

    // The text of the key, or the empty text.
    const std::string& translation(std::string_view key) const;
    // The text (or the empty text) followed by the text of "COLON".
    std::string transWithColon(std::string_view key) const;

    size_t size() const { return texts_.size(); }

private:
    StringMap<std::string> texts_;
};

}  // namespace ozu
