#pragma once

#include <string_view>

namespace ozu {

// What a text the player sends may hold (a name, a chat line, a friend message, the guild's name,
// notice and mail): only whole UTF-8 characters and no control characters (tabs, the C1 range,
// the line and paragraph separators), a line break only where `lines` lets one in. Such a text
// would be refused by the server or break the lines it is shown in; the fields check it before
// sending.
bool isSentText(std::string_view text, bool lines = false);

}  // namespace ozu
