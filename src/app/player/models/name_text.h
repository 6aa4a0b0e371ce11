#pragma once

#include <string_view>

namespace ozu {

// A name may hold only whole UTF-8 characters and no control characters (line breaks, tabs,
// the C1 range, the line and paragraph separators): such a text would be mangled on its way to
// the server or break the lines it is shown in.
bool isNameText(std::string_view text);

}  // namespace ozu
