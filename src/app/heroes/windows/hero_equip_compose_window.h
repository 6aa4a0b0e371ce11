/*
 * Declares a window that is in one of three views at a time, held in view_: the item, the making
 * of it from parts, and the ways to get it. It answers two outside callers, the guide and the
 * return from a battle, through the host interfaces it inherits. The item, the compose stack, the
 * running chain and the stage entry are held by unique_ptr and end with the window, while the
 * player is a plain pointer it doesn't own.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "app/helpers/guide_functions.h"
#include "app/heroes/models/compose_chain.h"
#include "app/heroes/models/item_sources.h"
#include "app/model/hero.h"
#include "app/model/item.h"
#include "app/ui/after_battle_host.h"
#include "app/ui/base_window.h"
#include "framework/ui_scroll_view.h"

namespace ozu {

// "hero_equip_compose": one item in detail, worn on a hero, made from its parts (a whole chain of
// missing parts with one tap), and where it or any part comes from.
class HeroEquipComposeWindow : public BaseWindow, public GuideStepHost, public AfterBattleHost {
public:
    // The size is written out by hand: a name added without raising 23 doesn't compile, and one
    // removed without lowering it leaves an empty name at the end.
    static constexpr std::array<std::string_view, 23> REQUIRED_NODES{
        "part_back_btn", "way_icon",      "item_view", "root_icon",    "root_name",   "own_txt",
        "lev_txt",       "attr_list",     "desc",      "main_btn",     "main_txt",    "compose_view",
        "crumbs",        "compose_title", "cost_txt",  "product_icon", "parts",       "make_btn",
        "part_ways",     "way_view",      "way_list",  "no_way_txt",   "way_back_btn"};
    static constexpr float ITEM_VIEW_SHIFT = 300;
    static constexpr float ROW_HEIGHT = 86;

    // Values start at 1, so a zero is none of the views.
    enum class View { ITEM = 1, COMPOSE = 2, WAYS = 3 };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    void checkGuide() override;
    void afterBattleUpdate() override;

    // The player's controls.
    void tapMain();
    void tapMake();
    void tapPart(std::size_t slot);
    void tapCrumb(std::size_t k);
    void tapPartBack();
    void tapWayBack();
    void tapStage(long long stage);

    View view() const { return view_; }
    // Dereferences stack_ without a check, and stack_ starts null: call it only once the stack has
    // been built.
    const ComposeStack& stack() const { return *stack_; }
    bool makeEnabled() const { return makeEnabled_; }
    // No chain at all counts as not running, so this can be asked at any time.
    bool chainRunning() const { return chain_ && chain_->running(); }
    bool showsPartWays() const { return partWays_; }
    // Null while there is no entry. The window keeps ownership, so don't hold the pointer past a
    // change of entry_.
    const StageEntry* stageEntry() const { return entry_.get(); }
    long long held(long long id) const;

private:
    bool wearable() const;
    void setView(View v);
    void drawItemView();
    void refreshHeld();
    void drawCompose();
    void drawCrumbs();
    void drawParts();
    void showPartWays(long long id);
    void fillSources(const engine::NodePtr& holder, long long id, bool root);
    engine::NodePtr stageRow(long long stage, float width);
    engine::NodePtr wayRow(long long way, float width);
    // The first row of the sources on show, when it leads somewhere.
    engine::NodePtr firstSourceRow() const;
    // One compose of the current item; `done` hears whether it was made.
    void makeOne(std::function<void(bool made)> done);
    void afterMade();
    void refreshAdvanceWindows();

    SelfPlayer* self_ = nullptr;
    std::unique_ptr<Item> root_;
    HeroPtr hero_;
    int equipIndex_ = 0;
    bool collected_ = false;
    bool showWay_ = false;
    bool onlyShow_ = false;
    bool forceGo_ = false;
    View view_ = View::ITEM;
    bool partWays_ = false;
    bool makeEnabled_ = true;
    engine::Vec2 itemViewHome_;
    std::unique_ptr<ComposeStack> stack_;
    std::unique_ptr<ComposeChain> chain_;
    std::unique_ptr<StageEntry> entry_;
    double clock_ = 0;
};

}  // namespace ozu
