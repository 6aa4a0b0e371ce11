// The route of an entered chapter: passed stages, the stretch up to the next boss, the party figure,
// the lines between stages and the chapter's award box.
#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/core/enum_value.h"
#include "app/core/json_number.h"
#include "app/dialogs/award_window.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/model/model_access.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/gift_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/tables/team_campaign_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/hero_animation.h"
#include "app/ui/picture_sources.h"
#include "app/ui/window_manager.h"
#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/io/file_utils.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

// Builds the nodes of one chapter's route from the tables and the player's records, and handles
// taps on its stages and award box. showRoute throws the old route away and rebuilds in a fixed
// order: passed stages, the stretch ahead, the figure, and then the lines, which are derived from
// the two node lists. A node's tag holds the stage it stands for, in the numbering of the current
// map kind, while its place comes from the related normal stage; normalOf and shownOf convert
// between the two. The award box is built separately on top of an existing route.
constexpr int ROUTE_Z = 10;
constexpr int LINE_Z = -1;
// The box is drawn one step below this and the box's tip one step above it, so the order on screen
// is stages, box, figure, tip.
constexpr int FIGURE_Z = 10000;
// Above every stage node, whose drawing order follows its height on the route.
constexpr int BOX_Z = FIGURE_Z - 1;

const CampaignTable& campaignTable() {
    return *app().tables().campaign;
}

const ChapterTable& chapterTable() {
    return *app().tables().chapter;
}

// A character model standing on the route: the model's own scale times 0.6, looping "wait3".
std::shared_ptr<HeroAnimation> routeModel(std::optional<int> tableId, int modelId) {
    const PictureSources sources = installedPictureSources();
    const ModelTable* models = sources.tables.model.get();
    // A model without a table row gives null, and the callers then leave the body out but keep the
    // touch area.
    if (!models || !models->hasID(modelId)) return nullptr;
    auto model = HeroAnimation::create(tableId, modelId,
                                       static_cast<float>(models->modelScale(modelId) * 0.6), sources);
    // The route animations look the body up by this name to play clips and to turn it.
    model->setName("model");
    model->playAnimation_("wait3", true);
    return model;
}

// Table lists hold doubles; entries of 0 or less name no stage and are dropped, so 100001, 0,
// 100002 gives two ids.
std::vector<int64_t> stagesOf(const std::vector<double>& list) {
    std::vector<int64_t> ids;
    for (double v : list)
        if (v > 0) ids.push_back(static_cast<int64_t>(v));
    return ids;
}

// The figure stands beside a key stage on the side the route comes from; true for its left.
bool comesFromLeft(int64_t keyStage) {
    // The stage before is found by id minus one. A missing coordinate, or two equal ones, counts
    // as coming from the left.
    const auto px = campaignTable().x(keyStage - 1), kx = campaignTable().x(keyStage);
    return !px || !kx || *px <= *kx;
}

// A stand-in for a skeleton effect whose art does not ship: its frames, looping or played once
// (then `done`, and the sprite goes).
engine::SpritePtr frameEffect(const std::string& row, bool loop, std::function<void()> done = {}) {
    // Null tells the caller that there are no frames to show; each caller has to cope with that.
    std::optional<engine::Animation> animation = app().assets().loadAnimation(row, true);
    if (!animation) return nullptr;
    auto sprite = engine::Sprite::create();
    if (loop) {
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(*animation)));
    } else {
        // The callback runs before the sprite removes itself, while the sequence and what it
        // captured are still there.
        sprite->runAction(engine::Sequence::create({engine::Animate::create(*animation),
                                                    engine::CallFunc::create(std::move(done)),
                                                    engine::RemoveSelf::create()}));
    }
    return sprite;
}

// The line from the stage at this place of the chapter's list to the next.
std::string lineName(int index) {
    // Counted from 1, like the numbers in the picture files. makeRouteLines names the lines with
    // it and routeLine finds them by it, so both must pass the same index.
    return "line" + std::to_string(index);
}

// The corner of a line's picture that sits on its stage: the table's (1 top-left, the default, 2
// top-right, 3 bottom-right, 4 bottom-left), turned to the stage's own side on an axis where that
// corner would lay the picture away from the next stage. The shipped rows give the top-left corner
// to lines that climb, which would hang them below both stages.
engine::Vec2 lineCorner(int align, engine::Vec2 from, engine::Vec2 to) {
    // For a line from (100, 50) to (200, 120) the default top-left (0, 1) becomes (0, 0): the
    // picture then extends right and up, towards the next stage. Where both ends share a
    // coordinate, the table's corner stays on that axis.
    engine::Vec2 corner{0, 1};
    if (align == 2) corner = {1, 1};
    if (align == 3) corner = {1, 0};
    if (align == 4) corner = {0, 0};
    if (to.x < from.x) corner.x = 1;
    if (to.x > from.x) corner.x = 0;
    if (to.y > from.y) corner.y = 0;
    if (to.y < from.y) corner.y = 1;
    return corner;
}

}  // namespace

// Reads the campaign table alone. A guild stage that has no type there is not recognised, so it
// goes through normalOf first.
bool CampaignMapWindow::isKeyStage(int64_t stage) {
    return campaignTable().campaignType(stage) >= 2;
}

std::vector<int64_t> CampaignMapWindow::normalStages(int chapter) const {
    return stagesOf(chapterTable().normal(chapter));
}

// The stages that count on the current kind of map, as opposed to normalStages, which gives the
// route they are drawn on.
std::vector<int64_t> CampaignMapWindow::kindStages(int chapter) const {
    switch (campaignType_) {
        case CampaignType::SUPER:
            return stagesOf(chapterTable().super(chapter));
        case CampaignType::GUILD:
            return stagesOf(chapterTable().guild(chapter));
        default:
            return normalStages(chapter);
    }
}

// Guild stages without a type in the campaign table are resolved through the team table, and types
// above 2 through the campaign table's own relation. A stage of type 2 or less is already a normal
// one and comes back unchanged, so calling this twice does no harm on a normal stage.
int64_t CampaignMapWindow::normalOf(int64_t stage) const {
    if (campaignType_ == CampaignType::GUILD && !campaignTable().campaignType(stage))
        return static_cast<int64_t>(app().tables().teamCampaign->relateCampaign(stage));
    if (campaignTable().campaignType(stage) > 2)
        return static_cast<int64_t>(campaignTable().relateCampaign(stage));
    return stage;
}

// The way back from normalOf, meant for key stages only; showRoute and makeUnpassedNodes test
// isKeyStage before calling. On the super map the same relation column is read as in normalOf,
// there from the other end.
int64_t CampaignMapWindow::shownOf(int64_t normalKeyStage) const {
    switch (campaignType_) {
        case CampaignType::SUPER:
            return static_cast<int64_t>(campaignTable().relateCampaign(normalKeyStage));
        case CampaignType::GUILD:
            return static_cast<int64_t>(campaignTable().teamRelateCampaign(normalKeyStage));
        default:
            return normalKeyStage;
    }
}

// Hands out a copy, so a change to it does not reach the player's data. Empty when the player, the
// map of records or the stage's record is missing.
std::optional<StageRecord> CampaignMapWindow::recordOf(int64_t stage) const {
    if (!selfPlayer_ || !selfPlayer_->worldMaps_) return std::nullopt;
    auto found = selfPlayer_->worldMaps_->find(stage);
    if (found == selfPlayer_->worldMaps_->end()) return std::nullopt;
    return found->second;
}

bool CampaignMapWindow::passed(int64_t stage) const {
    const auto record = recordOf(stage);
    // Having a record is not enough: a stage counts as passed from one star on.
    return record && record->star.value_or(0) > 0;
}

// The last monster of the group represents the stage, both as avatar and as model; 0 means that
// there is none.
int64_t CampaignMapWindow::headMonster(int64_t stage) const {
    if (campaignType_ == CampaignType::GUILD && !campaignTable().campaignType(stage)) {
        const std::vector<double>& group = app().tables().teamCampaign->monsterDisplay3(stage);
        return group.empty() ? 0 : static_cast<int64_t>(group.back());
    }
    const std::vector<int64_t> monsters = getMonsterDisplay(stage);
    return monsters.empty() ? 0 : monsters.back();
}

// The tables count y from the top and nodes count it from the bottom, so on a route 600 high a
// table y of 150 becomes 450. The route node has to exist already, as its height is what the flip
// is based on.
engine::Vec2 CampaignMapWindow::routePoint(int64_t stage) const {
    const float h = route_ ? route_->getContentSize().height : 0;
    return {static_cast<float>(campaignTable().x(stage).value_or(0)),
            static_cast<float>(h - campaignTable().y(stage).value_or(0))};
}

// The stage nodes and the figure are children of the route and leave with it. The member lists are
// emptied as well, because makeRouteLines and the figure's walk read them as the present state of
// the route.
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
    // The tag carries the stage id; makeRouteLines and the route animations read it back.
    dot->setTag(static_cast<int>(stage));
    dot->setPosition(routePoint(stage));
    // The lower a stage stands, the later it is drawn: at height 600 a dot at y 450 gets order 150
    // and one at y 100 gets 500, so nearer stages cover farther ones.
    route_->addChild(dot, static_cast<int>(route_->getContentSize().height - routePoint(stage).y));
    return dot;
}

engine::NodePtr CampaignMapWindow::createKeyItem(int64_t stage) {
    // Placed by the normal stage, whose coordinates the route uses, and then tagged with the shown
    // stage so that a lookup by tag finds the super or guild one.
    engine::NodePtr dot = makeDot(normalOf(stage));
    dot->setTag(static_cast<int>(stage));
    auto info = engine::Node::create();
    info->setName("boss_info");
    const engine::Size dotSize = dot->getContentSize();
    // Avatar and stars hang on this node and inherit the dot's scale of 0.6, so the 75 unit avatar
    // measures 45 on the route.
    info->setPosition({dotSize.width / 2, dotSize.height - 3});
    dot->addChild(info);
    HeroAvatarParams params;
    params.width = params.height = 75;
    // A guild stage whose copy is missing, shut or beaten shows grey.
    params.isGray = campaignType_ == CampaignType::GUILD && (!guild_ || guild_->isCopyShut(stage));
    const PictureSources sources = installedPictureSources();
    if (engine::NodePtr avatar = setHeroAvatar(static_cast<int>(headMonster(stage)), params, sources)) {
        avatar->setName("touch_node");
        // The icon's root has no size of its own, and a release counts only inside it.
        avatar->setContentSize({params.width, params.height});
        // Its origin is its lower-left corner: centred over the dot.
        avatar->setPosition({-params.width / 2, 60});
        info->addChild(avatar);
        // A beaten boss leads back into its own stage, whereas the boss ahead and the figure lead
        // into the current one.
        onRelease(avatar, [this, stage] { enterCampaign(stage); });
    }
    // A stage without a record, or with a record without stars, counts 0 and shows no star.
    const long long stars = recordOf(stage).value_or(StageRecord{}).star.value_or(0);
    auto starNode = engine::Node::create();
    starNode->setName("star_node");
    starNode->setPosition({0, 12});
    starNode->setVisible(campaignType_ != CampaignType::GUILD);
    info->addChild(starNode);
    for (int i = 1; i <= 3; ++i) {
        auto star = engine::Sprite::create("images/common/star_small.png");
        star->setName("star" + std::to_string(i));
        // The three stars stand at -22, 0 and 22, centred over the dot.
        star->setPosition({(i - 2) * 22.0f, 0});
        star->setVisible(i <= stars);
        starNode->addChild(star);
    }
    return dot;
}

// The boss still to be beaten. As with createKeyItem, the place comes from the normal stage and
// the tag from the shown one.
engine::NodePtr CampaignMapWindow::makeBossNode(int64_t stage) {
    const int64_t key = normalOf(stage);
    auto boss = engine::Node::create();
    boss->setName("boss_node");
    boss->setTag(static_cast<int>(stage));
    boss->setPosition(routePoint(key));
    const int64_t monster = headMonster(stage);
    const std::optional<int> modelId =
        monster > 0 ? app().tables().hero->modelID(static_cast<int>(monster)) : std::nullopt;
    // The touch area is a node of its own, so the boss can be tapped even when no model could be
    // made. Centred 50 above the stage point, it spans 5 to 95 in height.
    auto click = engine::Node::create();
    click->setName("click_node");
    click->setContentSize({90, 90});
    click->setAnchorPoint({0.5f, 0.5f});
    click->setPosition({0, 50});
    if (auto model = modelId ? routeModel(static_cast<int>(monster), *modelId) : nullptr) {
        // It faces the route's way in: left when the route comes from the left.
        model->flipX(comesFromLeft(key));
        boss->addChild(model);
    }
    boss->addChild(click);
    onRelease(click, [this] { enterCampaign(currentStage()); });
    route_->addChild(boss, static_cast<int>(route_->getContentSize().height - routePoint(key).y));
    return boss;
}

void CampaignMapWindow::makeFigure(int64_t stage) {
    auto figure = engine::Node::create();
    figure->setName("hero_model");
    auto base = engine::Sprite::create("windows/main_building/campaign_map/hero_base.png");
    base->setName("hero_base");
    figure->addChild(base);
    std::shared_ptr<HeroAnimation> body = routeModel(std::nullopt, FIGURE_MODEL);
    // The height of the arrow when there is no body or its head point is not above 0. Otherwise
    // the head's height is scaled as drawn: a head at 250 with scale 0.36 gives 90 plus 20, so
    // 110.
    float top = 90;
    if (body) {
        figure->addChild(body);
        // Above the head, wherever the model's head stands.
        if (body->getHeadPoint().y > 0) top = body->getHeadPoint().y * body->skeleton()->getScaleY() + 20;
    }
    auto arrow = engine::Sprite::create("windows/main_building/campaign_map/top_arrow.png");
    arrow->setName("top_arrow");
    arrow->setScale(0.7f);
    arrow->setPosition({0, top});
    // Ten down and ten up cancel out, so the endless loop does not drift.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, {0, -10}), engine::MoveBy::create(0.5f, {0, 10})})));
    figure->addChild(arrow);
    auto click = engine::Node::create();
    click->setName("click_node");
    click->setContentSize({90, 110});
    click->setAnchorPoint({0.5f, 0});
    figure->addChild(click);
    onRelease(click, [this] { enterCampaign(currentStage()); });

    // Direction and place are worked out from campaign table ids, and a guild stage may have no
    // row there.
    const int64_t at = normalOf(stage);
    // The opposite of what makeBossNode passes to its model at a key stage, which makes the figure
    // and the boss face each other.
    if (body) body->flipX(!getModelDirection(at));
    figure->setPosition(figurePlace(at));
    route_->addChild(figure, FIGURE_Z);
    figure_ = figure;
}

// Without an index the entered chapter is shown; chapter 0 only clears the old route. The award
// box is not built here and has to be added afterwards with createAwardBox.
void CampaignMapWindow::showRoute(std::optional<int> index) {
    removeRoute();
    const int c = index.value_or(currentChapter_);
    if (!c) return;
    // A guild chapter the guild has not opened shows no route.
    if (campaignType_ == CampaignType::GUILD && (!guild_ || !guild_->chapterStartTime(c))) return;
    // The chapter's centre is counted from the top of the map, so it is flipped by the map's
    // height in the way routePoint does by the route's.
    const float h = map_->getContentSize().height;
    route_ = engine::Node::create();
    route_->setName("route");
    route_->setContentSize({static_cast<float>(chapterTable().imageWidth(c)),
                            static_cast<float>(chapterTable().imageHeight(c))});
    route_->setAnchorPoint({0.5f, 0.5f});
    route_->setPosition(
        {static_cast<float>(chapterTable().centerX(c)), static_cast<float>(h - chapterTable().centerY(c))});
    // Undoes the map's zoom: on a map scaled by CHAPTER_SCALE the route comes out at scale 1.
    route_->setScale(1 / CHAPTER_SCALE);
    map_->addChild(route_, ROUTE_Z);

    const std::vector<int64_t> stages = normalStages(c);
    const int64_t current = currentStage();
    // On the guild map progress is not read from star records but from the normal stage behind the
    // guild's current stage.
    const int64_t guildKey = campaignType_ == CampaignType::GUILD ? normalOf(guildStage_) : 0;
    for (int64_t stage : stages) {
        const int64_t shown = isKeyStage(stage) ? shownOf(stage) : stage;
        // The passed stages form an unbroken run from the start, so the first one that fails ends
        // it. In the guild case, stages 100010 and 100011 are passed when the key is 100012. On
        // the super map a small stage is judged by its own record and a key stage by that of its
        // super counterpart.
        if (campaignType_ == CampaignType::GUILD ? stage >= guildKey : !passed(shown)) break;
        passedNodes_.push_back(isKeyStage(stage) ? createKeyItem(shown) : makeDot(stage));
    }
    // Whether anything is left to play: the guild asks its own model, and the other kinds need a
    // current stage that is not yet passed.
    const bool open = campaignType_ == CampaignType::GUILD ? guild_ && !guild_->isCampaignOver(c)
                                                           : current > 0 && !passed(current);
    // Only the chapter that holds the current stage gets a stretch ahead; other chapters show just
    // what is passed.
    if (c == kindChapter() && open) {
        makeUnpassedNodes();
        // No figure without a stage ahead of it, as its walk goes to the first unpassed node.
        if (!unpassedNodes_.empty()) makeFigure(current);
    }
    makeRouteLines();
    showHandIfNessary();
}

// From the kind's current stage (its normal stage) up to and including the next boss; the stages
// after it wait until the route reaches them.
void CampaignMapWindow::makeUnpassedNodes() {
    unpassedNodes_.clear();
    const std::vector<int64_t> stages = normalStages(currentChapter_);
    // If the current stage does not belong to this chapter, the search ends at the end of the list
    // and the stretch stays empty. In a chapter 1, 2, 3 with a boss at 3, starting from 2 gives a
    // dot and the boss.
    auto from = std::find(stages.begin(), stages.end(), normalOf(currentStage()));
    for (auto it = from; it != stages.end(); ++it) {
        if (isKeyStage(*it)) {
            unpassedNodes_.push_back(makeBossNode(shownOf(*it)));
            break;
        }
        unpassedNodes_.push_back(makeDot(*it));
    }
}

// A line belongs to the stage it starts from. With A and B passed and C and D ahead, lines start
// at A, B and C; with nothing ahead only A has one, because the last node has nowhere to lead. Can
// be called again after the lists have changed, as existing lines are kept.
void CampaignMapWindow::makeRouteLines() {
    if (!route_ || !currentChapter_) return;
    const int c = currentChapter_;
    const std::vector<int64_t> stages = normalStages(c);
    std::vector<int64_t> from;
    for (std::size_t i = 0; i < passedNodes_.size(); ++i)
        if (i + 1 < passedNodes_.size() || !unpassedNodes_.empty()) from.push_back(passedNodes_[i]->getTag());
    for (std::size_t i = 0; i + 1 < unpassedNodes_.size(); ++i) from.push_back(unpassedNodes_[i]->getTag());
    const float h = route_->getContentSize().height;
    for (int64_t shown : from) {
        const int64_t stage = normalOf(shown);
        auto it = std::find(stages.begin(), stages.end(), stage);
        if (it == stages.end()) continue;
        const int index = static_cast<int>(it - stages.begin()) + 1;
        const std::string name = lineName(index);
        // A line drawn earlier is reused and shown again, so repeated calls do not stack pictures.
        if (engine::NodePtr line = route_->getChildByName(name)) {
            line->setVisible(true);
            continue;
        }
        // The second stage of chapter 3 looks for images/chapter_route/chapter3/3_2.png.
        const std::string file = "images/chapter_route/chapter" + std::to_string(c) + "/" +
                                 std::to_string(c) + "_" + std::to_string(index) + ".png";
        // Stretches without a line picture go without a line.
        if (!engine::FileUtils::getInstance().isFileExist(file)) continue;
        auto line = engine::Sprite::create(file);
        line->setName(name);
        // The picture has its own point in the table, separate from the stage's x and y but
        // flipped by the same height.
        const engine::Vec2 at{static_cast<float>(campaignTable().picX(stage)),
                              static_cast<float>(h - campaignTable().picY(stage))};
        // The last stage of the list has no next one; equal points then make lineCorner keep the
        // table's corner.
        const engine::Vec2 to = it + 1 != stages.end() ? routePoint(*(it + 1)) : at;
        line->setAnchorPoint(lineCorner(static_cast<int>(campaignTable().lineAlign(stage)), at, to));
        line->setPosition(at);
        route_->addChild(line, LINE_Z);
    }
}

// Null when the stage is not on this route or its stretch has no picture. The reveal after a boss
// then goes on with the stages alone.
engine::NodePtr CampaignMapWindow::routeLine(int64_t shown) const {
    if (!route_) return nullptr;
    const std::vector<int64_t> stages = normalStages(currentChapter_);
    auto it = std::find(stages.begin(), stages.end(), normalOf(shown));
    if (it == stages.end()) return nullptr;
    return route_->getChildByName(lineName(static_cast<int>(it - stages.begin()) + 1));
}

void CampaignMapWindow::showHandIfNessary() {
    if (!figure_ || isDuringForceGuide()) return;
    // Taken away before the stage is checked, so that a hand from an earlier stage does not stay
    // on the figure.
    if (engine::NodePtr hand = figure_->getChildByName("hand")) hand->removeFromParent();
    if (normalStage_ != 100006 && normalStage_ != 100007) return;
    engine::SpritePtr hand = frameEffect("guide_hand_", true);
    if (!hand) return;
    hand->setName("hand");
    hand->setPosition({0, 60});
    hand->setRotation(295);
    figure_->addChild(hand);
}

// Places the box in one of three conditions: already opened and hidden, claimable with a glow, or
// closed with a tip of its content. The condition is fixed when the box is built, so a change in
// the records shows only after another call.
void CampaignMapWindow::createAwardBox() {
    if (!route_ || !currentChapter_ || campaignType_ == CampaignType::GUILD) return;
    if (engine::NodePtr old = route_->getChildByName("award_box")) old->removeFromParent();
    const std::vector<int64_t> stages = kindStages(currentChapter_);
    if (stages.empty()) return;
    const int64_t last = stages.back();
    std::optional<int64_t> key;
    // Looks backwards for the nearest key stage before the last stage. The list is not empty here,
    // so stepping past the last entry is valid; a single stage simply leaves no key.
    for (auto it = stages.rbegin() + 1; it != stages.rend(); ++it)
        if (isKeyStage(*it)) {
            key = *it;
            break;
        }
    const auto record = recordOf(last);
    const bool opened = record && record->isRewarded.value_or(0) == 1;
    const bool claimable = record && !opened && passed(last);
    auto box = engine::Sprite::create(opened ? "windows/main_building/campaign_map/award_box_open.png"
                                             : "windows/main_building/campaign_map/award_box_close.png");
    box->setName("award_box");
    box->setScale(BOX_SCALE);
    const engine::Vec2 lastAt = routePoint(last);
    route_->addChild(box, BOX_Z);
    // Until that key stage is passed the box stands on the last stage itself, and the flag notes
    // that the move aside is still to be shown.
    if (!key || !passed(*key)) {
        box->setPosition(lastAt);
        boxAwardNotShow_ = true;
    } else {
        // The sign picks the side: 1 moves the box left of the last stage, -1 right of it.
        const float d = chapterTable().boxCoordinate(currentChapter_) == 1 ? 1.0f : -1.0f;
        const engine::Vec2 place{lastAt.x - BOX_SIDE * d, lastAt.y};
        if (boxAwardNotShow_) {
            // The hop aside once the key stage before the box is passed.
            box->setPosition(lastAt);
            // Two moves make an arc: from x 400 with d at 1 the box goes up to 350 and comes down
            // at 300, back at its old height.
            box->runAction(engine::Sequence::create({engine::MoveBy::create(0.25f, {-50 * d, 50}),
                                                     engine::MoveBy::create(0.25f, {-50 * d, -50})}));
            boxAwardNotShow_ = false;
        } else {
            box->setPosition(place);
        }
    }
    box->setVisible(!opened);
    if (claimable)
        if (engine::SpritePtr glow = frameEffect("box_glow_", true)) {
            glow->setName("open_effect");
            glow->setPosition({box->getContentSize().width / 2, box->getContentSize().height / 2});
            box->addChild(glow, -1);
        }
    if (!opened) awardBoxTouches(box, last, claimable);
}

// A claimable box shrinks while pressed and is claimed on release; any other shows the tip of its
// content for as long as it is held. The listener keeps only a weak pointer, so it does not hold a
// removed box alive.
void CampaignMapWindow::awardBoxTouches(const engine::NodePtr& box, int64_t last, bool claimable) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    std::weak_ptr<engine::Node> weakBox = box;
    listener->onBegan = [this, weakBox, last, claimable](const engine::Touch&) {
        engine::NodePtr b = weakBox.lock();
        // Declining here lets the touch go on to other nodes once the box or the route is gone.
        if (!b || !route_) return false;
        if (claimable) {
            b->setScale(BOX_PRESSED_SCALE);
            return true;
        }
        // The tip is built on the first press and afterwards only shown and hidden. It is a child
        // of the route and goes when the route is rebuilt.
        engine::NodePtr tips = route_->getChildByName("box_tips");
        if (!tips) {
            const int64_t gift = static_cast<int64_t>(campaignTable().boxID(last));
            nlohmann::json awards = nlohmann::json::array();
            const std::vector<double>& items = app().tables().gift->items(gift);
            const std::vector<double>& nums = app().tables().gift->itemNum(gift);
            // Items and amounts are paired by position and the shorter list sets the end: three
            // items with two amounts give two awards.
            for (std::size_t i = 0; i < items.size() && i < nums.size(); ++i)
                awards.push_back({{"table_id", static_cast<long long>(items[i])}, {"item_num", nums[i]}});
            tips = MissionAwardTipWindow::create({{"awards", awards}});
            tips->setName("box_tips");
            tips->setAnchorPoint({0.5f, 0.5f});
            route_->addChild(tips, FIGURE_Z + 1);
        }
        // Centred on the screen whatever the route's place and scale.
        const engine::Director& director = engine::Director::getInstance();
        const engine::Vec2 centre =
            director.getVisibleOrigin() +
            engine::Vec2{director.getVisibleSize().width / 2, director.getVisibleSize().height / 2};
        tips->setPosition(route_->convertToNodeSpace(centre) -
                          engine::Vec2{tips->getContentSize().width / 2, tips->getContentSize().height / 2});
        tips->setVisible(true);
        return true;
    };
    // Shared by end and cancel. Both undo the pressed look or hide the tip, but only a real
    // release may claim.
    auto ended = [this, weakBox, last, claimable](const engine::Touch& touch, bool released) {
        engine::NodePtr b = weakBox.lock();
        if (!b) return;
        if (!claimable) {
            if (route_)
                if (engine::NodePtr tips = route_->getChildByName("box_tips")) tips->setVisible(false);
            return;
        }
        // Restored before the hit test, because the scale below is read from the box and must be
        // the resting one.
        b->setScale(BOX_SCALE);
        if (!released) return;
        const engine::Vec2 at =
            b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2});
        // The size on screen is the box's own size times each scale from the box up to the map.
        const float k = b->getScale() * (route_ ? route_->getScale() : 1) * map_->getScale();
        const engine::Size size = b->getContentSize();
        // The full size is allowed on either side of the centre, so the area is twice as wide and
        // high as the box: 100 wide at k 0.5 accepts 50 to the left and right.
        if (std::abs(touch.location.x - at.x) > size.width * k ||
            std::abs(touch.location.y - at.y) > size.height * k)
            return;
        // The glow bursts once, and then the award is claimed.
        if (engine::NodePtr glow = b->getChildByName("open_effect")) glow->removeFromParent();
        // The burst takes time to play and the window may close meanwhile, so its callback checks
        // before claiming.
        std::weak_ptr<engine::Node> alive = shared_from_this();
        engine::SpritePtr burst = frameEffect("box_open_", false, [this, alive, last] {
            if (!alive.expired()) openAwardBox(last);
        });
        // Without frames there is no callback to wait for, and the claim starts at once.
        if (!burst) return openAwardBox(last);
        burst->setName("open_effect");
        burst->setPosition({size.width / 2, size.height / 2});
        b->addChild(burst, 1);
    };
    listener->onEnded = [ended](const engine::Touch& t) { ended(t, true); };
    listener->onCancelled = [ended](const engine::Touch& t) { ended(t, false); };
    engine::Director::getInstance().getTouchDispatcher().addListener(box, listener);
}

// Asks the server for the bonus of the chapter's last stage. Goods, award window and record change
// only after a successful answer, so the client does not run ahead of the server.
void CampaignMapWindow::openAwardBox(int64_t tableID) {
    const auto record = recordOf(tableID);
    if (!record || !record->isRewarded || !passed(tableID)) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    app().backend().request(
        mid::GET_BONUS_AWARD, {{"table_id", tableID}},
        [this, alive, tableID](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // A refusal leaves the box where it is, to be tapped again.
            if (alive.expired() || !succeeded(err, answer) || !answer.contains("award")) return;
            addItems(answer["award"]);
            manager().openWindow("award", answer["award"]);
            // Written into the player's own map, since recordOf gives only a copy. The next
            // createAwardBox then finds the stage rewarded and keeps the box hidden.
            if (selfPlayer_ && selfPlayer_->worldMaps_) (*selfPlayer_->worldMaps_)[tableID].isRewarded = 1;
            // The route can have been removed while the request was under way, so the box is
            // looked up anew instead of being captured.
            if (route_)
                if (engine::NodePtr box = route_->getChildByName("award_box")) box->removeFromParent();
        });
}

}  // namespace ozu
