/*
 * Creates an empty, optionally named text field that takes the box's size once, at the call;
 * nothing here follows a later resize.
 */
#include "app/ui/text_field_box.h"

namespace ozu {

engine::TextFieldPtr addTextFieldToBox(engine::Node& box, const std::string& name, float fontSize) {
    const engine::Size size = box.getContentSize();
    engine::TextFieldPtr field = engine::TextField::create("", "", fontSize);
    if (!name.empty()) field->setName(name);
    field->setContentSize(size);
    // A 200 by 40 box puts the field's centre at (100, 20).
    field->setAnchorPoint({0.5f, 0.5f});
    field->setPosition(size.width / 2, size.height / 2);
    box.addChild(field, 1);
    return field;
}

}  // namespace ozu
