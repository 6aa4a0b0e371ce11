/*
 * Supplies table parsers for tests, reading either from strings held in memory or from the
 * checkout's src folder.
 */
#include "support/table_fixture.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace ozu::test {

FixtureTables& FixtureTables::add(const std::string& name, std::string text) {
    // The key is the path the parser's source is asked for; adding a name again replaces its text.
    files["data/tables/" + name + ".json"] = std::move(text);
    return *this;
}

FixtureTables& FixtureTables::add(const std::string& name, const std::vector<std::string>& keys,
                                  const std::vector<std::vector<std::string>>& rows) {
    nlohmann::json doc = {{"keys", keys}, {"rows", rows}};
    return add(name, doc.dump());
}

TableParser FixtureTables::parser() const {
    // The files are copied, so tables added later don't reach this parser. The counter is shared,
    // and it also counts requests for paths that are not there.
    return TableParser(
        TableSource([files = files, loads = loads](const std::string& path) -> std::optional<std::string> {
            ++*loads;
            auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        }));
}

TableParser shippedTables() {
    const char* root = std::getenv("OZU_SOURCE_DIR");
    std::filesystem::path src = std::filesystem::path(root ? root : ".") / "src";
    return TableParser(TableSource::fromDirectories({src}));
}

}  // namespace ozu::test
