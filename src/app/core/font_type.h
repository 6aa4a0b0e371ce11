#pragma once

namespace ozu {

// Text-style codes; which colour each gives a label is decided where labels are styled.
// Codes 5 to 10 are unused, and a code outside the list takes that place's default colour.
enum class fontType : int {
    TEXT = 1,
    WHITE_TEXT = 2,
    RED = 3,
    GREEN = 4,
    WHITE_BUTTON = 11,
    WHITE_TITLE = 12,
    BROWN_DESC = 13,
    GRAY_SYSTEM = 14,
    YELLOW_LIGHT = 15,
    YELLOW_NAME = 16,
    RED_DARK = 17,
    BLUE_TEXT = 18,
    BLACK_TEXT = 19,
};

}  // namespace ozu
