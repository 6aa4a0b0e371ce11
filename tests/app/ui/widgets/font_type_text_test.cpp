/*
 * Checks the helpers that write a string into a label and set its colour, either from a numbered
 * font type or as plain black. They work on an existing label and leave its other settings, such
 * as opacity and outline, as they were.
 */
#include "app/ui/widgets/font_type_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/nodes/label.h"

namespace ozu {
namespace {

TEST(NodeExtensions, FontTypeColours) {
    struct Case {
        std::optional<int> type;
        engine::Color3B color;
    };
    // No type at all, and the types 5 and 999, fall back to the same grey of 187.
    for (const Case& c : {Case{1, {232, 232, 232}}, Case{3, {190, 48, 48}}, Case{13, {222, 183, 131}},
                          Case{17, {56, 17, 1}}, Case{19, {0, 0, 0}}, Case{std::nullopt, {187, 187, 187}},
                          Case{5, {187, 187, 187}}, Case{999, {187, 187, 187}}}) {
        auto label = engine::Label::createWithTTF("", "", 20);
        label->setOpacity(90);
        setStringByType(*label, "hello", c.type);
        EXPECT_EQ(label->getColor(), c.color) << (c.type ? *c.type : -1);
        EXPECT_EQ(label->getString(), "hello");
        EXPECT_EQ(label->getOpacity(), 90);
    }
    auto label = engine::Label::createWithTTF("", "", 20);
    setStringByType(*label, 42.0, 1);
    // A whole number held as a double is written without decimals.
    EXPECT_EQ(label->getString(), "42");
}

TEST(NodeExtensions, LineStringsKeepTheOutline) {
    auto label = engine::Label::createWithTTF("old", "", 20);
    label->enableOutline({1, 2, 3, 255}, 2);
    // An absent string clears the old text and does not leave it standing.
    setLineString(*label, std::nullopt);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getOutlineWidth(), 2);
    setBlackLineString(*label, std::string("dark"));
    EXPECT_EQ(label->getString(), "dark");
    EXPECT_EQ(label->getColor(), (engine::Color3B{0, 0, 0}));
}

}  // namespace
}  // namespace ozu
