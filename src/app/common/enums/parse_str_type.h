#pragma once

namespace ozu {

// Pieces of a tag-split text.
enum class ParseStrType : int {
    TEXT = 1,
    MARK = 2,
};

}  // namespace ozu
