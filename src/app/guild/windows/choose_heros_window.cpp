/*
 * Lets the player pick one of their free heroes and post it to the guild. Opening works out the
 * free heroes once from the busy IDs it is given; a filter then only chooses which of the ready
 * lists the lazy list draws. A tap passes the posting limit, a yes/no alert and the guild's
 * request in that order, and a refusal or failure on the way leaves the window open. The alert and
 * the request answer later, so their callbacks check that the window still lives before using it.
 */
#include "app/guild/windows/choose_heros_window.h"

#include "app/app_context.h"
#include "app/core/enums/alert_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/nodes/hire_avatar.h"
#include "app/guild/windows/set_mercenary_window.h"
#include "app/helpers/player_functions.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"

namespace ozu {

namespace {

constexpr const char* FILTER_IMAGE = "button/guild_tab-normal.png";
constexpr const char* FILTER_ON_IMAGE = "button/guild_tab_on-normal.png";
// Button, text key and Filter value share one index, so both arrays must keep the enum's order:
// index 2 is zhongpai_button, MID_TEXT and MIDDLE.
constexpr std::array<const char*, 4> FILTER_BUTTONS{"quanbu_button", "qianpai_button", "zhongpai_button",
                                                    "houpai_button"};
constexpr std::array<const char*, 4> FILTER_KEYS{"ALL_TEXT", "FRONT_TEXT", "MID_TEXT", "BACK_TEXT"};

}  // namespace

std::string ChooseHerosWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void ChooseHerosWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    const nlohmann::json busy =
        params.is_object() ? params.value("busyHeros", nlohmann::json::array()) : nlohmann::json::array();
    if (busy.is_array())
        for (const auto& id : busy)
            if (auto n = wholeNumber(id)) busy_.push_back(*n);
    sentHeros_ =
        params.is_object() ? params.value("sentHeros", nlohmann::json::array()) : nlohmann::json::array();
    // tapHero compares this array's size with the limit. nlohmann gives a string or number the
    // size 1, so a value that is no array is replaced by an empty one.
    if (!sentHeros_.is_array()) sentHeros_ = nlohmann::json::array();
    SelfPlayer* p = selfPlayer();
    const std::vector<HeroPtr>* own = p ? p->getHeros() : nullptr;
    free_ = guild_hire::freeHeroes(own ? *own : std::vector<HeroPtr>{}, busy_, heroDistanceType);
    // The count is rounded up so that a partly filled last row is drawn: 11 heroes give (11 + 4) /
    // 5 = 3 rows. Both callbacks go through shown(), so a change of filter needs just a reload.
    view_ = makeLazyList(
        require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>((shown().size() + PER_ROW - 1) / PER_ROW); },
        [this](UIListView& list, int idx) { return row(list, idx); });
    view_->setName("hero_view");
    for (std::size_t k = 0; k < FILTER_BUTTONS.size(); ++k) {
        auto button = require<engine::Button>(FILTER_BUTTONS[k]);
        button->setTitleText(tr(FILTER_KEYS[k]));
        onRelease(button, [this, k] {
            manager().hooks().playButtonSound();
            selectFilter(static_cast<Filter>(k));
        });
    }
    // Comes after view_ is set, since selectFilter skips the reload while there is no list.
    selectFilter(ALL);
    addBlockLayer();
}

const std::vector<HeroPtr>& ChooseHerosWindow::shown() const {
    switch (filter_) {
        case FRONT:
            return free_.front;
        case MIDDLE:
            return free_.middle;
        case BACK:
            return free_.back;
        default:
            return free_.all;
    }
}

void ChooseHerosWindow::selectFilter(Filter f) {
    filter_ = f;
    // The chosen class is drawn plain, the other three lit.
    for (std::size_t k = 0; k < FILTER_BUTTONS.size(); ++k)
        require<engine::Button>(FILTER_BUTTONS[k])
            ->loadTextures(static_cast<Filter>(k) == f ? FILTER_IMAGE : FILTER_ON_IMAGE, "", "");
    if (view_) view_->reload();
}

// idx counts from 1, so row 2 starts at (2 - 1) * 5 + 1 - 1 = 5, the sixth hero. With 7 heroes
// that row stops after two cells.
UIListViewItemPtr ChooseHerosWindow::row(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    const float width = list.getViewRect().size.width;
    // Spare width is split evenly over the cells: a width of 600 leaves a gap of (600 - 550) / 5 =
    // 10 and puts the centres at 60, 180, 300, 420 and 540.
    const float gap = (width - PER_ROW * CELL_SIZE) / PER_ROW;
    auto holder = engine::Node::create();
    holder->setName("hero_row_" + std::to_string(idx));
    holder->setContentSize({width, CELL_SIZE + ROW_MARGIN});
    const std::vector<HeroPtr>& heroes = shown();
    for (int i = 1; i <= PER_ROW; ++i) {
        const std::size_t at = static_cast<std::size_t>((idx - 1) * PER_ROW + i - 1);
        if (at >= heroes.size()) break;
        const HeroPtr hero = heroes[at];
        auto cell = engine::Node::create();
        cell->setName("hero_cell_" + std::to_string(at + 1));
        cell->setContentSize({CELL_SIZE, CELL_SIZE});
        cell->setAnchorPoint({0.5f, 0.5f});
        cell->setPosition({(static_cast<float>(i) - 0.5f) * (CELL_SIZE + gap), (CELL_SIZE + ROW_MARGIN) / 2});
        showHireAvatar(cell, hero.get());
        // A weak pointer, so the callback does not keep its own cell alive.
        std::weak_ptr<engine::Node> weak = cell;
        addListTapWithin(
            cell, DRAG_DISTANCE, [this, hero] { tapHero(hero); },
            [weak](bool pressed) {
                if (auto c = weak.lock()) c->setScale(pressed ? 0.9f : 1.0f);
            });
        holder->addChild(cell);
    }
    item->addContent(holder);
    item->setItemSize(width, CELL_SIZE + ROW_MARGIN);
    return item;
}

void ChooseHerosWindow::tapHero(const HeroPtr& hero) {
    if (!hero) return;
    const SelfPlayer* p = selfPlayer();
    // Counts the posted heroes as they were when the window opened; without a player the limit is
    // that of VIP 0. With a limit of 2, two posted heroes bring the toast and no question.
    if (static_cast<long long>(sentHeros_.size()) >= guild_hire::postLimit(p ? p->vip : 0)) {
        ToastWindow::open(manager(), tr("SEND_HERO_TIP"));
        return;
    }
    const std::string name = hasApp() && app().tables().hero
                                 ? app().tables().hero->name(static_cast<int>(hero->getTableID()))
                                 : std::string();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    const long long id = hero->getHeroID();
    AlertWindow::open(manager(), AlertType::YES_NO, {formatText(tr("SEND_HERO_CONFIM"), name)},
                      [this, alive, id](std::optional<bool> yes) {
                          // An answer without a value counts as a no.
                          if (alive.expired() || !yes.value_or(false)) return;
                          rentHeroOK(id);
                      });
}

void ChooseHerosWindow::rentHeroOK(long long heroId) {
    SelfGuild* guild = hasApp() ? app().models().load<SelfGuild>(ModelType::SELF_GUILD) : nullptr;
    if (!guild) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild->rentHero({{"partner_id", heroId}}, [this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        // Refreshing and closing both reach the manager through this window, so closing comes
        // last.
        SetMercenaryWindow::refreshOpen(manager());
        manager().closeWindow(this);
    });
}

}  // namespace ozu
