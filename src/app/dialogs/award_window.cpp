/*
 * Shows awards page by page in a pop-up, and builds the small tip that lists them in rows. init
 * stores the records, willOpen schedules the opening animation and the first page, and didOpen
 * connects the taps. From then on pageLoaded_, effectRunning_ and next_ decide what a tap does:
 * nothing, finish the animation, turn the page or close. Pop-up and tip find currencies in the
 * same table, and giftTipAwards makes records in the form the tip reads.
 */
#include "app/dialogs/award_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/helpers/sounds.h"
#include "app/model/json_fields.h"
#include "app/model/model_access.h"
#include "app/pictures/borders.h"
#include "app/tables/gift_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/mission_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/picture_sources.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "framework/node_helpers.h"

namespace ozu {

namespace {

// A currency as award records carry it: the field that holds its amount, the negative id it is
// shown under and the translation key of its name.
struct Currency {
    const char* key;
    std::int64_t shownAs;
    const char* name;
    // The tip's picture; none for the currencies the tip does not draw.
    const char* picture;
};

// In the order the first positive key is looked for.
constexpr std::array<Currency, 12> CURRENCIES{{
    {"energy", -7, "GAS", "images/icon/eco/power_img.png"},
    {"crystal", -1, "CRYSTAL", "images/icon/eco/coin_img.png"},
    {"mana", -17, "MANA", "images/icon/eco/bullet_big.png"},
    {"march_coin", -106, "SURVIVAL_MEDEL", "images/icon/eco/badge_img.png"},
    {"exp", -13, "EXP", "images/icon/eco/exp_img.png"},
    {"arena_coin", -14, "ARENA_COIN", "images/icon/eco/mili_img.png"},
    {"top_coin", -3, "EXERCISE_EMBLEM", nullptr},
    {"world_boss_coin", -19, "WORLD_BOSS_COIN", nullptr},
    {"guild_coin", -20, "GUILD_COIN", nullptr},
    {"team_dungeon_coin", -21, "TEAM_DUNGEON_COIN", nullptr},
    {"magic_dust", -11, "MAGIC_DUST", "images/icon/eco/magic_dust_small.png"},
    {"magic_liquid", -12, "MAGIC_LIQUID", "images/icon/eco/magic_liquid_small.png"},
}};

// Only the first match in table order counts: a record with mana 50 and crystal 20 is shown as
// crystal. The result points into the constant table, so it stays valid; null means no currency
// has an amount above 0.
const Currency* currencyOf(const nlohmann::json& record) {
    if (!record.is_object()) return nullptr;
    for (const Currency& c : CURRENCIES) {
        if (parseNumber(record.value(c.key, nlohmann::json())).value_or(0) > 0) return &c;
    }
    return nullptr;
}

// Asks first, because one touch can report several moves and then an end, and the tip is gone
// after the first of them.
void closeAwardItemTips() {
    WindowManager& windows = app().windowManager();
    if (windows.isWindowOpen("item_tips")) windows.closeWindow("item_tips");
}

// Delay and call form one action, so stopping the node's actions during the delay drops the call
// as well.
engine::FiniteActionPtr after(float delay, std::function<void()> fn) {
    return engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))});
}

}  // namespace

bool isAwardCurrency(std::string_view key) {
    // Comparing with a string_view compares the characters, not the pointers.
    return std::any_of(CURRENCIES.begin(), CURRENCIES.end(),
                       [key](const Currency& c) { return c.key == key; });
}

AwardShown readAward(const nlohmann::json& record) {
    AwardShown shown;
    if (!record.is_object()) return shown;
    // table_id goes first; item_id is read only if table_id is missing or no whole number. With
    // neither, the id is 0.
    std::optional<long long> id = wholeNumber(record.value("table_id", nlohmann::json()));
    if (!id) id = wholeNumber(record.value("item_id", nlohmann::json()));
    shown.id = id.value_or(0);
    shown.count = parseNumber(record.value("item_num", nlohmann::json())).value_or(0);
    // A negative id marks a currency. {table_id -1, mana 500, item_num 500} becomes id -17 with
    // the name key "MANA" and count 500; the count comes from item_num, not from the currency's
    // own field. If no currency matches, the negative id stays.
    if (shown.id < 0) {
        if (const Currency* c = currencyOf(record)) {
            shown.id = c->shownAs;
            shown.currencyName = c->name;
            shown.currencyKey = c->key;
        }
    }
    return shown;
}

AwardWindow::AwardWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {}

void AwardWindow::init() {
    BaseWindow::init();
    // The layout names no "background": the window is the size of its layout.
    if (contentView()) setContentSize(contentView()->getContentSize());
    // recordsOf is virtual and derived windows override it; a call from the constructor would not
    // reach their versions, so the list is read here.
    const nlohmann::json list = recordsOf(openParams());
    // Absent awards are an empty list.
    if (list.is_array()) records_ = list;
    list_ = require("list");
}

nlohmann::json AwardWindow::recordsOf(const nlohmann::json& params) const {
    if (!params.is_object()) return nlohmann::json::array();
    // "awards" wins over "reward" even if it is not a list, in which case init keeps the empty
    // list. The contains test is needed because [] on a const JSON object must not be used with a
    // missing key.
    if (params.contains("awards")) return params["awards"];
    if (params.contains("reward")) return params["reward"];
    return nlohmann::json::array();
}

std::optional<std::string> AwardWindow::caption(const nlohmann::json& params) const {
    std::optional<long long> id = wholeNumber(jsonField(params, "mission_id"));
    // No mission means no caption, and willOpen then leaves "mission_text" hidden.
    if (!id) return std::nullopt;
    const std::string* name = app().tables().mission->name(*id);
    return tr("FINISH_MISSION") + ":" + (name ? *name : std::string());
}

void AwardWindow::willOpen(const nlohmann::json& params) {
    playSound("ui_getaward");
    auto bg = require("bg");
    auto bg1 = require("bg1");
    const float bg1Height = bg1->getContentSize().height;
    // Stretches bg1 to 30 units less than bg: heights of 430 and 200 give 400 / 200 = 2. A height
    // of 0 would divide by zero, so the scale is then 1.
    const float panelScale = bg1Height > 0 ? (bg->getContentSize().height - 30) / bg1Height : 1;

    auto text = require<engine::Label>("text");
    setStringByType(*text, tr("CLICK_ANYWHERE_TO_CLOSE"), wire(fontType::GRAY_SYSTEM));
    auto line = require("line1");
    line->setPositionY(26);
    text->setPositionY(-28);
    // All hidden at the start; the delayed steps below bring them back, "mission_text" only when
    // there is a caption.
    for (const char* hidden : {"light_point", "mission_text", "line1", "title_bg", "text"})
        require(hidden)->setVisible(false);

    if (auto effect = app().assets().loadSkeletonAnimation("skeletons/effect/fx_ui_upgrade004.json",
                                                           "skeletons/effect/fx_ui_upgrade004.atlas", 1)) {
        require("title")->addChild(effect);
        effect->setPosition(0, -195);
        effect->setAnimation(0, "texiao01", false);
        // A weak handle, so the delayed step neither keeps the effect alive nor touches it once it
        // is gone.
        std::weak_ptr<engine::SkeletonNode> handle = effect;
        runAction(after(0.5f, [handle] {
            if (auto e = handle.lock()) e->setAnimation(0, "texiao02", true);
        }));
    }

    bg1->setScaleX(1);
    bg1->setScaleY(panelScale);
    // Grows the panel by 20 units and lets it settle: with height 200 and scale 2 it goes to 2.1
    // and back. The max keeps a height of 0 from dividing by zero.
    bg1->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.26f, 1, panelScale + 20 / std::max(bg1Height, 1.0f)),
         engine::ScaleTo::create(0.13f, 1, panelScale)}));

    runAction(after(0.2f, [this] {
        require("title_bg")->setVisible(true);
        require("light_point")->setVisible(true);
    }));
    // Worked out now and copied into the delayed step, because the reference to params need not be
    // valid after this call.
    const std::optional<std::string> captionLine = caption(params);
    runAction(after(0.5f, [this, captionLine] {
        require("text")->setVisible(true);
        require("line1")->setVisible(true);
        if (!captionLine) return;
        auto mission = require<engine::Label>("mission_text");
        setStringByType(*mission, *captionLine, wire(fontType::YELLOW_LIGHT));
        mission->setVisible(true);
        mission->setScale(0.5f);
        mission->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 1.25f), engine::ScaleTo::create(0.2f, 1)}));
    }));
    // pageLoaded_ stays false until this runs, so earlier taps do nothing.
    runAction(after(FIRST_PAGE_DELAY, [this] { showPage(); }));
}

void AwardWindow::didOpen(const nlohmann::json&) {
    // Taps are caught twice, by the layer around the panel and by the panel itself, and both lead
    // to onTap.
    addBlockLayerWithTouchEvent(engine::Color4B{0, 0, 0, 191}, [this] { onTap(); });
    if (contentView()) onRelease(contentView(), [this] { onTap(); });
    // On the next frame, so the player can tap through the awards during a forced guide.
    runAction(after(0, [] {
        // The cast gives null when no scene is running or when it is not a BaseScene; there is
        // then nothing to hide.
        if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
            scene->hideGuildShelterLayer();
    }));
}

// Builds the next cells hidden, moves next_ past them and reveals them one after another. With no
// records the page still counts as loaded, so a tap can close the window.
void AwardWindow::showPage() {
    items_.clear();
    // The inner min keeps the unsigned subtraction from wrapping if next_ were past the end. With
    // 7 records and next_ at 5, at most 2 cells are built.
    const std::size_t count = std::min(PAGE_SIZE, records_.size() - std::min(next_, records_.size()));
    const engine::Size area = list_->getContentSize();
    for (std::size_t k = 0; k < count; ++k) {
        engine::NodePtr item = buildItem(records_[next_ + k], next_ + k);
        item->setVisible(false);
        // Numbered from 1 across all pages, so the names do not start again on the second page.
        item->setName("item" + std::to_string(next_ + k + 1));
        // Centres the row: three cells sit at -1, 0 and 1 gaps from the middle, two at -0.5 and
        // 0.5. The casts come before the subtraction, which could not go below zero in unsigned
        // numbers.
        const float x =
            area.width / 2 + ITEM_GAP * (static_cast<float>(k) - (static_cast<float>(count) - 1) / 2);
        item->setPosition(x, area.height / 2);
        list_->addChild(item);
        items_.push_back(item);
    }
    pageLoaded_ = true;
    // Already points to the next page while this one is still appearing; onTap therefore has to
    // test effectRunning_ first.
    next_ += count;
    effectRunning_ = true;
    std::vector<engine::FiniteActionPtr> steps;
    for (const engine::NodePtr& item : items_) {
        // The delays add up along the sequence, so the third cell appears after 0.48 seconds.
        steps.push_back(engine::DelayTime::create(0.16f));
        // The cell may be gone when its step runs, and the step must not keep it alive.
        std::weak_ptr<engine::Node> handle = item;
        steps.push_back(engine::CallFunc::create([handle] {
            engine::NodePtr node = handle.lock();
            if (!node) return;
            node->setVisible(true);
            node->setScale(0.36f);
            node->runAction(engine::Sequence::create({engine::ScaleTo::create(0.13f, 1.2f),
                                                      engine::ScaleTo::create(0.16f, 0.9f),
                                                      engine::ScaleTo::create(0.16f, 1)}));
            if (engine::NodePtr name = engine::findNodeByName(node, "name")) {
                name->setOpacity(0);
                name->runAction(engine::FadeTo::create(0.3f, 255));
            }
        }));
    }
    // Runs as soon as the last cell has appeared, while that cell's own bounce of 0.13 + 0.16 +
    // 0.16 = 0.45 seconds goes on.
    steps.push_back(engine::CallFunc::create([this] { effectRunning_ = false; }));
    // The sequence runs on list_ and the bounces on the cells, so finishEffect has to stop both.
    list_->runAction(engine::Sequence::create(std::move(steps)));
}

engine::NodePtr AwardWindow::buildItem(const nlohmann::json& record, std::size_t) {
    // Currencies and items share one cell: readAward gives a currency its own id and name key, and
    // a record without a currency name is looked up in the item table.
    const AwardShown shown = readAward(record);
    engine::NodePtr item = app().assets().loadNodeFromJson(ITEM_LAYOUT);
    if (!item) item = engine::Node::create();
    item->setAnchorPoint({0.5f, 0.5f});
    engine::NodePtr container = engine::findNodeByName(item, "container");
    engine::NodePtr img = engine::findNodeByName(item, "img");
    if (auto name = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(item, "name"))) {
        const std::string text =
            shown.currencyName ? tr(*shown.currencyName) : app().tables().item->name(shown.id);
        setStringByType(*name, text, wire(fontType::BROWN_DESC));
    }
    if (img) setItemBorder(img, shown.id, installedPictureSources(), {.itemNum = shown.count});

    const std::int64_t id = shown.id;
    auto listener = std::make_shared<engine::TouchListener>();
    // A press on a cell opens its tip, so the touch should not go on to the panel behind, where
    // its release would count as a tap.
    listener->swallowTouches = true;
    // Held weakly, so the listener does not keep the cell alive; the tip is placed by the picture,
    // or by the whole cell if the layout has none.
    std::weak_ptr<engine::Node> handle = img ? img : item;
    listener->onBegan = [handle, id](const engine::Touch&) {
        engine::NodePtr node = handle.lock();
        // The hero table is asked first; whatever it does not know as a hero gets the common tip,
        // with the id readAward chose.
        if (app().tables().hero->isHero(static_cast<int>(id)))
            showHeroTip(node, id);
        else
            showTip(node, id);
        return true;
    };
    // Any movement closes the tip, as do the end and the cancelling of the touch, so it lasts only
    // while the finger rests.
    listener->onMoved = [](const engine::Touch&) { closeAwardItemTips(); };
    listener->onEnded = [](const engine::Touch&) { closeAwardItemTips(); };
    listener->onCancelled = [](const engine::Touch&) { closeAwardItemTips(); };
    engine::Director::getInstance().getTouchDispatcher().addListener(container ? container : item, listener);
    return item;
}

// Puts the page at once into the state the animation would have reached.
void AwardWindow::finishEffect() {
    // Also drops the queued step that clears effectRunning_, which is why the flag is cleared by
    // hand at the end.
    list_->stopAllActions();
    // A cell can be still hidden or caught in the middle of its bounce, so visibility and scale
    // are both set.
    for (const engine::NodePtr& item : items_) {
        item->stopAllActions();
        item->setVisible(true);
        item->setScale(1);
        // The names too, or a completed page keeps half-faded labels.
        if (engine::NodePtr name = engine::findNodeByName(item, "name")) {
            name->stopAllActions();
            name->setOpacity(255);
        }
    }
    effectRunning_ = false;
}

// The order of the tests matters: before the first page a tap does nothing, during the animation
// it completes the page, then it turns to the next page, and after the last one it closes the
// window.
void AwardWindow::onTap() {
    if (!pageLoaded_) return;
    if (effectRunning_) return finishEffect();
    if (next_ < records_.size()) {
        // Must happen before showPage, which clears items_; the old cells would otherwise stay in
        // the list under the new ones.
        for (const engine::NodePtr& item : items_) item->removeFromParent();
        showPage();
        return;
    }
    // Kept as the last step, since the window may not outlive its closing and no member should be
    // used after it.
    manager().closeWindow(this);
}

void AwardWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    // The counterpart of didOpen, which hid this layer for the time the awards are shown.
    if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
        scene->showGuildShelterLayerIfNeccesary();
    // Virtual, so that windows opened for other purposes can leave out the guide steps:
    // RecycleAwardWindow and its siblings override it with an empty body.
    followUpOnClose();
}

void AwardWindow::followUpOnClose() {
    WindowManager& windows = manager();
    if (windows.isWindowOpen("sign_in")) windows.closeWindow("sign_in");
    auto checkGuideOf = [&windows](const char* name) {
        // A window that is not open, or is no GuideStepHost, gives null from the cast and is
        // passed over.
        if (auto* host = dynamic_cast<GuideStepHost*>(windows.getWindow(name).get())) host->checkGuide();
    };
    // The guide moves on before "tower" checks it, so that the check sees the new step. In the
    // other case the step is left as it is and only checked again.
    if (nowGuideEqualTo(wire(GuideVersionB::LEVEL_UP_3))) {
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
        checkGuideOf("tower");
    } else if (nowGuideEqualTo(wire(GuideVersionB::CLICK_HERO_BUTTON_2))) {
        checkGuideOf("main_bottom_main");
    }
}

std::shared_ptr<MissionAwardTipWindow> MissionAwardTipWindow::create(const nlohmann::json& params) {
    auto tip = std::make_shared<MissionAwardTipWindow>();
    tip->build(params);
    return tip;
}

void MissionAwardTipWindow::build(const nlohmann::json& params) {
    // params has to be a JSON object, because value() throws for any other kind. Awards that are
    // not a list count as none, which leaves a tip with only its title.
    const nlohmann::json awards = params.value("awards", nlohmann::json::array());
    const std::size_t n = awards.is_array() ? awards.size() : 0;
    const float width =
        static_cast<float>(parseNumber(params.value("maxWidth", nlohmann::json())).value_or(DEFAULT_WIDTH));
    // One row more than there are awards, for the title, and 15 units of margin: three awards take
    // four rows plus 15.
    const float height = (static_cast<float>(n) + 1) * ROW_HEIGHT + 15;
    engine::NodePtr layout = app().assets().loadNodeFromJson(LAYOUT);
    if (!layout) layout = engine::Node::create();
    addChild(layout);
    engine::NodePtr container = engine::findNodeByName(layout, "container");
    // The rows need a parent even when the layout or its container is absent.
    if (!container) {
        container = engine::Node::create();
        layout->addChild(container);
    }
    container->setContentSize({width, height});
    layout->setContentSize({width, height});
    setContentSize({width, height});
    // Accepts a boolean or a number, where anything but 0 means true; a missing value means false.
    const nlohmann::json isMission = params.value("isMission", nlohmann::json());
    const bool mission =
        isMission.is_boolean() ? isMission.get<bool>() : wholeNumber(isMission).value_or(0) != 0;
    if (auto title = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(layout, "award_text"))) {
        setStringByType(*title, tr(mission ? "MISSION_REWARD_TIPS_2" : "MISSION_REWARD_TIPS", true),
                        wire(fontType::TEXT));
        title->setPositionY(height - 15);
    }
    // Starts at 1 because the title takes the topmost row.
    for (std::size_t i = 1; i <= n; ++i) {
        const nlohmann::json& record = awards[i - 1];
        // The upper edge of the row, measured from the bottom of the tip. The icon is 40 high and
        // anchored at its lower corner, so placing it at row - 40 makes its top touch this edge.
        const float row = height - ROW_HEIGHT * static_cast<float>(i);
        auto icon = engine::Node::create();
        icon->setContentSize({40, 40});
        icon->setAnchorPoint({0, 0});
        icon->setPosition(20, row - 40);
        container->addChild(icon);
        auto label = engine::Label::createWithSystemFont("", "", 20);
        label->setAnchorPoint({0, 0});
        label->setPosition(80, row - 34);
        container->addChild(label);
        const long long id =
            record.is_object() ? wholeNumber(record.value("table_id", nlohmann::json())).value_or(0) : 0;
        const std::string count = numberText(
            parseNumber(record.is_object() ? record.value("item_num", nlohmann::json()) : nlohmann::json())
                .value_or(0));
        std::string text;
        // Ids above 0 are items with border and name. Any other id is taken for a currency, which
        // shows its picture and the count but no name; without a picture only the count is left.
        if (id > 0) {
            setItemBorder(icon, id, installedPictureSources());
            text = app().tables().item->name(id) + " X " + count;
        } else {
            const Currency* c = currencyOf(record);
            if (c && c->picture) displaySpriteOnContainer(engine::Sprite::create(c->picture), icon, false);
            text = "X " + count;
        }
        setStringByType(*label, text, wire(fontType::YELLOW_LIGHT));
    }
}

// Lists the contents of a gift in the order the tip shows them: currencies first, then items.
nlohmann::json giftTipAwards(const GiftTable& g, long long gift, long long vip) {
    nlohmann::json awards = nlohmann::json::array();
    auto add = [&awards](double amount, const char* field) {
        // The amount is stored twice: item_num gives the count to show, and the currency's own
        // field lets currencyOf recognise it. Amounts of 0 make no record.
        if (amount > 0) awards.push_back({{"table_id", -1}, {"item_num", amount}, {field, amount}});
    };
    add(g.crystal(gift), "crystal");
    add(g.mana(gift), "mana");
    add(g.arenaCoin(gift), "arena_coin");
    add(g.marchCoin(gift), "march_coin");
    add(g.luckyCoin(gift), "lucky_coin");
    add(g.exp(gift), "exp");
    add(g.soul(gift), "spirit_stone");
    double badge = g.badge(gift);
    // The extra badges are added once the player's level reaches that of the gift. With 10 badges,
    // 5 extra and a gift of level 3, level 3 gets 15 and level 2 gets 10; a gift without extra
    // badges adds 0.
    if (vip >= g.vip(gift)) badge += g.exBadge(gift).value_or(0);
    add(badge, "guild_coin");
    const auto& items = g.items(gift);
    const auto& nums = g.itemNum(gift);
    // The items decide the number of records; an item without a matching count is still listed,
    // with 0.
    for (std::size_t k = 0; k < items.size(); ++k)
        awards.push_back({{"table_id", items[k]}, {"item_num", k < nums.size() ? nums[k] : 0}});
    return awards;
}

}  // namespace ozu
