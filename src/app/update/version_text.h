#pragma once

#include <optional>
#include <string_view>

namespace ozu {

// The sign orders two version texts: major, minor and patch compared as numbers; a fourth part or
// more is not compared. The empty text, and any text that is not at least three dot-separated
// whole numbers, is no version and orders below every version (two of them: negative, as two
// empty texts).
int compareVersion(std::string_view a, std::string_view b);

// Exactly three whole numbers of at most nine digits each, the only form a list may be published
// or installed under.
bool isVersionText(std::string_view text);

}  // namespace ozu
