#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "app/heroes/models/advance_check.h"
#include "app/heroes/windows/hero_attr_tab.h"
#include "app/heroes/windows/hero_skill_tab.h"
#include "app/model/hero.h"
#include "app/ui/base_window.h"
#include "app/ui/hero_star_host.h"

namespace ozu {

class SelfPlayer;

// "hero_main": one of a list of the player's heroes at a time: header, poster, skeleton, star bar
// with star-up, the six equipment slots with the advance button, and the next-grade tab.
class HeroMainWindow : public BaseWindow, public HeroStarHost {
public:
    static constexpr std::array<std::string_view, 4> BUTTON_NAME{"skin", "skill", "attr", "jinjie"};
    static constexpr std::array<std::string_view, 39> REQUIRED_NODES{
        "skin_btn", "skin_choosen", "skin_container", "skill_btn", "skill_choosen", "skill_container",
        "attr_btn", "attr_choosen", "attr_container", "jinjie_btn", "jinjie_choosen", "jinjie_container",
        "name", "grade", "type_icon", "lev", "exp_bar", "exp_txt", "power", "poster", "skeleton", "star_bar",
        "star_txt", "star_up_btn", "advance_btn", "advance_txt", "lev_up_btn", "honor_btn", "prev_btn",
        "next_btn", "close", "top_title", "bottom_title", "jinjie_title", "poster_toggle",
        // The skills tab's own nodes.
        "skill_list", "skill_point", "skill_point_caption", "skill_time"};
    static constexpr const char* SLOT_LAYOUT = "windows/main_bottom/heros/empty_item.csb";
    static constexpr int MAX_STAR_LEVEL = 5;
    static constexpr float PANEL_SLIDE = 484;
    static constexpr float SLIDE_TIME = 0.2f;
    static constexpr float SKELETON_SCALE = 0.6f;
    static constexpr const char* BUTTON_GLOW = "skeletons/common/fx_ui_levelup002";
    static constexpr const char* SLOT_GLOW = "skeletons/common/fx_ui_levelup004";
    static constexpr const char* FLOAT_TIMER = "attr_floating";
    static constexpr float FLOAT_EVERY = 0.3f;
    static constexpr float FLOAT_TIME = 1.2f;
    static constexpr float FLOAT_RISE = 100;
    static constexpr float FLY_TIME = 0.8f;
    // The poster's full view: turned a quarter, larger, in the middle of the stage.
    static constexpr float POSTER_TIME = 0.2f;
    static constexpr float POSTER_FULL_ROTATION = -90;
    static constexpr float POSTER_FULL_SCALE = 1.6f;
    static constexpr int POSTER_FRONT_Z = 20;
    // The paging arrows swing to and fro, and shrink while pressed.
    static constexpr float ARROW_SWING = 5;
    static constexpr float ARROW_HALF_SWING_TIME = 0.5f;
    static constexpr float ARROW_PRESSED_SCALE = 0.9f;

    enum class EquipState { COLLECTED = 2, HAS = 1, COMPOSE = 3, NONE = 4 };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;
    void willClose(const nlohmann::json& params) override;
    void onRestorShow() override;

    // The hero shown; null when the list is empty or the hero is gone.
    HeroPtr hero() const;
    int current() const { return current_; }
    int heroCount() const { return static_cast<int>(heroIDs_.size()); }
    int selectedTab() const { return nowBtnIndex_; }

    void updateHero();
    void updateDetailHero();
    void updateHeroStar() override;
    // The attributes, the power and the attribute tab, after anything that may change them.
    void updateAttrPanel();
    void onlyUpdateZhandouli();
    void updateHeroJinjie();
    void updateHeroPanel();
    void updatePoster();
    void setEquipNode(std::optional<int> color = std::nullopt);
    void updateJinjieBtn();
    void updateJinjieContainer();
    AdvanceNeeds checkOneClick();
    void showTab(int tab);
    void page(int step);
    // The poster's toggle: full view and back; taps while it moves do nothing.
    void togglePoster();
    bool posterFullView() const { return rotated_; }
    bool itemTouchAble() const { return itemTouchAble_; }
    void clickQianghuaButton();
    void clickAdvance();
    void jinjie();
    void oneKeyEquip();
    void equipItems(int slot);
    void openJinjieReturnItemsWin();
    void checkGuide();
    // The guide's skill steps, run when the skills tab is chosen.
    void setGuideInfo();
    bool guideSkill() const { return guideSkill_; }
    EquipState equipState(const Item& item) const;
    const AdvanceNeeds& lastCheck() const { return needs_; }
    // A tap on the figure: the next animation it has, once, then back to its loop.
    void tapFigure();
    // The glow of a button (looping) or of a slot (once, while a wear is under way).
    void playBtnTexiao(const engine::NodePtr& target, bool slot);
    void stopBtnTexiao(const engine::NodePtr& target);
    HeroSkillTab* skillTab() const { return skillTab_.get(); }
    HeroAttrTab* attrTab() const { return attrTab_.get(); }

private:
    void updateHeroPaper();
    void refreshRoster();
    void setArrows();
    // The poster and the paging arrows (hero_main_poster.cpp).
    void setupPoster();
    void setupArrows();
    void restorePosterOrder();
    void floatAttributes(long long piece);
    void showAdvanceState();
    void flyOutPieces(int color);
    // Takes from the bag, the mana and the potions' experience what a one-key request spent.
    void spendNeeds(const AdvanceNeeds& spent, const nlohmann::json& answer);
    // Runs the hero request once the skill levels bought so far have reached the server.
    void afterPendingSkills(std::function<void()> request);

    SelfPlayer* self_ = nullptr;
    std::vector<long long> heroIDs_;
    int current_ = 1;
    int nowBtnIndex_ = 1;
    int lastBtnSelect_ = 1;
    int maxLev_ = 0;
    int newEquip_ = 0;
    bool itemTexiao_ = false;
    bool guideSkill_ = false;
    std::optional<engine::Vec2> panelHome_;
    std::optional<engine::Vec2> nameHome_;
    // The close button, unlike the backdrop, puts the roster back where it was scrolled.
    bool closedByButton_ = false;
    bool rotated_ = false;
    bool itemTouchAble_ = true;
    bool posterMoving_ = false;
    engine::Vec2 posterHome_;
    int lastFigureTap_ = 0;
    bool figureBusy_ = false;
    std::minstd_rand figureRandom_{std::random_device{}()};
    AdvanceNeeds needs_;
    nlohmann::json jinjieReturnItems_ = nlohmann::json::object();
    std::unique_ptr<HeroSkillTab> skillTab_;
    std::unique_ptr<HeroAttrTab> attrTab_;
};

}  // namespace ozu
