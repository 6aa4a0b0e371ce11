/*
 * Joins the source, which finds a table's text, to visitTableRows, which feeds its rows to the
 * handler.
 */
#include "app/tables/table_parser.h"

#include "app/tables/table_data.h"

namespace ozu {

void TableParser::parse(std::string_view name, const RowHandler& handler) const {
    if (!handler) return;
    std::string_view bare = name;
    // The source refuses names with a dot, so "summon.json" must become "summon" first.
    if (bare.ends_with(".json")) bare.remove_suffix(5);
    visitTableRows(source_.load(bare), bare, handler);
}

void TableParser::parseIfPresent(std::string_view name, const RowHandler& handler) const {
    if (!handler) return;
    if (std::optional<std::string> text = source_.loadIfPresent(name)) visitTableRows(*text, name, handler);
}

}  // namespace ozu
