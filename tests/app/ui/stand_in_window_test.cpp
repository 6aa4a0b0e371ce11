#include <gtest/gtest.h>

#include "app/ui/stand_in_window.h"
#include "app/ui/window_class_registry.h"

namespace ozu {
namespace {

class BuiltWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 1> REQUIRED_NODES{"own_node"};
    using BaseWindow::BaseWindow;
};

// A feature that registered its window keeps it; only the classes nobody built get the stand-in.
TEST(StandInWindows, StandInOnlyForClassesNoFeatureRegistered) {
    WindowClassRegistry classes;
    classes.add<BuiltWindow>("BuiltWindow");
    addStandInWindows(classes, {"BuiltWindow", "LaterWindow"});
    EXPECT_EQ(classes.requiredNodes("BuiltWindow"), std::vector<std::string>{"own_node"});
    const std::vector<std::string> standIn(StandInWindow::REQUIRED_NODES.begin(),
                                           StandInWindow::REQUIRED_NODES.end());
    EXPECT_EQ(classes.requiredNodes("LaterWindow"), standIn);
}

}  // namespace
}  // namespace ozu
