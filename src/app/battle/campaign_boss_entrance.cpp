// The entrance of a first-wave boss: the warning while it walks in, the aim mark and the boss bar
// when it is on screen, then the introduction panel with its portrait scan and its tap rules.
#include "app/app_context.h"
#include "app/battle/campaign_battle_scene.h"
#include "app/battle/world_admin.h"
#include "app/core/cell_functions.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/helpers/installed_pictures.h"
#include "app/tables/monster_boss_table.h"
#include "app/tables/sound_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"
#include "app/ui/widgets/font_type_text.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"
#include "lib/battle/component/pawn.h"

namespace ozu {
namespace {

constexpr const char* WARNING_JSON = "skeletons/common/fx_ui_red001.json";
constexpr const char* WARNING_ATLAS = "skeletons/common/fx_ui_red001.atlas";
constexpr const char* AIM_JSON = "skeletons/common/boss_biaoji.json";
constexpr const char* AIM_ATLAS = "skeletons/common/boss_biaoji.atlas";
constexpr const char* BAND_JSON = "skeletons/common/boss_xinxi.json";
constexpr const char* BAND_ATLAS = "skeletons/common/boss_xinxi.atlas";
constexpr const char* DEFAULT_SKILL_ICON = "images/common/default_icon.png";

// Follows path one name at a time, so "skill_node/txt" finds skill_node first and then txt beneath
// it. If a name is not found, or the last node is not a Label, the text is dropped silently.
void write(const engine::NodePtr& root, const std::string& path, const std::string& text, fontType type) {
    engine::NodePtr node = root;
    std::size_t from = 0;
    while (node && from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        // On the last name slash is npos, and substr cuts the oversized length down to the rest of
        // the path.
        node = engine::findNodeByName(node, path.substr(from, slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
        setStringByType(*label, text, wire(type));
}

// A missing table cell becomes empty text, so fillInfo can pass each cell on without testing it.
std::string translated(const std::string* key) {
    return key ? tr(*key, false) : std::string();
}

}  // namespace

// The order of side2 decides when several pawns have a boss row. The row lookup is passed in, so
// the search itself needs no loaded tables.
std::optional<std::pair<int, int64_t>> CampaignBattleScene::findBoss(
    const battle::model_admin& world, const std::vector<int>& side2,
    const std::function<std::optional<int64_t>(int)>& bossRow) {
    for (int id : side2) {
        const auto& p =
            id >= 0 && id < static_cast<int>(world.c.pawn_entity.size()) ? world.c.pawn_entity[id] : nullptr;
        // Ids outside the entity list were turned into null above, so they are skipped here
        // together with empty slots and pawns of another team.
        if (!p || p->team_type != 2) continue;
        if (auto row = bossRow(p->model().getTableID())) return std::make_pair(id, *row);
    }
    return std::nullopt;
}

void CampaignBattleScene::onEnter() {
    BattleScene::onEnter();
    checkBossExist();
}

void CampaignBattleScene::checkBossExist() {
    // Without an app or a boss table the battle simply runs with no entrance.
    if (!hasApp() || !app().tables().monsterBoss) return;
    const MonsterBossTable& bosses = *app().tables().monsterBoss;
    const std::vector<int> side2(world().c.pawn_entity_2.begin(), world().c.pawn_entity_2.end());
    auto found = findBoss(world(), side2, [&bosses](int tableId) { return bosses.isMonsterBoss(tableId); });
    if (found) startBossEntrance(found->first, found->second);
}

void CampaignBattleScene::startBossEntrance(int pawnId, int64_t bossIndex) {
    prepareBoss(pawnId, bossIndex);
    bossCheckIn1();
}

// Both ids must be stored before bossTipInit, which reads bossPawnId_ to find the portrait and the
// icon.
void CampaignBattleScene::prepareBoss(int pawnId, int64_t bossIndex) {
    bossIndex_ = bossIndex;
    bossPawnId_ = pawnId;
    bossTipInit();
}

// Builds the introduction under one node, bossTipNode_, so that removing that node takes the
// panel, bands, portrait and touch layer off the stage together. Everything starts hidden;
// runBossEffect and the steps it schedules reveal it.
void CampaignBattleScene::bossTipInit() {
    if (bossTipNode_) bossTipNode_->removeFromParent();
    bossTipNode_ = engine::Node::create();
    addChild(bossTipNode_, 20000, "boss_tip");
    bossTipContainer_ = assets().loadNodeFromJson(BOSS_INFO_LAYOUT);
    // An empty node stands in for a layout that did not load, so the later steps still find a
    // container and merely skip the names they look up in it.
    if (!bossTipContainer_) bossTipContainer_ = engine::Node::create();
    bossTipContainer_->setVisible(false);
    bossTipNode_->addChild(bossTipContainer_);
    auto band = [this](int z) {
        auto spine = ViewSpine::create(BAND_JSON, BAND_ATLAS, 1);
        spine->setGameSpeed(1);
        spine->setVisible(false);
        spine->setPosition({STAGE_WIDTH / 2, 0});
        bossTipNode_->addChild(spine, z);
        return spine;
    };
    bossBgSpine1_ = band(1);
    // The two copies of the band differ only in z order. This lower one also times the
    // introduction: its end gives the pause back.
    bossBgSpine2_ = band(-1);
    const auto& entity = world().c.pawn_entity[bossPawnId_];
    bossIconID_ = entity ? entity->model().avatar() : std::string();
    // Without a portrait model saomiao does nothing, and the first tap closes the introduction
    // instead of completing it.
    if (entity) {
        const auto ids = entity->model().getModelIDs();
        bossModel_ = HeroAnimation::create(entity->model().getTableID(), ids.empty() ? 0 : ids.front(), 0.6f,
                                           installedPictureSources());
    }
    if (bossModel_) bossModel_->setVisible(false);
    bossShow_ = false;
}

// Polls every 0.5 s until the boss is less than 400 px beyond the right edge of the stage, then
// warns of it and hands over to bossCheckIn2.
void CampaignBattleScene::bossCheckIn1() {
    if (world().c.pos_x[bossPawnId_] < STAGE_WIDTH + 400) {
        showWarning();
        // The warning lasts 1.9 s and this watch begins after 2.5 s, so the battle has been
        // resumed before the boss's position is checked again.
        performWithDelay([this] { bossCheckIn2(); }, ARRIVAL_WATCH);
        return;
    }
    performWithDelay([this] { bossCheckIn1(); }, BOSS_POLL);
}

// Pauses the battle while the warning and the siren play. The timer set at the end is what resumes
// it, so that timer has to keep running during the pause.
void CampaignBattleScene::showWarning() {
    bossWarning_ = ViewSpine::create(WARNING_JSON, WARNING_ATLAS, 1.25f);
    bossWarning_->setGameSpeed(1);
    bossWarning_->clearAfterPlay();
    bossWarning_->setPosition({STAGE_WIDTH / 2, STAGE_HEIGHT / 2});
    addChild(bossWarning_, 0, "boss_warning");
    bossWarning_->play({}, true);
    const std::string& siren = app().tables().sound->getSound("boss_coming");
    // The value -1 marks that no siren is playing, so the timer below has nothing to stop.
    warningSound_ = siren.empty() ? -1 : engine::audio().playEffect(siren, true);
    admin().pauseBtnClick();
    std::weak_ptr<ViewSpine> warning = bossWarning_;
    performWithDelay(
        [this, warning] {
            admin().pauseBtnResume();
            if (auto w = warning.lock()) w->stop();
            if (warningSound_ >= 0) engine::audio().stopEffect(warningSound_);
            warningSound_ = -1;
        },
        WARNING_SECONDS);
}

// Waits for two things, a view model for the pawn and a position inside the stage, and tries again
// every 0.5 s until both hold. The mark and the window's boss bar then appear together, and the
// bar replaces the pawn's own HP display.
void CampaignBattleScene::bossCheckIn2() {
    if (animModel(bossPawnId_) && world().c.pos_x[bossPawnId_] < STAGE_WIDTH) {
        showAimEffect([this] { runBossEffect(); });
        if (window_) window_->showBossHpBar(bossIconID_, bossPawnId_);
        hideHPProgress(bossPawnId_);
        return;
    }
    performWithDelay([this] { bossCheckIn2(); }, BOSS_POLL);
}

void CampaignBattleScene::showAimEffect(std::function<void()> callback) {
    auto view = pawnView(bossPawnId_);
    if (!view) {
        // A pawn with no view gets no mark, but the callback still runs so that the introduction
        // follows.
        if (callback) callback();
        return;
    }
    bossAim_ = ViewSpine::create(AIM_JSON, AIM_ATLAS, 1);
    bossAim_->setGameSpeed(1);
    engine::Vec2 chest = chestPoint(bossPawnId_, {0, 0});
    // The mark is a child of the pawn's view, so its x takes the sign of the facing: with
    // direction -1, a chest at x 30 places the mark at -30.
    chest.x *= static_cast<float>(world().c.direction_x[bossPawnId_]);
    bossAim_->setPosition(chest);
    // A smaller y gives a higher z: y 200 gives 520 and y 300 gives 420.
    view->addChild(bossAim_, static_cast<int>(720 - world().c.pos_y[bossPawnId_]));
    bossAim_->play({}, true);
    std::weak_ptr<ViewSpine> aim = bossAim_;
    performWithDelay(
        [aim, callback] {
            if (auto a = aim.lock()) a->removeFromParent();
            if (callback) callback();
        },
        AIM_SECONDS);
}

// Halts the fight and sets up the introduction's timeline. In seconds from here: captions from
// 0.7, the upper band at 1, the scan at about 1.77, the lower band held at about 3.27 and the
// panel cleared at about 8.27. A tap can cut this short through bossTouchEnded.
void CampaignBattleScene::runBossEffect() {
    if (!bossTipNode_) return;
    admin().pauseBtnClick();
    introPaused_ = true;
    addBossTouchLayer();
    std::weak_ptr<engine::Node> self = shared_from_this();
    bossBgSpine2_->playOnce(
        [this, self] {
            // The band's callback may come after the scene is gone, so the weak pointer is tested
            // before the scene is used.
            if (!self.expired()) releaseIntroPause();
        },
        2);
    showInfo1();
    // The steps are actions of bossTipNode_ and not scene timers, which ties them to the
    // introduction: they go with that node when a tap closes it.
    auto at = [this](float seconds, std::function<void()> step) {
        bossTipNode_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(step))}));
    };
    at(1, [this] {
        // A first tap within the opening second has already removed this band and set bossShow_.
        if (!bossShow_ && bossBgSpine1_) bossBgSpine1_->playOnce({}, 1);
    });
    at(SCAN_AT, [this] { saomiao([this] { showInfo2(); }); });
    // Holding the band here also holds back its end callback, so the battle stays paused for the 5
    // s in which the panel can be read.
    at(BAND_PAUSE_AT, [this] { bossBgSpine2_->pause(); });
    at(PANEL_END_AT, [this] {
        // With the flag set, the band runs on to its end and its callback releases the pause. A
        // tap in the meantime finds no portrait or container and closes the rest at once.
        bossShow_ = true;
        bossBgSpine2_->resume();
        if (bossTipContainer_) bossTipContainer_->removeFromParent();
        bossTipContainer_.reset();
        if (bossModel_) bossModel_->removeFromParent();
        bossModel_.reset();
        if (clipBossNode_) clipBossNode_->removeFromParent();
        clipBossNode_.reset();
    });
}

void CampaignBattleScene::releaseIntroPause() {
    // The band's end and a closing tap can both arrive here. The flag lets only the first of them
    // resume, so the single pause taken in runBossEffect is matched by a single resume.
    if (!introPaused_) return;
    introPaused_ = false;
    admin().pauseBtnResume();
}

// Lays a stage-sized node over the introduction that claims and swallows touches, so a tap drives
// the introduction and not what lies beneath. As a child of bossTipNode_ it leaves the stage with
// it.
void CampaignBattleScene::addBossTouchLayer() {
    auto layer = engine::Node::create();
    layer->setContentSize({STAGE_WIDTH, STAGE_HEIGHT});
    layer->setAnchorPoint({0, 0});
    layer->setPosition({0, 0});
    bossTipNode_->addChild(layer, 100, "boss_touch");
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->hitTestBounds = false;
    listener->onBegan = [](const engine::Touch&) { return true; };
    std::weak_ptr<engine::Node> self = shared_from_this();
    listener->onEnded = [this, self](const engine::Touch&) {
        if (!self.expired()) bossTouchEnded();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(layer, listener);
}

namespace {

// Where the portrait stands for the scan: right of the centre by its half width and offset, its
// middle at the stage's middle.
// The row's `pianyi_x` is signed (the shipped bosses stand 20 px left); a cell that is no number
// moves nothing.
engine::Vec2 portraitPlace(const HeroAnimation& m, const std::string* offsetCell) {
    // Example: a portrait reaching from x -60 to 80 is 140 wide, so with an offset of -20 it
    // stands 70 - 20 = 50 px right of the centre.
    const float offset = offsetCell ? static_cast<float>(parseNumber(std::string_view(*offsetCell)).value_or(0)) : 0;
    const float w = m.getRightPoint().x - m.getLeftPoint().x;
    const float h = m.getHeadPoint().y - m.getFootPoint().y;
    return {STAGE_WIDTH / 2 + w / 2 + offset, STAGE_HEIGHT / 2 - h / 2};
}

}  // namespace

// Works in two steps. A tap while the introduction is still building jumps to its finished state;
// a later one, or one that finds no portrait or container, closes it and gives the pause back.
void CampaignBattleScene::bossTouchEnded() {
    if (bossModel_ && bossTipContainer_ && !bossShow_) {
        showAll();
        if (bossBgSpine1_) bossBgSpine1_->removeFromParent();
        bossBgSpine1_.reset();
        const engine::Vec2 place =
            portraitPlace(*bossModel_, app().tables().monsterBoss->boss_pianyi(bossIndex_));
        // The scan has begun, so its moves are stopped and both nodes are put where the moves
        // would have ended. Stopping the clip's actions also drops the pending showInfo2, whose
        // texts showAll has already filled in.
        if (clipBossNode_) {
            clipBossNode_->stopAllActions();
            bossModel_->stopAllActions();
            clipBossNode_->setPosition({clipBossNode_->getPosition().x, -BOSS_WINDOW});
            bossModel_->setPosition({bossModel_->getPosition().x, place.y + BOSS_WINDOW});
        } else {
            // The scan has not begun, so the portrait goes straight under bossTipNode_, without a
            // clipping window.
            bossModel_->setVisible(true);
            bossModel_->setPosition(place);
            bossModel_->flipX(true);
            bossModel_->playAnimation_("wait3", true);
            bossTipNode_->addChild(bossModel_);
        }
        // This flag makes the next tap close the introduction and keeps the scheduled saomiao from
        // giving the portrait a second parent.
        bossShow_ = true;
        return;
    }
    bossModel_.reset();
    if (bossTipNode_) bossTipNode_->removeFromParent();
    bossTipNode_.reset();
    releaseIntroPause();
}

void CampaignBattleScene::showInfo1() {
    if (!bossTipContainer_) return;
    bossTipContainer_->setVisible(true);
    // Each caption waits its delay and then fades in for 0.5 s, so they are complete at 1.2 s and
    // 1.6 s, just before the scan starts.
    const std::pair<const char*, float> captions[] = {{"pos_node", 0.7f}, {"desc_node", 1.1f}};
    const char* keys[] = {"SET_POSITION", "SUMMARY"};
    for (int i = 0; i < 2; ++i) {
        auto node = engine::findNodeByName(bossTipContainer_, captions[i].first);
        if (!node) continue;
        write(node, "txt", tr(keys[i], false), fontType::YELLOW_LIGHT);
        node->setOpacity(0);
        node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(captions[i].second), engine::FadeIn::create(0.5f)}));
    }
}

namespace {

void fillInfo(const engine::NodePtr& info, const MonsterBossTable& bosses, int64_t row, AssetLoader& assets) {
    write(info, "boss_name", translated(bosses.boss_name(row)), fontType::YELLOW_LIGHT);
    write(info, "pos_txt", translated(bosses.boss_pos(row)), fontType::TEXT);
    write(info, "desc_txt", translated(bosses.boss_desc(row)), fontType::TEXT);
    write(info, "skill_node/txt", translated(bosses.boss_dazhao(row)), fontType::TEXT);
    if (auto skill = engine::findNodeByName(info, "skill")) {
        // This can run twice, from showInfo2 and then from showAll after a tap, so the earlier
        // icon is cleared before a new one is added.
        skill->removeAllChildren();
        const std::string* icon = bosses.skill_icon(row);
        auto sprite = assets.loadSpriteDefault(icon ? std::optional<std::string>(*icon) : std::nullopt,
                                               std::string(DEFAULT_SKILL_ICON));
        sprite->setScale(0.5f);
        const engine::Size size = skill->getContentSize();
        sprite->setPosition({size.width / 2, size.height / 2});
        skill->addChild(sprite);
    }
}

}  // namespace

void CampaignBattleScene::showInfo2() {
    // After a first tap the panel is already complete, and fading it in again would make it blink.
    if (bossShow_ || !bossTipContainer_) return;
    auto info = engine::findNodeByName(bossTipContainer_, "info");
    if (!info) return;
    info->setOpacity(0);
    fillInfo(info, *app().tables().monsterBoss, bossIndex_, assets());
    info->runAction(engine::FadeIn::create(0.5f));
}

// Brings captions and info to their final look at once, whatever stage their fades have reached.
void CampaignBattleScene::showAll() {
    if (!bossTipContainer_) return;
    bossTipContainer_->setVisible(true);
    const std::pair<const char*, const char*> captions[] = {{"pos_node", "SET_POSITION"},
                                                            {"desc_node", "SUMMARY"}};
    for (const auto& [name, key] : captions)
        if (auto node = engine::findNodeByName(bossTipContainer_, name)) {
            // A fade still waiting or running would go on changing the opacity set on the next
            // line.
            node->stopAllActions();
            node->setOpacity(255);
            write(node, "txt", tr(key, false), fontType::BROWN_DESC);
        }
    if (auto info = engine::findNodeByName(bossTipContainer_, "info")) {
        info->stopAllActions();
        info->setOpacity(255);
        fillInfo(info, *app().tables().monsterBoss, bossIndex_, assets());
    }
}

// Reveals the portrait through a square window sliding down over it, then calls back. Nothing
// happens, the callback included, once a tap has completed the panel or when there is no portrait.
void CampaignBattleScene::saomiao(std::function<void()> callback) {
    if (bossShow_ || !bossModel_ || !bossTipNode_) return;
    const engine::Vec2 place =
        portraitPlace(*bossModel_, app().tables().monsterBoss->boss_pianyi(bossIndex_));
    bossModel_->setVisible(true);
    bossModel_->playAnimation_("wait3", true);
    bossModel_->flipX(true);
    bossModel_->setPosition(place);
    auto clip = engine::ClippingNode::create();
    clip->setName("clipnode");
    // The window starts one full height too high, from 150 to 450 px above the stage's middle.
    // Moving down by 300 leaves it covering 150 px on either side of the middle.
    clip->setClippingRegion(
        {STAGE_WIDTH / 2 - BOSS_WINDOW / 2, STAGE_HEIGHT / 2 + BOSS_WINDOW / 2, BOSS_WINDOW, BOSS_WINDOW});
    clip->addChild(bossModel_);
    bossTipNode_->addChild(clip);
    clipBossNode_ = clip;
    clip->runAction(engine::MoveBy::create(0.6f, {0, -BOSS_WINDOW}));
    // The portrait is a child of the moving clip, so the equal and opposite move keeps it still on
    // the stage while the window passes over it.
    bossModel_->runAction(engine::MoveBy::create(0.6f, {0, BOSS_WINDOW}));
    std::weak_ptr<engine::Node> self = shared_from_this();
    clip->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.6f), engine::CallFunc::create([self, callback] {
                                      if (!self.expired() && callback) callback();
                                  })}));
}

}  // namespace ozu
