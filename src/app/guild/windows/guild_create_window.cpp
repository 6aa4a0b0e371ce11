/*
 * Lets a player join a listed guild, found a new one or look one up by id, each on its own tab.
 * Opening fetches the models, wires the controls and starts the loads, whose answers come back in
 * callbacks that hold the window weakly. List rows and the search result are both Row objects
 * built by buildRow, so a tap on either runs through the same tapAction. Joining at once and
 * founding meet in enterGuildWhenJoined, which reloads the guild and replaces this window with
 * "guild_main".
 */
#include "app/guild/windows/guild_create_window.h"
#include "app/core/sent_text.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_tables.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/guild/guild_fields.h"
#include "app/guild/guild_misc.h"
#include "app/guild/guild_texts.h"
#include "app/guild/models/self_guild.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/text_field_box.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

using guild_fields::text;
using guild_fields::whole;

namespace {

// A name that is missing or isn't a label is passed over, so a layout may leave out a text.
void setCreateLabel(const engine::NodePtr& root, const std::string& name, const std::string& value) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name)))
        label->setString(value);
}

engine::NodePtr createChild(const engine::NodePtr& root, const std::string& name) {
    return engine::findNodeByName(root, name);
}

}  // namespace

std::string GuildCreateWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

// Takes the emblem chosen in "guild_create_icon". An event whose value is not a whole number
// leaves the current emblem as it was.
void GuildCreateWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::TEAM_ICON_REFRESH, [this](Event& e) {
        if (const std::optional<long long> id = wholeNumber(e.params)) {
            emblem_ = *id;
            showEmblem();
        }
    });
}

// Without an app both models stay null, and the methods that need the guild return early.
void GuildCreateWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

void GuildCreateWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
    // Brings the three panels to one visible panel before anything else is set up.
    selectTab(JOIN);
    setTexts();
    for (auto [node, tab] :
         {std::pair{"tab_join", JOIN}, std::pair{"tab_create", CREATE}, std::pair{"tab_find", FIND}})
        onRelease(require(node), [this, tab] {
            manager().hooks().playButtonSound();
            selectTab(tab);
        });
    wireNameField();
    wireIdField();
    wireList();
    auto pick = [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("guild_create_icon");
    };
    onRelease(require("icon_box"), pick);
    onRelease(require("change_btn"), pick);
    onRelease(require("create_btn"), [this] {
        manager().hooks().playButtonSound();
        found();
    });
    onRelease(require("search_btn"), [this] {
        manager().hooks().playButtonSound();
        // Until the applications are in, the search waits for them.
        if (searchReady_) search();
    });

    // The search panel's own load of the applications: the card reads them as they stand now.
    const std::optional<long long> findParams =
        wholeNumber(params.is_object() ? params.value("findParams", nlohmann::json()) : params);
    // Without a guild model searchReady_ stays false and the search button only plays its sound.
    // The error of the load is not looked at, so a failed load also lets the search go ahead, with
    // whatever applications the model holds.
    if (guild_) {
        std::weak_ptr<engine::Node> alive = shared_from_this();
        guild_->loadApplyList([this, alive, findParams](error, const nlohmann::json&) {
            if (alive.expired()) return;
            // Has to be set before search() runs, because the result card takes its applied state
            // from here and not from the model.
            openingApplications_ = guild_->applyTeams;
            searchReady_ = true;
            // A window opened with an id goes straight to the find tab and searches. The id is put
            // into searchId_ directly, so the text field stays empty.
            if (findParams) {
                selectTab(FIND);
                searchId_ = *findParams;
                search();
            }
        });
    }
    // The first fill of the join list; its rows appear once both loads inside have answered.
    fillList();
    const std::vector<long long> ids = guildEmblemIds();
    // With no emblems the id is 0, which showEmblem takes as nothing to draw.
    emblem_ = ids.empty() ? 0 : ids.front();
    showEmblem();
    // The same setting that found() passes to the crystal check, so the shown price and the
    // checked one agree.
    require<engine::Label>("cost_num")->setString(std::to_string(guildMisc("guild_create_diamond", 0)));
}

void GuildCreateWindow::setTexts() {
    require<engine::Label>("title")->setString(tr("GUILD_TITLE"));
    for (auto [node, key] : {std::pair{"tab_join", "JOIN_GUILD"}, std::pair{"tab_create", "CREATE_CUILD"},
                             std::pair{"tab_find", "FIND_GUILD"}, std::pair{"change_btn", "CHANGE"},
                             std::pair{"create_btn", "CREATE"}, std::pair{"search_btn", "SEARCH"}})
        require<engine::Button>(node)->setTitleText(tr(key));
    const std::string colon = tr("COLON");
    for (auto [node, key] : {std::pair{"name_label", "GUILD_NAME"}, std::pair{"avatar_label", "GUILD_AVATAR"},
                             std::pair{"cost_label", "CREATE_COST"}, std::pair{"id_label", "GUILD_ID"}})
        require<engine::Label>(node)->setString(tr(key) + colon);
    require<engine::Label>("list_fresh")->setString(tr("LIST_FRESH"));
    // The refresh hint stays hidden until the list is pulled down far enough.
    require("list_fresh")->setVisible(false);
}

// Tabs are counted from 1 and the array from 0, so tab 2 matches k = 1 and shows only
// "create_panel". A number outside the range changes nothing.
void GuildCreateWindow::selectTab(int tab) {
    if (tab < JOIN || tab > FIND) return;
    tab_ = tab;
    const std::pair<const char*, const char*> tabs[] = {
        {"tab_join", "join_panel"}, {"tab_create", "create_panel"}, {"tab_find", "find_panel"}};
    for (int k = 0; k < 3; ++k) {
        const bool on = k + 1 == tab;
        require(tabs[k].second)->setVisible(on);
        require<engine::Button>(tabs[k].first)->loadTextures(on ? TAB_ON_IMAGE : TAB_IMAGE, "", "");
    }
}

// The name is checked when the keyboard leaves the field, not at each letter, so a player can type
// past the limit and correct it before leaving.
void GuildCreateWindow::wireNameField() {
    nameField_ = addTextFieldToBox(*require("name_box"), "name_field", 24);
    nameField_->setPlaceHolder(tr("CLICK_TO_INPUT_GUILD_NAME"));
    std::weak_ptr<engine::Node> alive = shared_from_this();
    nameField_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        if (alive.expired() || type != engine::TextField::EventType::DETACH_WITH_IME) return;
        // Read at each check, with 6 used when the setting is missing.
        const double limit = static_cast<double>(guildMisc("guild_create_name_limit", 6));
        const std::string typed = field.getString();
        if (guild_texts::nameFits(typed, limit)) {
            name_ = typed;
            return;
        }
        // A refused name is dropped from both name_ and the field, so founding straight afterwards
        // asks for a name.
        name_.clear();
        field.setString("");
        AlertWindow::open(manager(), AlertType::CONFIRM,
                          {formatText(tr("TEAM_INPUT_NAME_LIMMIT_ALERT"), static_cast<long long>(limit))});
    });
}

// Checked like the name when the keyboard leaves, but a refused entry brings back the last
// accepted text where the name field would be emptied. searchId_ and acceptedIdText_ change
// together, so the field and the id searched for keep in step.
void GuildCreateWindow::wireIdField() {
    idField_ = addTextFieldToBox(*require("id_box"), "id_field", 24);
    idField_->setPlaceHolder(tr("CLICK_TO_INPUT_GUILD_ID"));
    std::weak_ptr<engine::Node> alive = shared_from_this();
    idField_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        if (alive.expired() || type != engine::TextField::EventType::DETACH_WITH_IME) return;
        const std::string typed = field.getString();
        const auto limit = static_cast<std::size_t>(guildMisc("guild_search_limit", 8));
        if (guild_texts::idAccepted(typed, limit)) {
            acceptedIdText_ = typed;
            // An empty text searches without an id.
            searchId_ = typed.empty() ? std::nullopt : wholeNumber(nlohmann::json(typed));
            return;
        }
        // A refused entry leaves the id accepted before it.
        field.setString(acceptedIdText_);
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_INPUT_RIGHT_ID_ALERT")});
    });
}

// The list asks for its row count and its cells when it needs them, so rows_ must be filled before
// reload() is called. The scroll handler adds the refresh by pulling down.
void GuildCreateWindow::wireList() {
    engine::NodePtr area = require("list_area");
    list_ = makeLazyList(
        area, UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(rows_.size()); },
        [this](UIListView& list, int idx) { return buildCell(list, idx); });
    list_->setName("guild_list");
    list_->onScroll([this](const ScrollEvent& e) {
        engine::NodePtr content = list_ ? list_->getScrollNode() : nullptr;
        if (!content) return;
        if (e.name == "began") {
            // The height where the touch found the content, against which the pull is measured.
            pullStart_ = content->getPosition().y;
            require("list_fresh")->setVisible(false);
        } else if (e.name == "moved") {
            // Pulled down past its top: the content stands lower than where the touch found it.
            if (pullStart_ - content->getPosition().y > PULL_DISTANCE) {
                // With a start at 500 and the content now at 430 the pull is 70, and it arms the
                // refresh if that is more than PULL_DISTANCE. Moving back up does not disarm it;
                // only the end of the scroll does.
                pulled_ = true;
                require("list_fresh")->setVisible(true);
            }
        } else if (e.name == "scrollEnd" && pulled_) {
            // Cleared before the load, so one pull starts one refresh.
            pulled_ = false;
            fillList();
        }
    });
}

// Loads the applications first and the guilds second, because rebuildList marks each guild by
// looking it up among the applications. Neither error is looked at: after a failure the list is
// built from what the model holds. The window is tested in both callbacks, as it can close between
// the two answers.
void GuildCreateWindow::fillList() {
    require("list_fresh")->setVisible(false);
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->loadApplyList([this, alive](error, const nlohmann::json&) {
        if (alive.expired()) return;
        guild_->loadAllTeam([this, alive](error, const nlohmann::json&) {
            if (!alive.expired()) rebuildList();
        });
    });
}

// Data that isn't an array means no application.
bool GuildCreateWindow::isApplied(long long guildId, const nlohmann::json& applications) const {
    if (!applications.is_array()) return false;
    return std::any_of(applications.begin(), applications.end(), [guildId](const nlohmann::json& a) {
        return readWholeField(a, "guild_id") == guildId;
    });
}

// Makes new Row objects at each reload. An answer still on its way for an earlier row holds that
// row itself and changes it, not the one that took its place.
void GuildCreateWindow::rebuildList() {
    rows_.clear();
    if (!guild_) return;
    for (const nlohmann::json& g : guild_->allTeams) {
        auto row = std::make_shared<Row>();
        row->guild = g;
        row->applied = isApplied(whole(g, "guild_id"), guild_->applyTeams);
        rows_.push_back(std::move(row));
    }
    if (list_) list_->reload();
}

// The list counts its cells from 1, so cell 1 shows rows_[0]. The list item may be a reused one,
// but its content is built anew each time.
UIListViewItemPtr GuildCreateWindow::buildCell(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    const RowPtr& row = rows_[static_cast<std::size_t>(idx - 1)];
    engine::NodePtr content = buildRow(row, true);
    content->setName("guild_row_" + std::to_string(idx));
    item->addContent(content);
    item->setItemSize(list.getViewRect().size.width, ROW_HEIGHT);
    return item;
}

// Makes the node for a list row or for the search card and ties it to its Row. The tap handler
// keeps the Row alive, while the Row refers to the button only weakly, so the two do not hold each
// other in memory.
engine::NodePtr GuildCreateWindow::buildRow(const RowPtr& row, bool inList) {
    engine::NodePtr node = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    const nlohmann::json& g = row->guild;
    if (hasApp())
        setTeamBorder(static_cast<int>(whole(g, "icon")), createChild(node, "icon"),
                      installedPictureSources());
    setCreateLabel(node, "need_lev", formatText(tr("TEAM_JOIN_ITEM_NEED_LEV"), whole(g, "min_allow_level")));
    setCreateLabel(node, "name",
                   text(g, "name") + formatText(tr("TEAM_JOIN_ITEM_PERSONS"), whole(g, "member_num")));
    setCreateLabel(node, "des",
                   guild_texts::description(text(g, "des"), [this](std::string_view k) { return tr(k); }));
    engine::NodePtr button = createChild(node, "action_btn");
    // Has to be set before showAction, which finds the button through the row.
    row->button = button;
    showAction(*row);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    auto tapped = [this, alive, row] {
        if (alive.expired()) return;
        manager().hooks().playButtonSound();
        tapAction(row);
    };
    if (!button) return node;
    // Inside the list a touch can also be a scroll, so the tap is limited to DRAG_DISTANCE; the
    // search card does not scroll and takes a plain release.
    if (inList)
        addListTapWithin(button, DRAG_DISTANCE, tapped);
    else
        onRelease(button, tapped);
    return node;
}

// Runs again after an answer to change the label of a row on screen; if the button is gone by
// then, it does nothing. Type 1 joins at once and type 2 takes nobody, so applied matters only for
// the remaining types.
void GuildCreateWindow::showAction(const Row& row) const {
    engine::NodePtr button = row.button.lock();
    if (!button) return;
    const long long type = whole(row.guild, "apply_type");
    const char* key = type == 1     ? "LIJI_JOIN"
                      : type == 2   ? "REFUSE_JOIN"
                      : row.applied ? "CANCEL_APPLY"
                                    : "APPLY_JOIN";
    setCreateLabel(button, "action_txt", tr(key));
}

// An index past the end gives 0 instead of reading outside rows_.
long long GuildCreateWindow::rowGuildId(std::size_t index) const {
    return index < rows_.size() ? whole(rows_[index]->guild, "guild_id") : 0;
}

// A player exactly at the minimum may join: with a minimum of 10, level 9 is too low and level 10
// is not. Without a player model nothing is held back here.
bool GuildCreateWindow::levelTooLow(const Row& row) const {
    return self_ && self_->lev < whole(row.guild, "min_allow_level");
}

// The order of the checks matters. A guild that takes nobody is answered first, and withdrawing an
// application comes before the level check, so a player below the minimum can still cancel. Only
// what passes all of them reaches apply().
void GuildCreateWindow::tapAction(const RowPtr& row) {
    const long long type = whole(row->guild, "apply_type");
    if (type == 2) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_JOIN_ITEM_REFUSE_ALERT")});
        return;
    }
    if (type == 0 && row->applied) {
        if (!guild_) return;
        std::weak_ptr<engine::Node> alive = shared_from_this();
        // The id is passed on in the JSON form in which the guild came, without turning it into a
        // number first.
        guild_->cancelApply({{"guild_id", row->guild.value("guild_id", nlohmann::json())}},
                            [this, alive, row](error err, const nlohmann::json& answer) {
                                if (alive.expired() || !succeeded(err, answer)) return;
                                // The row changes only after the server has accepted the
                                // cancelling, so a failure leaves the label as it was.
                                row->applied = false;
                                showAction(*row);
                            });
        return;
    }
    if (levelTooLow(*row)) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_LEV_TOO_LOW_ALERT")});
        return;
    }
    apply(row);
}

// Sends the application and handles its three outcomes: a waiting time before the player may join
// again, entry at once, or an application that stays pending.
void GuildCreateWindow::apply(const RowPtr& row) {
    if (!guild_) return;
    // Settled before the request goes out, so the answer is handled by the type the guild had at
    // the tap.
    const bool atOnce = whole(row->guild, "apply_type") == 1;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->applyTeam({{"guild_id", row->guild.value("guild_id", nlohmann::json())}},
                      [this, alive, row, atOnce](error err, const nlohmann::json& answer) {
                          if (alive.expired()) return;
                          // Tested before the general success check, which would end the callback
                          // without showing the waiting time.
                          if (readWholeField(answer, "error_code") == CantJoinGuild) {
                              ToastWindow::open(manager(), guild_texts::rejoinWait(
                                                               whole(answer, "time"),
                                                               [this](std::string_view k) { return tr(k); }));
                              return;
                          }
                          if (!succeeded(err, answer)) return;
                          if (atOnce) {
                              enterGuildWhenJoined(true);
                              return;
                          }
                          row->applied = true;
                          showAction(*row);
                      });
}

// The common last step after joining and after founding; joined only decides whether the welcome
// toast is shown. The two loads run one after the other, and the window stays open if the first
// fails.
void GuildCreateWindow::enterGuildWhenJoined(bool joined) {
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->loadTeam([this, alive, joined](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        // Sends nothing, and so never answers, while the guild function is closed.
        guild_->loadSelfGuild([this, alive, joined](error, const nlohmann::json&) {
            // The error of the second load is not looked at; whether the model now says the player
            // is in a guild decides.
            if (alive.expired() || !guild_->inGuild()) return;
            if (joined) ToastWindow::open(manager(), formatText(tr("GUILD_JOIN_OK"), guild_->guild_name));
            // The main window opens before this one closes, and the close stands last because
            // nothing may use this window afterwards.
            manager().openWindow("guild_main");
            manager().closeWindow(this);
        });
    });
}

// Without an accepted id the request goes out with an empty object, not with an id of 0.
void GuildCreateWindow::search() {
    if (!guild_) return;
    nlohmann::json params = nlohmann::json::object();
    if (searchId_) params["guild_id"] = *searchId_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->loadOtherGuild(
        [this, alive](error err, const nlohmann::json& answer) {
            if (alive.expired() || !succeeded(err, answer)) return;
            engine::NodePtr area = require("result_area");
            // The old card goes before the result is judged, so a search that finds nothing leaves
            // the area empty. A failed request returns earlier and keeps the card on screen.
            area->removeAllChildren();
            card_.reset();
            // An id of 0 in the model stands for no guild found.
            if (guild_->other_guild_id == 0) {
                AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_NOT_FIND")});
                return;
            }
            card_ = std::make_shared<Row>();
            // Copies the found guild into the field names the list entries use, which lets
            // buildRow, tapAction and apply read the card like any row.
            card_->guild = {
                {"guild_id", guild_->other_guild_id},       {"name", guild_->other_guild_name},
                {"icon", guild_->other_guild_icon},         {"des", guild_->other_guild_des},
                {"min_allow_level", guild_->other_min_lev}, {"member_num", guild_->other_member_nums},
                {"apply_type", guild_->other_apply_type}};
            card_->applied =
                isApplied(guild_->other_guild_id, openingApplications_.value_or(nlohmann::json::array()));
            engine::NodePtr node = buildRow(card_, false);
            node->setName("guild_card");
            // Puts a row of ROW_HEIGHT against the top edge of the area, as y is counted from the
            // bottom.
            node->setPosition(0, area->getContentSize().height - ROW_HEIGHT);
            area->addChild(node);
        },
        params);
}

// Founding passes an empty check, a character check, a question and the crystal check before
// anything is sent. The name comes from the field itself and is copied into the callbacks, so
// later typing does not change it; the emblem is read only at the moment of sending.
void GuildCreateWindow::found() {
    const std::string name = nameField_ ? nameField_->getString() : name_;
    if (name.empty()) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_INPUT_NAME_REQUIST_ALERT")});
        return;
    }
    if (!isSentText(name)) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("EXIST_INVALID_CHARACTER")});
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {tr("TEAM_CREATE_ALERT")},
                      [this, alive, name](std::optional<bool> yes) {
                          // A dialog closed without an answer counts as no.
                          if (alive.expired() || !yes || !*yes || !guild_) return;
                          // The creation sits inside the callback given to crystalCheck, so no
                          // request is sent unless that check calls it.
                          crystalCheck(guildMisc("guild_create_diamond", 0), [this, alive, name] {
                              if (alive.expired()) return;
                              guild_->createTeam({{"icon_frame", 0}, {"name", name}, {"icon", emblem_}},
                                                 [this, alive](error err) {
                                                     if (!alive.expired() && err == error::OK)
                                                         enterGuildWhenJoined(false);
                                                 });
                          });
                      });
}

// The box is emptied first so that a new emblem does not lie over the one before it.
void GuildCreateWindow::showEmblem() {
    engine::NodePtr box = require("icon_box");
    box->removeAllChildren();
    if (hasApp() && emblem_ != 0) setTeamBorder(static_cast<int>(emblem_), box, installedPictureSources());
}

}  // namespace ozu
