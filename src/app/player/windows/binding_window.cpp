/*
 * Fills the binding dialog's three texts and connects its two buttons to one shared call, binding,
 * which is told by a flag which button was tapped. The texts and handlers are set before opening,
 * and the layer that catches outside taps is added after it.
 */
#include "app/player/windows/binding_window.h"

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/helpers/platform_bridge.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void BindingWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const int text = wire(fontType::TEXT);
    setStringByType(*require<engine::Label>("fb_words"), tr("FB_BINDING"), text);
    setStringByType(*require<engine::Label>("gg_words"), tr("GOOGLE_BINDING"), text);
    setStringByType(*require<engine::Label>("des"), tr("BINDING_DES"), text);
    onRelease(require("fb_btn"), [this] {
        manager().hooks().playButtonSound();
        // The flag is all that separates the two handlers: true comes from fb_btn, false from
        // google_btn.
        binding(true);
    });
    onRelease(require("google_btn"), [this] {
        manager().hooks().playButtonSound();
        binding(false);
    });
}

void BindingWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Transparent: a tap beside the window closes it.
    addBlockLayer(engine::Color4B{0, 0, 0, 0});
}

}  // namespace ozu
