#pragma once

namespace ozu {

// Kinds of segment in a tag-split text.
enum class ParseStrType : int {
    TEXT = 1,
    MARK = 2,
};

}  // namespace ozu
