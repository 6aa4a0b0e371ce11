#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/tables/table_parser.h"

namespace ozu {

// The sprite atlases whose frames are found on demand, in file order.
class AtlasTable {
public:
    struct Atlas {
        std::string plist;
        std::string texture;
        bool operator==(const Atlas&) const = default;
    };

    explicit AtlasTable(const TableParser& parser);

    const std::vector<Atlas>& allAtlas() const { return atlases_; }

private:
    std::vector<Atlas> atlases_;
};

}  // namespace ozu
