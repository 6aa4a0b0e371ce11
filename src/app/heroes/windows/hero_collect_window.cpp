/*
 * Shows the player's heroes as cards in tabs, owned ones apart from those still to be summoned,
 * and acts on a tapped card. The roster model is made once the backpack has loaded; it yields the
 * rows of the current tab, and the list asks for each row as it needs it. Cards are cached by tab
 * and hero, so whatever changes a hero must drop its cards before the list is reloaded. A tap
 * opens the hero detail, the fragment window or a summon. The scroll position is remembered so
 * that it can be restored after a rebuild.
 */
#include "app/heroes/windows/hero_collect_window.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/app_context.h"
#include "app/campaign/campaign_guide_steps.h"
#include "app/core/enum_tables.h"
#include "app/core/enum_value.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/text_format.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/heroes/hero_pictures.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/pictures/hero_look.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/city_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr engine::Size GUIDE_HOLE{500, 110};
constexpr engine::Vec2 GUIDE_CARD{350, 500};
// Also serves as a marker: checkGuide compares a step's point with this one to choose the close
// button, so no card step may use the same point.
constexpr engine::Vec2 GUIDE_CLOSE{50, 690};

// The roster's steps of the forced guide; the close button's take the button's own size.
const std::vector<CampaignGuideStep>& guideSteps() {
    using G = GuideVersionB;
    // Built on the first call and kept from then on, so the reference handed out stays valid.
    static const std::vector<CampaignGuideStep> steps = {
        {std::nullopt, G::CLICK_HERO_BUTTON, true, GUIDE_CARD, GuideHand::BOTTOM, GUIDE_HOLE, true},
        {std::nullopt, G::CLICK_ONE_EQUIP, false, GUIDE_CARD, GuideHand::BOTTOM, GUIDE_HOLE, false},
        {std::nullopt, G::GET_LAST_EQUIP, false, GUIDE_CARD, GuideHand::BOTTOM, GUIDE_HOLE, false},
        {std::nullopt, G::CLICK_ADVANCE, false, GUIDE_CARD, GuideHand::BOTTOM, GUIDE_HOLE, false},
        {std::nullopt, G::CLOSE_ADVANCE, true, GUIDE_CLOSE, GuideHand::BOTTOM, std::nullopt, false},
        {std::nullopt, G::CLICK_HERO_BUTTON_2, true, GUIDE_CARD, GuideHand::BOTTOM, GUIDE_HOLE, true},
        {std::nullopt, G::CLICK_YALUN_2, false, {850, 340}, GuideHand::BOTTOM, GUIDE_HOLE, true},
        {std::nullopt, G::CLICK_SKILL, false, GUIDE_CARD, GuideHand::BOTTOM, GUIDE_HOLE, false},
        {std::nullopt, G::CLICK_SKILL_UP_1, false, GUIDE_CARD, GuideHand::BOTTOM, GUIDE_HOLE, false},
        {std::nullopt, G::CLICK_SKILL_UP_2, false, GUIDE_CARD, GuideHand::BOTTOM, GUIDE_HOLE, false},
        {std::nullopt, G::CLICK_SKILL_UP_3, false, GUIDE_CARD, GuideHand::BOTTOM, GUIDE_HOLE, false},
        {std::nullopt, G::CLOSE_HERO_MAIN, true, GUIDE_CLOSE, GuideHand::BOTTOM, std::nullopt, true},
    };
    return steps;
}

// Makes a translation key out of a tab name: "abc" would lead to "ABC_TEXT". The cast to unsigned
// char is needed because toupper is undefined for negative values.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

engine::NodePtr child(const engine::NodePtr& root, std::string_view name) {
    return engine::findNodeByName(root, std::string(name));
}

// Does nothing when the node is missing or is not a label, so a layout may leave a text out.
void setText(const engine::NodePtr& root, std::string_view name, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(child(root, name))) label->setString(text);
}

// Sets the font style together with the text.
void setText(const engine::NodePtr& root, std::string_view name, const std::string& text, fontType font) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(child(root, name)))
        setStringByType(*label, text, wire(font));
}

}  // namespace

void HeroCollectWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // The roster is later built on the contents of this optional, so it must hold a value even
    // when no heroes have arrived.
    if (self_ && !self_->heros_) self_->heros_.emplace();
    setStringByType(*require<engine::Label>("title"), tr("HEROS_COLLECT_TITLE"), wire(fontType::WHITE_TITLE));
    setStringByType(*require<engine::Label>("no_hero_tip"), tr("NO_HERO_TIP"), wire(fontType::WHITE_TITLE));
    for (std::size_t t = 0; t < TAB_NAMES.size(); ++t) {
        const std::string name(TAB_NAMES[t]);
        const std::string label = tr(upper(name) + "_TEXT");
        setText(require(name + "_btn"), name + "_txt", label);
        setText(require(name + "_btn_on"), name + "_txt_on", label);
        // Tabs are numbered from 1, while the names are indexed from 0.
        const int tab = static_cast<int>(t) + 1;
        onRelease(require(name + "_btn"), [this, tab] {
            manager().hooks().playButtonSound();
            showTab(tab);
        });
    }
    // Created while there are no rows yet. The callbacks read rows_ at each reload, so the list
    // itself need not be replaced when the data comes.
    list_ = makeLazyList(
        require("list_container"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(rows_.size()); },
        [this](UIListView& l, int row) { return buildRow(l, row); });
    list_->setName("hero_list");
    // Feeds the drag tracker that the cards ask on release, and notes the offset while the finger
    // is at work. Movement after the finger has lifted is not noted here, which is why tapped
    // reads the offset again.
    list_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") drag_.began(e.y);
        if (e.name == "moved") drag_.moved(e.y);
        if ((e.name == "began" || e.name == "moved" || e.name == "ended") && list_->getScrollNode())
            nowScrollY_ = list_->getScrollNode()->getPosition().y;
    });
    tab_ = 0;
    // There is no roster yet, so this sets the tab buttons and draws an empty list without the "no
    // hero" tip.
    showTab(1);
    if (!self_) return;
    // The fragments and pieces the cards count are the bag's: it is loaded first.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self_->loadBackpack([this, alive](error) {
        // The window may have closed while the bag was loading, in which case nothing of it may be
        // touched.
        if (alive.expired() || !self_) return;
        roster_ = std::make_unique<HeroRoster>(*self_->heros_, app().tables(), self_->getBackpack());
        roster_->build();
        // Cards are drawn from roster entries, so those made before the new roster must not be
        // reused.
        cards_.clear();
        reload();
    });
}

void HeroCollectWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
    onRelease(require("preload_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("preload", nlohmann::json::object());
    });
    checkGuide();
}

void HeroCollectWindow::willClose(const nlohmann::json& params) {
    if (hasApp()) {
        // Back on a chapter map, the map places its own step; the city's steps wait for the city.
        if (auto* map = dynamic_cast<CampaignGuideHost*>(manager().getWindow("campaign_map").get())) {
            map->checkNewGuide();
        } else {
            // The guide moves on before the city looks at it, so that the city places the step
            // after this window's closing and not the closing step again.
            if (nowGuideEqualTo(wire(GuideVersionB::CLOSE_HERO_COLLECT)))
                if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
                    progress->setNextGuideID();
            if (manager().isWindowOpen("main_building_main")) {
                if (auto* city = dynamic_cast<CityHost*>(manager().getWindow("main_building_main").get()))
                    city->checkGuide();
                app().dispatcher().dispatchEvent(Event(event::CHECK_NFGUIDE));
            }
        }
    }
    // The cache owns its cards, even those in no visible row, and their listeners point back at
    // this window.
    cards_.clear();
    BaseWindow::willClose(params);
}

void HeroCollectWindow::checkGuide() {
    if (!hasApp() || !isDuringForceGuide()) return;
    // The guide's hole is placed once over a card, so the list must not move beneath it.
    if (list_) list_->setViewCanNotScroll(true);
    placeCampaignGuideStep(guideSteps(), [this](const CampaignGuideStep& step) -> engine::NodePtr {
        if (step.at == GUIDE_CLOSE) return require("close");
        // The hole goes over the card the step means wherever the grid puts it: the first card, or
        // the hero just summoned, last of the owned ones; the point serves while no card is built.
        const auto card = [this](long long heroID) -> engine::NodePtr {
            // A hero has a separate card in each tab where it appears, so the tab is part of the
            // key. A card whose row has not been built is not found.
            auto it = cards_.find({tab_, heroID});
            return it == cards_.end() ? nullptr : it->second;
        };
        if (!roster_) return nullptr;
        if (step.id == GuideVersionB::CLICK_YALUN_2) {
            const auto& owned = roster_->tab(tab_).collected;
            return owned.empty() || !owned.back() ? nullptr : card(owned.back()->heroID);
        }
        const std::vector<RosterRow> rows = roster_->rows(tab_);
        if (rows.empty() || rows.front().cards.empty() || !rows.front().cards.front()) return nullptr;
        return card(rows.front().cards.front()->heroID);
    });
}

// A number outside the tabs is ignored and the current tab stays.
void HeroCollectWindow::showTab(int tab) {
    if (tab < 1 || tab > HeroRoster::TAB_COUNT) return;
    for (std::size_t t = 0; t < TAB_NAMES.size(); ++t) {
        const std::string name(TAB_NAMES[t]);
        const bool on = static_cast<int>(t) + 1 == tab;
        require(name + "_btn_on")->setVisible(on);
        require(name + "_btn")->setVisible(!on);
    }
    // Set before the reload, which picks the rows and the cached cards by it.
    tab_ = tab;
    reload();
}

void HeroCollectWindow::reload() {
    // Replaced before the list reloads, because the row callbacks index into it.
    rows_ = roster_ ? roster_->rows(tab_) : std::vector<RosterRow>{};
    // No roster means the bag is still loading, which is not the same as having no heroes, so the
    // tip stays hidden then.
    require("no_hero_tip")->setVisible(roster_ && rows_.empty());
    if (list_) list_->reload();
}

// Does nothing until an offset has been noted. The horizontal position is kept.
void HeroCollectWindow::scrollBack() {
    if (list_ && nowScrollY_ && list_->getScrollNode())
        list_->scrollTo(list_->getScrollNode()->getPosition().x, *nowScrollY_);
}

// The order matters: the roster is computed anew, the cards drawn from its old state are dropped,
// the rows are rebuilt, and the offset is then applied to the new content.
void HeroCollectWindow::updateOneHeroItem() {
    if (!roster_) return;
    roster_->build();
    cards_.clear();
    reload();
    scrollBack();
}

UIListViewItemPtr HeroCollectWindow::buildRow(UIListView& list, int row) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    auto holder = engine::Node::create();
    const float width = list.getViewRect().size.width;
    // The list numbers its rows from 1. A row is either the heading above the heroes not owned or
    // a line of cards side by side.
    const RosterRow& r = rows_[static_cast<std::size_t>(row - 1)];
    if (r.title) {
        holder->setContentSize({width, TITLE_HEIGHT});
        engine::NodePtr title = app().assets().loadNodeFromJson(TITLE_LAYOUT);
        setText(title, "title_txt", tr("NO_HERO_TITLE"));
        holder->addChild(title);
    } else {
        holder->setContentSize({width, ROW_HEIGHT});
        for (std::size_t k = 0; k < r.cards.size(); ++k) {
            engine::NodePtr c = card(r.cards[k], row * 2 + static_cast<int>(k));
            if (!c) continue;
            // A cached card may still hang in the holder of an earlier row, and a node can have
            // one parent at a time.
            if (c->getParent()) c->removeFromParent();
            c->setPosition(static_cast<float>(k) * CARD_WIDTH, 0);
            holder->addChild(c);
        }
    }
    item->addContent(holder);
    item->setItemSize(holder->getContentSize());
    return item;
}

// Returns the cached card if there is one, so a card is drawn and given its listener once, however
// often its row is rebuilt.
engine::NodePtr HeroCollectWindow::card(const RosterEntryPtr& entry, int) {
    auto key = std::make_pair(tab_, entry->heroID);
    auto it = cards_.find(key);
    if (it != cards_.end()) return it->second;
    engine::NodePtr c = buildCard(*entry);
    // A weak reference, so a card does not keep an entry alive that the roster has dropped. A tap
    // on such a card plays the sound and opens nothing.
    std::weak_ptr<RosterEntry> weak = entry;
    // Pressed, the card shrinks; every release brings it back with the button sound, and opens
    // something only when the list was not dragged.
    auto listener = std::make_shared<engine::TouchListener>();
    // The list must also receive the touch, or a drag that starts on a card could not scroll it.
    listener->swallowTouches = false;
    engine::NodeHandle handle = c;
    listener->onBegan = [handle](const engine::Touch& touch) {
        engine::NodePtr n = handle.lock();
        if (!n) return false;
        const engine::Vec2 p = n->convertToNodeSpace(touch.location);
        const engine::Size s = n->getContentSize();
        if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
        n->setScale(CARD_PRESSED_SCALE);
        return true;
    };
    listener->onEnded = [this, handle, weak](const engine::Touch&) {
        if (engine::NodePtr n = handle.lock()) n->setScale(1);
        manager().hooks().playButtonSound();
        if (drag_.isMoved()) return;
        if (RosterEntryPtr e = weak.lock()) tapped(e);
    };
    listener->onCancelled = [handle](const engine::Touch&) {
        if (engine::NodePtr n = handle.lock()) n->setScale(1);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(c, listener);
    cards_[key] = c;
    return c;
}

// Fills in one card layout for either state of a hero. Parts that belong to the other state are
// hidden, not removed.
engine::NodePtr HeroCollectWindow::buildCard(const RosterEntry& entry) {
    engine::NodePtr c = app().assets().loadNodeFromJson(CARD_LAYOUT);
    const AppTables& tables = app().tables();
    const PictureSources sources = installedPictureSources();
    const int id = static_cast<int>(entry.heroID);
    c->setName("hero_card_" + std::to_string(entry.heroID));
    setText(c, "name", tables.hero->name(id), entry.noHero() ? fontType::BROWN_DESC : fontType::YELLOW_LIGHT);
    // A hero not owned has no colour of its own and is drawn with 1.
    const double color = entry.hero ? entry.hero->getColor() : 1;
    if (engine::NodePtr avatar = child(c, "avatar")) {
        HeroAvatarParams p;
        p.color = color;
        p.isGray = entry.noHero();
        if (engine::NodePtr icon = setHeroAvatar(id, p, sources)) avatar->addChild(icon);
    }
    if (auto icon = std::dynamic_pointer_cast<engine::Sprite>(child(c, "class_icon")))
        setSpritePicture(icon, heroKindIcon(tables.hero->heroType(id).value_or(0)));
    // The layout must contain all the nodes named in these two lists, since each is used directly
    // once looked up.
    const bool owned = !entry.noHero();
    for (const char* name : {"grade", "card_lev", "stars", "slots", "red_point"})
        child(c, name)->setVisible(owned);
    for (const char* name : {"not_have", "progress", "progress_txt", "summon_mark"})
        child(c, name)->setVisible(!owned);
    if (owned) {
        const Hero& h = *entry.hero;
        auto grade = std::dynamic_pointer_cast<engine::Label>(child(c, "grade"));
        grade->setString(std::string(color2Level(h.getColor()).value_or("")));
        const Rgba tint = getColorByJinjie(h.getColor());
        grade->setTextColor({tint.r, tint.g, tint.b, tint.a});
        // The first stars up to the hero's count stay visible: 3 stars show star_1 to star_3 and
        // hide the other two.
        for (int s = 1; s <= 5; ++s) child(c, "star_" + std::to_string(s))->setVisible(s <= h.getStar());
        setText(c, "card_lev", "Lv." + std::to_string(h.getLevel()));
        for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
            engine::NodePtr node = child(c, "slot_" + std::to_string(slot));
            node->removeAllChildren();
            // A mark above 1 is the id of the item to draw in the slot, 1 is a green plus, a
            // negative one a grey plus, and 0 leaves the slot empty.
            const long long mark = entry.marks[static_cast<std::size_t>(slot - 1)];
            if (mark > 1) {
                setItemBorder(node, mark, sources);
                node->setScale(0.42f);
            } else if (mark != 0) {
                engine::SpritePtr plus = app().assets().loadSprite(mark == 1 ? PLUS_GREEN : PLUS_GREY);
                plus->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
                node->addChild(plus);
            }
        }
        child(c, "red_point")->setVisible(entry.hasGreenPlus());
    } else {
        setText(c, "not_have", tr("NOT_HAVE_HERO"));
        // The text and the mark share the card: a hero ready to be summoned shows the mark, any
        // other the text.
        child(c, "not_have")->setVisible(!entry.summon);
        child(c, "summon_mark")->setVisible(entry.summon);
        // The bar stops at 100 while the text does not: 30 of 80 gives 37.5, and 100 of 80 fills
        // the bar and reads "100/80". A total of 0 gives an empty bar instead of a division by
        // zero.
        const float percent =
            entry.total > 0
                ? std::min(100.0f, static_cast<float>(entry.honor) * 100.0f / static_cast<float>(entry.total))
                : 0.0f;
        if (auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(child(c, "progress")))
            bar->setPercent(percent);
        setText(c, "progress_txt", std::to_string(entry.honor) + "/" + std::to_string(entry.total),
                fontType::GREEN);
    }
    return c;
}

void HeroCollectWindow::tapped(const RosterEntryPtr& entry) {
    if (!roster_ || !self_) return;
    if (!entry->noHero()) {
        // The detail window gets all owned heroes of this tab in roster order, and the tapped
        // one's place counted from 1, so the third card sends 3.
        const auto& group = roster_->tab(tab_).collected;
        nlohmann::json ids = nlohmann::json::array();
        int current = 1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            ids.push_back(group[i]->hero->getHeroID());
            if (group[i] == entry) current = static_cast<int>(i) + 1;
        }
        if (list_ && list_->getScrollNode()) nowScrollY_ = list_->getScrollNode()->getPosition().y;
        manager().openWindow("hero_main", {{"heros", ids}, {"current", current}});
        // Hidden, not closed, so the roster, the cards and the scroll offset stay as they are.
        setVisible(false);
        // Clears the dot on the card in hand and leaves the entry's marks alone, so a card rebuilt
        // later can show it again.
        auto it = cards_.find({tab_, entry->heroID});
        if (it != cards_.end())
            if (engine::NodePtr dot = child(it->second, "red_point")) dot->setVisible(false);
        return;
    }
    // Not yet ready to be summoned: the window for its stone opens instead.
    if (!entry->summon) {
        manager().openWindow("hero_honor", {{"itemId", entry->stoneId}});
        return;
    }
    const long long price = entry->price;
    // Holds copies of the entry and the price because it may run after the player's answer. The
    // mana is compared at that moment, and an amount equal to the price is enough.
    auto start = [this, entry, price] {
        if (!self_) return;
        if (self_->mana < price) {
            ToastWindow::open(manager(), tr("MANA_NEEDED"));
            return;
        }
        summon(entry);
    };
    // The forced guide asks no question, but a summon the mana cannot pay is not sent either.
    if (isDuringForceGuide()) {
        start();
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO,
                      {formatText(tr("SUMMON_HERO_DIA"), price,
                                  app().tables().hero->name(static_cast<int>(entry->heroID)))},
                      [alive, start](std::optional<bool> yes) {
                          // Closing the question without an answer counts as a no.
                          if (!alive.expired() && yes.value_or(false)) start();
                      });
}

// Asks the server for the summon and updates the roster from the answer. A transport error shows a
// toast, an answer that reports failure changes nothing, and only success goes on to the reveal.
void HeroCollectWindow::summon(const RosterEntryPtr& entry) {
    const long long id = entry->heroID;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self_->stoneSummonHero({{"table_id", id}, {"stone", entry->stoneId}, {"stone_num", entry->total}},
                           [this, alive, id](error err, const nlohmann::json& answer) {
                               if (alive.expired()) return;
                               if (err != error::OK) {
                                   ToastWindow::open(manager(), tr("MANA_NEEDED"));
                                   return;
                               }
                               if (!succeeded(err, answer)) return;
                               // The guide's summon lands on the step whose reveal hands back here.
                               const long long yalun = wire(GuideVersionB::GET_YALUN);
                               // The guide is only ever moved forward here: a player already at
                               // this step or past it keeps their place.
                               if (self_ && isDuringForceGuide() && self_->storyData().getGuideID() < yalun)
                                   self_->storyData().setGuideID_(yalun);
                               manager().openWindow("summon_hero", {{"heros", {{"table_id", id}}}});
                               // The hero's cards still show it as not owned, so they go from the
                               // cache in every tab, and the others are kept. Erasing invalidates
                               // the iterator, so the loop continues from the one that erase
                               // returns.
                               if (roster_ && roster_->moveSummoned(id)) {
                                   for (auto it = cards_.begin(); it != cards_.end();)
                                       it = it->first.second == id ? cards_.erase(it) : std::next(it);
                               }
                               reload();
                               // The offset is set after the reload, so that it applies to the new
                               // rows. During the forced guide it is 40 less than the one noted:
                               // 120 becomes 80.
                               if (list_ && nowScrollY_ && list_->getScrollNode())
                                   list_->scrollTo(list_->getScrollNode()->getPosition().x,
                                                   *nowScrollY_ - (isDuringForceGuide() ? 40.0f : 0.0f));
                           });
}

}  // namespace ozu
