/*
 * Draws an animated skeleton as one posed picture when its data names a figure image that loads,
 * and otherwise as two coloured boxes sized from bone positions. The scheduled update advances the
 * animation, and draw then reads its clip name and track time to choose what to show. Scale and
 * flips are applied when a position is asked for or drawn, so the const skeleton data can be
 * shared between nodes.
 */
#include "engine/nodes/skeleton_node.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/clip_captions.h"
#include "engine/nodes/draw_util.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {
// One switch for all skeleton nodes. It matters only when the boxes are drawn, since draw returns
// before the caption once a figure is handled.
bool clipCaptionsOn = false;
}  // namespace

void setClipCaptions(bool on) {
    clipCaptionsOn = on;
}

bool clipCaptions() {
    return clipCaptionsOn;
}

SkeletonNodePtr SkeletonNode::create(const std::string& skeletonFile, const std::string&, float scale) {
    auto node = std::make_shared<SkeletonNode>(SkeletonData::load(skeletonFile), scale);
    node->file_ = skeletonFile;
    node->scheduleUpdate();
    return node;
}

SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data, float scale, std::string file)
    : animation_(std::move(data)), file_(std::move(file)), scale_(scale) {}

// Scales a skeleton point and mirrors it about the node's origin: (10, 50) at scale 2 with
// flippedX_ set becomes (-20, 100).
Vec2 SkeletonNode::place(SkeletonData::Point p) const {
    return {p.x * scale_ * (flippedX_ ? -1.0f : 1.0f), p.y * scale_ * (flippedY_ ? -1.0f : 1.0f)};
}

Vec2 SkeletonNode::getBonePosition(const std::string& name) const {
    const auto& bones = getData().bones;
    auto it = bones.find(name);
    return it == bones.end() ? Vec2{} : place(it->second);
}

std::vector<Vec2> SkeletonNode::getAttackPoints() const {
    std::vector<Vec2> out;
    for (const auto& p : getData().attackPoints) out.push_back(place(p));
    return out;
}

void SkeletonNode::update(float dt) {
    animation_.update(dt);
}

// Returns true when the figure has been dealt with, even if nothing was visible; false tells draw
// to fall back to the boxes.
bool SkeletonNode::drawFigure(Renderer& renderer, const DrawState& state) {
    const auto& figure = getData().figure;
    if (!figure) return false;
    if (!figureTexture_) {
        // A failed load is remembered, so the texture cache is not asked again on each frame.
        if (figureMissing_) return false;
        figureTexture_ = TextureCache::instance().addImage(figure->image);
        if (!figureTexture_) {
            figureMissing_ = true;
            return false;
        }
    }
    SkeletonData::Animation::Pose pose;
    if (const auto* clip = getData().findAnimation(getCurrentAnimation())) {
        float t = animation_.trackTime();
        // At time 5, a clip of duration 2 shows its pose at 1 when it loops and holds its end pose
        // at 2 when it doesn't. A zero duration skips this, as fmod by zero gives NaN.
        if (clip->duration > 0) t = clip->loop ? std::fmod(t, clip->duration) : std::min(t, clip->duration);
        pose = clip->poseAt(t);
    }
    const float fx = flippedX_ ? -1.0f : 1.0f, fy = flippedY_ ? -1.0f : 1.0f;
    // The quad is scaled and mirrored first, then turned, then moved. Mirroring one axis reverses
    // the sense of a turn, hence the fx * fy factor; with both axes mirrored the signs cancel.
    const AffineTransform local = AffineTransform::translation(pose.dx * scale_ * fx, pose.dy * scale_ * fy) *
                                  AffineTransform::rotation(pose.rotation * fx * fy) *
                                  AffineTransform::scaling(pose.sx * scale_ * fx, pose.sy * scale_ * fy);
    const Color3B tint = getDisplayedColor();
    const Rgba color{
        tint.r, tint.g, tint.b,
        static_cast<std::uint8_t>(std::clamp(255 * pose.alpha * state.opacity + 0.5f, 0.0f, 255.0f))};
    // A fully faded figure counts as drawn; returning false here would make the boxes appear in
    // its place.
    if (color.a == 0) return true;
    const float w = figure->width, h = figure->height;
    // Mirrored by the scale, so the texture runs the same way on either side.
    renderer.drawLocalQuad(state.world * local, figureTexture_.get(), -figure->anchorX, -figure->anchorY, w,
                           h, 0, 0, 1, 1, color, currentEffect());
    return true;
}

void SkeletonNode::draw(Renderer& renderer, const DrawState& state) {
    if (drawFigure(renderer, state)) return;
    // The figure spans the skeleton's left and right points up to its head.
    const Vec2 left = getBonePosition("Pleft"), right = getBonePosition("Pright"),
               head = getBonePosition("Phead");
    float x0 = std::min(left.x, right.x), x1 = std::max(left.x, right.x);
    float top = head.y;
    // Missing bones come back as (0, 0), so a span under one unit means there is nothing usable to
    // measure and a default size takes over.
    if (x1 - x0 < 1) x0 = -40 * scale_, x1 = 40 * scale_;
    if (std::abs(top) < 1) top = 120 * scale_;
    const float y0 = std::min(0.0f, top), y1 = std::max(0.0f, top);
    Rgba body = placeholderColor(file_.empty() ? "skeleton" : file_);
    const Color3B tint = getDisplayedColor();
    body = {static_cast<std::uint8_t>(body.r * tint.r / 255),
            static_cast<std::uint8_t>(body.g * tint.g / 255),
            static_cast<std::uint8_t>(body.b * tint.b / 255),
            static_cast<std::uint8_t>(200 * state.opacity + 0.5f)};
    const RenderEffect* effect = currentEffect();
    // With no bones at scale 1 the area is x -40 to 40, y 0 to 120: the body fills x -24 to 24 up
    // to y 90, the head x -16 to 16 from 93.6 to 120.
    const float w = x1 - x0, h = y1 - y0;
    // Body below, head above, so the figure reads as one even without its art.
    renderer.drawLocalQuad(state.world, nullptr, x0 + w * 0.2f, y0, w * 0.6f, h * 0.75f, 0, 0, 1, 1, body,
                           effect);
    renderer.drawLocalQuad(state.world, nullptr, x0 + w * 0.3f, y0 + h * 0.78f, w * 0.4f, h * 0.22f, 0, 0, 1,
                           1, body, effect);
    const std::string clip = getCurrentAnimation();
    if (clip.empty() || !clipCaptionsOn) return;
    if (!caption_) caption_ = Label::createWithTTF({}, {}, 14, {}, TextHAlign::CENTER, TextVAlign::CENTER);
    caption_->setString(clip);
    // Measured after setString, because the width of the new text is what centres the caption.
    const Size cs = caption_->getContentSize();
    caption_->draw(renderer, {state.world * AffineTransform::translation((x0 + x1 - cs.width) / 2, y1 + 2),
                              state.opacity});
}

}  // namespace engine
