// The forced guide's steps that start from the bottom bar: the hand on the hero button, and the
// story after which the guide hands over experience potions.
#include "app/app_context.h"
#include "app/city/windows/main_bottom_window.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/helpers/guide_functions.h"
#include "app/ui/window_manager.h"

namespace ozu {
namespace {

constexpr long long BOTTOM_POTION_ID = 40001004;
constexpr int BOTTOM_POTION_NUM = 10;

enum class BottomHand { NONE, WITH_TIP, WITHOUT_TIP };

struct BottomGuideStep {
    GuideVersionB id;
    BottomHand hand;
};

// The table is searched from the top and the first row whose id is the current step decides. A
// step that should put the hand on the hero button needs only a row here, while steps that do
// something else get their own branch in checkGuide.
constexpr BottomGuideStep BOTTOM_HAND_STEPS[] = {
    {GuideVersionB::CLICK_HERO_BUTTON, BottomHand::WITH_TIP},
    {GuideVersionB::GET_LAST_EQUIP, BottomHand::WITH_TIP},
    {GuideVersionB::CLICK_ONE_EQUIP, BottomHand::WITHOUT_TIP},
    {GuideVersionB::CLICK_ADVANCE, BottomHand::WITHOUT_TIP},
    {GuideVersionB::CLICK_HERO_BUTTON_2, BottomHand::WITH_TIP},
    {GuideVersionB::CLICK_YALUN_2, BottomHand::WITH_TIP},
    {GuideVersionB::CLICK_SKILL, BottomHand::WITHOUT_TIP},
    {GuideVersionB::CLICK_SKILL_UP_1, BottomHand::WITHOUT_TIP},
    {GuideVersionB::CLICK_SKILL_UP_2, BottomHand::WITHOUT_TIP},
    {GuideVersionB::CLICK_SKILL_UP_3, BottomHand::WITHOUT_TIP},
};

bool bottomStep(GuideVersionB step) {
    return nowGuideEqualTo(wire(step));
}

void bottomNextGuideStep() {
    if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER)) progress->setNextGuideID();
}

}  // namespace

// Shows at most one hand per call: a table step returns at once, and the two steps below the loop
// are looked at only when no row matched. Any other step leaves the screen as it is, so the call
// can be repeated at will.
void MainBottomWindow::checkGuide() {
    for (const BottomGuideStep& step : BOTTOM_HAND_STEPS) {
        if (!bottomStep(step.id)) continue;
        GuideWindowOptions options;
        // Over the button wherever the bar's layout puts it.
        options.hand = GuideHand::TOP;
        if (step.hand == BottomHand::WITHOUT_TIP) options.tipType = true;
        showGuideWnd(require("hero_btn"), options);
        return;
    }
    // This step shows nothing of its own here. The guide moves on and the check runs again, so the
    // step it lands on is handled in the same call. The recursion ends only because setNextGuideID
    // changes the current step before it returns.
    if (bottomStep(GuideVersionB::LEVEL_UP_5)) {
        bottomNextGuideStep();
        checkGuide();
    } else if (bottomStep(GuideVersionB::GET_YALUN_WITH_STORY)) {
        auto city = std::dynamic_pointer_cast<MainBuildingWindow>(manager().getWindow("main_building_main"));
        // The city's other windows stay hidden for the length of the story, and the callback below
        // brings them back.
        if (city) city->showOtherWindown(false);
        // The story may outlast the bar or the city window, so both are held weakly. A missing
        // city window leaves cityAlive empty, and then just the showing again is skipped.
        std::weak_ptr<engine::Node> alive = shared_from_this();
        std::weak_ptr<engine::Node> cityAlive = city;
        manager().openWindow("story", {{"story_id", 1203}}, {}, [this, alive, cityAlive] {
            if (alive.expired()) return;
            if (auto shown = std::dynamic_pointer_cast<MainBuildingWindow>(cityAlive.lock()))
                shown->showOtherWindown(true);
            // The step moves on before the award opens, so a checkGuide made when the award closes
            // already finds the following step and not the story again.
            bottomNextGuideStep();
            // The server pays them as the guide passes this step; the award only shows them.
            const nlohmann::json awards =
                nlohmann::json::array({{{"table_id", BOTTOM_POTION_ID}, {"item_num", BOTTOM_POTION_NUM}}});
            manager().openWindow("award", {{"awards", awards}});
        });
    }
}

}  // namespace ozu
