#pragma once

#include <string>

namespace ozu {

// The resource version the client shows: the installed one on a phone, the package's own on the
// desktop build (which installs no updates).
std::string resourceVersion();

}  // namespace ozu
