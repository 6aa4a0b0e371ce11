#include "app/ui/stand_in_window.h"

#include <cctype>
#include <string>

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

void addStandInWindows(WindowClassRegistry& classes, std::initializer_list<std::string_view> classNames) {
    for (std::string_view className : classNames) {
        if (!classes.find(className)) classes.add<StandInWindow>(std::string(className));
    }
}

}  // namespace ozu
