/*
 * Wraps a skeleton animation in a node and plays one fixed clip on it, with a completion callback
 * that fires at most once per play. Creation also reads the x of two bones, whose distance is the
 * effect's width: -60 and 60 give 120.
 */
#include "app/ui/widgets/spine_effect.h"

#include "app/ui/asset_loader.h"

namespace ozu {

std::shared_ptr<SpineEffect> SpineEffect::create(const AssetLoader& assets, const std::string& skeletonFile,
                                                 const std::string& atlasFile, float scale) {
    auto effect = std::make_shared<SpineEffect>();
    effect->skeleton_ = assets.loadSkeletonAnimation(skeletonFile, atlasFile, scale);
    effect->addChild(effect->skeleton_);
    effect->left_ = effect->skeleton_->getBonePosition("Pleft").x;
    effect->right_ = effect->skeleton_->getBonePosition("Pright").x;
    return effect;
}

void SpineEffect::play(Callback callback, bool repeat, std::optional<float> timeScale) {
    // Dropped before the clip check, so a play that finds no clip leaves no earlier callback
    // waiting.
    skeleton_->setCompleteListener(nullptr);
    if (!skeleton_->hasAnimation(CLIP)) return;
    // Spent after its first call, so a looping effect calls back only once.
    auto spent = std::make_shared<bool>(false);
    skeleton_->setCompleteListener([spent, callback = std::move(callback)](int, const std::string&, int) {
        if (*spent) return;
        *spent = true;
        // Called through a copy, because the callback may call play() and so replace the listener
        // that holds it.
        Callback done = callback;
        if (done) done();
    });
    skeleton_->setAnimation(0, CLIP, repeat);
    if (timeScale) skeleton_->setTimeScale(*timeScale);
}

void SpineEffect::stop() {
    skeleton_->clearTracks();
}

}  // namespace ozu
