#pragma once

namespace ozu {

// Function-open guides: the function_guide table's `function_id`.
enum class FunctionGuide : int {
    ARENA = 1,
};

}  // namespace ozu
