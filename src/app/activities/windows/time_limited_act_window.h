#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/activities/models/time_limit_offer.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "engine/base/geometry.h"

namespace ozu {

// One wedge of the attribute figure: the centre and the points of two neighbouring axes, and the
// colour of all three.
struct AttrWedge {
    std::array<engine::Vec2, 3> points;
    engine::Color4B color;
};

// "time_limited_act": the hero of the time-limited pack (portrait, name, description, star
// badge, attribute figure and skills), and in its second view the hero's model, which plays a
// random action when tapped. Opened from the city's right column with the activity record.
class TimeLimitActWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 16> REQUIRED_NODES{"bg",
                                                                     "bg_2",
                                                                     "hero_point",
                                                                     "hero_name",
                                                                     "desc_text",
                                                                     "star_node",
                                                                     "star_node2",
                                                                     "atrr_details_node",
                                                                     "hero_skill_container",
                                                                     "skill_container",
                                                                     "container1",
                                                                     "container2",
                                                                     "hero_model",
                                                                     "hero_sks",
                                                                     "skill_btn",
                                                                     "skill_words"};
    static constexpr const char* FIGURE_LAYOUT = "windows/main_bottom/heros/attr_detail_item.csb";
    static constexpr const char* SKILL_LAYOUT =
        "windows/main_bottom/activity/time_limited_980/skill_node.csb";
    static constexpr const char* MARKER = "windows/main_building/summon/summon_hero/six_attr_point.png";
    static constexpr engine::Vec2 FIGURE_CENTER{85, 74};
    static constexpr float FIGURE_RADIUS = 80;
    static constexpr float FIGURE_LIMIT = 100;
    static constexpr int SKILLS = 4;
    static constexpr float STRIP_STEP = 105;
    static constexpr float DRAG_LIMIT = 10;
    static constexpr std::array<const char*, 9> ACTIONS{"win",    "run",    "attack", "skill1", "skill2",
                                                        "skill3", "skill4", "skill5", "skill6"};

    // Axis k (1 to 6) at 120° less 60° a step, its point rate × radius / limit from the centre; a
    // rate above the limit reaches past the radius.
    static engine::Vec2 attrPoint(int k, double rate, engine::Vec2 center = FIGURE_CENTER,
                                  float radius = FIGURE_RADIUS, float limit = FIGURE_LIMIT);
    // Wedge k: the centre, axis k and the axis after it (6 wraps to 1); odd red, even grey.
    static AttrWedge attrWedge(int k, const std::array<double, 6>& rates);
    static float portraitScale(std::optional<double> scale) {
        return scale ? static_cast<float>(*scale) : 1.1f;
    }
    // Which badge: the three-star one for star 3 only.
    static bool threeStarBadge(double star) { return star == 3; }
    // The next action from the last index and a step of 1 to 8: skips actions the model lacks and
    // the one played last; none when no other action is there.
    static std::optional<int> nextAction(std::optional<int> moveId, int step,
                                         const std::function<bool(const std::string&)>& has,
                                         const std::string& last);
    // What a finished action loops next.
    static std::string restingAction(const std::string& played, bool hasWin1);

    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;

    const TimeLimitOffer& offer() const { return offer_; }
    int currentIndex() const { return currentIndex_; }
    std::optional<int> currentSkill() const { return currentSkill_; }
    const std::string& lastAction() const { return animName_; }
    void changeContainer(int index);
    void selectSkill(std::optional<int> slot);
    void tapModel();

private:
    void initBackGround();
    void initActivity();
    void makeAttrs();
    void initContainerList();
    void initFirstSkill();
    void updateHeroPaper();
    void changeSelectSkill();

    TimeLimitOffer offer_;
    int modelId_ = 0;
    int currentIndex_ = 1;
    std::optional<int> currentSkill_;
    std::vector<engine::NodePtr> skillItems_;
    DragMark drag_{DRAG_LIMIT};
    std::optional<int> moveId_;
    std::string animName_;
    bool modelBusy_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
