/*
 * Shows the result of a summon card by card and offers to repeat the pull. willOpen() works out
 * the repeat and builds the cards hidden; didOpen() fills in the texts and begins the reveal. A
 * timer then shows one card per tick, and a hero card stops it and opens the hero window, after
 * which start() must be called to go on. Once the cards have run out, the next tick stops the
 * timer and calls showButtons(). The slots, the position in them and the running flag are shared
 * by these steps.
 */
#include "app/summon/windows/summon_award_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/summon/windows/summon_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/summon_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/city_host.h"
#include "app/ui/stage_size.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/spine_effect.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/skeleton_node.h"

namespace ozu {

namespace {

constexpr const char* AWARD_STONE_FX = "skeletons/common/fx_ui_radar001";
constexpr float AWARD_ROW_1_Y = 210, AWARD_ROW_2_Y = 78, AWARD_NAME_GAP = 16;

void awardText(const engine::NodePtr& node, const std::string& text, fontType type) {
    // A node that is not a label is left as it is.
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
        setStringByType(*label, text, wire(type));
}

bool guideWantsConfirm() {
    return nowGuideEqualTo(wire(GuideVersionB::NORMAL_SUMMON_END)) ||
           nowGuideEqualTo(wire(GuideVersionB::HIGH_SUMMON_3));
}

}  // namespace

void SummonAwardWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    fake_ = params.value("is_fake", false) == true;
    // A missing kind or index counts as 1, which summonRepeat() then turns into the paid one pull.
    const SummonPull pull{static_cast<int>(readWholeField(params, "summon_type").value_or(1)),
                          static_cast<int>(readWholeField(params, "summon_index").value_or(1))};
    SummonPurse purse;
    if (auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER)) {
        // The ticket counts come from the summon window and stay 0 when it is not there, so the
        // repeat is then priced in currency. Mana and crystal are taken from the player in either
        // case.
        if (auto* w = dynamic_cast<SummonWindow*>(manager().getWindow("summon").get())) purse = w->purse();
        purse.mana = self->mana;
        purse.crystal = self->crystal;
    }
    repeat_ = summonRepeat(*app().tables().summon, pull, purse);
    const nlohmann::json& reward = params.contains("reward") ? params["reward"] : nlohmann::json::array();
    // With several cards the buttons stay hidden until the reveal has ended; with a single card
    // they are left as the layout has them.
    if (reward.is_array() && reward.size() > 1)
        for (const char* n : {"resummon", "confirm", "price", "price_icon"}) require(n)->setVisible(false);
    if (fake_) {
        for (const char* n : {"title", "resummon", "price", "price_icon"}) require(n)->setVisible(false);
        // The button's position is relative to the window, so the window's own x is taken off to
        // put it at the middle of the stage.
        require("confirm")->setPositionX(STAGE_WIDTH / 2 - getPositionX());
    }
    onRelease(require("resummon"), [this] { resummon(); });
    onRelease(require("confirm"), [this] { confirm(); });
    // Needs repeat_, whose card count and kind choose the layout.
    placeCards(reward);
}

void SummonAwardWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const int type = repeat_.shown.type;
    // A stone pull gives six cards but is one summon, so the texts say 1 there and 10 for a ten
    // pull.
    const long long times = type == static_cast<int>(SummonType::Stone) ? 1 : repeat_.cards;
    awardText(require("resummon_txt"), formatText(tr("RE_SUMMON"), times), fontType::WHITE_BUTTON);
    awardText(require("confirm_txt"), tr("OK"), fontType::WHITE_BUTTON);
    const char* title = type == 1   ? "SUMMON_NORMAL_AWARD_TITLE"
                        : type == 4 ? "SUMMON_SPECIAL_AWARD_TITLE"
                                    : "SUMMON_HIGH_AWARD_TITLE";
    awardText(require("title"), formatText(tr(title), times), fontType::YELLOW_LIGHT);
    awardText(require("price"), getDisplayNumber(static_cast<double>(repeat_.price.amount)),
              fontType::YELLOW_LIGHT);
    if (auto icon = std::dynamic_pointer_cast<engine::Sprite>(require("price_icon"))) {
        // The size is read before the texture changes and put back afterwards, so the icon keeps
        // its layout size whatever the picture measures.
        const engine::Size size = icon->getContentSize();
        icon->setTexture(repeat_.price.icon);
        icon->setContentSize(size);
    }
    // A hero in front, or a lone card, is revealed without waiting for the first tick. An empty
    // reward goes to the timer, whose first tick finds nothing to show and brings up the buttons.
    if (!slots_.empty() && (slots_.front().hero || slots_.size() == 1)) {
        reveal();
        // A single item card is all there is: its buttons are ready at once.
        if (slots_.size() == 1 && !slots_.front().hero) showButtons();
    } else {
        startTimer();
    }
}

void SummonAwardWindow::willClose(const nlohmann::json& params) {
    if (hasApp()) {
        auto summon = std::dynamic_pointer_cast<SummonWindow>(manager().getWindow("summon"));
        if (summon && nowGuideEqualTo(wire(GuideVersionB::NORMAL_SUMMON_END))) {
            summon->checkNewGuide(this);
        } else if (summon && nowGuideEqualTo(wire(GuideVersionB::HIGH_SUMMON_3))) {
            // The guide moves to its next step before the summon window closes and the city is
            // asked to check the guide.
            if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
                progress->setNextGuideID();
            manager().closeWindow("summon");
            if (auto city = std::dynamic_pointer_cast<CityHost>(manager().getWindow("main_building_main")))
                city->checkGuide();
        }
    }
    // Runs with or without the app, so no reveal stays scheduled once the window is closing.
    stopTimer();
    BaseWindow::willClose(params);
}

void SummonAwardWindow::placeCards(const nlohmann::json& reward) {
    if (!reward.is_array()) return;
    const int type = repeat_.shown.type;
    // Entries beyond the pull's card count are dropped, so 12 entries for a ten pull give 10
    // cards. A shorter reward gives fewer cards.
    const std::size_t count = std::min<std::size_t>(reward.size(), static_cast<std::size_t>(repeat_.cards));
    require("single")->setVisible(repeat_.cards == 1);
    require("ten_area")->setVisible(repeat_.cards == 10);
    require("stone_area")->setVisible(type == 4);
    require("stone_fx")->setVisible(type == 4);
    if (type == 4) {
        auto fx = manager().assets().loadSkeletonAnimation(std::string(AWARD_STONE_FX) + ".json",
                                                           std::string(AWARD_STONE_FX) + ".atlas", 1);
        fx->setName("stone_fx_anim");
        require("stone_fx")->addChild(fx);
        fx->setAnimation(0, "texiao01", true);
    }
    for (std::size_t i = 0; i < count; ++i) {
        Slot slot = makeCard(reward[i]);
        slot.node->setName("award_" + std::to_string(i + 1));
        slot.node->setVisible(false);
        if (repeat_.cards == 1) {
            require("single")->addChild(slot.node);
        } else if (repeat_.cards == 10) {
            engine::NodePtr area = require("ten_area");
            const float width = area->getContentSize().width;
            const int c = static_cast<int>(i % 5);
            // Spreads five columns so that the outer card centres lie 50 from the area's edges: a
            // width of 900 gives steps of 200 and x at 50, 250, 450, 650 and 850. The sixth card,
            // i = 5, starts the second row.
            slot.node->setPosition(50 + static_cast<float>(c) * ((width - 500) / 4 + 100),
                                   i < 5 ? AWARD_ROW_1_Y : AWARD_ROW_2_Y);
            area->addChild(slot.node);
        } else {
            engine::NodePtr at = require("stone_area")->getChildByName("slot_" + std::to_string(i + 1));
            // A stone pull needs a slot node for each card it places, slot_1 to slot_6 for a full
            // reward, so a layout without one stops here with its name.
            if (!at) throw ScriptError("summon_award: layout has no slot_" + std::to_string(i + 1));
            at->addChild(slot.node);
        }
        // The order in slots_ is the order of the reveal.
        slots_.push_back(std::move(slot));
    }
}

// Builds one card without attaching it; placeCards() names, hides and places it. The entry's
// table_id is preferred over item_id, and with neither the id is 0.
SummonAwardWindow::Slot SummonAwardWindow::makeCard(const nlohmann::json& entry) {
    Slot slot;
    const AppTables& tables = app().tables();
    const PictureSources sources = installedPictureSources();
    const long long id =
        readWholeField(entry, "table_id").value_or(readWholeField(entry, "item_id").value_or(0));
    auto card = engine::Node::create();
    card->setAnchorPoint({0.5f, 0.5f});
    card->setContentSize({CARD_SIZE, CARD_SIZE});
    auto icon = engine::Node::create();
    icon->setName("icon");
    icon->setContentSize({CARD_SIZE, CARD_SIZE});
    card->addChild(icon);
    std::string name;
    if (entry.value("is_partner", false) == true) {
        slot.hero = true;
        slot.heroID = static_cast<int>(id);
        AvatarBorderParams avatar;
        avatar.container = icon;
        avatar.hero = static_cast<int>(id);
        avatar.color = static_cast<double>(readWholeField(entry, "color").value_or(1));
        avatar.star = static_cast<int>(readWholeField(entry, "star").value_or(1));
        avatar.showLevel = false;
        setAvatarBorderWithTips(avatar, sources);
        name = tables.hero->name(static_cast<int>(id));
    } else {
        const long long num = readWholeField(entry, "item_num").value_or(1);
        setItemAndAddTips(icon, id, false, static_cast<double>(num));
        name = tables.item->name(id);
        // A hero given as fragments is drawn as an item, with its count, but is revealed like a
        // hero. The hero's id comes from the item table, and the fragments flag is passed on to
        // the hero window.
        if (entry.value("to_stone", false) == true) {
            slot.hero = true;
            slot.fragments = true;
            slot.heroID = static_cast<int>(tables.item->heroID(id));
        }
    }
    LabelOptions text;
    text.size = 20;
    auto label = manager().assets().loadLabel(text);
    label->setName("name");
    setStringByType(*label, name, wire(fontType::WHITE_TEXT));
    label->setAnchorPoint({0.5f, 1});
    // The anchor is the label's top middle, so the name hangs centred below the card and longer
    // text grows evenly to both sides.
    label->setPosition(CARD_SIZE / 2, -AWARD_NAME_GAP / 2);
    card->addChild(label);
    slot.node = card;
    return slot;
}

void SummonAwardWindow::startTimer() {
    // start() can arrive while the timer is running, and the flag keeps a second one from being
    // scheduled.
    if (running_) return;
    running_ = true;
    createScheduler(REVEAL_TIMER, REVEAL_EVERY,
                    [](BaseWindow& w) { static_cast<SummonAwardWindow&>(w).reveal(); });
}

void SummonAwardWindow::stopTimer() {
    if (!running_) return;
    running_ = false;
    unschedule(REVEAL_TIMER);
}

// Takes one step of the reveal. With an item, a hero and an item, the first tick shows the item
// and the second shows the hero and stops the timer; after start(), the third shows the last item
// and the fourth brings the buttons.
void SummonAwardWindow::reveal() {
    if (next_ >= slots_.size()) {
        stopTimer();
        showButtons();
        return;
    }
    // The position moves on before the hero window opens, so a later start() continues with the
    // following card.
    Slot& slot = slots_[next_++];
    slot.node->setVisible(true);
    if (!slot.hero) return;
    // Counts fragment cards too; confirm() reads the total.
    ++heroes_;
    stopTimer();
    manager().openWindow("summon_hero",
                         {{"heros", {{"table_id", slot.heroID}}}, {"is_stone", slot.fragments}});
}

void SummonAwardWindow::showButtons() {
    if (!fake_)
        for (const char* n : {"resummon", "confirm", "price", "price_icon"}) require(n)->setVisible(true);
    // The guide's pull may bring no new hero; the hand must not wait for a reveal that never comes.
    pointAtConfirm();
}

// Called both when the buttons appear and from start(), so it checks for itself that the guide is
// at one of its two steps, the button is visible and the hero window is gone.
void SummonAwardWindow::pointAtConfirm() {
    if (!hasApp() || !guideWantsConfirm() || !require("confirm")->isVisible()) return;
    if (manager().isWindowOpen("summon_hero")) return;
    GuideWindowOptions options;
    options.hand = GuideHand::RIGHT;
    options.tipType = true;
    showGuideWnd(require("confirm"), options);
}

void SummonAwardWindow::start(bool guide) {
    startTimer();
    if (guide) pointAtConfirm();
}

void SummonAwardWindow::resummon() {
    manager().hooks().playButtonSound();
    auto summon = std::dynamic_pointer_cast<SummonWindow>(manager().getWindow("summon"));
    if (!summon) return;
    // The purse is read afresh, since amounts and tickets may have changed while this window was
    // open.
    SummonPurse purse = summon->purse();
    switch (repeatShortfall(*app().tables().summon, repeat_, purse)) {
        case SummonShortfall::Mana:
            ToastWindow::open(manager(), manager().hooks().translate("MANA_NEEDED"));
            return;
        case SummonShortfall::Crystal:
            ToastWindow::open(manager(), manager().hooks().translate("CRYSTAL_NEEDED"));
            return;
        // repeatShortfall() gives None when the purse pays, and the pull goes on to be sent.
        default:
            break;
    }
    summon->send(repeat_.send, false);
}

void SummonAwardWindow::confirm() {
    manager().hooks().playButtonSound();
    // The pair {2, 2} is the paid ten pull of the crystal card, so other pulls skip this check
    // however many heroes they bring.
    if (repeat_.shown == SummonPull{2, 2} && heroes_ >= 3) checkCommentTips();
    manager().closeWindow(this);
}

}  // namespace ozu
