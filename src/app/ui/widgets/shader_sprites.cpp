/*
 * Gives sprites their own fragment programs and feeds the uniforms those programs read. A sprite
 * first takes over the loaded picture, then installs its program, whose texts are kept in a static
 * local of each setup method. The coloured sprite also runs a scheduled transition that moves its
 * factor frame by frame and uploads each new value.
 */
#include "app/ui/widgets/shader_sprites.h"

#include <algorithm>
#include <utility>

#include "engine/nodes/shader_program.h"
#include "engine/render/asset_paths.h"

namespace ozu {
namespace {

constexpr const char* VERTEX = "shaders/no_mvp.vsh";
constexpr const char* TRANSITION_KEY = "colored_sprite_transition";

struct Texts {
    std::string vertex, fragment;
};

// A text that cannot be read becomes an empty string, so callers test for emptiness.
Texts read(const char* fragment) {
    return {engine::readAsset(VERTEX).value_or(""), engine::readAsset(fragment).value_or("")};
}

}  // namespace

void ShaderSprite::takePicture(const engine::Sprite& loaded) {
    // A picture with a frame and texture is shared through its frame; otherwise it is set by
    // resource name and the loaded size is copied over.
    if (const engine::SpriteFramePtr& frame = loaded.getSpriteFrame(); frame && frame->texture) {
        setSpriteFrame(frame);
    } else {
        setTexture(loaded.getResourceName());
        setContentSize(loaded.getContentSize());
    }
}

void ShaderSprite::installProgram(const std::string& vertex, const std::string& fragment,
                                  const std::string& fragmentName) {
    setShaderProgram(engine::ShaderProgram::createWithSources(vertex, fragment, fragmentName));
}

void GrayedSprite::setupProgram() {
    static const Texts texts = read("shaders/grayed_sprite.fsh");
    installProgram(texts.vertex, texts.fragment, "shaders/grayed_sprite.fsh");
}

void BrightSprite::setupProgram() {
    static const Texts texts = read("shaders/bright_sprite.fsh");
    // Without a fragment text no program is installed, which leaves the sprite drawn as before.
    if (texts.fragment.empty()) return;
    installProgram(texts.vertex, texts.fragment, "shaders/bright_sprite.fsh");
}

void ColoredSprite::setupProgram() {
    static const Texts texts = read("shaders/colored_sprite.fsh");
    installProgram(texts.vertex, texts.fragment, "shaders/colored_sprite.fsh");
    // A new program has not yet received the factor, so it is uploaded straight away.
    write();
}

void ColoredSprite::write() {
    if (const auto& program = getShaderProgram()) program->setUniformVec4("colordelta", factor_);
}

void ColoredSprite::setColorDelta(engine::Color4B color, std::optional<float> duration, Callback callback) {
    // The member is emptied before the call, so a callback that calls back into this method is not
    // run a second time.
    if (Callback pending = std::exchange(callback_, nullptr)) pending();
    unschedule(TRANSITION_KEY);
    transitioning_ = false;
    const engine::RgbaF target{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    // A missing, zero or negative duration applies the factor at once and runs the callback before
    // returning.
    if (!duration || *duration <= 0) {
        factor_ = target;
        write();
        if (callback) callback();
        return;
    }
    // Starts from the factor reached so far, so interrupting a transition causes no jump.
    from_ = factor_;
    to_ = target;
    duration_ = *duration;
    elapsed_ = 0;
    callback_ = std::move(callback);
    transitioning_ = true;
    schedule([this](float dt) { step(dt); }, 0, TRANSITION_KEY);
}

void ColoredSprite::setColorOpacity(std::uint8_t opacity, std::optional<float> duration, Callback callback) {
    // If red is halfway from 1 to 0, the target 0 is kept; reading factor_ would stop red at 0.5.
    const engine::RgbaF& rgb = transitioning_ ? to_ : factor_;
    const auto byte = [](float f) {
        // Adding 0.5 rounds to the nearest byte, so a channel that came from 128 / 255 returns as
        // 128 despite float error.
        return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f);
    };
    setColorDelta({byte(rgb.r), byte(rgb.g), byte(rgb.b), opacity}, duration, std::move(callback));
}

void ColoredSprite::step(float dt) {
    elapsed_ += dt;
    // Uneven frames must still land exactly on the target, once.
    if (elapsed_ + 1e-6 < duration_) {
        // Each frame adds its share of the whole distance: from 1 to 0 over 1 second, a frame of
        // 0.25 takes the factor to 0.75, and the next such frame to 0.5.
        const float k = static_cast<float>(dt / duration_);
        factor_ = {factor_.r + k * (to_.r - from_.r), factor_.g + k * (to_.g - from_.g),
                   factor_.b + k * (to_.b - from_.b), factor_.a + k * (to_.a - from_.a)};
        write();
        return;
    }
    unschedule(TRANSITION_KEY);
    transitioning_ = false;
    factor_ = to_;
    write();
    // Runs last, when the transition is fully closed, so the callback may start another one.
    if (Callback done = std::exchange(callback_, nullptr)) done();
}

void MaskedSprite::setupProgram() {
    static const Texts texts = read("shaders/masked_sprite_no_vert_color.fsh");
    installProgram(texts.vertex, texts.fragment, "shaders/masked_sprite_no_vert_color.fsh");
    // Starts with an all-zero mask colour and the masked flag off.
    unsetMaskColor();
}

void MaskedSprite::setMaskColor(std::optional<engine::RgbaF> color) {
    masked_ = true;
    if (const auto& program = getShaderProgram())
        program->setUniformVec4("maskColor", color.value_or(DEFAULT_MASK));
}

void MaskedSprite::unsetMaskColor() {
    masked_ = false;
    if (const auto& program = getShaderProgram()) program->setUniformVec4("maskColor", {0, 0, 0, 0});
}

}  // namespace ozu
