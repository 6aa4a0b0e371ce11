/*
 * Shows a player's card and, on the player's own card, a page of sound, music and push switches.
 * willOpen does nearly all the work: it loads the models, copies the player record, settles own_
 * and exchangeShown_, and then builds the pages that branch on them. Later changes arrive through
 * events for the name and avatar, or through switch handlers that write to the settings or the
 * push model and redraw the face from the stored value. Closing reports back to the card model,
 * which keeps its count of open cards even.
 */
#include "app/social/windows/person_display_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/function_id.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/hero.h"
#include "app/model/json_fields.h"
#include "app/model/message_push.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/social/models/person_display.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/tables/app_tables.h"
#include "app/tables/function_open_table.h"
#include "app/tables/player_table.h"
#include "app/ui/account_switch_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// A null node or one that is not a Label is skipped without a word, so results of findNodeByName
// can be passed in unchecked.
void labelText(const engine::NodePtr& node, const std::string& text, fontType type = fontType::TEXT) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
        setStringByType(*label, text, wire(type));
}

// Gives the same text whether the record holds 42 or "42". Strings are taken out with get because
// dump would add quotes; a missing field or any other kind gives an empty string.
std::string stringField(const nlohmann::json& record, const char* key) {
    const nlohmann::json& value = jsonField(record, key);
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}

// Looked up anew at each use, so the switch handlers hold no pointer to the settings between taps.
// Null without an app or a settings record.
Settings* settingsRecord() {
    return hasApp() ? app().db().settings() : nullptr;
}

std::string slotName(int slot) {
    return "hero_slot_" + std::to_string(slot);
}

}  // namespace

// Experience is a running total, so both numbers are taken relative to the total at the end of the
// level before. With totalExp(4) = 1000 and totalExp(5) = 1500, level 5 at 1200 reads "200/500". A
// total below the level's start reads as 0 gained, not as a negative number.
std::string PersonDisplayWindow::expText(long long lev, std::optional<long long> exp,
                                         const std::function<double(long long)>& totalExp) {
    const auto before = static_cast<long long>(totalExp(lev - 1));
    const auto upTo = static_cast<long long>(totalExp(lev));
    // A record without the experience (a robot's, filled from a chat line) reads as the level's start.
    const long long gained = std::max(0LL, exp.value_or(before) - before);
    return formatText("%d/%d", gained, upTo - before);
}

std::vector<PersonDisplayWindow::SwitchPlace> PersonDisplayWindow::pushSwitchPlaces(
    const std::map<int, int>& states, const std::function<bool(int)>& shown) {
    std::vector<SwitchPlace> places;
    // A hidden kind keeps its place empty, so every later switch stays where its id puts it.
    for (int id = 1; states.count(id); ++id)
        if (shown(id)) places.push_back({id, (id - 1) / 2, (id - 1) % 2});
    return places;
}

void PersonDisplayWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) {
        cards_ = app().models().load<PersonDisplay>(ModelType::PERSON_DISPLAY);
        self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    }
    if (cards_) {
        const nlohmann::json& info = jsonField(cards_->getBasicInfo(), "player_info");
        // A copy, so the page keeps its own record. If the model has no player_info object,
        // playerInfo_ stays as it was and the readers below fall back to their defaults.
        if (info.is_object()) playerInfo_ = info;
    }
    // Has to be settled before the tabs and pages are built, since the settings tab, renaming, the
    // power line and the source of the avatar all depend on it. If either model is missing the
    // card counts as someone else's.
    own_ = cards_ && self_ && self_->playerID == cards_->getPlayerID();
    // Decided once: an address that comes later hides the button only on the next opening.
    exchangeShown_ = hasApp() && app().backend().GMURL().empty();

    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    const std::string colon = tr("COLON");
    labelText(require("title"), tr("PERSON_DISPLAY_TEXT"), fontType::WHITE_TITLE);
    labelText(require("id_label"), tr("PLAYER_ID") + colon);
    labelText(require("exp_label"), tr("EXP") + colon);
    labelText(require("guild_label"), tr("GUILD") + colon);
    labelText(require("power_label"), tr("TOTAL_FORCE") + colon);
    labelText(require("show_label"), tr("SHOW_CONTENT") + colon);
    labelText(require("no_guild"), tr("NO_GUILD_DES"));
    labelText(require("change_id_text"), tr("CHANGE_ID"));
    labelText(require("exchange_code_text"), tr("EXCHANGE_CODE"));
    // Tabs count from 1 and this array from 0, hence the tab - 1 below.
    const char* tabLabels[TABS] = {"BASE_INFO", "ACHIEVE", "SYSTEM_SET"};
    for (int tab = 1; tab <= TABS; ++tab) {
        const std::string n = std::to_string(tab);
        labelText(require("tab_text_" + n), tr(tabLabels[tab - 1]));
        labelText(require("tab_on_text_" + n), tr(tabLabels[tab - 1]));
        require("red_point_" + n)->setVisible(false);
    }

    // Visible tab buttons close up, so the settings button takes the second place.
    std::vector<engine::Vec2> places;
    for (int tab = 1; tab <= TABS; ++tab)
        places.push_back(require("tab_btn_" + std::to_string(tab))->getPosition());
    std::size_t next = 0;
    for (int tab = 1; tab <= TABS; ++tab) {
        engine::NodePtr button = require("tab_btn_" + std::to_string(tab));
        // The settings tab appears only on the own card; a tab that is neither this nor the base
        // one stays hidden on every card.
        const bool shown = tab == BASE_TAB || (tab == SETTINGS_TAB && own_);
        button->setVisible(shown);
        if (!shown) continue;
        button->setPosition(places[next++]);
        onRelease(button, [this, tab] {
            manager().hooks().playButtonSound();
            selectTab(tab);
            // The click is recorded here and not in selectTab, so the selectTab call that opens
            // the first page does not count as a tap.
            if (self_)
                self_->saveClickButtonInfo(wire(tab == BASE_TAB ? ButtonFunctionId::PERSON_DISPLAY_2
                                                                : ButtonFunctionId::PERSON_DISPLAY_3));
        });
    }

    showBaseInfo(params);
    // On another player's card setItem_ is not made, and setSwitchFace then returns without doing
    // anything.
    if (own_) buildSettings();
    selectTab(BASE_TAB);
}

void PersonDisplayWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::EDIT_NAME_FINISHED, [this](Event&) {
        if (self_) labelText(require("player_name"), self_->playerName, fontType::YELLOW_NAME);
    });
    // Redraws from the ids showAvatar picks by own_, so on another player's card the same avatar
    // is drawn again.
    eventProxy().addEventListener(event::REFRESH_AVATAR, [this](Event&) { showAvatar(); });
}

void PersonDisplayWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void PersonDisplayWindow::didClose(const nlohmann::json& params) {
    // Every opener counted this card; without the pop the avatar helpers refuse every card after two.
    // The account switch drops the models before the windows close: only the model still held.
    if (cards_ && hasApp() && app().models().existing(ModelType::PERSON_DISPLAY) == cards_)
        cards_->onCardClosed();
    BaseWindow::didClose(params);
}

// Goes through every tab and not just the old and new ones, so it gives the right picture from any
// earlier state, including the layout's own at first opening.
void PersonDisplayWindow::selectTab(int tab) {
    tab_ = tab;
    for (int k = 1; k <= TABS; ++k) {
        const std::string n = std::to_string(k);
        const bool on = k == tab;
        require("container_" + n)->setVisible(on);
        require("tab_on_" + n)->setVisible(on);
        require("tab_on_text_" + n)->setVisible(on);
        require("tab_text_" + n)->setVisible(!on);
    }
}

// Fills the page from playerInfo_ and, for the own card, from self_. params is read only for the
// defence team, which is not part of the player record.
void PersonDisplayWindow::showBaseInfo(const nlohmann::json& params) {
    showAvatar();
    auto touch = require("avatar_touch");
    onRelease(touch, [this] {
        manager().hooks().playButtonSound();
        // The touch area is wired on every card; on another player's it gives just the sound.
        if (!own_) return;
        manager().openWindow("change_avatar", {{"avatar", jsonField(playerInfo_, "avatar_id")},
                                               {"frame", jsonField(playerInfo_, "avatar_frame_id")}});
    });

    labelText(require("player_name"), stringField(playerInfo_, "player_name"), fontType::YELLOW_NAME);
    auto rename = require("rename_btn");
    rename->setVisible(own_);
    if (own_) {
        onRelease(rename, [this] {
            manager().hooks().playButtonSound();
            if (!self_) return;
            self_->saveClickButtonInfo(wire(ButtonFunctionId::PERSON_DISPLAY_1));
            // The answer comes later, when the card may be closed. The rename window opens only if
            // the card still exists and the request succeeded.
            std::weak_ptr<engine::Node> alive = shared_from_this();
            self_->loadEditPlayerName([this, alive](error err) {
                if (!alive.expired() && err == error::OK) manager().openWindow("edit_player_name");
            });
        });
    }
    labelText(require("player_id"), stringField(playerInfo_, "player_id"));
    // A record without a level reads as level 1.
    const long long lev = readWholeField(playerInfo_, "lev").value_or(1);
    labelText(require("player_level"), manager().hooks().translate("LV") + std::to_string(lev));
    const PlayerTable* levels = hasApp() ? app().tables().player.get() : nullptr;
    // The lambda is used only during this call, so the plain table pointer is enough. Without a
    // table each total reads as 0.
    labelText(require("player_exp"), expText(lev, readWholeField(playerInfo_, "exp"), [levels](long long l) {
                  return levels ? levels->totalExp(l) : 0.0;
              }));

    // A missing guild_id is treated like 0, no guild. The two nodes take opposite conditions, so
    // exactly one of them shows.
    const long long guild = readWholeField(playerInfo_, "guild_id").value_or(0);
    require("guild")->setVisible(guild != 0);
    require("no_guild")->setVisible(guild == 0);
    if (guild != 0) {
        engine::NodePtr icon = require("guild_icon");
        icon->removeAllChildren();
        const std::optional<long long> emblem = readWholeField(playerInfo_, "guild_icon");
        // A missing emblem is passed on as nullopt and not as 0, which would be an emblem id like
        // any other number.
        setTeamBorder(emblem ? std::optional<int>(static_cast<int>(*emblem)) : std::nullopt, icon,
                      installedPictureSources());
        labelText(require("guild_name"), stringField(playerInfo_, "guild_name"));
    }

    // The sum needs the player's own hero list from self_, so the line is hidden on other cards.
    require("power_label")->setVisible(own_);
    require("power_num")->setVisible(own_);
    if (own_ && self_) {
        // Adds up all heroes held, not just the defence team. Null entries are skipped, and
        // without a hero list the text is 0.
        long long power = 0;
        if (std::vector<HeroPtr>* heroes = self_->getHeros()) {
            for (const HeroPtr& hero : *heroes) {
                if (!hero) continue;
                // The panel's power is worked out from the attributes when first asked.
                if (hero->getZhandouli() == 0 && hasApp()) hero->setPanelAttr(app().battleTables());
                power += hero->getZhandouli();
            }
        }
        labelText(require("power_num"), std::to_string(power));
    }
    showHeroSlots(jsonField(params, "arena_defence_info"));
}

// Called at opening and again on REFRESH_AVATAR, so the holder is emptied first or the pictures
// would pile up.
void PersonDisplayWindow::showAvatar() {
    engine::NodePtr holder = require("avatar");
    holder->removeAllChildren();
    std::optional<long long> avatar = readWholeField(playerInfo_, "avatar_id");
    std::optional<long long> frame = readWholeField(playerInfo_, "avatar_frame_id");
    if (own_ && self_) {
        // playerInfo_ is a copy from the opening and does not follow a change of avatar; the live
        // ids in self_ do.
        avatar = self_->avatarId;
        frame = self_->avatarFrame;
    }
    setPlayerAvatar(avatar, frame, std::nullopt, holder, installedPictureSources());
}

// One slot counter runs through both loops: heroes fill slots from 1, and the second loop puts the
// empty picture in whatever is left. Two heroes take slots 1 and 2 and the empties begin at 3.
// Heroes beyond SLOTS are not shown, and a defence value that is not an array leaves every slot
// empty.
void PersonDisplayWindow::showHeroSlots(const nlohmann::json& defence) {
    const PictureSources sources = installedPictureSources();
    int slot = 1;
    if (defence.is_array()) {
        for (const nlohmann::json& hero : defence) {
            if (slot > SLOTS) break;
            engine::NodePtr holder = require(slotName(slot));
            holder->removeAllChildren();
            const engine::Size box = holder->getContentSize();
            PartnerCardParams card;
            // Missing fields get defaults, 0 for the hero and 1 for color and star, so an
            // incomplete record still takes up its slot.
            card.hero = static_cast<int>(readWholeField(hero, "table_id").value_or(0));
            card.width = box.width;
            card.height = box.height;
            card.color = static_cast<double>(readWholeField(hero, "color").value_or(1));
            card.star = static_cast<int>(readWholeField(hero, "star").value_or(1));
            engine::NodePtr node = setPartnerCard(card, sources);
            node->setName("hero_card");
            node->setPosition({box.width / 2, box.height / 2});
            holder->addChild(node);
            ++slot;
        }
    }
    for (; slot <= SLOTS; ++slot) {
        engine::NodePtr holder = require(slotName(slot));
        holder->removeAllChildren();
        const engine::Size box = holder->getContentSize();
        engine::SpritePtr empty = manager().assets().loadSprite(EMPTY_SLOT);
        empty->setName("empty_card");
        empty->setAnchorPoint({0, 0});
        const engine::Size size = empty->getContentSize();
        // Guards the divisions below against a picture without size. Width and height are scaled
        // separately, so the picture fills the slot exactly even if its proportions change: 50 by
        // 100 in a slot of 100 by 150 gets scales 2 and 1.5.
        if (size.width > 0 && size.height > 0) {
            empty->setScaleX(box.width / size.width);
            empty->setScaleY(box.height / size.height);
        }
        holder->addChild(empty);
    }
}

// setItem_ must exist before this is called, and the name must be unique under it, because
// setSwitchFace finds the switch again by that name. The caller places the returned node.
engine::NodePtr PersonDisplayWindow::makeSwitch(const std::string& name, const std::string& title, int state,
                                                std::function<void()> flip) {
    engine::NodePtr node = manager().assets().loadNodeFromJson(SWITCH_LAYOUT);
    node->setName(name);
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    labelText(engine::findNodeByName(node, "switch_name"), title);
    labelText(engine::findNodeByName(node, "on_text"), tr("ON"), fontType::GREEN);
    labelText(engine::findNodeByName(node, "off_text"), tr("OFF"), fontType::RED);
    for (const char* face : {"on_face", "off_face"}) {
        // Both faces get the same handler, so a tap works whichever of them is showing.
        if (engine::NodePtr f = engine::findNodeByName(node, face)) onRelease(f, flip);
    }
    setItem_->addChild(node);
    // Comes after addChild: the lookup starts from setItem_ and would not find a switch that is
    // not attached yet.
    setSwitchFace(name, state);
    return node;
}

// Only 1 is on; any other state shows the off face. An unknown name changes nothing.
void PersonDisplayWindow::setSwitchFace(const std::string& name, int state) {
    engine::NodePtr node = setItem_ ? engine::findNodeByName(setItem_, name) : nullptr;
    if (!node) return;
    if (engine::NodePtr on = engine::findNodeByName(node, "on_face")) on->setVisible(state == 1);
    if (engine::NodePtr off = engine::findNodeByName(node, "off_face")) off->setVisible(state != 1);
}

// Lays out the whole settings page in one node and puts that in a list. Heights are worked out
// first, because positions count up from the bottom while the sections are stacked from the top.
void PersonDisplayWindow::buildSettings() {
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    MessagePush* push = self_ ? &self_->getMessagePush() : nullptr;
    const std::vector<SwitchPlace> places =
        push ? pushSwitchPlaces(push->getState(), [push](int id) { return push->show(id) == 1; })
             : std::vector<SwitchPlace>{};
    int lines = 0;
    for (const SwitchPlace& p : places) lines = std::max(lines, p.line + 1);

    engine::NodePtr area = require("set_list");
    const float width = area->getContentSize().width;
    const float pushHeight = SECTION_TITLE_HEIGHT + static_cast<float>(lines) * SWITCH_LINE_HEIGHT;
    // The push part plus a sound section of one title and one line. With two push lines the page
    // is two titles and three switch lines high.
    const float height = pushHeight + SECTION_TITLE_HEIGHT + SWITCH_LINE_HEIGHT;
    setItem_ = engine::Node::create();
    setItem_->setName("set_item");
    setItem_->setContentSize({width, height});

    // Takes the upper edge of a section and puts the title's origin one title height below it.
    auto title = [&](const char* name, const char* key, float top) {
        engine::NodePtr t = manager().assets().loadNodeFromJson(TITLE_LAYOUT);
        t->setName(name);
        labelText(engine::findNodeByName(t, "title_text"), tr(key), fontType::WHITE_TITLE);
        t->setPosition({0, top - SECTION_TITLE_HEIGHT});
        setItem_->addChild(t);
    };
    const float column = width / 2;
    title("sound_title", "SOUND_SET", height);
    // Works out to the same value as pushHeight, so the sound line rests right on top of the push
    // section.
    const float soundLine = height - SECTION_TITLE_HEIGHT - SWITCH_LINE_HEIGHT;
    Settings* settings = settingsRecord();
    // Without a settings record the switch shows on, and tapping it gives the sound but changes
    // nothing.
    makeSwitch("sound_switch", tr("SOUND"), settings ? settings->getSoundEffect() : 1, [this] {
        manager().hooks().playButtonSound();
        Settings* s = settingsRecord();
        if (!s) return;
        // Any stored value other than 1 turns into on. The change is persisted, and the face is
        // then drawn from what the record returns, not from what was asked for.
        s->setSoundEffect(s->getSoundEffect() != 1);
        s->persist();
        setSwitchFace("sound_switch", s->getSoundEffect());
    })->setPosition({0, soundLine});
    makeSwitch("music_switch", tr("MUSIC"), settings ? settings->getBackgroudMusicOn() : 1, [this] {
        manager().hooks().playButtonSound();
        Settings* s = settingsRecord();
        if (!s) return;
        s->setBakgroundMusic(s->getBackgroudMusicOn() != 1);
        s->persist();
        setSwitchFace("music_switch", s->getBackgroudMusicOn());
    })->setPosition({column, soundLine});

    title("push_title", "PUSH_SET", pushHeight);
    // places is empty when there is no push model, so push is not null inside this loop.
    for (const SwitchPlace& p : places) {
        const int id = p.id;
        const auto it = push->getState().find(id);
        makeSwitch("push_switch_" + std::to_string(id), push->title(id),
                   it == push->getState().end() ? 0 : it->second,
                   [this, id] {
                       manager().hooks().playButtonSound();
                       flipPush(id);
                   })
            ->setPosition(
                {static_cast<float>(p.column) * column, static_cast<float>(p.line) * SWITCH_LINE_HEIGHT});
    }

    setList_ =
        makeListIn(area, UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT, "settings_list");
    // The whole page is a single list item, so both sections scroll together. setItem_ still
    // points to the node inside it, which lets later taps find their switches.
    UIListViewItemPtr item = setList_->newItem();
    item->addContent(setItem_);
    item->setItemSize(width, height);
    setList_->addItem(item);
    setList_->reload();

    onRelease(require("change_id_btn"), [this] {
        // The switch plays the button sound itself, after stopping every other sound.
        if (auto host = std::dynamic_pointer_cast<AccountSwitchHost>(
                engine::Director::getInstance().getRunningScene()))
            host->switchAccount();
    });
    engine::NodePtr exchange = require("exchange_code_btn");
    exchange->setVisible(exchangeShown_);
    if (exchangeShown_) onRelease(exchange, [this] { exchangeCode(); });
}

// Sends the opposite of the stored state: 0 or a missing entry asks for 1, and 1 asks for 0.
void PersonDisplayWindow::flipPush(int id) {
    MessagePush* push = self_ ? &self_->getMessagePush() : nullptr;
    if (!push) return;
    const auto it = push->getState().find(id);
    const int now = it == push->getState().end() ? 0 : it->second;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The face follows the model, which changes only when the server agrees.
    push->setState(id, 1 - now, [this, alive, id, push](error err) {
        // The window is checked before this or push is used, since the answer may come after
        // closing. On an error the face is left alone, and it still matches the unchanged state.
        if (alive.expired() || err != error::OK) return;
        // The state is looked up again, so the face shows what the model holds now and not the
        // value that was requested.
        const auto at = push->getState().find(id);
        setSwitchFace("push_switch_" + std::to_string(id), at == push->getState().end() ? 0 : at->second);
    });
}

// Opens the code window if the function is open for this player; otherwise a toast names the level
// it needs. Without self_ the toast is shown as well.
void PersonDisplayWindow::exchangeCode() {
    manager().hooks().playButtonSound();
    const auto function = wire(FunctionID::ID_COUPON_CODE);
    if (self_ && self_->isFuncOpen(function)) {
        manager().openWindow("exchange_code");
        return;
    }
    // A toast still on screen from an earlier tap is closed first, without its animation, so that
    // repeated taps do not stack messages.
    if (manager().isWindowOpen("toast")) manager().closeWindow("toast", {}, {.skipAnimation = true});
    // The table gives the level as a double; it is cut to a whole number for the text, so 12.0
    // reads as 12.
    const double level = hasApp() ? app().tables().functionOpen->level(function) : 0;
    ToastWindow::open(manager(), formatText(manager().hooks().translate("FUNCTION_OPEN_TIP_LEVEL"),
                                            static_cast<long long>(level)));
}

}  // namespace ozu
