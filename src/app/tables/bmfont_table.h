#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/tables/string_map.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Bitmap fonts by label style.
class BMFontTable {
public:
    struct Resource {
        std::optional<std::string> font;
        std::optional<std::string> image;
    };

    explicit BMFontTable(const TableParser& parser);

    // The style's files; an empty record (both nothing) for a style the table lacks.
    const Resource& resource(std::string_view name) const;

private:
    StringMap<Resource> fonts_;
};

}  // namespace ozu
