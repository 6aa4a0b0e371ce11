/*
 * Draws a replacement tile for an item: a dark background in the quality's colour with a brighter
 * mark in the middle, its shape chosen by the kind.
 */
#include "app/pictures/item_stand_in.h"

#include <algorithm>
#include <cmath>

#include "app/core/color.h"
#include "engine/nodes/draw_node.h"

namespace ozu {

engine::NodePtr itemStandIn(int kind, double quality, engine::Size size) {
    auto tile = engine::DrawNode::create();
    tile->setName("item_stand_in");
    tile->setContentSize(size);
    // Quality is rounded to the nearest whole level, so 2.6 looks up level 3. A level without a
    // colour gives mid grey.
    const Rgb q = color::heroQuality(static_cast<int>(std::lround(quality))).value_or(Rgb{150, 150, 150});
    const float w = size.width, h = size.height;
    const float m = std::min(w, h);
    // The background is a third of the colour, so the full-strength mark stands out: grey 150
    // becomes 50.
    tile->drawSolidRect({0, 0}, {w, h},
                        {static_cast<std::uint8_t>(q.r / 3), static_cast<std::uint8_t>(q.g / 3),
                         static_cast<std::uint8_t>(q.b / 3), 255});
    const engine::Color4B mark{q.r, q.g, q.b, 255};
    const engine::Vec2 c{w / 2, h / 2};
    // Taken from the shorter side, so the mark fits a tile that isn't square: 100 by 60 gives 18.
    const float r = m * 0.3f;
    // One mark per kind, repeating every five kinds.
    switch (((kind % 5) + 5) % 5) {
        case 0:
            tile->drawDot(c, r, mark);
            break;
        case 1:
            tile->drawPolygon({{c.x, c.y + r}, {c.x + r, c.y}, {c.x, c.y - r}, {c.x - r, c.y}}, mark);
            break;
        case 2:
            tile->drawTriangle({c.x, c.y + r}, {c.x + r, c.y - r}, {c.x - r, c.y - r}, mark);
            break;
        case 3:
            tile->drawSolidRect({c.x - r, c.y - r}, {c.x + r, c.y + r}, mark);
            break;
        // Remainder 4, a cross made of two bars. Kind -1 ends here too: its remainder is -1, and
        // adding 5 before the second remainder makes it 4 instead of a negative case.
        default:
            tile->drawSolidRect({c.x - r, c.y - r * 0.35f}, {c.x + r, c.y + r * 0.35f}, mark);
            tile->drawSolidRect({c.x - r * 0.35f, c.y - r}, {c.x + r * 0.35f, c.y + r}, mark);
            break;
    }
    return tile;
}

}  // namespace ozu
