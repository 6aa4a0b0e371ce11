#pragma once

#include <string>
#include <string_view>

#include "app/tables/string_map.h"
#include "app/tables/table_source.h"

namespace ozu {

// The update scene's texts before the table registry exists: the translation table's first cell
// to its second, taken as stored ("|" and "::" stay), and a missing key answers itself.
class EarlyTranslation {
public:
    explicit EarlyTranslation(const TableSource& source);

    std::string text(std::string_view key) const;

private:
    StringMap<std::string> texts_;
};

}  // namespace ozu
