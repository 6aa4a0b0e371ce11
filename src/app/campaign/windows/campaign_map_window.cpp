/*
 * Drives the campaign map: a draggable map of numbered chapters that zooms into one chapter to
 * show its stages, for the normal, super or guild kind. campaignType_ picks which progress
 * kindChapter and currentStage return, and titles, pieces and touch areas follow it. enterChapter
 * fetches models, then showChapter zooms through mapMove and builds the route; leaveChapter undoes
 * this, and isInChapter_ tells the two states apart. enterCampaign notes the stage in showRouteId_
 * or passedID_, and onRestorShow uses that note to move the route on or rebuild a stage. Delayed
 * callbacks hold a weak pointer and do nothing once the window is gone.
 */
#include "app/campaign/windows/campaign_map_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/campaign/campaign_guide_steps.h"
#include "app/campaign/stage_record_json.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/label.h"
#include "engine/nodes/panel.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

// Extra width for both sides together: a text 100 wide gets a plate 140 wide, with 20 free at each
// end.
constexpr float TITLE_PADDING = 40;
// Below TITLE_Z, so a piece added after the titles still lies under them.
constexpr int PIECE_Z = 1;
constexpr int TITLE_Z = 5;
// Stands in for the normal progress when the player record has no stage id; entering this stage
// also closes an open guide window.
constexpr int64_t FIRST_STAGE = 100001;

const CampaignTable& mapCampaignTable() {
    return *app().tables().campaign;
}

const ChapterTable& mapChapterTable() {
    return *app().tables().chapter;
}

// Stops every action on the node first, so pulses in quick succession cannot run two scalings
// against each other. The last pulse runs to its end and leaves the scale at 1.
void pulseNode(const engine::NodePtr& node) {
    node->stopAllActions();
    node->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.3f, 1.0f)}));
}

}  // namespace

void CampaignMapWindow::init() {
    BaseWindow::init();
    map_ = require("map");
    require("top_layer")->setVisible(false);
    require("close_chapter")->setVisible(false);
    // Without an app there are no models to load, so only the layout is prepared.
    if (!hasApp()) return;
    selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    guild_ = modelAccess<GuildMapAccess>(ModelType::SELF_GUILD);
    // Comes after both loads, since it reads from the two models.
    readProgress();
}

// Copies the progress out of the models into the window. All later comparisons use this copy, so
// it must be read again after the models change. A player without normal progress starts at
// chapter 1 and FIRST_STAGE; without super progress both super values are 0, which leaves every
// super chapter closed.
void CampaignMapWindow::readProgress() {
    if (selfPlayer_) {
        normalChapter_ = static_cast<int>(wholeNumber(selfPlayer_->normal_chapter_id).value_or(1));
        normalStage_ = wholeNumber(selfPlayer_->normal_campaign_id).value_or(FIRST_STAGE);
        superChapter_ = static_cast<int>(wholeNumber(selfPlayer_->super_chapter_id).value_or(0));
        superStage_ = wholeNumber(selfPlayer_->super_campaign_id).value_or(0);
    }
    // Without a guild model the guild values keep what they held.
    if (guild_) {
        guildChapter_ = static_cast<int>(guild_->teamChapterId());
        guildStage_ = guild_->currentCampaignId();
    }
}

// The last open chapter of the kind on show; chapters above it get no title, no piece and no
// touch. It can be 0, so callers that look a chapter up in the table clamp it to at least 1.
int CampaignMapWindow::kindChapter() const {
    switch (campaignType_) {
        case CampaignType::SUPER:
            return superChapter_;
        case CampaignType::GUILD:
            return guildChapter_;
        default:
            return normalChapter_;
    }
}

// Must choose by the same kind as kindChapter, because goToCampaign checks a chapter and a stage
// against the pair.
int64_t CampaignMapWindow::currentStage() const {
    switch (campaignType_) {
        case CampaignType::SUPER:
            return superStage_;
        case CampaignType::GUILD:
            return guildStage_;
        default:
            return normalStage_;
    }
}

// Compares only with the progress of the kind on show, and is false for every stage on the guild
// map.
bool CampaignMapWindow::isCurrentCampaign(int64_t id) const {
    return (campaignType_ == CampaignType::NORMAL && id == normalStage_) ||
           (campaignType_ == CampaignType::SUPER && id == superStage_);
}

void CampaignMapWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    const nlohmann::json& p = openParams();
    // A missing campaign_type yields no number, which equals neither kind below, so campaignType_
    // keeps its value.
    const auto kind = wholeNumber(p.value("campaign_type", nlohmann::json()));
    if (kind == wire(CampaignType::SUPER)) campaignType_ = CampaignType::SUPER;
    // The guild kind also needs the guild model; without it the request is passed over.
    if (kind == wire(CampaignType::GUILD) && guild_) campaignType_ = CampaignType::GUILD;
    // The cast gives null when that window is absent or is no FunctionPageHost, and the step is
    // then skipped.
    if (auto bottom = std::dynamic_pointer_cast<FunctionPageHost>(manager().getWindow("main_bottom_main")))
        bottom->takeBackButtons();
    setTitles();
    initChapterAreas();
    setPowerBar();
    initPowerButtons();
    // Has to exist before setMapPosition, which asks it for the limits and the scale. Its largest
    // scale is the one mapMove zooms to.
    touch_ = std::make_shared<MapTouch>(map_, MapTouch::Config{.maxScale = CHAPTER_SCALE});
    touch_->reset(map_->getPosition());
    map_->setLocalZOrder(99);
    std::weak_ptr<engine::Node> self = shared_from_this();
    // The map can be dragged only outside a chapter and while no forced guide runs; inside a
    // chapter its position belongs to mapMove and leaveChapter.
    mapListener_ = attachMapTouch(map_, touch_, [this, self] {
        return !self.expired() && !isInChapter_ && !manager().hooks().forcedGuideActive();
    });
    // A locked super campaign falls back to the normal one here, before the buttons, the panels,
    // the pieces and the chapter to open are chosen from campaignType_.
    if (campaignType_ == CampaignType::SUPER && superCampaignLocked()) {
        campaignType_ = CampaignType::NORMAL;
        ToastWindow::open(manager(), manager().hooks().translate("CAMPAIGN_LOCKED_JINGYING"));
    }
    initKindButtons();
    setKindButtons();
    setupGuildPanelBtn();
    require("guild_panel")->setVisible(campaignType_ == CampaignType::GUILD);
    require("power_bg")->setVisible(campaignType_ != CampaignType::GUILD);
    setMapPieces();
    setMapPosition();
    onRelease(require("close_chapter"), [this] {
        manager().hooks().playExitButtonSound();
        // With the isolate_room window open, leaving the chapter closes the whole map instead of
        // returning to the chapter overview.
        if (manager().isWindowOpen("isolate_room")) {
            std::weak_ptr<engine::Node> alive = shared_from_this();
            showChangeSceneEffect([this, alive] {
                if (!alive.expired()) manager().closeWindow(this);
            });
            return;
        }
        require("top_layer")->setVisible(false);
        leaveChapter(false);
    });
    onRelease(require("close"), [this] {
        // The map closes once, however often the button is tapped meanwhile.
        if (closing_) return;
        closing_ = true;
        manager().hooks().playExitButtonSound();
        std::weak_ptr<engine::Node> alive = shared_from_this();
        showChangeSceneEffect([this, alive] {
            if (!alive.expired()) manager().closeWindow(this);
        });
    });
    // Takes the new energy from the event itself, not from the player model. An event without a
    // whole number in "energy" changes nothing and causes no pulse.
    eventProxy().addEventListener(event::ECONOMY, [this](Event& e) {
        if (!e.params.is_object() || !e.params.contains("energy")) return;
        const auto energy = wholeNumber(e.params["energy"]);
        if (!energy) return;
        setPowerBar(*energy);
        pulseNode(require("power_text_left"));
        pulseNode(require("power_text_right"));
    });
    // Read after the fallback above, so it belongs to the kind really shown. On the guild map the
    // opener may name another chapter in guildChapter; without one the guild's own chapter is
    // used.
    int chapter = kindChapter();
    if (campaignType_ == CampaignType::GUILD)
        chapter = static_cast<int>(wholeNumber(p.value("guildChapter", nlohmann::json())).value_or(chapter));
    // The guide step once the route stands, so that the hand finds the figure at the current stage.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The clamp turns a progress of 0 into chapter 1 and holds larger numbers at MAX_CHAPTER. The
    // entry is instant, so mapMove does not check the guide and the callback has to.
    enterChapter(std::clamp(chapter, 1, MAX_CHAPTER), true, [this, alive] {
        if (!alive.expired()) checkNewGuide();
    });
}

void CampaignMapWindow::willClose(const nlohmann::json& params) {
    if (auto bottom = std::dynamic_pointer_cast<FunctionPageHost>(manager().getWindow("main_bottom_main")))
        bottom->takeBackButtons();
    if (manager().isWindowOpen("guide")) manager().closeWindow("guide");
    // Stopped before the base class closes the window, while the window is still whole.
    stopScheduleHandler();
    app().dispatcher().dispatchEvent(Event(event::CHECK_NFGUIDE));
    BaseWindow::willClose(params);
}

// Creates each title once and finds it by name afterwards, so it can be called after any change of
// kind or chapter. With progress at chapter 3, titles 1 to 3 show and only title 3 gets the
// current plate and yellow text.
void CampaignMapWindow::setTitles() {
    const float h = map_->getContentSize().height;
    const int c = kindChapter();
    for (int n = 1; n <= MAX_CHAPTER; ++n) {
        const std::string name = "title" + std::to_string(n);
        engine::NodePtr title = map_->getChildByName(name);
        if (!title) {
            title = makeTitle(n);
            title->setName(name);
            // The table counts y from the top of the map, the engine from the bottom: on a map
            // 1000 high a titleY of 300 becomes 700.
            title->setPosition({static_cast<float>(mapChapterTable().titleX(n)),
                                static_cast<float>(h - mapChapterTable().titleY(n))});
            map_->addChild(title, TITLE_Z);
        }
        // Titles stay hidden inside a chapter, so a refresh there does not bring back what mapMove
        // hid.
        title->setVisible(n <= c && !isInChapter_);
        const bool current = n == c;
        title->getChildByName("current_node")->setVisible(current);
        title->getChildByName("normal_node")->setVisible(!current);
        engine::NodePtr icons = title->getChildByName("current_node");
        icons->getChildByName("normal_icon")->setVisible(campaignType_ == CampaignType::NORMAL);
        // The guild kind shares the super mark; only the normal kind has the other one.
        icons->getChildByName("super_icon")->setVisible(campaignType_ != CampaignType::NORMAL);
        if (auto label = std::dynamic_pointer_cast<engine::Label>(title->getChildByName("title_text"))) {
            const Rgba colour = current ? color::YELLOW : color::WHITE_2;
            label->setTextColor({colour.r, colour.g, colour.b, colour.a});
        }
    }
}

// A chapter's title: its name on a plain plate, or on the current chapter's plate with the mark of
// the kind on show at its left.
engine::NodePtr CampaignMapWindow::makeTitle(int chapter) const {
    auto label = engine::Label::createWithTTF(mapChapterTable().name(chapter), {}, 24);
    label->setName("title_text");
    const engine::Size text = label->getContentSize();
    // Measured from the finished label, so both plates fit the chapter's name whatever its length.
    const engine::Size size{text.width + TITLE_PADDING, text.height + 12};
    auto title = engine::Node::create();
    title->setContentSize(size);
    title->setAnchorPoint({0.5f, 0.5f});
    auto plain = engine::Panel::create();
    plain->setName("normal_node");
    plain->setContentSize(size);
    plain->setBackGroundColor({20, 24, 30, 190});
    title->addChild(plain);
    auto current = engine::Panel::create();
    current->setName("current_node");
    current->setContentSize(size);
    current->setBackGroundColor({70, 44, 16, 220});
    // Both plates have the same size and place; setTitles shows exactly one of them.
    title->addChild(current);
    for (const char* icon : {"normal_icon", "super_icon"}) {
        auto mark =
            engine::Sprite::create(std::string("windows/main_building/campaign_map/") + icon + ".png");
        mark->setName(icon);
        // Beside the plate, whose width follows the text.
        mark->setPosition({-mark->getContentSize().width / 2 - 2, size.height / 2});
        // The marks are children of the current plate, so hiding the plate hides them too, and
        // setTitles must look them up there.
        current->addChild(mark);
    }
    label->setPosition({size.width / 2, size.height / 2});
    // Drawn above both plates, which are added at the default order.
    title->addChild(label, 1);
    return title;
}

// Brings the pieces in line with the progress of the kind on show. Going from normal chapter 5 to
// super chapter 2 removes pieces 3 to 5 and keeps 1 and 2; going back creates the three again.
void CampaignMapWindow::setMapPieces() {
    const int c = kindChapter();
    for (int n = 1; n <= MAX_CHAPTER; ++n) {
        const std::string name = "part_map" + std::to_string(n);
        engine::NodePtr piece = map_->getChildByName(name);
        if (n > c) {
            if (piece) map_->removeChild(piece, true);
            continue;
        }
        // A piece already in place is kept, so repeated calls do not stack sprites.
        if (piece) continue;
        auto sprite = engine::Sprite::create(mapChapterTable().segmentation(n));
        sprite->setName(name);
        // The piece is placed by its lower left corner, and its y is used as it stands, without
        // the flip from the top that titles need.
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition({static_cast<float>(mapChapterTable().campaignX(n)),
                             static_cast<float>(mapChapterTable().campaignY(n))});
        map_->addChild(sprite, PIECE_Z);
    }
}

// Lays a touch area over each chapter, centred on the same point as its title. Every call
// registers listeners, so it belongs to the opening and not to a refresh.
void CampaignMapWindow::initChapterAreas() {
    const float h = map_->getContentSize().height;
    for (int n = 1; n <= MAX_CHAPTER; ++n) {
        engine::NodePtr area = require("chapter" + std::to_string(n));
        area->setContentSize({static_cast<float>(mapChapterTable().width(n)),
                              static_cast<float>(mapChapterTable().height(n))});
        area->setAnchorPoint({0.5f, 0.5f});
        area->setPosition({static_cast<float>(mapChapterTable().titleX(n)),
                           static_cast<float>(h - mapChapterTable().titleY(n))});
        auto listener = std::make_shared<engine::TouchListener>();
        // Touches are passed on, so a drag that begins on a chapter can still move the map.
        listener->swallowTouches = false;
        listener->onBegan = [this, n](const engine::Touch&) { return !isInChapter_ && n <= kindChapter(); };
        listener->onEnded = [this, n](const engine::Touch&) {
            // The state is tested again at release, because the chapter or the kind may have
            // changed since the finger went down. touch_ is asked as well, since the same finger
            // may have been dragging the map.
            if (isInChapter_ || n > kindChapter() || !touch_ || !touch_->canClickBuilding()) return;
            manager().hooks().playButtonSound();
            enterChapter(n, false);
        };
        engine::Director::getInstance().getTouchDispatcher().addListener(area, listener);
    }
}

// Without a value the player's own energy is shown. With a limit of 60, an energy of 5 is red, 6
// to 59 has the plain text type, and 60 or more is light yellow.
void CampaignMapWindow::setPowerBar(std::optional<long long> value) {
    if (!selfPlayer_) return;
    const long long energy = value ? *value : selfPlayer_->energy.value_or(0);
    const long long limit = selfPlayer_->getEnergyLimit();
    const fontType type = energy < 6       ? fontType::RED
                          : energy < limit ? fontType::TEXT
                                           : fontType::YELLOW_LIGHT;
    setStringByType(*require<engine::Label>("power_text_left"), static_cast<double>(energy), wire(type));
    setStringByType(*require<engine::Label>("power_text_right"), "/" + std::to_string(limit),
                    wire(fontType::YELLOW_LIGHT));
}

void CampaignMapWindow::initPowerButtons() {
    engine::NodePtr add = require("power_add_btn");
    auto press = std::make_shared<engine::TouchListener>();
    press->swallowTouches = true;
    press->onBegan = [add](const engine::Touch&) {
        add->setScale(0.9f);
        return true;
    };
    press->onEnded = [this, add](const engine::Touch&) {
        add->setScale(1);
        onAddPower();
    };
    // A cancelled press only restores the size; buying starts from a proper release.
    press->onCancelled = [add](const engine::Touch&) { add->setScale(1); };
    engine::Director::getInstance().getTouchDispatcher().addListener(add, press);

    engine::NodePtr click = require("power_click");
    auto tips = std::make_shared<engine::TouchListener>();
    tips->swallowTouches = true;
    // The tips stay open only while the finger is down: both release and cancel close them.
    tips->onBegan = [this](const engine::Touch&) {
        manager().openWindow("energy_tips");
        return true;
    };
    auto hide = [this](const engine::Touch&) {
        // Something else may have closed the tips during the press, so this asks first.
        if (manager().isWindowOpen("energy_tips")) manager().closeWindow("energy_tips");
    };
    tips->onEnded = hide;
    tips->onCancelled = hide;
    engine::Director::getInstance().getTouchDispatcher().addListener(click, tips);
}

void CampaignMapWindow::onAddPower() {
    if (selfPlayer_) selfPlayer_->saveClickButtonInfo(wire(ButtonFunctionId::TILI));
    // The energy-full test first, as on every "+" of the energy.
    buyEnergyCheck(true);
}

void CampaignMapWindow::initKindButtons() {
    onRelease(require("normal_btn"), [this] { onKindButton(CampaignType::NORMAL); });
    onRelease(require("super_btn"), [this] { onKindButton(CampaignType::SUPER); });
    onRelease(require("guild_btn"), [this] { onKindButton(CampaignType::GUILD); });
}

// Reads campaignType_ for the marks of choice, so it must be called after the kind has changed.
void CampaignMapWindow::setKindButtons() {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("normal_text"), tr("NORMAL_CAMPAIGN_MAP"),
                    wire(fontType::WHITE_BUTTON));
    setStringByType(*require<engine::Label>("super_text"), tr("SUPER_CAMPAIGN_MAP"),
                    wire(fontType::WHITE_BUTTON));
    setStringByType(*require<engine::Label>("guild_text"), tr("GUILD_CAMPAIGN_MAP"),
                    wire(fontType::WHITE_BUTTON));
    require("normal_btn_choose")->setVisible(campaignType_ == CampaignType::NORMAL);
    require("super_btn_choose")->setVisible(campaignType_ == CampaignType::SUPER);
    require("guild_btn_choose")->setVisible(campaignType_ == CampaignType::GUILD);
}

// Checks whether the kind may be shown before starting the change effect, so a refusal leaves the
// map untouched. Normal switches at once, super depends on progress already read, and guild waits
// for a fresh answer. Tapping the kind on show does nothing.
void CampaignMapWindow::onKindButton(CampaignType kind) {
    if (kind == campaignType_) return;
    manager().hooks().playButtonSound();
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The switch runs from the effect's callback, by which time the window may have closed; hence
    // the second test of alive.
    auto switchTo = [this, alive, kind] {
        showChangeSceneEffect([this, alive, kind] {
            if (!alive.expired()) switchCampaign(kind);
        });
    };
    if (kind == CampaignType::SUPER) {
        // Super needs the function open and, inside a chapter, that chapter reached: with chapter
        // 4 open and super progress at 2 it is refused, while from the overview the same tap
        // passes.
        if (superCampaignLocked()) {
            ToastWindow::open(manager(), tr("CAMPAIGN_LOCKED_JINGYING"));
        } else if (isInChapter_ && currentChapter_ > superChapter_) {
            ToastWindow::open(manager(), tr("COUPLE_SUPER_CAMPAIGN_LOCKED"));
        } else {
            switchTo();
        }
        return;
    }
    if (kind == CampaignType::GUILD) {
        // Without the guild function the guild answers with no result code: the map stays locked.
        if (!guild_) {
            ToastWindow::open(manager(), tr("CAMPAIGN_LOCKED"));
            return;
        }
        guild_->loadGuildMap([this, alive, switchTo, tr](error err, const nlohmann::json&) {
            if (alive.expired()) return;
            if (err != error::OK) {
                ToastWindow::open(manager(), tr("CAMPAIGN_LOCKED"));
                return;
            }
            // The answer may have moved the guild's chapter and stage, and switchCampaign draws
            // from the window's copy, so the copy is renewed first.
            readProgress();
            switchTo();
        });
        return;
    }
    switchTo();
}

// Changes the kind and redraws what depends on it. campaignType_ is set first, because every later
// step reads it. A player inside a chapter ends up in the same chapter of the new kind, without
// the zoom animation.
void CampaignMapWindow::switchCampaign(CampaignType kind) {
    campaignType_ = kind;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const char* name = kind == CampaignType::SUPER   ? "SUPER_CAMPAIGN"
                       : kind == CampaignType::GUILD ? "GUILD_CAMPAIGN"
                                                     : "NORMAL_CAMPAIGN";
    ToastWindow::open(manager(), tr("ALREADY_CHANGE") + tr(name));
    setKindButtons();
    require("guild_panel")->setVisible(kind == CampaignType::GUILD);
    require("power_bg")->setVisible(kind != CampaignType::GUILD);
    setTitles();
    setMapPieces();
    // Both values are kept now, since leaveChapter clears them.
    const int chapter = currentChapter_;
    const bool inside = isInChapter_;
    // Leaving restores the overview's position and scale. setMapPosition must work from those, and
    // the next mapMove saves the result as the place to return to.
    if (inside) leaveChapter(true);
    setMapPosition();
    if (inside) enterChapter(chapter, true);
}

// Open only from normal chapter 2 on and with the function itself open; both conditions must hold.
bool CampaignMapWindow::superCampaignLocked() const {
    return normalChapter_ <= 1 || !isFunctionOpen(wire(FunctionID::ID_SUPER_CAMPAGIN));
}

// Moves the centre of the furthest open chapter to the middle of the screen, as far as touch_
// allows. If that centre now appears at (900, 360), the map shifts by (-260, 0) before the limits
// apply.
void CampaignMapWindow::setMapPosition() {
    const float h = map_->getContentSize().height;
    // A progress of 0 would ask the table for a chapter that does not exist, so chapter 1 is used.
    const int c = std::clamp(kindChapter(), 1, MAX_CHAPTER);
    const engine::Vec2 k{static_cast<float>(mapChapterTable().centerX(c)),
                         static_cast<float>(h - mapChapterTable().centerY(c))};
    const engine::Vec2 screenK = map_->convertToWorldSpace(k);
    const engine::Vec2 centre{640, 360};
    map_->setPosition(touch_->limitXY(map_->getPosition() + (centre - screenK), touch_->nowScale()));
}

// Zooms so that the chapter's centre lands on map_node. It sets the final scale for a moment,
// measures where the centre would fall, and corrects by the difference: a centre at (1000, 500)
// and a spot at (640, 360) move the map by (-360, -140).
void CampaignMapWindow::mapMove(bool withoutAction, int chapter) {
    const float h = map_->getContentSize().height;
    const engine::Vec2 k{static_cast<float>(mapChapterTable().centerX(chapter)),
                         static_cast<float>(h - mapChapterTable().centerY(chapter))};
    // Kept for leaveChapter, so it must be read before the map moves.
    positionBeforeZoom_ = map_->getPosition();
    const float scale = map_->getScale();
    map_->setScale(CHAPTER_SCALE);
    const engine::Vec2 zoomedK = map_->convertToWorldSpace(k);
    // The old scale is put back before anything is drawn, so the animated zoom starts from what
    // the player sees.
    map_->setScale(scale);
    const engine::Vec2 spot = require("map_node")->convertToWorldSpace({0, 0});
    const engine::Vec2 target = positionBeforeZoom_ + (spot - zoomedK);
    for (int n = 1; n <= MAX_CHAPTER; ++n)
        if (engine::NodePtr t = map_->getChildByName("title" + std::to_string(n))) t->setVisible(false);
    // An unfinished zoom out from leaveChapter would otherwise pull the map against the new move.
    map_->stopAllActions();
    if (withoutAction) {
        map_->setPosition(target);
        map_->setScale(CHAPTER_SCALE);
    } else {
        std::weak_ptr<engine::Node> alive = shared_from_this();
        map_->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::MoveTo::create(ZOOM_TIME, target),
                                    engine::ScaleTo::create(ZOOM_TIME, CHAPTER_SCALE)}),
             engine::CallFunc::create([this, alive, chapter] {
                 // Only an animated entry into chapter 1 checks the guide here; instant entries
                 // use the callback of enterChapter.
                 if (!alive.expired() && chapter == 1) checkNewGuide();
             })}));
    }
    // Set at once and not when the zoom ends, so that taps and drags are refused during the
    // animation and showChapter lets no second entry in.
    isInChapter_ = true;
    currentChapter_ = chapter;
    require("guild_panel")->setVisible(campaignType_ == CampaignType::GUILD);
    if (auto bottom = std::dynamic_pointer_cast<FunctionPageHost>(manager().getWindow("main_bottom_main")))
        bottom->takeBackButtons();
}

// Collects the monsters whose models the chapter needs. Normal and super stages count only from
// campaign type 2 up, while every guild stage counts; stages without a head monster add nothing.
std::vector<long long> CampaignMapWindow::chapterHeadMonsters(int chapter) const {
    std::vector<long long> heads;
    const ChapterTable& chapters = mapChapterTable();
    const std::vector<double>& stages = campaignType_ == CampaignType::GUILD   ? chapters.guild(chapter)
                                        : campaignType_ == CampaignType::SUPER ? chapters.super(chapter)
                                                                               : chapters.normal(chapter);
    for (double v : stages) {
        const int64_t stage = static_cast<int64_t>(v);
        // Ids of zero or less are dropped before any table is asked about them.
        if (stage <= 0) continue;
        if (campaignType_ != CampaignType::GUILD && mapCampaignTable().campaignType(stage) < 2) continue;
        if (const int64_t head = headMonster(stage); head > 0) heads.push_back(head);
    }
    return heads;
}

// Shows the top layer at once and leaves the rest to showChapter, which may run later. Code that
// needs the chapter to be entered therefore belongs in the callback, not after this call. If the
// window closes meanwhile, the callback does not run either.
void CampaignMapWindow::enterChapter(int chapter, bool withoutAction, std::function<void()> callback) {
    require("top_layer")->setVisible(true);
    // The bosses' models are fetched first; the route is drawn once they are present.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    assetDownload().preloadCharacters(chapterHeadMonsters(chapter),
                                      [this, alive, chapter, withoutAction, callback = std::move(callback)] {
                                          if (!alive.expired()) showChapter(chapter, withoutAction, callback);
                                      });
}

void CampaignMapWindow::showChapter(int chapter, bool withoutAction, const std::function<void()>& callback) {
    // An entry whose models came late finds the chapter already entered: no second one.
    if (!isInChapter_) {
        // Goes first because it sets currentChapter_ and isInChapter_, which the following steps
        // find in place.
        mapMove(withoutAction, chapter);
        boxAwardNotShow_ = false;
        showRoute();
        require("close")->setVisible(false);
        require("close_chapter")->setVisible(true);
        setStringByType(*require<engine::Label>("chapter_name"), mapChapterTable().name(chapter),
                        wire(fontType::YELLOW_LIGHT));
        createAwardBox();
        showPanel();
    }
    // Runs even when the chapter was already entered, so a stage waiting in goToCampaign is still
    // opened.
    if (callback) callback();
}

// Returns the map to the position mapMove saved and takes the route and panel away; outside a
// chapter it does nothing. The top layer is left alone: the close_chapter button hides it itself,
// while switchCampaign and goToCampaign enter a chapter again straight away.
void CampaignMapWindow::leaveChapter(bool withoutAction) {
    if (!isInChapter_) return;
    stopScheduleHandler();
    // Cleared before setTitles below, which shows titles only outside a chapter.
    isInChapter_ = false;
    map_->stopAllActions();
    if (withoutAction) {
        map_->setPosition(positionBeforeZoom_);
        map_->setScale(touch_->nowScale());
    } else {
        map_->runAction(engine::Spawn::create({engine::MoveTo::create(ZOOM_TIME, positionBeforeZoom_),
                                               engine::ScaleTo::create(ZOOM_TIME, touch_->nowScale())}));
    }
    stopScheduleHandler();
    removeRoute();
    hidePanel();
    currentChapter_ = 0;
    require("close")->setVisible(true);
    require("close_chapter")->setVisible(false);
    // mapMove hid every title, so they have to be shown again here.
    setTitles();
    setMapPieces();
}

// Hides the chapter's controls while a stage window is up and restores them on return; the guild
// panel comes back only on the guild map.
void CampaignMapWindow::hideTopSprite(bool isHide) {
    require("close_chapter")->setVisible(!isHide);
    require("top_layer")->setVisible(!isHide);
    require("guild_panel")->setVisible(!isHide && campaignType_ == CampaignType::GUILD);
}

void CampaignMapWindow::hideTypeChangeBtn(bool isHide) {
    for (const char* name : {"normal_btn", "super_btn", "guild_btn"}) require(name)->setVisible(!isHide);
}

// Tests a super or guild stage against the normal stage that is its key. With normal progress at
// 100020, key 100019 passes, 100020 passes only once it is won, and 100021 is refused. The message
// is shown here, so on true the caller just returns.
bool CampaignMapWindow::refusedForNormalKey(int64_t stage, int chapter) {
    const int64_t key = normalOf(stage);
    if (chapter > normalChapter_ || (key == normalStage_ && !passed(key)) || key > normalStage_) {
        ToastWindow::open(manager(), manager().hooks().translate("NOT_PASS_NORMAL_CAMPAIGN"));
        return true;
    }
    return false;
}

void CampaignMapWindow::enterCampaign(std::optional<int64_t> id, bool closeBack) {
    // Without an id the normal progress is used, whatever kind is on show.
    const int64_t stage = id.value_or(normalStage_);
    if (stage == FIRST_STAGE && manager().isWindowOpen("guide")) manager().closeWindow("guide");
    if (campaignType_ != CampaignType::NORMAL && refusedForNormalKey(stage, currentChapter_)) return;
    if (campaignType_ == CampaignType::GUILD && guild_) {
        const auto started = guild_->chapterStartTime(currentChapter_);
        // A player who joined after the chapter began may not fight in it: start 1000 and join
        // 1200 is refused, while an equal time or an unknown start passes.
        if (started && guild_->getJoinTime() > *started) {
            ToastWindow::open(manager(), manager().hooks().translate("TEAM_DUNGEON_CHALLENGE_LIMIT"));
            return;
        }
    }
    if (auto bottom = std::dynamic_pointer_cast<FunctionPageHost>(manager().getWindow("main_bottom_main")))
        bottom->takeBackButtons();
    // Hidden only after all refusals, so a refused stage leaves the controls in place.
    hideTopSprite(true);
    hideTypeChangeBtn(true);
    // Splits entries for onRestorShow: a stage at the front of some kind's progress may move the
    // route on, any other only needs its own node refreshed. Setting one note clears the other.
    // The test on guildStage_ keeps a guild without a current stage from matching.
    if (stage == normalStage_ || stage == superStage_ || (guildStage_ && stage == guildStage_)) {
        showRouteId_ = stage;
        passedID_.reset();
    } else {
        passedID_ = stage;
        showRouteId_.reset();
    }
    if (campaignType_ == CampaignType::GUILD) {
        enterGuildMapDetailWindow(stage);
        return;
    }
    nlohmann::json params = {
        {"campaign_id", stage}, {"campaign_type", wire(campaignType_)}, {"closeAll", closeBack}};
    // Added only when the stage has a record, so the detail window must cope without
    // campaign_info.
    if (auto record = recordOf(stage)) params["campaign_info"] = stageRecordJson(*record);
    manager().openWindow("map_detail", params);
}

// Jumps to a stage from elsewhere by leaving the present chapter and entering the stage's own. An
// id that is no number counts as type 0, and it still closes the item window before the call ends.
void CampaignMapWindow::goToCampaign(const nlohmann::json& campaignID, bool withClose) {
    const auto id = wholeNumber(campaignID);
    const double type = id ? mapCampaignTable().campaignType(*id) : 0;
    if (type > 2 && superCampaignLocked()) return;
    if (manager().isWindowOpen("item_usage")) manager().closeWindow("item_usage");
    if (!id) return;
    int chapter = static_cast<int>(mapCampaignTable().chapter(*id));
    if (chapter <= 0) return;
    int64_t target = *id;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    if (type == 1 || type == 2) {
        // A normal stage out of reach is replaced, not refused: with progress at 100012, a request
        // for 100030 shows the message and opens 100012 in its own chapter.
        if (chapter > normalChapter_ || target > normalStage_) {
            ToastWindow::open(manager(), tr("CAMPAIGN_LOCKED") + "," + tr("NEED_COMPLETE_PRE_CAMPAIGN"));
            target = normalStage_;
            chapter = static_cast<int>(mapCampaignTable().chapter(target));
        }
    } else if (campaignType_ == CampaignType::SUPER || campaignType_ == CampaignType::GUILD) {
        // On the super and guild maps a stage out of reach ends the call, with no substitute.
        if (chapter > kindChapter() || target > currentStage()) {
            ToastWindow::open(manager(), tr("CAMPAIGN_LOCKED"));
            return;
        }
        if (refusedForNormalKey(target, chapter)) return;
    }
    // Needed first, because showChapter ignores an entry while a chapter is open.
    leaveChapter(true);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    enterChapter(std::clamp(chapter, 1, MAX_CHAPTER), true, [this, alive, target, withClose] {
        if (!alive.expired()) enterCampaign(target, withClose);
    });
}

// Brings the chapter back after a stage window closes. It renews the progress, then compares it
// with the stage noted by enterCampaign to tell a win from a loss.
void CampaignMapWindow::onRestorShow() {
    if (!isInChapter_) {
        hidePanel();
        return;
    }
    if (figure_)
        if (engine::NodePtr hand = figure_->getChildByName("hand")) hand->removeFromParent();
    hideTopSprite(false);
    setPowerBar();
    // Must precede the comparisons below: a win shows only as the difference between the noted
    // stage and the new progress.
    readProgress();
    createAwardBox();
    if (campaignType_ == CampaignType::GUILD && guild_) {
        std::weak_ptr<engine::Node> alive = shared_from_this();
        // The guild's progress is shared, so it is fetched again and the panel redrawn; on an
        // error the present display stays.
        guild_->loadGuildMap([this, alive](error err, const nlohmann::json&) {
            if (alive.expired() || err != error::OK) return;
            readProgress();
            showPanel();
        });
    }
    // The stage entered from here: the route moves on when it was won (a lost battle leaves it).
    bool lost = false;
    if (showRouteId_) {
        if (campaignType_ == CampaignType::GUILD) {
            // On the guild map any change of the current stage moves the route, and an unchanged
            // stage is not counted as a loss.
            if (*showRouteId_ != guildStage_) playNewCampaignAction(false, currentChapter_);
        } else if (*showRouteId_ < currentStage() || passed(currentStage())) {
            // When the win opened a new chapter, the route moves on into that chapter; otherwise
            // it continues in this one.
            if (currentChapter_ < kindChapter())
                playNewCampaignAction(true, kindChapter());
            else
                playNewCampaignAction(false, currentChapter_);
        } else {
            lost = true;
        }
    }
    // Taken once: a later return without a new entry must not move the route on again.
    showRouteId_.reset();
    // A guided battle lost is fought again: the guide went back to the step that points at it.
    if (lost) checkNewGuide();
    // A key stage fought again shows its new star count; on the guild map a guild stage, and the
    // one after it, whose copy may have opened or finished.
    if (passedID_) {
        const bool guild = campaignType_ == CampaignType::GUILD;
        std::vector<int64_t> rebuilt;
        // Only stages with a key item are rebuilt: type 0 on the guild map, type 2 and above
        // elsewhere.
        if (guild ? mapCampaignTable().campaignType(*passedID_) == 0
                  : mapCampaignTable().campaignType(*passedID_) >= 2)
            rebuilt.push_back(*passedID_);
        if (guild && !rebuilt.empty()) rebuilt.push_back(*passedID_ + 1);
        for (int64_t stage : rebuilt) {
            for (engine::NodePtr& node : passedNodes_) {
                // Nodes carry their stage id as tag. A stage without a node here, such as one past
                // the end of the chapter, matches nothing.
                if (!node || node->getTag() != static_cast<int>(stage)) continue;
                const int z = node->getLocalZOrder();
                node->removeFromParent(true);
                // node refers to the entry in passedNodes_, so the new item takes the old one's
                // slot as well as its drawing order.
                node = createKeyItem(stage);
                node->setLocalZOrder(z);
            }
        }
    }
    passedID_.reset();
}

// Offers the campaign's guide steps to the shared placement helper. It runs after the opening
// entry, after an animated entry into chapter 1 and after a lost battle, each time with the route
// already drawn.
void CampaignMapWindow::checkNewGuide() {
    // A row may lack one of its two step ids, so a step can exist for just one of the two guide
    // versions; the last two rows share a position but carry different ids. The table is built
    // once and kept.
    static const CampaignGuideStep steps[] = {
        {GuideID::HIGH_SUMMON_END,
         GuideVersionB::HIGH_SUMMON_END,
         true,
         {100, 500},
         GuideHand::TOP,
         engine::Size{160, 160}},
        {GuideID::LEVEL_UP_1,
         GuideVersionB::LEVEL_UP_1,
         true,
         {300, 450},
         GuideHand::BOTTOM,
         engine::Size{100, 160}},
        {GuideID::SECOND_CAMPAIGN,
         GuideVersionB::SECOND_CAMPAIGN,
         false,
         {300, 450},
         GuideHand::BOTTOM,
         engine::Size{100, 160}},
        {GuideID::CLICK_TOWER_FIX_1,
         GuideVersionB::CLICK_TOWER_FIX_1,
         true,
         {250, 300},
         GuideHand::BOTTOM,
         engine::Size{100, 160}},
        {GuideID::GO_FIVE_CAMPAIGN,
         GuideVersionB::GO_FIVE_CAMPAIGN,
         true,
         {390, 320},
         GuideHand::BOTTOM,
         engine::Size{100, 160}},
        {GuideID::CLICK_SIX_CAMPAIGN,
         std::nullopt,
         false,
         {475, 340},
         GuideHand::BOTTOM,
         engine::Size{100, 160}},
        {std::nullopt,
         GuideVersionB::GO_SIX_CAMPAIGN,
         true,
         {475, 340},
         GuideHand::BOTTOM,
         engine::Size{100, 160}},
    };
    // Each step leads on to the current stage, where the figure stands on our route's layout.
    placeCampaignGuideStep(steps, [this](const CampaignGuideStep&) { return figure_; });
}

}  // namespace ozu
