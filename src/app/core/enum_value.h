#pragma once

#include <type_traits>

namespace ozu {

// The wire number of an enumeration member, for request fields, records and table comparisons.
template <typename E>
requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> wire(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

}  // namespace ozu
