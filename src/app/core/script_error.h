#pragma once

#include <stdexcept>
#include <string>

namespace ozu {

// Bad shipped data or a broken invariant. The frame loop's guard catches it and logs it with
// a backtrace; during start-up it ends the program with its message.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ozu
