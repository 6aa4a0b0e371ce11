#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/tables/string_map.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Sound files by logical key; a later row of the same key wins.
class SoundTable {
public:
    explicit SoundTable(const TableParser& parser);

    // The sound file of the key, or the empty text.
    const std::string& getSound(std::string_view key) const;

    const std::vector<std::string>& keys() const { return keys_; }

private:
    std::vector<std::string> keys_;
    StringMap<std::string> sounds_;
    StringMap<std::string> descs_;
};

}  // namespace ozu
