#include "app/campaign/windows/campaign_map_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/app_tables.h"
#include "app/common/color.h"
#include "app/common/enum_value.h"
#include "app/common/enums/campaign_type.h"
#include "app/common/enums/function_id.h"
#include "app/common/font_type.h"
#include "app/common/json_number.h"
#include "app/common/pictures/hero_cards.h"
#include "app/common/pictures/picture_sources.h"
#include "app/common/ui/toast_window.h"
#include "app/common/ui/window_manager.h"
#include "app/model/model_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/label.h"
#include "engine/nodes/panel.h"
#include "engine/scene/director.h"
#include "framework/node_text.h"

namespace ozu {
namespace {

constexpr float TITLE_PADDING = 40;
constexpr int PIECE_Z = 1;
constexpr int TITLE_Z = 5;
constexpr int ROUTE_Z = 10;
constexpr int FIGURE_Z = 10000;
constexpr int64_t FIRST_STAGE = 100001;

const CampaignTable& campaignTable() {
    return *app().tables().campaign;
}

const ChapterTable& chapterTable() {
    return *app().tables().chapter;
}

std::vector<int64_t> stagesOf(const std::vector<double>& list) {
    std::vector<int64_t> ids;
    for (double v : list)
        if (v > 0) ids.push_back(static_cast<int64_t>(v));
    return ids;
}

nlohmann::json recordJson(const StageRecord& r) {
    nlohmann::json j = nlohmann::json::object();
    auto put = [&](const char* key, const std::optional<long long>& v) {
        if (v) j[key] = *v;
    };
    put("star", r.star);
    put("count", r.count);
    put("dailyLimit", r.dailyLimit);
    put("resetCount", r.resetCount);
    put("isRewarded", r.isRewarded);
    return j;
}

}  // namespace

void CampaignMapWindow::init() {
    BaseWindow::init();
    map_ = require("map");
    require("top_layer")->setVisible(false);
    require("close_chapter")->setVisible(false);
    if (!hasApp()) return;
    selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    readProgress();
}

void CampaignMapWindow::readProgress() {
    if (!selfPlayer_) return;
    normalChapter_ = static_cast<int>(wholeNumber(selfPlayer_->normal_chapter_id).value_or(1));
    normalStage_ = wholeNumber(selfPlayer_->normal_campaign_id).value_or(FIRST_STAGE);
}

int64_t CampaignMapWindow::currentStage() const {
    return normalStage_;
}

void CampaignMapWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    setTitles();
    initChapterAreas();
    setPowerBar();
    touch_ = std::make_shared<MapTouch>(map_, MapTouch::Config{.maxScale = CHAPTER_SCALE});
    touch_->reset(map_->getPosition());
    map_->setLocalZOrder(99);
    std::weak_ptr<engine::Node> self = shared_from_this();
    mapListener_ = attachMapTouch(map_, touch_, [this, self] {
        return !self.expired() && !isInChapter_ && !manager().hooks().forcedGuideActive();
    });
    setKindButtons();
    require("guild_panel")->setVisible(false);
    setMapPieces();
    setMapPosition();
    onRelease(require("close_chapter"), [this] {
        manager().hooks().playExitButtonSound();
        require("top_layer")->setVisible(false);
        leaveChapter(false);
    });
    enterChapter(std::clamp(normalChapter_, 1, MAX_CHAPTER), true);
}

void CampaignMapWindow::setTitles() {
    const float h = map_->getContentSize().height;
    for (int n = 1; n <= MAX_CHAPTER; ++n) {
        const std::string name = "title" + std::to_string(n);
        engine::NodePtr title = map_->getChildByName(name);
        if (!title) {
            auto label = engine::Label::createWithTTF(chapterTable().name(n), {}, 24);
            label->setName("title_text");
            auto bg = engine::Panel::create();
            bg->setName(name);
            const engine::Size text = label->getContentSize();
            bg->setContentSize({text.width + TITLE_PADDING, text.height + 12});
            bg->setAnchorPoint({0.5f, 0.5f});
            bg->setBackGroundColor({20, 24, 30, 190});
            label->setPosition({(text.width + TITLE_PADDING) / 2, (text.height + 12) / 2});
            bg->addChild(label);
            bg->setPosition({static_cast<float>(chapterTable().titleX(n)),
                             static_cast<float>(h - chapterTable().titleY(n))});
            map_->addChild(bg, TITLE_Z);
            title = bg;
        }
        title->setVisible(n <= normalChapter_ && !isInChapter_);
        if (auto label = std::dynamic_pointer_cast<engine::Label>(title->getChildByName("title_text"))) {
            const Rgba c = n == normalChapter_ ? color::YELLOW : color::WHITE_2;
            label->setTextColor({c.r, c.g, c.b, c.a});
        }
    }
}

void CampaignMapWindow::setMapPieces() {
    for (int n = 1; n <= MAX_CHAPTER; ++n) {
        const std::string name = "part_map" + std::to_string(n);
        engine::NodePtr piece = map_->getChildByName(name);
        if (n > normalChapter_) {
            if (piece) map_->removeChild(piece, true);
            continue;
        }
        if (piece) continue;
        auto sprite = engine::Sprite::create(chapterTable().segmentation(n));
        sprite->setName(name);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition({static_cast<float>(chapterTable().campaignX(n)),
                             static_cast<float>(chapterTable().campaignY(n))});
        map_->addChild(sprite, PIECE_Z);
    }
}

void CampaignMapWindow::initChapterAreas() {
    const float h = map_->getContentSize().height;
    for (int n = 1; n <= MAX_CHAPTER; ++n) {
        engine::NodePtr area = require("chapter" + std::to_string(n));
        area->setContentSize(
            {static_cast<float>(chapterTable().width(n)), static_cast<float>(chapterTable().height(n))});
        area->setAnchorPoint({0.5f, 0.5f});
        area->setPosition(
            {static_cast<float>(chapterTable().titleX(n)), static_cast<float>(h - chapterTable().titleY(n))});
        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = false;
        listener->onBegan = [this, n](const engine::Touch&) { return !isInChapter_ && n <= normalChapter_; };
        listener->onEnded = [this, n](const engine::Touch&) {
            if (isInChapter_ || n > normalChapter_ || !touch_ || !touch_->canClickBuilding()) return;
            manager().hooks().playButtonSound();
            enterChapter(n, false);
        };
        engine::Director::getInstance().getTouchDispatcher().addListener(area, listener);
    }
}

void CampaignMapWindow::setPowerBar() {
    if (!selfPlayer_) return;
    const long long energy = selfPlayer_->getEnergy();
    const long long limit = selfPlayer_->getEnergyLimit();
    const fontType type = energy < 6       ? fontType::RED
                          : energy < limit ? fontType::TEXT
                                           : fontType::YELLOW_LIGHT;
    setStringByType(*require<engine::Label>("power_text_left"), static_cast<double>(energy), wire(type));
    setStringByType(*require<engine::Label>("power_text_right"), "/" + std::to_string(limit),
                    wire(fontType::YELLOW_LIGHT));
}

void CampaignMapWindow::setKindButtons() {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("normal_text"), tr("NORMAL_CAMPAIGN_MAP"),
                    wire(fontType::WHITE_BUTTON));
    setStringByType(*require<engine::Label>("super_text"), tr("SUPER_CAMPAIGN_MAP"),
                    wire(fontType::WHITE_BUTTON));
    setStringByType(*require<engine::Label>("guild_text"), tr("GUILD_CAMPAIGN_MAP"),
                    wire(fontType::WHITE_BUTTON));
    // The normal kind is the one on show; the other kinds' maps come with their own screens.
    require("normal_btn_choose")->setVisible(true);
    require("super_btn_choose")->setVisible(false);
    require("guild_btn_choose")->setVisible(false);
    onRelease(require("super_btn"), [this, tr] {
        manager().hooks().playButtonSound();
        if (superCampaignLocked()) ToastWindow::open(manager(), tr("CAMPAIGN_LOCKED_JINGYING"));
    });
    // Without a guild model the guild map answers as for a player whose guild function is shut.
    onRelease(require("guild_btn"), [this, tr] {
        manager().hooks().playButtonSound();
        ToastWindow::open(manager(), tr("CAMPAIGN_LOCKED"));
    });
}

bool CampaignMapWindow::superCampaignLocked() const {
    return normalChapter_ <= 1 || !selfPlayer_ ||
           !selfPlayer_->isFuncOpen(wire(FunctionID::ID_SUPER_CAMPAGIN));
}

void CampaignMapWindow::setMapPosition() {
    const float h = map_->getContentSize().height;
    const int c = std::clamp(normalChapter_, 1, MAX_CHAPTER);
    const engine::Vec2 k{static_cast<float>(chapterTable().centerX(c)),
                         static_cast<float>(h - chapterTable().centerY(c))};
    const engine::Vec2 screenK = map_->convertToWorldSpace(k);
    const engine::Vec2 centre{640, 360};
    map_->setPosition(touch_->limitXY(map_->getPosition() + (centre - screenK), touch_->nowScale()));
}

void CampaignMapWindow::mapMove(bool withoutAction, int chapter) {
    const float h = map_->getContentSize().height;
    const engine::Vec2 k{static_cast<float>(chapterTable().centerX(chapter)),
                         static_cast<float>(h - chapterTable().centerY(chapter))};
    positionBeforeZoom_ = map_->getPosition();
    const float scale = map_->getScale();
    map_->setScale(CHAPTER_SCALE);
    const engine::Vec2 zoomedK = map_->convertToWorldSpace(k);
    map_->setScale(scale);
    const engine::Vec2 spot = require("map_node")->convertToWorldSpace({0, 0});
    const engine::Vec2 target = positionBeforeZoom_ + (spot - zoomedK);
    for (int n = 1; n <= MAX_CHAPTER; ++n)
        if (engine::NodePtr t = map_->getChildByName("title" + std::to_string(n))) t->setVisible(false);
    map_->stopAllActions();
    if (withoutAction) {
        map_->setPosition(target);
        map_->setScale(CHAPTER_SCALE);
    } else {
        map_->runAction(engine::Spawn::create(
            {engine::MoveTo::create(ZOOM_TIME, target), engine::ScaleTo::create(ZOOM_TIME, CHAPTER_SCALE)}));
    }
    isInChapter_ = true;
    currentChapter_ = chapter;
}

void CampaignMapWindow::enterChapter(int chapter, bool withoutAction) {
    require("top_layer")->setVisible(true);
    if (isInChapter_) return;
    mapMove(withoutAction, chapter);
    showRoute();
    require("close")->setVisible(false);
    require("close_chapter")->setVisible(true);
    setStringByType(*require<engine::Label>("chapter_name"), chapterTable().name(chapter),
                    wire(fontType::YELLOW_LIGHT));
}

void CampaignMapWindow::leaveChapter(bool withoutAction) {
    if (!isInChapter_) return;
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
    currentChapter_ = 0;
    require("close")->setVisible(true);
    require("close_chapter")->setVisible(false);
    setTitles();
    setMapPieces();
}

bool CampaignMapWindow::isKeyStage(int64_t stage) {
    return campaignTable().campaignType(stage) >= 2;
}

bool CampaignMapWindow::passed(int64_t stage) const {
    if (!selfPlayer_ || !selfPlayer_->worldMaps_) return false;
    auto found = selfPlayer_->worldMaps_->find(stage);
    return found != selfPlayer_->worldMaps_->end() && found->second.star.value_or(0) > 0;
}

int64_t CampaignMapWindow::headMonster(int64_t stage) const {
    const std::vector<double>& monsters = campaignTable().monsterDisplay(stage);
    return monsters.empty() ? 0 : static_cast<int64_t>(monsters.back());
}

engine::Vec2 CampaignMapWindow::routePoint(int64_t stage) const {
    const float h = route_ ? route_->getContentSize().height : 0;
    return {static_cast<float>(campaignTable().x(stage).value_or(0)),
            static_cast<float>(h - campaignTable().y(stage).value_or(0))};
}

void CampaignMapWindow::removeRoute() {
    if (route_) route_->removeFromParent(true);
    route_.reset();
    figure_.reset();
    passedNodes_.clear();
    unpassedNodes_.clear();
}

engine::NodePtr CampaignMapWindow::makeDot(int64_t stage) {
    auto dot = engine::Sprite::create("windows/main_building/campaign_map/route_di.png");
    dot->setScale(0.6f);
    dot->setName("dot_" + std::to_string(stage));
    dot->setTag(static_cast<int>(stage));
    dot->setPosition(routePoint(stage));
    route_->addChild(dot, static_cast<int>(route_->getContentSize().height - routePoint(stage).y));
    return dot;
}

engine::NodePtr CampaignMapWindow::makePassedKeyNode(int64_t stage) {
    engine::NodePtr dot = makeDot(stage);
    auto info = engine::Node::create();
    info->setName("boss_info");
    const engine::Size dotSize = dot->getContentSize();
    info->setPosition({dotSize.width / 2, dotSize.height - 3});
    dot->addChild(info);
    HeroAvatarParams params;
    params.width = params.height = 75;
    const PictureSources sources = PictureSources::installed();
    if (engine::NodePtr avatar = setHeroAvatar(static_cast<int>(headMonster(stage)), params, sources)) {
        avatar->setName("touch_node");
        avatar->setPosition({0, 60});
        info->addChild(avatar);
        onRelease(avatar, [this, stage] { enterCampaign(stage); });
    }
    long long stars = 0;
    if (selfPlayer_ && selfPlayer_->worldMaps_) {
        auto found = selfPlayer_->worldMaps_->find(stage);
        if (found != selfPlayer_->worldMaps_->end()) stars = found->second.star.value_or(0);
    }
    auto starNode = engine::Node::create();
    starNode->setName("star_node");
    starNode->setPosition({0, 12});
    info->addChild(starNode);
    for (int i = 1; i <= 3; ++i) {
        auto star = engine::Sprite::create("images/common/star_small.png");
        star->setName("star" + std::to_string(i));
        star->setPosition({(i - 2) * 22.0f, 0});
        star->setVisible(i <= stars);
        starNode->addChild(star);
    }
    return dot;
}

engine::NodePtr CampaignMapWindow::makeBossNode(int64_t stage) {
    auto boss = engine::Node::create();
    boss->setName("boss_node");
    boss->setTag(static_cast<int>(stage));
    boss->setPosition(routePoint(stage));
    HeroAvatarParams params;
    params.width = params.height = 80;
    const PictureSources sources = PictureSources::installed();
    engine::NodePtr model = setHeroAvatar(static_cast<int>(headMonster(stage)), params, sources);
    auto click = engine::Node::create();
    click->setName("click_node");
    click->setContentSize({90, 90});
    click->setAnchorPoint({0.5f, 0.5f});
    click->setPosition({0, 50});
    if (model) {
        model->setName("model");
        model->setPosition({0, 50});
        // Facing left when the route comes from the left.
        const int64_t previous = stage - 1;
        const auto px = campaignTable().x(previous), kx = campaignTable().x(stage);
        if (!px || !kx || *px <= *kx) model->setScaleX(-model->getScaleX());
        boss->addChild(model);
    }
    boss->addChild(click);
    onRelease(click, [this] { enterCampaign(); });
    route_->addChild(boss, static_cast<int>(route_->getContentSize().height - routePoint(stage).y));
    return boss;
}

void CampaignMapWindow::makeFigure(int64_t stage) {
    auto figure = engine::Node::create();
    figure->setName("hero_model");
    auto base = engine::Sprite::create("windows/main_building/campaign_map/hero_base.png");
    base->setName("hero_base");
    figure->addChild(base);
    auto body = engine::Sprite::create("images/avatars/" + std::to_string(FIGURE_MODEL) + ".png");
    body->setName("model");
    body->setScale(0.5f);
    body->setPosition({0, 35});
    figure->addChild(body);
    auto arrow = engine::Sprite::create("windows/main_building/campaign_map/top_arrow.png");
    arrow->setName("top_arrow");
    arrow->setScale(0.7f);
    arrow->setPosition({0, 90});
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, {0, -10}), engine::MoveBy::create(0.5f, {0, 10})})));
    figure->addChild(arrow);
    auto click = engine::Node::create();
    click->setName("click_node");
    click->setContentSize({90, 110});
    click->setAnchorPoint({0.5f, 0});
    figure->addChild(click);
    onRelease(click, [this] { enterCampaign(); });

    if (!getModelDirection(stage)) body->setScaleX(-body->getScaleX());
    figure->setPosition(figurePlace(stage));
    route_->addChild(figure, FIGURE_Z);
    figure_ = figure;
}

void CampaignMapWindow::showRoute() {
    removeRoute();
    if (!currentChapter_) return;
    const int c = currentChapter_;
    const float h = map_->getContentSize().height;
    route_ = engine::Node::create();
    route_->setName("route");
    route_->setContentSize({static_cast<float>(chapterTable().imageWidth(c)),
                            static_cast<float>(chapterTable().imageHeight(c))});
    route_->setAnchorPoint({0.5f, 0.5f});
    route_->setPosition(
        {static_cast<float>(chapterTable().centerX(c)), static_cast<float>(h - chapterTable().centerY(c))});
    route_->setScale(1 / CHAPTER_SCALE);
    map_->addChild(route_, ROUTE_Z);

    const std::vector<int64_t> stages = stagesOf(chapterTable().normal(c));
    const bool currentPassed = passed(normalStage_);
    for (int64_t stage : stages) {
        if (!passed(stage)) break;
        passedNodes_.push_back(isKeyStage(stage) ? makePassedKeyNode(stage) : makeDot(stage));
    }
    if (c != normalChapter_ || currentPassed) return;
    makeUnpassedNodes();
    if (!unpassedNodes_.empty()) makeFigure(normalStage_);
}

// From the current stage up to and including the next boss; the stages after it wait.
void CampaignMapWindow::makeUnpassedNodes() {
    unpassedNodes_.clear();
    const std::vector<int64_t> stages = stagesOf(chapterTable().normal(currentChapter_));
    auto from = std::find(stages.begin(), stages.end(), normalStage_);
    for (auto it = from; it != stages.end(); ++it) {
        if (isKeyStage(*it)) {
            unpassedNodes_.push_back(makeBossNode(*it));
            break;
        }
        unpassedNodes_.push_back(makeDot(*it));
    }
}

void CampaignMapWindow::hideTopSprite(bool isHide) {
    require("close_chapter")->setVisible(!isHide);
    require("top_layer")->setVisible(!isHide);
    require("guild_panel")->setVisible(false);
}

void CampaignMapWindow::hideTypeChangeBtn(bool isHide) {
    for (const char* name : {"normal_btn", "super_btn", "guild_btn"}) require(name)->setVisible(!isHide);
}

void CampaignMapWindow::enterCampaign(std::optional<int64_t> id, bool closeBack) {
    const int64_t stage = id.value_or(normalStage_);
    if (stage == FIRST_STAGE && manager().isWindowOpen("guide")) manager().closeWindow("guide");
    if (auto bottom = std::dynamic_pointer_cast<FunctionPageHost>(manager().getWindow("main_bottom_main")))
        bottom->takeBackButtons();
    hideTopSprite(true);
    hideTypeChangeBtn(true);
    if (stage == normalStage_) {
        showRouteId_ = stage;
        passedID_.reset();
    } else {
        passedID_ = stage;
        showRouteId_.reset();
    }
    nlohmann::json params = {
        {"campaign_id", stage}, {"campaign_type", wire(CampaignType::NORMAL)}, {"closeAll", closeBack}};
    if (selfPlayer_ && selfPlayer_->worldMaps_) {
        auto found = selfPlayer_->worldMaps_->find(stage);
        if (found != selfPlayer_->worldMaps_->end()) params["campaign_info"] = recordJson(found->second);
    }
    manager().openWindow("map_detail", params);
}

}  // namespace ozu
