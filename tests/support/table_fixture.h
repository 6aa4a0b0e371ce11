#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/tables/table_parser.h"

namespace ozu::test {

// Tables held in memory by name, for readers under test. `loads` counts the files read.
struct FixtureTables {
    std::map<std::string, std::string> files;
    std::shared_ptr<int> loads = std::make_shared<int>(0);

    FixtureTables& add(const std::string& name, std::string text);
    // Writes {"keys": keys, "rows": rows} with every cell as a JSON string.
    FixtureTables& add(const std::string& name, const std::vector<std::string>& keys,
                       const std::vector<std::vector<std::string>>& rows);

    TableParser parser() const;
};

// The shipped tables under the checkout's src/ folder.
TableParser shippedTables();

}  // namespace ozu::test
