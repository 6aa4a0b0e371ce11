/*
 * Draws the guild's home from the guild model and sends each button to its screen, in some cases
 * after a load has succeeded. The member list has one path: setSort stores the sort and marks its
 * tab, sortByType fills shown_ from the model's members in that order, and the list then asks
 * buildCell for its rows. Other screens change the model first and then call the update methods or
 * sortByType, which read the model afresh. Most replies check a weak pointer to the window before
 * touching it, since it may have closed during the request.
 */
#include "app/guild/windows/guild_main_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/shop_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/guild/guild_fields.h"
#include "app/guild/guild_misc.h"
#include "app/guild/member_rows.h"
#include "app/guild/models/self_guild.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

using guild_fields::whole;

namespace {

// Places 1 to 3 have a mark node of their own in the row layout; from place 4 on the number is
// written out.
constexpr int PLACE_MARKS = 3;

void setRowLabel(const engine::NodePtr& root, const std::string& name, const std::string& value) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name)))
        label->setString(value);
}

}  // namespace

std::string GuildMainWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void GuildMainWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    require<engine::Label>("title")->setString(tr("GUILD_TITLE"));
    for (auto [node, key] : {std::pair{"manage_btn", "GUILD_MANAGE"}, std::pair{"shop_btn", "GUILD_SHOP"},
                             std::pair{"mercenary_btn", "GUILD_HELP"},
                             std::pair{"campaign_btn", "GUILD_CAMPAIGN"}, std::pair{"quit_btn", "QUIT_GUILD"},
                             std::pair{"tab_huoyue", "HUOYUE_RANK"}, std::pair{"tab_power", "POWER_RANK"},
                             std::pair{"tab_lev", "LEV_RANK"}, std::pair{"tab_job", "JOB_RANK"}})
        require<engine::Button>(node)->setTitleText(tr(key));
    // Ties a button to an action, with the button sound played first. The function is moved into
    // the handler because this local helper is gone by the time of a tap.
    auto wire = [this](const char* node, std::function<void()> fn) {
        onRelease(require(node), [this, fn = std::move(fn)] {
            manager().hooks().playButtonSound();
            fn();
        });
    };
    // The mercenaries' load comes with their screen; its stand-in opens at once.
    wire("campaign_btn", [this] { openCampaign(); });
    wire("mercenary_btn", [this] { enterBorrow(); });
    wire("manage_btn", [this] { manage(); });
    wire("shop_btn", [this] { openShop(); });
    wire("quit_btn", [this] { quit(); });
    wire("tab_power", [this] { setSort(Sort::POWER); });
    wire("tab_huoyue", [this] { setSort(Sort::ACTIVITY); });
    wire("tab_lev", [this] { setSort(Sort::LEVEL); });
    wire("tab_job", [this] { setSort(Sort::JOB); });
    // Tied directly and not through wire, so this tap opens the tip without the button sound.
    onRelease(require("huoyue_touch"), [this] { manager().openWindow("huoyue_tip"); });

    updateGuildSetting();
    updateGuildDes();
    updateGuildText();
    if (guild_) {
        require<engine::Label>("guild_id")
            ->setString(tr("GUILD_ID") + tr("COLON") + std::to_string(guild_->guild_id));
        require<engine::Label>("member_num")
            ->setString(tr("GUILD_MEMBER") + tr("COLON") + std::to_string(guild_->member_nums) + "/" +
                        std::to_string(guildMisc("guild_people_limit", 30)));
    }
    engine::NodePtr area = require("member_area");
    // The list has to exist before setSort runs below: sortByType reloads only a list that is
    // already there. Its callbacks read shown_ at the time of the call, so a new sort needs no new
    // list.
    list_ = makeLazyList(
        area, UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(shown_.size()); },
        [this](UIListView& list, int idx) { return buildCell(list, idx); });
    list_->setName("member_list");
    // Does the first fill as well as the choice of tab: it marks the tab, sorts the members into
    // shown_ and loads the rows.
    setSort(Sort::JOB);
}

// Serves the opening and later changes alike. The old emblem is removed first, or a second call
// would lay the new one over it.
void GuildMainWindow::updateGuildSetting() {
    if (!guild_) return;
    engine::NodePtr box = require("icon_box");
    box->removeAllChildren();
    if (hasApp()) setTeamBorder(static_cast<int>(guild_->guild_icon), box, installedPictureSources());
    require<engine::Label>("guild_name")->setString(guild_->guild_name);
}

void GuildMainWindow::updateGuildDes() {
    if (!guild_) return;
    // An empty notice is replaced by a translated default text, so the line does not end after the
    // colon.
    const std::string des = guild_->guild_des.empty() ? tr("TEAM_JOIN_ITEM_DEFAULT_DES") : guild_->guild_des;
    require<engine::Label>("des")->setString(tr("GUILD_DES") + tr("COLON") + des);
}

void GuildMainWindow::openCampaign() {
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The list shows the chapters the model holds: they are loaded first, and a failed load opens
    // nothing.
    guild_->loadGuildCampaignList([this, alive](error err, const nlohmann::json&) {
        if (!alive.expired() && err == error::OK) manager().openWindow("guild_campaign_list");
    });
}

void GuildMainWindow::updateGuildText() {
    if (guild_) require<engine::Label>("huoyue_num")->setString(std::to_string(guild_->huoyue));
}

// The sort must be stored before sortByType runs, since both the sorting and the value text in
// buildCell read myType_.
void GuildMainWindow::setSort(Sort sort) {
    myType_ = sort;
    const std::pair<const char*, Sort> tabs[] = {{"tab_power", Sort::POWER},
                                                 {"tab_huoyue", Sort::ACTIVITY},
                                                 {"tab_lev", Sort::LEVEL},
                                                 {"tab_job", Sort::JOB}};
    // Each tab gets an image on every call, the chosen one and the other three, so the tab marked
    // before is reset without being remembered. With LEVEL chosen, tab_lev gets the lit image and
    // the rest the normal one.
    for (const auto& [node, s] : tabs)
        require<engine::Button>(node)->loadTextures(s == sort ? TAB_ON_IMAGE : TAB_IMAGE, "", "");
    sortByType();
}

// shown_ is replaced before the reload because buildCell indexes into it by row. Without a guild
// model an empty array is sorted and the list has no rows.
void GuildMainWindow::sortByType() {
    shown_ = guild_texts::sortMembers(guild_ ? guild_->members : nlohmann::json::array(), myType_);
    if (list_) list_->reload(1);
}

UIListViewItemPtr GuildMainWindow::buildCell(UIListView& list, int idx) {
    // A cell given back by the list is used again if there is one; otherwise a new one is made.
    // The row inside is loaded anew in either case.
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    // Row 1 is shown_[0]. This is a copy, so the tap handler below still opens the member drawn in
    // the row after a new sort has replaced shown_.
    const nlohmann::json member = shown_[static_cast<std::size_t>(idx - 1)];
    engine::NodePtr row = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    row->setName("member_row_" + std::to_string(idx));
    // At most one mark is visible: row 2 shows place_2 alone, and row 4 hides all three and gets
    // the number 4 in place_num instead.
    for (int k = 1; k <= PLACE_MARKS; ++k)
        if (auto mark = engine::findNodeByName(row, "place_" + std::to_string(k))) mark->setVisible(k == idx);
    if (auto place = engine::findNodeByName(row, "place_num")) {
        place->removeAllChildren();
        if (idx > PLACE_MARKS) {
            engine::LabelPtr number =
                manager().assets().loadLabel(LabelOptions{.text = std::to_string(idx),
                                                          .size = 24,
                                                          .color = std::nullopt,
                                                          .font = {},
                                                          .align = engine::TextHAlign::CENTER,
                                                          .valign = engine::TextVAlign::CENTER,
                                                          .dimensions = std::nullopt,
                                                          .x = 0,
                                                          .y = 0},
                                             "vip");
            // With the anchor in the middle, half the holder's size centres the number, and the
            // scaling leaves that centre where it is. A holder 40 wide and 30 high puts it at 20,
            // 15.
            number->setAnchorPoint({0.5f, 0.5f});
            number->setScale(PLACE_SCALE);
            number->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
            place->addChild(number);
        }
    }
    // A missing or non-string name gives an empty text; get<std::string> would throw on another
    // type.
    const nlohmann::json& name = jsonField(member, "name");
    setRowLabel(row, "name", name.is_string() ? name.get<std::string>() : std::string());
    setRowLabel(row, "lev", formatText(tr("REGION_LEV"), whole(member, "lev")));
    setRowLabel(row, "job", tr(guild_texts::jobKey(whole(member, "job"))));
    // The value text follows the sort: seven_huoyue in the activity sort, total_force in the other
    // three. This is why a change of sort must rebuild the rows and not just reorder them.
    if (myType_ == Sort::ACTIVITY)
        setRowLabel(row, "value",
                    tr("HUOYUE_NUM") + tr("COLON") + std::to_string(whole(member, "seven_huoyue")));
    else
        setRowLabel(row, "value", tr("POWER") + tr("COLON") + std::to_string(whole(member, "total_force")));
    showMemberAvatar(row, member);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    addPressedRowTap(row, DRAG_DISTANCE, PRESSED_SCALE, [this, alive, member] {
        if (!alive.expired()) openMember(member);
    });
    item->addContent(row);
    item->setItemSize(list.getViewRect().size.width, ROW_HEIGHT);
    return item;
}

// Passes the row's own data on to the player screen. The own row is recognised by player id, so
// without a player model or id every row opens.
void GuildMainWindow::openMember(const nlohmann::json& member) {
    const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    // The player's own row opens nothing.
    if (self && self->playerID && readWholeField(member, "player_id") == *self->playerID) return;
    manager().hooks().playButtonSound();
    // The defaults stand in for keys that are absent; a key that is present with null is passed on
    // as null.
    manager().openWindow("player_info",
                         {{"player_name", member.value("name", nlohmann::json(""))},
                          {"player_level", member.value("lev", nlohmann::json(0))},
                          {"avatar_id", member.value("avatar_id", nlohmann::json(0))},
                          {"avatar_frame_id", member.value("avatar_frame_id", nlohmann::json(0))},
                          {"player_id", member.value("player_id", nlohmann::json(0))}});
}

void GuildMainWindow::enterBorrow() {
    if (!guild_) return;
    // The reply keeps the window manager and not this window, so the mercenary screen can still
    // open after the home has closed. For the same reason nothing of this window may be used in
    // it.
    WindowManager* windows = &manager();
    // The screen reads the posted heroes as it opens; the home may have closed meanwhile.
    guild_->loadSentHeros([windows](error err, const nlohmann::json& answer) {
        if (succeeded(err, answer)) windows->openWindow("guild_set_mercenary");
    });
}

// Job 0 gets the toast, and so does a window without a guild model; any other job, such as 1 or 2,
// opens the officers' menu.
void GuildMainWindow::manage() {
    if (guild_ && guild_->job != 0) {
        manager().openWindow("guild_manage_menu");
        return;
    }
    ToastWindow::open(manager(), tr("MEMBER_CANT_MANAGE"));
}

void GuildMainWindow::openShop() {
    auto* shops = modelAccess<ShopAccess>(ModelType::SHOP);
    if (!shops) return;
    // This wire is the function that turns the enum value into a number, not the button helper of
    // willOpen. The same number goes into the request and to the shop window, so both speak of one
    // shop.
    const int type = wire(ShopType::GUILD);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    shops->loadShopInfo({{"shop_type", type}}, [this, alive, type](error err, const nlohmann::json& answer) {
        if (alive.expired()) return;
        if (!succeeded(err, answer)) {
            ToastWindow::open(manager(), tr("FUNCTION_NOT_OPEN"));
            return;
        }
        manager().openWindow("shop_window", {{"shopType", type}});
    });
}

// A member with job 1 gets only a notice and no request is sent. Anyone else is asked first, and
// the home closes once quitTeam reports OK; after an error it stays open.
void GuildMainWindow::quit() {
    if (!guild_) return;
    if (guild_->job == 1) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("PLAYER_INFO_CANT_QUIT_ALERT")});
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {tr("PLAYER_INFO_QUIT_ALERT")},
                      [this, alive](std::optional<bool> yes) {
                          // An empty optional means the alert ended without an answer and counts
                          // as a no. It is tested before *yes, which may not be read while empty.
                          if (alive.expired() || !yes || !*yes || !guild_) return;
                          guild_->quitTeam([this, alive](error err) {
                              if (!alive.expired() && err == error::OK) manager().closeWindow(this);
                          });
                      });
}

}  // namespace ozu
