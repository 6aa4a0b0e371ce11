/*
 * Gathers the heroes of the finished battle and shows what they and the player gained. willOpen
 * must run first: it stores the params and builds heros_ from the running world, which didOpen
 * then turns into cards, drops and labels. setupHeroCard also writes the new experience into the
 * hero records, so it changes more than the screen. setEffect starts the star animation, whose
 * first clip's end sets the panels sliding and calls the hooks firstClipDone and panelsLanded. By
 * default the latter runs checkGuide.
 */
#include "app/battle/windows/battle_win_window.h"

#include <algorithm>
#include <string>

#include "app/app_context.h"
#include "app/battle/nodes/view_spine.h"
#include "app/battle/windows/battle_lose_window.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/guide_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/helpers/sounds.h"
#include "app/model/guide_checks.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/player_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/picture_sources.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/list_view.h"
#include "engine/nodes/loading_bar.h"
#include "engine/scene/director.h"
#include "lib/battle/component/pawn.h"

namespace ozu {
namespace {

// The width of a cell also decides how wide the list is in setupItem, so the cells and the total
// must use the same constant.
constexpr float ITEM_CELL_WIDTH = 115;
constexpr float ITEM_CELL_HEIGHT = 105;

// The fallback covers a record that is not an object, an absent key and a value wholeNumber cannot
// read.
long long whole(const nlohmann::json& record, const char* key, long long fallback) {
    if (!record.is_object() || !record.contains(key)) return fallback;
    return wholeNumber(record[key]).value_or(fallback);
}

// Gives null both for a missing node and for one of another type, so callers test the result
// before use.
template <typename T>
std::shared_ptr<T> winChild(const engine::NodePtr& root, const std::string& name) {
    return std::dynamic_pointer_cast<T>(engine::findNodeByName(root, name));
}

}  // namespace

// Every count other than 1 and 2 takes the default pair, 0 and values above 3 included.
std::pair<int, int> BattleWinWindow::effectIndex(int star) {
    switch (star) {
        case 1:
            return {4, 6};
        case 2:
            return {3, 5};
        default:
            return {1, 2};
    }
}

// Params of the wrong type leave the empty defaults in place. setHeros comes last because it reads
// campaignType_ to tell arena fights from the rest.
void BattleWinWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    campaignType_ = static_cast<int>(whole(params, "campaignType", wire(CampaignType::NORMAL)));
    campaignId_ = whole(params, "campaignId", 0);
    if (params.contains("dropItem") && params["dropItem"].is_array()) dropItems_ = params["dropItem"];
    if (params.contains("exps") && params["exps"].is_array()) heroExps_ = params["exps"];
    if (params.contains("lastExps") && params["lastExps"].is_object()) lastExps_ = params["lastExps"];
    star_ = static_cast<int>(whole(params, "star", 3));
    setHeros();
}

// Reads the pawns of the battle that is still running; without one the list stays empty and no
// cards are made.
void BattleWinWindow::setHeros() {
    heros_.clear();
    WorldAdmin* admin = WorldAdmin::running();
    if (!admin) return;
    const battle::model_admin& world = admin->world();
    const bool arena =
        campaignType_ == wire(CampaignType::ARENA) || campaignType_ == wire(CampaignType::SUPER_ARENA);
    SelfPlayer* self = selfPlayer();
    for (int id : world.c.pawn_entity_1) {
        const auto& pawn = world.c.pawn_entity[id];
        if (!pawn) continue;
        const battle::pawn_model& model = *world.model_of(id);
        // A pawn without a partner id becomes -1 and so fails the "partner > 0" tests below.
        const int partner = model.partner_id.value_or(-1);
        HeroPtr hero;
        // Outside the arena a pawn with a partner id uses the player's own record, and one without
        // gets a rebuilt record unless it is a summon. In the arena a partner id leads to a
        // rebuilt record, since the id need not belong to this player's roster; pawns without one
        // are left out.
        if (partner > 0 && !arena) {
            hero = self ? self->getHeroByID(partner) : nullptr;
        } else if (arena ? partner > 0 : pawn->pawnType() != battle::enums::pawn_type::summon) {
            // A rebuilt record: an arena fighter, or a hired mercenary.
            hero = std::make_shared<Hero>();
            hero->populate(Hero::paramsOf(model.toParams()));
            // An arena fighter's experience is set to 0 after the rest of the record is filled, so
            // the order of the two calls matters.
            if (arena) hero->populate({{"exp", 0}});
        }
        // Still null for a skipped pawn, for a partner the roster does not return and when there
        // is no player.
        if (!hero) continue;
        // Starts from the record's present values with no gain; setupHeroCard replaces them if the
        // battle reported experience for this hero.
        heros_.push_back({hero, hero->getExp(), hero->getLevel(), 0});
    }
}

// Works from the fields willOpen stored, not from the argument. The cards, drops and labels are in
// place before setEffect starts moving the panels that carry the window's content.
void BattleWinWindow::didOpen(const nlohmann::json&) {
    harmResult_ = runningHarmResult();
    wireResultButtons(*this, harmResult_);
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 128});
    const auto yellow = wire(fontType::YELLOW_NAME);
    SelfPlayer* self = selfPlayer();
    setStringByType(*require<engine::Label>("level_txt"), "LV.", yellow);
    setStringByType(*require<engine::Label>("level_text"), static_cast<double>(self ? self->lev : 1), yellow);
    const CampaignTable* campaign = hasApp() ? app().tables().campaign.get() : nullptr;
    // A campaign id of 0 stands for no campaign: the tables are not asked and both amounts print
    // as 0.
    const double energy = campaign && campaignId_ ? campaign->energyCost(campaignId_) : 0;
    const double mana = campaign && campaignId_ ? campaign->gainMana(campaignId_) : 0;
    setStringByType(*require<engine::Label>("exp_num"), energy, yellow);
    setStringByType(*require<engine::Label>("bullet_num"), mana, yellow);
    setStringByType(*require<engine::Label>("exp_plus"), "+", yellow);
    setStringByType(*require<engine::Label>("bullet_plus"), "+", yellow);
    setupItem();
    setupHeroCard();
    setEffect();
    engine::audio().stopMusic();
    playSound("battle_star_1");
}

// Matches the reported totals to the heroes, updates the records and places one card per hero.
void BattleWinWindow::setupHeroCard() {
    SelfPlayer* self = selfPlayer();
    const PlayerTable* players = hasApp() ? app().tables().player.get() : nullptr;
    const PartnerExpTable* levels = hasApp() ? app().tables().partnerExp.get() : nullptr;
    // A cap of 0 means the player or the table is unavailable; the records are then left untouched
    // and the card shows the reported total as it came.
    const int cap = players && self ? static_cast<int>(players->heroMaxLev(self->lev)) : 0;
    engine::NodePtr contain = require("hero_contain");
    for (std::size_t i = 0; i < heros_.size(); ++i) {
        HeroCard& card = heros_[i];
        const long long id = card.hero->getHeroID();
        long long currentExp = 0;
        // The first entry with the hero's id wins. No entry and an entry with 0 experience are
        // treated alike: the card keeps its values and a gain of 0.
        for (const auto& e : heroExps_)
            if (whole(e, "partner_id", -1) == id) {
                currentExp = whole(e, "exp", 0);
                break;
            }
        if (currentExp != 0) {
            // The gain counts from what the hero had when the battle ended: the roster may have
            // taken the new total already.
            const long long before = whole(lastExps_, std::to_string(id).c_str(), card.hero->getExp());
            // With 420 in lastExps_ and a reported total of 500 the gain is 80. The earlier value
            // has to be read before setExp below, because its fallback is the record's own
            // experience. The gain is not reduced when the cap holds the total back.
            card.gain = currentExp - before;
            // The record itself takes the new total, held at the cap: a mode that raises no
            // battle-ended event leaves it to this window, and taking the same total again after
            // the roster did changes nothing.
            if (levels && cap > 0) card.hero->setExp(currentExp, cap, *levels);
            // Read back from the record, so it shows the experience after the cap was applied; the
            // level is read after setExp for the same reason.
            card.exp = levels && cap > 0 ? card.hero->getExp() : currentExp;
            card.level = card.hero->getLevel();
        }
        // The card must be complete by now, as its figures are printed once while the node is
        // built.
        auto node = setPartnerCard(card);
        if (!node) continue;
        node->setName("hero_card_" + std::to_string(i + 1));
        // The position follows the index, so a card that failed to load leaves a gap. Centres lie
        // at 60, 190, 320 and so on: the first card covers 0 to 120 and the next starts at 130.
        node->setPosition({cardX(static_cast<int>(i + 1)), 120});
        contain->addChild(node);
    }
}

// Loads the layout, fits it to the card size and fills in the parts it finds; parts absent from
// the layout are mostly skipped. Returns null when the layout itself does not load.
engine::NodePtr BattleWinWindow::setPartnerCard(const HeroCard& card) {
    AssetLoader& assets = manager().assets();
    const PictureSources sources = installedPictureSources();
    const Hero& hero = *card.hero;
    engine::NodePtr root = assets.loadNodeFromJson(CARD_LAYOUT);
    if (!root) return nullptr;
    root->setName("layout");
    engine::NodePtr container = engine::findNodeByName(root, "container");
    // Without a container the card's own size is used, which makes the scale 1. A container of 240
    // by 364 would be scaled by 0.5 both ways.
    const engine::Size cs = container ? container->getContentSize() : engine::Size{CARD_WIDTH, CARD_HEIGHT};
    if (cs.width > 0 && cs.height > 0)
        root->setScaleX(CARD_WIDTH / cs.width), root->setScaleY(CARD_HEIGHT / cs.height);
    if (auto borderNode = engine::findNodeByName(root, "border")) {
        engine::SpritePtr border = getCardBorder(assets, hero.getColor());
        // Fitted to the container's size and not to CARD_WIDTH, because the border sits under the
        // root and is scaled along with it. A zero size is left alone to avoid dividing by it.
        const engine::Size bs = border->getContentSize();
        if (bs.width > 0 && bs.height > 0)
            border->setScaleX(cs.width / bs.width), border->setScaleY(cs.height / bs.height);
        border->setAnchorPoint({0.5f, 0.5f});
        border->setPosition(
            {borderNode->getContentSize().width / 2, borderNode->getContentSize().height / 2});
        borderNode->addChild(border);
    }
    const std::string name =
        hasApp() && app().tables().hero ? app().tables().hero->name(static_cast<int>(hero.getTableID())) : "";
    if (auto text = winChild<engine::Label>(container, "name_text"))
        setStringByType(*text, name, wire(fontType::YELLOW_LIGHT));
    if (auto cardNode = engine::findNodeByName(root, "card")) {
        std::string drawing;
        const std::optional<int> model = heroModel(hero, sources);
        // The row is checked with hasID before its card picture is asked for.
        if (model && hasApp() && app().tables().model && app().tables().model->hasID(*model))
            drawing = app().tables().model->card(*model);
        engine::SpritePtr picture = assets.loadSprite(drawing);
        const engine::Size ds = picture->getContentSize();
        // The picture is 5 units smaller than the container each way, which leaves 2.5 of the
        // border free on every side.
        if (ds.width > 0 && ds.height > 0)
            picture->setScaleX((cs.width - 5) / ds.width), picture->setScaleY((cs.height - 5) / ds.height);
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition({cardNode->getContentSize().width / 2, cardNode->getContentSize().height / 2});
        cardNode->addChild(picture);
    }
    const int stars = hero.getStar();
    if (auto starContainer = engine::findNodeByName(root, "star_container"))
        for (int k = 1; k <= 5; ++k) {
            engine::NodePtr star = engine::findNodeByName(starContainer, "star_" + std::to_string(k));
            if (!star) continue;
            star->setVisible(k <= stars);
            // The shift is added to each star's place in the layout and keeps the row centred:
            // five stars get 0, 25, 50, 75 and 100, three get 25, 50 and 75, one gets 50. The
            // middle is 50 each time.
            star->setPositionX(star->getPositionX() + 12.5f * static_cast<float>(5 - stars) +
                               25.0f * static_cast<float>(k - 1));
        }
    if (auto progress = engine::findNodeByName(root, "progress_node")) {
        progress->setVisible(true);
        const PartnerExpTable* levels = hasApp() ? app().tables().partnerExp.get() : nullptr;
        // The record holds total experience, so the level's starting total is taken off first. If
        // a level starts at 1000 and needs 200, a total of 1050 gives 50 of 200, or 25 percent.
        // When nothing is needed, or the table is absent, the bar is full.
        const double needed = levels ? levels->exp(card.level) : 0;
        const double into = static_cast<double>(card.exp) - (levels ? levels->LevUpExp(card.level) : 0);
        if (auto bar = winChild<engine::LoadingBar>(progress, "progress_bar"))
            bar->setPercent(needed > 0 ? static_cast<float>(std::clamp(100 * into / needed, 0.0, 100.0))
                                       : 100.0f);
        if (auto num = winChild<engine::Label>(progress, "exp_num"))
            setStringByType(*num, "+ " + std::to_string(card.gain), wire(fontType::YELLOW_NAME));
        if (auto text = winChild<engine::Label>(progress, "exp_text"))
            setStringByType(*text, hasApp() ? tr("EXP") : std::string(), wire(fontType::YELLOW_NAME));
    }
    if (auto level = winChild<engine::Label>(container, "level"))
        setStringByType(*level, static_cast<double>(card.level), wire(fontType::YELLOW_LIGHT));
    // An unscaled wrapper of the exact card size with its anchor in the middle, so the caller can
    // place the card by its centre whatever scale the layout needed.
    auto node = engine::Node::create();
    node->setContentSize({CARD_WIDTH, CARD_HEIGHT});
    node->setAnchorPoint({0.5f, 0.5f});
    node->addChild(root);
    auto click = engine::Node::create();
    click->setName("click_node");
    click->setContentSize({CARD_WIDTH, CARD_HEIGHT});
    click->setAnchorPoint({0.5f, 0.5f});
    click->setPosition({CARD_WIDTH / 2, CARD_HEIGHT / 2});
    node->addChild(click);
    return node;
}

// Reads only dropItems_, which lets the guild copy window share it after filling that field in its
// own willOpen.
void BattleWinWindow::setupItem() {
    engine::NodePtr contain = require("item_contain");
    const engine::Size size = contain->getContentSize();
    auto list = engine::ListView::create();
    list->setName("item_list");
    list->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    // Three drops take 345; in a holder 500 wide the list starts at 77.5. Ten take 1150, so the
    // list is held to 500, starts at 0 and scrolls.
    const float total = ITEM_CELL_WIDTH * static_cast<float>(dropItems_.size());
    // Fewer drops than the holder takes stand centred in it.
    const float width = std::min(total, size.width);
    list->setContentSize({width, size.height});
    list->setPosition({(size.width - width) / 2, 0});
    contain->addChild(list);
    const PictureSources sources = installedPictureSources();
    std::weak_ptr<engine::Node> self = shared_from_this();
    for (std::size_t i = 0; i < dropItems_.size(); ++i) {
        const long long itemID = whole(dropItems_[i], "item_id", 0);
        const long long num = whole(dropItems_[i], "item_num", 0);
        auto cell = engine::Node::create();
        cell->setContentSize({ITEM_CELL_WIDTH, ITEM_CELL_HEIGHT});
        cell->setName("drop_" + std::to_string(i + 1));
        auto holder = engine::Node::create();
        // The holder is 5 narrower than its cell, which makes the space between neighbouring
        // drops.
        holder->setContentSize({110, ITEM_CELL_HEIGHT});
        cell->addChild(holder);
        auto icon = engine::Node::create();
        icon->setContentSize({105, 105});
        icon->setAnchorPoint({0, 0});
        icon->setName("icon");
        holder->addChild(icon);
        ItemBorderParams p;
        p.itemNum = static_cast<double>(num);
        setItemBorder(icon, itemID, sources, p);
        // The callbacks keep weak references to the window and the icon and check them first, as a
        // touch may outlive either. dragStartX_ and dragged_ are shared by all the drops and are
        // set anew when a touch begins.
        auto listener = std::make_shared<engine::TouchListener>();
        engine::NodeHandle handle = icon;
        listener->onBegan = [this, self, handle, itemID](const engine::Touch& touch) {
            if (self.expired()) return false;
            dragStartX_ = touch.location.x;
            dragged_ = false;
            if (auto node = handle.lock(); node && itemID >= 0) showTip(node, itemID);
            return true;
        };
        listener->onMoved = [this, self](const engine::Touch& touch) {
            if (self.expired()) return;
            // A touch begun at x 200 keeps its tip at 209 and loses it at 210. The flag stays set
            // until the next touch, so moving back does not bring the tip up again.
            if (std::abs(touch.location.x - dragStartX_) >= 10) dragged_ = true;
            if (dragged_ && manager().isWindowOpen("item_tips")) manager().closeWindow("item_tips");
        };
        // Lifting the finger closes the tip unless a drag already did, hence the test that it is
        // open.
        listener->onEnded = [this, self](const engine::Touch&) {
            if (!self.expired() && manager().isWindowOpen("item_tips")) manager().closeWindow("item_tips");
        };
        engine::Director::getInstance().getTouchDispatcher().addListener(icon, listener);
        list->pushBackCustomItem(cell);
    }
}

// Plays the first clip once, then loops the second while the panels slide in. For two stars that
// is clip 3, then 5.
void BattleWinWindow::setEffect() {
    const auto [first, looped] = effectIndex(star_);
    auto victory = ViewSpine::create("skeletons/common/fx_ui_victory003.json",
                                     "skeletons/common/fx_ui_victory003.atlas");
    victory->setName("victory_effect");
    // Starts 212 below its final place; the move after the first clip brings it up to 0.
    victory->setPosition({0, -212});
    require("effect_node")->addChild(victory);
    // The callback is handed to this same spine, so a strong pointer in it could keep the spine
    // alive through itself.
    std::weak_ptr<ViewSpine> weak = victory;
    std::weak_ptr<engine::Node> self = shared_from_this();
    // A plain copy, since a C++17 lambda cannot capture a structured binding by name.
    const int loop = looped;
    victory->playOnce(
        [this, self, weak, loop] {
            auto spine = weak.lock();
            if (self.expired() || !spine) return;
            spine->setVisible(true);
            spine->runAction(engine::MoveBy::create(0.6f, {0, 212}));
            spine->play({}, true, std::nullopt, loop);
            // These moves are relative: the layout's positions are the starting points, and a
            // second run would push the panels past their places.
            require("left_node")->runAction(engine::MoveBy::create(0.6f, {1280, 0}));
            require("bottom_node")
                ->runAction(engine::Sequence::create(
                    {engine::MoveBy::create(0.6f, {0, bottomRise()}), engine::CallFunc::create([this, self] {
                         if (!self.expired()) panelsLanded();
                     })}));
            // Called as the slides begin, not when they end; panelsLanded is the hook for the end.
            firstClipDone();
        },
        first);
    engine::NodePtr bg = require("bg");
    auto glow = ViewSpine::create("skeletons/common/fx_ui_victory002.json",
                                  "skeletons/common/fx_ui_victory002.atlas");
    glow->setName("victory_glow");
    glow->setPosition({bg->getContentSize().width / 2, bg->getContentSize().height / 4});
    bg->addChild(glow);
    // The glow behind the panels loops from the start and does not wait for the first clip.
    glow->play({}, true, std::nullopt, 1);
}

// Reached through panelsLanded, when the bottom panel's slide is over, so that the hand is not
// aimed at a button still moving.
void BattleWinWindow::checkGuide() {
    // The guide points at the way out after each of its campaign battles, in either numbering.
    static constexpr GuideID FIRST_VERSION_ENDS[] = {
        GuideID::FIRST_CAMPAIGN_END, GuideID::SECOND_CAMPAIGN_END, GuideID::THIRD_CAMPAIGN_END,
        GuideID::FORTH_CAMPAIGN_END, GuideID::FIVE_CAMPAIGN_END};
    static constexpr GuideVersionB CAMPAIGN_ENDS[] = {
        GuideVersionB::FIRST_CAMPAIGN_END, GuideVersionB::SECOND_CAMPAIGN_END,
        GuideVersionB::THIRD_CAMPAIGN_END, GuideVersionB::FORTH_CAMPAIGN_END,
        GuideVersionB::FIVE_CAMPAIGN_END};
    SelfPlayer* self = selfPlayer();
    // One match among the story step and the two lists is enough; once point is true the remaining
    // ids are not looked up.
    bool point = self && self->storyData().getGuideID() == guide::STORY_CAMPAGIN_OVER;
    for (GuideID id : FIRST_VERSION_ENDS) point = point || nowGuideEqualTo(wire(id));
    for (GuideVersionB id : CAMPAIGN_ENDS) point = point || nowGuideEqualTo(wire(id));
    if (!point) return;
    GuideWindowOptions options;
    options.hand = GuideHand::TOP;
    showGuideWnd(require("confirm_btn"), options);
}

}  // namespace ozu
