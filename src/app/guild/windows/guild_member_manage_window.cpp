/*
 * Shows the guild's members in a sortable list and opens the action menu for a tapped row. Data
 * runs one way: init picks the member array, selectTab sets the sort order, refill sorts shown_,
 * reloads the list and looks up the viewer's job, and buildCell draws a row when the list asks for
 * it. A tap goes to openMenu, which checks that job and saves the scroll position for the next
 * refill. The null call of init has to come first, since it creates list_ and wires the buttons
 * that later calls reuse.
 */
#include "app/guild/windows/guild_member_manage_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/guild/guild_fields.h"
#include "app/guild/guild_misc.h"
#include "app/guild/member_rows.h"
#include "app/guild/models/self_guild.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

using guild_fields::text;
using guild_fields::whole;

namespace {

// When the named node is absent or isn't a label, the cast gives null and the text is skipped.
void setRowText(const engine::NodePtr& root, const std::string& name, const std::string& value) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name)))
        label->setString(value);
}

}  // namespace

std::string GuildMemberManageWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void GuildMemberManageWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Without an app guild_ stays null, and init then starts from an empty array.
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    tab_ = officer_rules::LAST_ENTER;
    init(nullptr);
}

// Null is for willOpen alone: that branch wires the buttons and creates the list, so a second null
// call would build them again.
void GuildMemberManageWindow::init(const nlohmann::json& answer) {
    if (answer.is_null()) {
        require<engine::Label>("title")->setString(tr("MEMBER_MANAGE_TITLE"));
        for (auto [node, key] :
             {std::pair{"last_btn", "LAST_ENTER_TIME_BTN"}, std::pair{"seven_btn", "SEVEN_DAYS_ACTIVE_BTN"},
              std::pair{"campaign_btn", "GUILD_CAMPAIGN_BTN"}})
            require<engine::Button>(node)->setTitleText(tr(key));
        shown_ = guild_ ? guild_->members : nlohmann::json::array();
        auto wire = [this](const char* node, std::function<void()> fn) {
            onRelease(require(node), [this, fn = std::move(fn)] {
                manager().hooks().playButtonSound();
                fn();
            });
        };
        wire("last_btn", [this] { selectTab(officer_rules::LAST_ENTER); });
        wire("seven_btn", [this] { selectTab(officer_rules::SEVEN_DAYS); });
        wire("campaign_btn", [this] { ToastWindow::open(manager(), tr("FUNCTION_NOT_OPEN")); });
        // The list reads shown_ through these callbacks and the window keeps no second copy, so a
        // changed shown_ appears after the next reload.
        list_ = makeLazyList(
            require("list_area"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
            [this] { return static_cast<int>(shown_.size()); },
            [this](UIListView& list, int idx) { return buildCell(list, idx); });
        list_->setName("member_list");
    } else if (answer.is_array()) {
        shown_ = answer;
    } else if (answer.is_object() && jsonField(answer, "list").is_array()) {
        shown_ = jsonField(answer, "list");
    }
    selectTab(tab_);
}

void GuildMemberManageWindow::selectTab(int tab) {
    tab_ = tab;
    require<engine::Button>("last_btn")
        ->loadTextures(tab == officer_rules::LAST_ENTER ? TAB_ON_IMAGE : TAB_IMAGE, "", "");
    require<engine::Button>("seven_btn")
        ->loadTextures(tab == officer_rules::SEVEN_DAYS ? TAB_ON_IMAGE : TAB_IMAGE, "", "");
    // A tap on this button shows a toast and leaves tab_ alone, so it keeps the unselected
    // picture.
    require<engine::Button>("campaign_btn")->loadTextures(TAB_IMAGE, "", "");
    refill();
}

float GuildMemberManageWindow::scrollOffset() const {
    return list_ ? list_->position().y : 0;
}

void GuildMemberManageWindow::refill() {
    // Sorting comes before the reload because buildCell picks its member by position in shown_.
    shown_ = officer_rules::sortManaged(shown_, tab_);
    require<engine::Label>("member_num")
        ->setString(tr("GUILD_MEMBER_NUM") + tr("COLON") + std::to_string(shown_.size()) + "/" +
                    std::to_string(guildMisc("guild_people_limit", 30)));
    if (list_) {
        list_->reload();
        // The list may have shrunk since openMenu saved the offset, so the value is held within
        // the height of the rows: 12 rows of 100 allow -1200 to 1200. The reset makes a saved
        // offset serve a single refill.
        if (rememberedOffset_) {
            const float most = ROW_HEIGHT * static_cast<float>(shown_.size());
            list_->scrollTo(list_->position().x, std::clamp(*rememberedOffset_, -most, most));
            rememberedOffset_.reset();
        }
    }
    const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    // Without a player id the viewer can't be found among the members, so the window stays open
    // and ownJob_ keeps its value.
    if (!self || !self->playerID) return;
    for (const nlohmann::json& m : shown_)
        if (readWholeField(m, "player_id") == *self->playerID) {
            ownJob_ = whole(m, "job");
            break;
        }
    // Closing is the last step here and in selectTab and init, so none of them touches the window
    // afterwards.
    if (ownJob_ == 0) manager().closeWindow(this);
}

UIListViewItemPtr GuildMemberManageWindow::buildCell(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    // The list counts rows from 1 and shown_ from 0, so idx 1 is shown_[0]. The tap handler
    // captures this copy, so a later re-sort can't change which member the row stands for.
    const nlohmann::json member = shown_[static_cast<std::size_t>(idx - 1)];
    engine::NodePtr row = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    row->setName("manage_row_" + std::to_string(idx));
    setRowText(row, "name", text(member, "name"));
    setRowText(row, "lev", formatText(tr("REGION_LEV"), whole(member, "lev")));
    setRowText(row, "job", tr(guild_texts::jobKey(whole(member, "job"))));
    const std::string colon = tr("COLON");
    if (tab_ == officer_rules::SEVEN_DAYS) {
        setRowText(
            row, "value",
            tr("TEAM_MEMBER_SEVEN_DAYS_ACTIVE") + colon + std::to_string(whole(member, "seven_huoyue")));
    } else {
        const long long now = hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
        setRowText(row, "value",
                   tr("TEAM_MEMBER_LAST_ENTER_TIME") + colon +
                       officer_rules::lastEnterText(now, whole(member, "last_time"),
                                                    [this](std::string_view k) { return tr(k); }));
    }
    showMemberAvatar(row, member);
    // The handler holds a weak pointer, so a row doesn't keep the window alive and a late tap
    // finds it expired.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    addPressedRowTap(row, DRAG_DISTANCE, PRESSED_SCALE, [this, alive, member] {
        if (!alive.expired()) openMenu(member);
    });
    item->addContent(row);
    item->setItemSize(list.getViewRect().size.width, ROW_HEIGHT);
    return item;
}

void GuildMemberManageWindow::openMenu(const nlohmann::json& member) {
    // The check stands before the sound, so a tap on a member the viewer may not act on ends
    // silently.
    if (!officer_rules::mayActOn(ownJob_, whole(member, "job"))) return;
    manager().hooks().playButtonSound();
    rememberedOffset_ = scrollOffset();
    manager().openWindow("guild_member_manage_menu",
                         {{"job", ownJob_}, {"parent", "guild_member_manage"}, {"myItem", member}});
}

}  // namespace ozu
