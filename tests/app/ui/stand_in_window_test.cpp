#include <gtest/gtest.h>

#include "app/tables/window_table.h"
#include "app/ui/stand_in_window.h"
#include "app/ui/window_class_registry.h"
#include "window_rows.h"

namespace ozu {
namespace {

class BuiltWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 1> REQUIRED_NODES{"own_node"};
    using BaseWindow::BaseWindow;
};

// A feature that registered its window keeps it; every other row's class gets the stand-in, and a
// row without a class name makes none.
TEST(StandInWindows, EveryRowWhoseClassNoFeatureRegisteredGetsTheStandIn) {
    const WindowTable table(test::windowTables({test::windowRow("built", {{"class", "BuiltWindow"}}),
                                                test::windowRow("later", {{"class", "LaterWindow"}}),
                                                test::windowRow("nameless", {{"class", ""}})})
                                .parser());
    WindowClassRegistry classes;
    classes.add<BuiltWindow>("BuiltWindow");
    addStandInWindows(classes, table);
    EXPECT_EQ(classes.requiredNodes("BuiltWindow"), std::vector<std::string>{"own_node"});
    const std::vector<std::string> standIn(StandInWindow::REQUIRED_NODES.begin(),
                                           StandInWindow::REQUIRED_NODES.end());
    EXPECT_EQ(classes.requiredNodes("LaterWindow"), standIn);
    EXPECT_EQ(classes.classNames(), (std::vector<std::string>{"BuiltWindow", "LaterWindow"}));
}

}  // namespace
}  // namespace ozu
