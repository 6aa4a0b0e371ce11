#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/core/event_dispatcher.h"
#include "app/core/script_error.h"
#include "app/features.h"
#include "app/tables/translation_table.h"
#include "app/tables/window_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stand_in_window.h"
#include "app/ui/window_fixture.h"
#include "app/ui/window_manager.h"
#include "engine/scene/director.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

// Every registered window class, built for each shipped window row of its class, finds in its layout
// every node it declares, so a renamed or dropped layout node fails here rather than on a screen.
// The classes are those the client starts with: the features' and, for every other row, the
// stand-in, which must carry a translated title.
TEST(RegisteredWindows, EveryLayoutHoldsTheNodesItsClassRequires) {
    test::useSourceResources();
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    const TableParser tables = test::shippedTables();
    const WindowTable windows(tables);
    const TranslationTable translations(tables);
    Features features;
    registerFeatures(features);
    addStandInWindows(features.windows, windows);
    EventDispatcher dispatcher;
    AssetLoader assets(tables, &dispatcher);
    WindowHooks hooks;
    hooks.translate = [&](std::string_view key) { return translations.translation(key); };
    WindowManager manager(director, windows, assets, dispatcher, features.windows, hooks);

    const std::vector<std::string> classes = features.windows.classNames();
    ASSERT_FALSE(classes.empty());
    for (const std::string& className : classes) {
        SCOPED_TRACE(className);
        std::vector<std::string> rows;
        for (const std::string& name : windows.windowNames())
            if (windows.className(name) == className) rows.push_back(name);
        // A class no row names is a misspelt registration.
        EXPECT_FALSE(rows.empty()) << "no window row has the class " << className;
        for (const std::string& row : rows) {
            WindowPtr window;
            try {
                window = (*features.windows.find(className))(manager, row, nlohmann::json::object());
            } catch (const ScriptError& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            EXPECT_TRUE(window->contentView()) << "window " << row << " loads no layout";
            if (std::dynamic_pointer_cast<StandInWindow>(window)) {
                std::string key = StandInWindow::TITLE_KEY_PREFIX + row;
                for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                EXPECT_FALSE(translations.translation(key).empty())
                    << "the stand-in " << row << " has no title " << key;
            }
            for (const std::string& node : features.windows.requiredNodes(className)) {
                try {
                    window->require(node);
                } catch (const ScriptError& e) {
                    ADD_FAILURE() << e.what();
                }
            }
        }
    }
    director.reset();
}

TEST(RegisteredWindows, RequireNamesTheWindowAndTheNode) {
    test::WindowSystem ws(test::commonDialogRows());
    WindowPtr toast = ws.manager->openWindow("toast", {{"message", "hi"}});
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->require("container"));
    try {
        toast->require("no_such_node");
        ADD_FAILURE() << "found a node the layout lacks";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "window toast: layout has no node no_such_node");
    }
    // Present but of another type is as bad as missing.
    EXPECT_THROW(toast->require<engine::Label>("container"), ScriptError);
}

}  // namespace
}  // namespace ozu
