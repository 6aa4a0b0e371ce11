/*
 * Runs a screen with two tabs: the player's posted heroes as a list built in full, and the guild's
 * heroes as a lazy grid of three to a row. sentHeros_ is a copy of the guild's data, so
 * updateGuildSendHero must run before setSentList whenever that data changes. Rows, timers and
 * recall buttons of the first tab all refer to a hero by its position in that copy. A recall opens
 * the award window, whose confirm button calls refreshOpen to bring this screen up to date.
 */
#include "app/guild/windows/set_mercenary_window.h"

#include "app/app_context.h"
#include "app/core/enums/alert_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/guild/guild_hire_texts.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/nodes/hire_avatar.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/text_rule_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr const char* TAB_IMAGE = "button/guild_tab-normal.png";
constexpr const char* TAB_ON_IMAGE = "button/guild_tab_on-normal.png";
constexpr int TOP_VIP = 15;
constexpr int RENT_PER_ROW = 3;

// Gives null when the part is absent or of another type, so callers test the result before using
// it.
template <typename T>
std::shared_ptr<T> hireRowPart(const engine::NodePtr& root, const std::string& name) {
    return std::dynamic_pointer_cast<T>(engine::findNodeByName(root, name));
}

}  // namespace

std::string SetMercenaryWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

// With no player loaded the limit is that of VIP 0.
long long SetMercenaryWindow::limit() const {
    const SelfPlayer* p = selfPlayer();
    return guild_hire::postLimit(p ? p->vip : 0);
}

// Gives 0 when there is no app or the server time is not known.
long long SetMercenaryWindow::now() const {
    return hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
}

void SetMercenaryWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    // Must come before setSentList below, which reads only the copy made here.
    updateGuildSendHero();
    require<engine::Label>("count_label")->setString(tr("GUILD_MERCENARY_TEXT_1"));
    require<engine::Button>("send_btn")->setTitleText(tr("GUILD_MERCENARY_TEXT_2"));
    for (int n = 1; n <= 4; ++n) {
        auto tab = require<engine::Button>("tab_" + std::to_string(n));
        tab->setTitleText(tr("GUILD_MERCENARY_TAB_" + std::to_string(n)));
        // Tabs 3 and 4 get their titles but stay hidden, and no handler is set for them.
        if (n > 2) tab->setVisible(false);
    }
    sentView_ = makeListIn(require("sent_list"), UIScrollView::DIRECTION_VERTICAL,
                           UIListView::ALIGNMENT_HCENTER, "sent_view");
    // The row count rounds up: 7 heroes give (7 + 2) / 3 = 3 rows. Both callbacks read rentHeros_
    // when the list asks, so the grid stays empty until buildRentList fills it.
    rentView_ = makeLazyList(
        require("rent_list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>((rentHeros_.size() + RENT_PER_ROW - 1) / RENT_PER_ROW); },
        [this](UIListView& list, int idx) { return rentRow(list, idx); });
    rentView_->setName("rent_view");
    updateTableView(1);
    setSentList();
    onRelease(require("tab_1"), [this] {
        updateTableView(1);
        setSentList();
    });
    // Unlike tab 1, this tab shows only after its heroes have loaded.
    onRelease(require("tab_2"), [this] { tapTab2(); });
    onRelease(require("send_btn"), [this] { tapSend(); });
    onRelease(require("rule_btn"),
              [this] { TextRuleWindow::open(manager(), "MERCENARY_RULE_TITLE", "MERCENARY_RULE"); });
}

void SetMercenaryWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// Does nothing when the screen is not open. Otherwise it copies the data first, then returns to
// tab 1, whichever tab was showing, and rebuilds its list.
void SetMercenaryWindow::refreshOpen(WindowManager& windows) {
    auto screen = std::dynamic_pointer_cast<SetMercenaryWindow>(windows.getWindow("guild_set_mercenary"));
    if (!screen) return;
    screen->updateGuildSendHero();
    screen->updateTableView(1);
    screen->setSentList();
}

void SetMercenaryWindow::updateGuildSendHero() {
    sentHeros_ = guild_ ? guild_->getSentHeros() : nlohmann::json::array();
    // Anything but an array becomes an empty one, so the code below can count and index it freely.
    if (!sentHeros_.is_array()) sentHeros_ = nlohmann::json::array();
}

// Switches title, panels and tab images only; filling the list is left to the caller. Numbers
// other than 1 and 2 change nothing.
void SetMercenaryWindow::updateTableView(int tab) {
    if (tab != 1 && tab != 2) return;
    tab_ = tab;
    require<engine::Label>("title")->setString(tr("GUILD_MERCENARY_TITLE_" + std::to_string(tab)));
    require("sent_panel")->setVisible(tab == 1);
    require("rent_panel")->setVisible(tab == 2);
    for (int n = 1; n <= 2; ++n)
        require<engine::Button>("tab_" + std::to_string(n))
            ->loadTextures(n == tab ? TAB_ON_IMAGE : TAB_IMAGE, "", "");
}

void SetMercenaryWindow::setSentList() {
    sentView_->removeAllItems();
    sentRows_.clear();
    // The rows of a list built before are gone: their timers stop at their next run.
    const long long most = limit();
    require<engine::Label>("count_num")
        ->setString(std::to_string(sentHeros_.size()) + "/" + std::to_string(most));
    // Sized up front because buildSentRow writes its row by index. The empty slot, if any, is
    // appended after the heroes.
    sentRows_.assign(sentHeros_.size(), nullptr);
    for (std::size_t i = 0; i < sentHeros_.size(); ++i) buildSentRow(i);
    // With a limit of 3, two heroes show 2/3 and an empty slot, while three show 3/3 and none.
    hasEmptySlot_ = static_cast<long long>(sentHeros_.size()) < most;
    if (hasEmptySlot_) sentRows_.push_back(buildEmptyRow());
    for (const engine::NodePtr& row : sentRows_) {
        auto item = sentView_->newItem(row);
        // The gap is part of the item's height, which keeps neighbouring rows apart.
        item->setItemSize({row->getContentSize().width, row->getContentSize().height + ROW_GAP});
        sentView_->addItem(item);
    }
    sentView_->reload();
}

void SetMercenaryWindow::buildSentRow(std::size_t index) {
    const nlohmann::json& record = sentHeros_[index];
    engine::NodePtr row = manager().assets().loadNodeFromJson(SENT_ROW_LAYOUT);
    row->setName("sent_row_" + std::to_string(index + 1));
    const SelfPlayer* p = selfPlayer();
    // A hero the player no longer has gives null, and the avatar is then drawn as for the empty
    // slot.
    const HeroPtr hero = p ? p->getHeroByID(readWholeField(record, "partner_id").value_or(0)) : nullptr;
    showHireAvatar(engine::findNodeByName(row, "avatar"), hero.get());
    if (auto label = hireRowPart<engine::Label>(row, "income"))
        label->setString(formatText(tr("ALREADY_INCOME"), guild_hire::incomeText(record)));
    if (auto back = hireRowPart<engine::Button>(row, "back_btn")) {
        back->setTitleText(tr("GUILD_MERCENARY_BACK_LABEL"));
        // The button keeps a position, not a record; it stays right because rows are rebuilt
        // whenever refreshOpen replaces the copy.
        onRelease(back, [this, index] { tapRecall(index); });
    }
    // A timer per position: building the row again replaces it; one whose row is gone ends itself.
    const std::string timer = "sent_time_" + std::to_string(index + 1);
    createScheduler(timer, TIME_REFRESH_SECONDS, [this, index, timer](BaseWindow&) {
        // Both sizes are tested because sentRows_ also counts the empty slot. After a recall
        // leaves two heroes and a slot, index 2 is still inside sentRows_ but past sentHeros_, so
        // the third timer stops.
        if (index >= sentRows_.size() || index >= sentHeros_.size()) return unschedule(timer);
        refreshTime(index);
    });
    sentRows_[index] = row;
    // Fills the time at once; otherwise the label would wait for the first timer run, 60 seconds
    // later.
    refreshTime(index);
}

// The index must be inside both sentRows_ and sentHeros_; the callers see to that.
void SetMercenaryWindow::refreshTime(std::size_t index) {
    auto label = hireRowPart<engine::Label>(sentRows_[index], "time");
    if (!label) return;
    const guild_hire::Elapsed e =
        guild_hire::elapsed(now() - readWholeField(sentHeros_[index], "rent_time").value_or(0));
    label->setString(tr("SEND_TIME_DESC") + e.hours + tr("UNIT_HOUR") + e.minutes + tr("UNIT_MINUTE"));
}

engine::NodePtr SetMercenaryWindow::buildEmptyRow() {
    engine::NodePtr row = manager().assets().loadNodeFromJson(EMPTY_ROW_LAYOUT);
    row->setName("empty_row");
    if (auto label = hireRowPart<engine::Label>(row, "tip"))
        label->setString(tr("GUILD_MERCENARY_UNSENT_TIP"));
    if (auto label = hireRowPart<engine::Label>(row, "btn_label"))
        label->setString(tr("GUILD_MERCENARY_UNSENT_BTN_LABEL"));
    engine::NodePtr avatar = engine::findNodeByName(row, "avatar");
    showHireAvatar(avatar, nullptr);
    // Goes to the chooser without the limit check of tapSend, since this row exists only while
    // there is room.
    if (avatar) onRelease(avatar, [this] { openChooser(); });
    return row;
}

// At the limit, a player below VIP 15 is offered the VIP window; from 15 on there is only a
// notice.
void SetMercenaryWindow::tapSend() {
    if (static_cast<long long>(sentHeros_.size()) >= limit()) {
        const SelfPlayer* p = selfPlayer();
        if ((p ? p->vip : 0) < TOP_VIP) {
            AlertWindow::open(manager(), AlertType::YES_NO, {tr("HIRE_HERO_MAX")},
                              [windows = &manager()](std::optional<bool> yes) {
                                  if (yes.value_or(false))
                                      windows->openWindow("vip", {{"windowState", true}});
                              });
        } else {
            ToastWindow::open(manager(), tr("SEND_HERO_TIP"));
        }
        return;
    }
    openChooser();
}

void SetMercenaryWindow::openChooser() {
    SelfPlayer* p = selfPlayer();
    if (!p) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The chooser opens only after the busy heroes arrive, and gets the posted ones as they stand
    // at that moment.
    p->loadUsedPartners([this, alive](const std::vector<long long>& busy) {
        if (alive.expired()) return;
        manager().openWindow("choose_heros", {{"busyHeros", busy}, {"sentHeros", sentHeros_}});
    });
}

// Asks the guild for the hero back if the record allows it by now. The list is not touched here:
// it changes once the award window is confirmed.
void SetMercenaryWindow::tapRecall(std::size_t row) {
    if (row >= sentHeros_.size() || !guild_) return;
    // A copy, because sentHeros_ may be replaced before the answer comes and the award window
    // needs this record's amounts.
    const nlohmann::json record = sentHeros_[row];
    if (!guild_hire::mayRecall(record, now())) {
        ToastWindow::open(manager(), tr("HIRE_HERO_BACK_TIP"));
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->getRentBack({{"partner_id", jsonField(record, "partner_id")}},
                        [this, alive, record](error err, const nlohmann::json& answer) {
                            if (alive.expired() || !succeeded(err, answer)) return;
                            // The amounts come from the record held before the recall, not from
                            // the answer.
                            manager().openWindow("hire_hero_award",
                                                 {{"jiewanAward", jsonField(record, "rent_award")},
                                                  {"shouyingAward", jsonField(record, "award")}});
                        });
}

void SetMercenaryWindow::tapTab2() {
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->loadAllTeamHeros({{"load_place", 1}}, [this, alive](error err, const nlohmann::json&) {
        // On failure the tab stays as it was.
        if (alive.expired() || err != error::OK) return;
        updateTableView(2);
        buildRentList();
    });
}

void SetMercenaryWindow::buildRentList() {
    rentHeros_.clear();
    const nlohmann::json& list = guild_ ? guild_->getAllTeamHeros() : nlohmann::json::array();
    if (list.is_array())
        for (const nlohmann::json& record : list) {
            // Entries that are not objects are skipped, so rentHeros_ can be shorter than the
            // guild's list.
            if (!record.is_object()) continue;
            auto hero = std::make_shared<RepHero>();
            hero->populate(record);
            rentHeros_.push_back(hero);
        }
    // Sorting comes before the reload, because rentRow picks heroes by position.
    guild_hire::sortByLevelStarColour(rentHeros_);
    rentView_->reload();
}

// Builds one grid row; idx counts from 1. With 5 heroes, row 2 starts at index 3, takes 3 and 4,
// and stops at 5.
UIListViewItemPtr SetMercenaryWindow::rentRow(UIListView& list, int idx) {
    // A spare item is reused if the list has one; its content is built anew either way.
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    const float width = list.getViewRect().size.width;
    auto row = engine::Node::create();
    row->setName("rent_row_" + std::to_string(idx));
    float cellHeight = 0;
    std::vector<engine::NodePtr> cells;
    for (int k = 0; k < RENT_PER_ROW; ++k) {
        const std::size_t at = static_cast<std::size_t>((idx - 1) * RENT_PER_ROW + k);
        if (at >= rentHeros_.size()) break;
        // The static cast holds because buildRentList puts nothing but RepHero into rentHeros_.
        const auto hero = std::static_pointer_cast<RepHero>(rentHeros_[at]);
        engine::NodePtr cell = manager().assets().loadNodeFromJson(RENT_CELL_LAYOUT);
        cell->setName("rent_cell_" + std::to_string(at + 1));
        if (auto name = hireRowPart<engine::Label>(cell, "player_name"))
            name->setString(hero->getPlayerName().value_or(""));
        showHireAvatar(engine::findNodeByName(cell, "avatar"), hero.get());
        cellHeight = cell->getContentSize().height;
        cells.push_back(cell);
    }
    const float cellWidth = cells.empty() ? 0 : cells.front()->getContentSize().width;
    // Three cells leave four equal gaps: a width of 600 and cells of 160 give 120 / 4 = 30, with
    // centres at 110, 300 and 490. Counting RENT_PER_ROW rather than the cells present keeps a
    // short last row aligned with the rows above.
    const float gap = (width - RENT_PER_ROW * cellWidth) / (RENT_PER_ROW + 1);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const engine::NodePtr& cell = cells[k];
        cell->setAnchorPoint({0.5f, 0.5f});
        cell->setPosition(
            {gap + cellWidth / 2 + static_cast<float>(k) * (cellWidth + gap), (cellHeight + 10) / 2});
        // Held weakly so that the press handler does not keep its own cell alive.
        std::weak_ptr<engine::Node> weak = cell;
        // The tap itself does nothing; a press only shrinks the cell to 0.9 until it ends.
        addListTapWithin(
            cell, 10, [] {},
            [weak](bool pressed) {
                if (auto c = weak.lock()) c->setScale(pressed ? 0.9f : 1.0f);
            });
        row->addChild(cell);
    }
    row->setContentSize({width, cellHeight + 10});
    item->addContent(row);
    item->setItemSize(width, cellHeight + 10);
    return item;
}

}  // namespace ozu
