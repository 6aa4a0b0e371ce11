#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"
#include "app/ui/window_class_registry.h"

namespace ozu {

// The screen of a feature not built yet, opened under that screen's own window name: it shows the
// name, says the screen comes later, and closes by its close button. It sends nothing.
class StandInWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"title", "text", "close"};
    static constexpr const char* LAYOUT = "windows/common/stand_in/stand_in.json";
    static constexpr const char* TEXT_KEY = "PLEASE_EXPECT";
    static constexpr const char* TITLE_KEY_PREFIX = "TITLE_";

    using BaseWindow::BaseWindow;
    void init() override;
};

class WindowTable;

// Stands the window in for the class of every row of the table that no feature has registered
// yet, so no control opens a row that shows nothing; a feature registered later replaces it.
void addStandInWindows(WindowClassRegistry& classes, const WindowTable& table);

}  // namespace ozu
