#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/push_button.h"

namespace ozu {

class AssetLoader;
class IrregularButton;
using IrregularButtonPtr = std::shared_ptr<IrregularButton>;

// A push button that answers only on the visible pixels of its normal picture: a touch on a
// fully transparent pixel passes on to what lies below. The picture is decoded on the first
// touch, not at creation, so a map of many buttons costs nothing until one is touched.
class IrregularButton : public engine::PushButton {
public:
    static IrregularButtonPtr create(const Images& images, const Options& options = {});
    static IrregularButtonPtr create(const std::string& image, const Options& options = {});

    // x, y in the image sprite's node space; a point off the picture reads the nearest edge pixel.
    // A node shown at another size than its picture maps its points onto the picture's pixels.
    bool getIsTransparentAtPoint(float x, float y);
    bool checkTouchInSprite_(engine::Vec2 world) override;

    bool isloadNormalTransparentInfo() const { return loaded_; }
    int normalImageWidth() const { return normalImageWidth_; }
    int normalImageHeight() const { return normalImageHeight_; }

private:
    void loadNormalTransparentInfo();

    bool loaded_ = false;
    int normalImageWidth_ = 0;
    int normalImageHeight_ = 0;
    // Row r from the bottom (from 0), column c from the left: normalTransparent_[r * W + c].
    std::vector<bool> normalTransparent_;
};

// Ten prepared map buttons, kept by name.
class IrregularButtonManager {
public:
    static const std::vector<std::string>& imageNames();
    static IrregularButtonManager& get(AssetLoader& assets);

    // Nothing once released and let go by everyone else.
    IrregularButtonPtr button(const std::string& name) const;
    // Ends the hold on every button; the entries stay.
    void release();

private:
    explicit IrregularButtonManager(AssetLoader& assets);
    std::map<std::string, std::weak_ptr<IrregularButton>> buttons_;
    std::vector<IrregularButtonPtr> held_;
};

}  // namespace ozu
