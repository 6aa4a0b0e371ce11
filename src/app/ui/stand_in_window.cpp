#include "app/ui/stand_in_window.h"

#include <cctype>
#include <string>

#include "app/tables/window_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void StandInWindow::init() {
    BaseWindow::init();
    // The later feature brings its own layout; until then every stand-in shares this one.
    if (!contentView()) setupContentView_(manager().assets().loadNodeFromJson(LAYOUT));
    // Titled by the translation of "TITLE_" and the upper-case window name where the table has one.
    std::string key = std::string(TITLE_KEY_PREFIX) + name().value_or("");
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string title = manager().hooks().translate(key);
    require<engine::Label>("title")->setString(title.empty() ? name().value_or("") : title);
    require<engine::Label>("text")->setString(manager().hooks().translate(TEXT_KEY));
}

void addStandInWindows(WindowClassRegistry& classes, const WindowTable& table) {
    for (const std::string& name : table.windowNames()) {
        const std::string className = table.className(name).value_or("");
        if (!className.empty() && !classes.find(className)) classes.add<StandInWindow>(className);
    }
}

}  // namespace ozu
