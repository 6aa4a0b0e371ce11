// The campaign map after a battle: the progress re-read and, after a win, the route moving on:
// the party figure beats the boss, the next stretch shows piece by piece and the figure walks on;
// a finished chapter moves the view to the next one.
#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/helpers/window_openers.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/ui/hero_animation.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"

namespace ozu {
namespace {

constexpr float FIGURE_SIDE = 50;
constexpr float BEAT_TIME = 1;
constexpr float REVEAL_STEP = 0.5f;
constexpr float WALK_TIME = 1;
constexpr float CHAPTER_CHANGE_DELAY = 0.5f;
constexpr float APPEAR_TIME = 1;
constexpr int WALK_ACTION_TAG = 3001;

int64_t stageOf(const engine::NodePtr& node) {
    return node ? node->getTag() : 0;
}

// Stand-in pictures have no clips; a skeleton model plays them.
void playClip(const engine::NodePtr& holder, const std::string& clip, bool loop) {
    if (!holder) return;
    if (auto model = std::dynamic_pointer_cast<HeroAnimation>(holder->getChildByName("model")))
        model->playAnimation_(clip, loop);
}

void setFacing(const engine::NodePtr& figure, bool right) {
    engine::NodePtr model = figure ? figure->getChildByName("model") : nullptr;
    if (!model) return;
    if (auto animated = std::dynamic_pointer_cast<HeroAnimation>(model)) {
        animated->flipX(!right);
        return;
    }
    model->setScaleX(std::fabs(model->getScaleX()) * (right ? 1 : -1));
}

void setClickable(const engine::NodePtr& figure, bool on) {
    if (!figure) return;
    if (engine::NodePtr click = figure->getChildByName("click_node")) click->setVisible(on);
}

}  // namespace

// At a key stage the figure faces its boss: right when the route comes from the left (or from
// nowhere); at a small stage it faces the next stage.
bool CampaignMapWindow::getModelDirection(int64_t stage) const {
    if (!stage || !currentChapter_) return true;
    const auto x = app().tables().campaign->x(stage);
    if (isKeyStage(stage)) {
        const auto previous = app().tables().campaign->x(stage - 1);
        return !previous || !x || *previous <= *x;
    }
    const auto next = app().tables().campaign->x(stage + 1);
    return !next || !x || *next > *x;
}

// A key stage's figure stands 50 units before it, on the side the route comes from.
engine::Vec2 CampaignMapWindow::figurePlace(int64_t stage) const {
    engine::Vec2 at = routePoint(stage);
    if (isKeyStage(stage)) at.x += getModelDirection(stage) ? -FIGURE_SIDE : FIGURE_SIDE;
    return at;
}

void CampaignMapWindow::routeTimer(float delay, std::function<void()> fn) {
    const std::string key = "route_timer_" + std::to_string(++routeTimerCount_);
    routeTimers_.push_back(key);
    scheduleOnce(
        [this, key, fn = std::move(fn)](float) {
            std::erase(routeTimers_, key);
            fn();
        },
        delay, key);
}

void CampaignMapWindow::stopScheduleHandler() {
    for (const std::string& key : routeTimers_) unschedule(key);
    routeTimers_.clear();
}

void CampaignMapWindow::playNewCampaignAction(bool isLastCampaign, int currentChapterID) {
    if (isLastCampaign) {
        showChangeSceneEffect();
        routeTimer(CHAPTER_CHANGE_DELAY, [this, currentChapterID] {
            leaveChapter(true);
            enterChapter(currentChapterID, true);
        });
        return;
    }
    if (unpassedNodes_.empty()) return;
    if (manager().hooks().forcedGuideActive()) {
        showRoute();
        return;
    }
    engine::NodePtr first = unpassedNodes_.front();
    const int64_t won = stageOf(first);
    if (isKeyStage(won)) {
        beatBoss(first);
        return;
    }
    // A small stage: its dot stays as a passed one and the figure walks to the next.
    unpassedNodes_.erase(unpassedNodes_.begin());
    first->removeFromParent(true);
    passedNodes_.push_back(makeDot(won));
    startCampaignAction();
}

void CampaignMapWindow::beatBoss(const engine::NodePtr& boss) {
    const int64_t won = stageOf(boss);
    playClip(figure_, "attack", false);
    playClip(boss, "dead", false);
    setClickable(figure_, false);
    std::weak_ptr<engine::Node> weakFigure = figure_, weakBoss = boss;
    routeTimer(BEAT_TIME, [this, weakFigure, weakBoss, won] {
        if (auto figure = weakFigure.lock()) playClip(figure, "win", true);
        routeTimer(BEAT_TIME, [this, weakBoss, won] {
            auto boss = weakBoss.lock();
            if (!boss) return;
            std::erase(unpassedNodes_, boss);
            boss->removeFromParent(true);
            engine::NodePtr node = createKeyItem(won);
            // The stars drop and the avatar rises into place.
            if (engine::NodePtr info = node->getChildByName("boss_info")) {
                if (engine::NodePtr stars = info->getChildByName("star_node")) {
                    stars->setPosition(stars->getPosition() + engine::Vec2{0, 40});
                    stars->runAction(engine::MoveBy::create(APPEAR_TIME, {0, -40}));
                }
                if (engine::NodePtr avatar = info->getChildByName("touch_node")) {
                    avatar->setPosition(avatar->getPosition() - engine::Vec2{0, 50});
                    avatar->runAction(engine::MoveBy::create(APPEAR_TIME, {0, 50}));
                }
            }
            passedNodes_.push_back(node);
            const bool over = campaignType_ == CampaignType::GUILD
                                  ? !guild_ || guild_->isCampaignOver(guildChapter_)
                                  : passed(currentStage());
            if (over) {
                if (figure_) figure_->removeFromParent(true);
                figure_.reset();
                return;
            }
            makeNextStretch();
            makeRouteLines();
            setRouteAction(unpassedNodes_);
        });
    });
}

// After a boss: on the normal map the stages up to the next boss, as a route draws them; on the
// super and guild maps the normal stages after the key stage of the stage before the current one,
// up to and including the next boss.
void CampaignMapWindow::makeNextStretch() {
    if (campaignType_ == CampaignType::NORMAL) return makeUnpassedNodes();
    unpassedNodes_.clear();
    if (currentChapter_ != kindChapter()) return;
    if (campaignType_ == CampaignType::GUILD ? !guild_ || guild_->isCampaignOver(currentChapter_)
                                             : passed(currentStage()))
        return;
    const std::vector<int64_t> kind = kindStages(currentChapter_);
    auto at = std::find(kind.begin(), kind.end(), currentStage());
    if (at == kind.end() || at == kind.begin()) return;
    const int64_t after = normalOf(*(at - 1));
    for (int64_t stage : normalStages(currentChapter_)) {
        if (stage <= after) continue;
        if (isKeyStage(stage)) {
            unpassedNodes_.push_back(makeBossNode(shownOf(stage)));
            break;
        }
        unpassedNodes_.push_back(makeDot(stage));
    }
}

// The new stretch shows one piece every half second, a stage and then the line on from it, and
// then the figure sets out.
void CampaignMapWindow::setRouteAction(std::vector<engine::NodePtr> stretch) {
    if (stretch.empty()) {
        if (figure_) figure_->setVisible(false);
        return;
    }
    std::vector<engine::NodePtr> pieces;
    for (std::size_t i = 0; i < stretch.size(); ++i) {
        pieces.push_back(stretch[i]);
        if (i + 1 < stretch.size())
            if (engine::NodePtr line = routeLine(stageOf(stretch[i]))) pieces.push_back(line);
    }
    for (const engine::NodePtr& piece : pieces) piece->setVisible(false);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::weak_ptr<engine::Node> weak = pieces[i];
        const bool last = i + 1 == pieces.size();
        routeTimer(REVEAL_STEP * static_cast<float>(i + 1), [this, weak, last] {
            if (auto piece = weak.lock()) piece->setVisible(true);
            if (last) startCampaignAction();
        });
    }
}

void CampaignMapWindow::startCampaignAction() {
    if (!figure_ || unpassedNodes_.empty()) return;
    const int64_t target = stageOf(unpassedNodes_.front());
    const engine::Vec2 to = figurePlace(target);
    setClickable(figure_, false);
    for (const char* part : {"top_arrow", "hero_base"})
        if (engine::NodePtr node = figure_->getChildByName(part)) node->setVisible(false);
    playClip(figure_, "run", true);
    setFacing(figure_, figure_->getPosition().x < to.x);
    figure_->stopActionByTag(WALK_ACTION_TAG);
    auto walk =
        engine::Sequence::create({engine::MoveTo::create(WALK_TIME, to),
                                  engine::CallFunc::create([this, target] { figureStopsAt(target); })});
    walk->setTag(WALK_ACTION_TAG);
    figure_->runAction(walk);
}

void CampaignMapWindow::figureStopsAt(int64_t stage) {
    if (!figure_) return;
    // On the super and guild maps a small stage is passed over on the way to the boss.
    if (campaignType_ != CampaignType::NORMAL && !isKeyStage(normalOf(stage)) && !unpassedNodes_.empty() &&
        stageOf(unpassedNodes_.front()) == stage) {
        engine::NodePtr reached = unpassedNodes_.front();
        unpassedNodes_.erase(unpassedNodes_.begin());
        reached->removeFromParent(true);
        passedNodes_.push_back(makeDot(stage));
        startCampaignAction();
        return;
    }
    setClickable(figure_, true);
    for (const char* part : {"top_arrow", "hero_base"})
        if (engine::NodePtr node = figure_->getChildByName(part)) node->setVisible(true);
    playClip(figure_, "wait3", true);
    setFacing(figure_, getModelDirection(stage));
}

}  // namespace ozu
