#include "app/ui/stand_in_window.h"

#include <string>

#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void StandInWindow::init() {
    BaseWindow::init();
    // The later feature brings its own layout; until then every stand-in shares this one.
    if (!contentView()) setupContentView_(manager().assets().loadNodeFromJson(LAYOUT));
    require<engine::Label>("title")->setString(name().value_or(""));
    require<engine::Label>("text")->setString(manager().hooks().translate(TEXT_KEY));
}

void addStandInWindows(WindowClassRegistry& classes, std::initializer_list<std::string_view> classNames) {
    for (std::string_view className : classNames) {
        if (!classes.find(className)) classes.add<StandInWindow>(std::string(className));
    }
}

}  // namespace ozu
