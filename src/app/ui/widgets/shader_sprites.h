#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/asset_loader.h"
#include "engine/nodes/sprite.h"

namespace ozu {

// Sprites made as the asset loader makes them, each drawn through a fragment program of its own
// over the sprite vertex program. The program texts are read once per class.
class ShaderSprite : public engine::Sprite {
public:
    // Shows the picture the loader found for the name (or its placeholder).
    void takePicture(const engine::Sprite& loaded);
    bool isDefaultPicture() const { return isPlaceholder(); }

protected:
    void installProgram(const std::string& vertex, const std::string& fragment,
                        const std::string& fragmentName);
};

template <typename T>
std::shared_ptr<T> makeShaderSprite(AssetLoader& assets, const std::optional<std::string>& name,
                                    const std::optional<engine::Rect>& capInsets = std::nullopt,
                                    const SpriteParams& params = {}) {
    auto sprite = std::make_shared<T>();
    if (engine::SpritePtr loaded = assets.loadSprite(name, capInsets, params)) sprite->takePicture(*loaded);
    sprite->setupProgram();
    return sprite;
}

// Drawn in grey.
class GrayedSprite : public ShaderSprite {
public:
    static std::shared_ptr<GrayedSprite> create(AssetLoader& assets, const std::optional<std::string>& name,
                                                const std::optional<engine::Rect>& capInsets = std::nullopt,
                                                const SpriteParams& params = {}) {
        return makeShaderSprite<GrayedSprite>(assets, name, capInsets, params);
    }
    void setupProgram();
};

// Drawn brightened; a plain sprite when its program text is missing.
class BrightSprite : public ShaderSprite {
public:
    static std::shared_ptr<BrightSprite> create(AssetLoader& assets, const std::optional<std::string>& name,
                                                const std::optional<engine::Rect>& capInsets = std::nullopt,
                                                const SpriteParams& params = {}) {
        return makeShaderSprite<BrightSprite>(assets, name, capInsets, params);
    }
    void setupProgram();
};

// Its colours multiplied by a factor that can move to a new value over a time.
class ColoredSprite : public ShaderSprite {
public:
    using Callback = std::function<void()>;

    static std::shared_ptr<ColoredSprite> create(AssetLoader& assets, const std::optional<std::string>& name,
                                                 const std::optional<engine::Rect>& capInsets = std::nullopt,
                                                 const SpriteParams& params = {}) {
        return makeShaderSprite<ColoredSprite>(assets, name, capInsets, params);
    }
    void setupProgram();

    // Channels 0..255. A pending callback of an earlier transition runs first, once.
    void setColorDelta(engine::Color4B color, std::optional<float> duration = std::nullopt,
                       Callback callback = {});
    // The factor's alpha to opacity / 255; red, green and blue stay where they are headed.
    void setColorOpacity(std::uint8_t opacity, std::optional<float> duration = std::nullopt,
                         Callback callback = {});
    // The node's own opacity is this sprite's factor alpha.
    void setOpacity(std::uint8_t opacity) override { setColorOpacity(opacity); }
    const engine::RgbaF& factor() const { return factor_; }
    bool isTransitioning() const { return transitioning_; }

private:
    void step(float dt);
    void write();

    engine::RgbaF factor_{1, 1, 1, 1};
    engine::RgbaF from_{1, 1, 1, 1};
    engine::RgbaF to_{1, 1, 1, 1};
    double duration_ = 0;
    double elapsed_ = 0;
    bool transitioning_ = false;
    Callback callback_;
};

// A mask colour laid over the picture.
class MaskedSprite : public ShaderSprite {
public:
    static constexpr engine::RgbaF DEFAULT_MASK{0.5f, 0.5f, 0.5f, 0.5f};

    static std::shared_ptr<MaskedSprite> create(AssetLoader& assets, const std::optional<std::string>& name,
                                                const std::optional<engine::Rect>& capInsets = std::nullopt,
                                                const SpriteParams& params = {}) {
        return makeShaderSprite<MaskedSprite>(assets, name, capInsets, params);
    }
    void setupProgram();
    void setMaskColor(std::optional<engine::RgbaF> color = std::nullopt);
    void unsetMaskColor();
    bool isMasked() const { return masked_; }

private:
    bool masked_ = false;
};

}  // namespace ozu
