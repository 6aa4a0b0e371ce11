#pragma once

#include <map>
#include <string_view>

namespace ozu {

// The event raised for each answer or pushed message, by message id.
std::map<int, std::string_view> buildMid2EventNames();

}  // namespace ozu
