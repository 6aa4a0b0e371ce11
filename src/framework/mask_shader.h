#pragma once

#include <optional>
#include <string>

#include "engine/render/render_types.h"
#include "engine/scene/node.h"

namespace ozu {

namespace shader {

inline constexpr engine::RgbaF Default_Dusk_Color{0.35f, 0.35f, 0.35f, 1};
inline constexpr engine::RgbaF Default_Color{1, 1, 1, 1};
inline constexpr engine::RgbaF Clear_Color{0, 0, 0, 0};
inline constexpr float Default_Gray_Ratio = 0;

// The program texts, read once from the resource files.
struct Sources {
    std::string MVP_VERT_STRING;
    std::string MVP_FRAG_STRING;
    std::string NO_MVP_VERT_STRING;
    std::string NO_MVP_FRAG_STRING;
};
const Sources& sources();

}  // namespace shader

// Installs the mask program once (the sprite variant on sprites).
void setupMaskShader(engine::Node& node);
void setMaskColor(engine::Node& node, std::optional<engine::RgbaF> color = std::nullopt);
void unsetMaskColor(engine::Node& node);
void setGrayScale(engine::Node& node, std::optional<float> ratio = std::nullopt);
void unsetGrayScale(engine::Node& node);
bool isGLStateDiff(engine::Node& node, const engine::RgbaF& color);
bool isGLStateDiff(engine::Node& node, float grayRatio);

}  // namespace ozu
