#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/enums/attack_result_type.h"
#include "app/core/enums/hero_class.h"
#include "app/core/enums/retrain_type.h"
#include "app/ui/picture_sources.h"
#include "app/ui/widgets/spine_effect.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/skeleton_node.h"

namespace ozu {

// Timings and distances of the battle decorations; no data table gives them.
struct HeroDecorationTimes {
    static constexpr float floatAnimationDuration = 1.0f;
    static constexpr float floatAnimationDeltaY = 60;
    static constexpr float floatFadeOutDelay = 0.5f;
    static constexpr float floatAnimationInternal = 0.3f;
    static constexpr float progressAnimationDuration = 0.3f;
    static constexpr float arrowAnimationDuration = 0.5f;
};

// Above a hero's head: the class border, the level, the health and action bars and an arrow.
class HeroHeaderView : public engine::Node {
public:
    using Callback = std::function<void()>;

    static std::shared_ptr<HeroHeaderView> create(AssetLoader& assets);
    // A class without a border shows none (the default of a hero whose class nobody gives).
    void setBorder(std::optional<HeroClass> heroClass);
    void setLevel(int level);
    void setHPProgress(float ratio, bool animated, Callback callback = {});
    void setActionProgress(float ratio, bool animated, Callback callback = {});
    void setArrowVisible(bool visible, RetrainType state = RetrainType::NONE);

    const engine::ProgressTimerPtr& hpBar() const { return hp_; }
    const engine::ProgressTimerPtr& actionBar() const { return action_; }
    const engine::SpritePtr& arrow() const { return arrow_; }

private:
    void setBar(const engine::ProgressTimerPtr& bar, float ratio, bool animated, Callback callback);

    AssetLoader* assets_ = nullptr;
    engine::SpritePtr border_;
    engine::SpritePtr background_;
    engine::LabelPtr level_;
    engine::ProgressTimerPtr hp_;
    engine::ProgressTimerPtr action_;
    engine::SpritePtr arrow_;
    std::optional<RetrainType> arrowState_;
};

// One character model shown outside the battle field: its skeleton, its named points read once at
// construction (unflipped), named animations with a completion callback, and the battle decorations.
class HeroAnimation : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr float MIX_TIME = 0.6f;

    // The model's skeleton files must be present (the callers see to it first).
    static std::shared_ptr<HeroAnimation> create(std::optional<int> tableId, int modelId, float scale,
                                                 const PictureSources& sources);
    // The same from the skeleton files themselves; `setupPose` is the model's setup flag.
    static std::shared_ptr<HeroAnimation> createWithFiles(std::optional<int> tableId, int modelId,
                                                          const std::string& json, const std::string& atlas,
                                                          bool setupPose, float scale,
                                                          const PictureSources& sources);

    HeroAnimation& stand(Callback cb = {});
    HeroAnimation& run(bool repeat, Callback cb = {});
    HeroAnimation& lie(bool repeat, Callback cb = {});
    HeroAnimation& wait(int index, Callback cb = {});
    HeroAnimation& idle(Callback cb = {});
    HeroAnimation& walk(bool repeat, Callback cb = {});
    HeroAnimation& die(Callback cb = {});
    HeroAnimation& attack(Callback cb = {});
    HeroAnimation& skill(int index, Callback cb = {});
    HeroAnimation& attacked(Callback cb = {});
    HeroAnimation& win(bool repeat, Callback cb = {});
    HeroAnimation& summon(Callback cb = {});
    HeroAnimation& change(Callback cb = {});
    // A missing animation calls back at once and keeps what plays; a looping one never calls back.
    // False when the model lacks the animation.
    bool playAnimation_(const std::string& name, bool repeat, Callback cb = {});

    engine::Vec2 getLeftPoint() const { return left_; }
    engine::Vec2 getRightPoint() const { return right_; }
    engine::Vec2 getHeadPoint() const { return head_; }
    engine::Vec2 getChestPoint() const { return chest_; }
    engine::Vec2 getHurtPoint() const { return hurt_; }
    engine::Vec2 getFootPoint() const { return foot_; }
    engine::Vec2 getAttackPoint() const { return attack_; }
    engine::Vec2 getFootLeftPoint() const { return footLeft_; }
    engine::Vec2 getFootRightPoint() const { return footRight_; }
    engine::Vec2 getSkillPoint(int index = 1) const;
    int skillCount() const { return static_cast<int>(skills_.size()); }
    const std::optional<std::string>& getCurrentAnimation() const { return current_; }
    std::optional<int> playingSkill() const { return skillIndex_; }

    HeroAnimation& flipX(bool flip);
    bool isFlippedX() const { return skeleton_->isFlippedX(); }
    void stop();
    void pause();
    void resume();
    void setTimeScale(float scale) { skeleton_->setTimeScale(scale); }
    const engine::SkeletonNodePtr& skeleton() const { return skeleton_; }
    std::optional<int> tableId() const { return tableId_; }
    int modelId() const { return modelId_; }

    // Battle decorations.
    void showHeaderView(std::optional<HeroClass> heroClass, int level);
    void hideHeaderView();
    const std::shared_ptr<HeroHeaderView>& headerView() const { return header_; }
    void setHPProgress(float ratio, bool animated, Callback cb = {});
    void setActionProgress(float ratio, bool animated, Callback cb = {});
    void setArrowVisible(bool visible, RetrainType state = RetrainType::NONE);
    void playAttribute(const std::map<int, double>& values, Callback cb = {});
    void playAttackResultTypes(const std::vector<AttackResultType>& types, Callback cb = {});
    void setupEnergyEffect_();
    void playEnergyEffect_();
    const std::shared_ptr<SpineEffect>& energyEffect() const { return energy_; }

private:
    void floatViews(std::vector<engine::NodePtr> views, Callback cb);

    std::optional<PictureSources> sources_;
    std::optional<int> tableId_;
    int modelId_ = 0;
    bool setupPose_ = false;
    engine::SkeletonNodePtr skeleton_;
    engine::Vec2 left_, right_, head_, chest_, hurt_, foot_, attack_, footLeft_, footRight_;
    std::vector<engine::Vec2> skills_;
    std::optional<std::string> current_;
    std::optional<int> skillIndex_;
    std::shared_ptr<HeroHeaderView> header_;
    std::shared_ptr<SpineEffect> energy_;
};

}  // namespace ozu
