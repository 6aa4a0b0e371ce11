#pragma once

#include <string>
#include <string_view>

namespace ozu {

// The text of a translation key from the installed context (the empty text for a key the table
// lacks); with withColon the text of "COLON" follows. Bound by the namespace fill.
std::string tr(std::string_view key, bool withColon = false);

}  // namespace ozu
