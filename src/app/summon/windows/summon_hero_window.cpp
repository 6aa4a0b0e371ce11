/*
 * Plays one hero's reveal as a chain of stages, each started by the end of the one before. The
 * back effect brings showCard, the end of the front effect brings cardShown, and taps lead on to
 * the panel or, for fragments, to a count and then to closing. stage_ guards the chain, so a
 * repeated effect event or a tap at the wrong moment does nothing. willOpen settles the hero and
 * the fragment count that the later steps read. willClose moves the guide on where its step asks
 * for that, then resumes an open award window before it announces the close.
 */
#include "app/summon/windows/summon_hero_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/sounds.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/pictures/borders.h"
#include "app/summon/models/summon_rules.h"
#include "app/summon/windows/summon_award_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/tables/skill_table.h"
#include "app/tables/star_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/city_host.h"
#include "app/ui/hero_animation.h"
#include "app/ui/stage_size.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr engine::Color4B REVEAL_RADAR_ODD{102, 30, 30, 178};
constexpr engine::Color4B REVEAL_RADAR_EVEN{185, 185, 185, 178};
constexpr float REVEAL_CARD_SCALE = 0.8f;
constexpr float REVEAL_DESC_WIDTH = 300;
constexpr float REVEAL_DESC_ROTATION = -6;

// Takes a node of any type: the cast gives null for one that is not a label, and then nothing is
// written.
void revealText(const engine::NodePtr& node, const std::string& text, fontType type) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
        setStringByType(*label, text, wire(type));
}

// The hand is on the right in both cases; noTip only decides whether tipType is set or left at its
// default.
GuideWindowOptions revealHandOnClose(bool noTip) {
    GuideWindowOptions options;
    options.hand = GuideHand::RIGHT;
    if (noTip) options.tipType = true;
    return options;
}

// Only nothing and false say "not fragments": openers pass true or the fragment count.
bool isStoneFlag(const nlohmann::json& v) {
    // The number 0 is neither null nor false, so it still marks fragments; willOpen then takes the
    // count from elsewhere.
    return !v.is_null() && !(v.is_boolean() && !v.get<bool>());
}

}  // namespace

void SummonHeroWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // partnerID wins over the table_id inside heros; with neither of them readable the hero ID
    // becomes 0.
    if (auto id = readWholeField(params, "partnerID"))
        heroID_ = static_cast<int>(*id);
    else
        heroID_ = static_cast<int>(readWholeField(jsonField(params, "heros"), "table_id").value_or(0));
    const nlohmann::json& stone = jsonField(params, "is_stone");
    fragments_ = isStoneFlag(stone);
    if (fragments_) {
        // The first source that has a count wins: a positive is_stone, then item_num, then the
        // star table's number for the hero's star. With is_stone true and item_num 30, the number
        // test fails and 30 is used; with is_stone 20, item_num is not read.
        if (stone.is_number() && readWhole(stone, "is_stone").value_or(0) > 0)
            fragmentCount_ = *readWhole(stone, "is_stone");
        else if (auto num = readWholeField(params, "item_num"))
            fragmentCount_ = *num;
        else
            fragmentCount_ = static_cast<long long>(
                app().tables().star->summonNum(static_cast<int64_t>(app().tables().hero->star(heroID_))));
    }
    // Stays hidden through all the card stages; openPanel shows it, which for fragments never
    // happens.
    require("panel")->setVisible(false);
}

void SummonHeroWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    playSound("ui_chouka");
    // No running scene, or one of another class, gives null from the cast and is passed over.
    if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
        scene->hideGuildShelterLayer();
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 1});

    // An empty node at the stage's centre, converted to this window's own space. Whatever is added
    // to it without a position is centred on it, and onTap can shrink card and effects together by
    // scaling this one node.
    front_ = engine::Node::create();
    front_->setName("front_stage");
    front_->setPosition(convertToNodeSpace({STAGE_WIDTH / 2, STAGE_HEIGHT / 2}));
    addChild(front_, 50);

    back_ = manager().assets().loadSkeletonAnimation(std::string(BACK_FX) + ".json",
                                                     std::string(BACK_FX) + ".atlas", 1);
    back_->setName("back_fx");
    engine::NodePtr bg = require("bg");
    back_->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
    bg->addChild(back_);
    // The listeners use a raw this, so they first test a weak pointer and do nothing once the
    // window is gone. A shared pointer would make the window own itself through its child's
    // listener, and it would not be freed.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The event's name is not compared: the first event brings the card, and the stage test in
    // showCard drops later ones.
    back_->setEventListener([this, alive](int, const std::string&, const std::string&) {
        if (!alive.expired()) showCard();
    });
    // A clip without its key frame still brings the card at its end.
    back_->setCompleteListener([this, alive](int, const std::string& clip, int) {
        if (!alive.expired() && clip == "texiao01") showCard();
    });
    // Started last, when both listeners are in place, so that no event of the clip can be missed.
    back_->setAnimation(0, "texiao01", false);
}

void SummonHeroWindow::showCard() {
    // Both the key event and the clip's end come here. The first call leaves Opening, so the card
    // is built once.
    if (stage_ != Stage::Opening) return;
    stage_ = Stage::CardIn;
    const AppTables& tables = app().tables();
    const std::string fx = std::string(FRONT_FX);
    // The same skeleton is loaded twice so that one copy plays over the card and the other under
    // it: orders 3 and 1 around the card's 2.
    frontFx_ = manager().assets().loadSkeletonAnimation(fx + ".json", fx + ".atlas", 1);
    frontFx_->setName("front_fx");
    front_->addChild(frontFx_, 3);
    middleFx_ = manager().assets().loadSkeletonAnimation(fx + ".json", fx + ".atlas", 1);
    middleFx_->setName("middle_fx");
    front_->addChild(middleFx_, 1);
    middleFx_->setAnimation(0, "texiao02", false);
    // Queued on the same track behind texiao02, so the loop takes over when that clip ends.
    middleFx_->addAnimation(0, "texiao04", true);

    auto card = engine::Node::create();
    card->setName("hero_card");
    // A hero without a model ID passes no picture name. Name and stars are children of the
    // drawing, so they appear only if there is one.
    const std::optional<int> model = tables.hero->modelID(heroID_);
    auto border = getCardBorder(manager().assets(), std::nullopt);
    auto drawing = manager().assets().loadSprite(
        model ? std::optional<std::string>(tables.model->draw(*model)) : std::nullopt);
    if (border) {
        border->setScale(REVEAL_CARD_SCALE);
        card->addChild(border);
    }
    if (drawing) {
        drawing->setName("drawing");
        drawing->setScale(REVEAL_CARD_SCALE);
        card->addChild(drawing);
        const engine::Size s = drawing->getContentSize();
        LabelOptions big;
        big.size = 36;
        auto name = manager().assets().loadLabel(big);
        name->setName("card_name");
        setStringByType(*name, tables.hero->name(heroID_), wire(fontType::WHITE_TITLE));
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(20, 60);
        drawing->addChild(name);
        const int stars = static_cast<int>(tables.hero->star(heroID_));
        // Stars start at x 20 and step by 50, so three stars stand at 20, 70 and 120. These are
        // the drawing's own coordinates, and its 0.8 scale applies to them too: a star ends up at
        // 1.3 × 0.8 = 1.04.
        for (int i = 0; i < stars; ++i) {
            auto star = manager().assets().loadSprite(std::string("images/common/star_big.png"));
            if (!star) continue;
            star->setScale(1.3f);
            star->setPosition(20 + static_cast<float>(i) * 50, 20);
            drawing->addChild(star);
        }
        (void)s;
    }
    front_->addChild(card, 2);
    card->setScale(0.5f);
    // The card node draws nothing itself; border and drawing follow its opacity only through the
    // cascade, and would otherwise be fully visible from the start.
    card->setCascadeOpacityEnabled(true);
    card->setOpacity(0);
    // The card grows from 0.5 past full size to 1.1 and settles at 1 after 0.27 seconds, while the
    // fade runs beside the first 0.1.
    card->runAction(engine::Spawn::create({engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.1f),
                                                                     engine::ScaleTo::create(0.17f, 1.0f)}),
                                           engine::FadeIn::create(0.1f)}));

    std::weak_ptr<engine::Node> alive = shared_from_this();
    // This listener stays on while cardShown loops texiao03 on the same node; the name test lets
    // only the entry clip through.
    frontFx_->setCompleteListener([this, alive](int, const std::string& clip, int) {
        if (!alive.expired() && clip == "texiao01") cardShown();
    });
    frontFx_->setAnimation(0, "texiao01", false);
}

void SummonHeroWindow::cardShown() {
    if (stage_ != Stage::CardIn) return;
    frontFx_->setAnimation(0, "texiao03", true);
    stage_ = Stage::WaitingTap;
    auto layer = engine::Node::create();
    layer->setName("tap_layer");
    layer->setContentSize({STAGE_WIDTH, STAGE_HEIGHT});
    layer->setPosition(convertToNodeSpace({0, 0}));
    addChild(layer, 100);
    tapLayer_ = layer;
    tapListener_ = std::make_shared<engine::TouchListener>();
    tapListener_->swallowTouches = true;
    // No bounds test here and no position test in onBegan, so a tap beside the card counts as
    // well.
    tapListener_->hitTestBounds = false;
    tapListener_->onBegan = [](const engine::Touch&) { return true; };
    std::weak_ptr<engine::Node> alive = shared_from_this();
    tapListener_->onEnded = [this, alive](const engine::Touch&) {
        if (!alive.expired()) onTap();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(layer, tapListener_);
}

// For a whole hero the first tap opens the panel. For fragments the first tap shrinks the card and
// the second closes the window; taps during the 0.8 seconds of shrinking fall to the default case
// and are ignored.
void SummonHeroWindow::onTap() {
    switch (stage_) {
        case Stage::WaitingTap:
            if (!fragments_) return openPanel();
            stage_ = Stage::Shrinking;
            {
                std::weak_ptr<engine::Node> alive = shared_from_this();
                // The stage accepts the closing tap only after the text has been added, so the
                // count cannot be tapped away before it is seen.
                front_->runAction(engine::Sequence::create(
                    {engine::ScaleTo::create(SHRINK_TIME, 0.6f), engine::CallFunc::create([this, alive] {
                         if (alive.expired()) return;
                         LabelOptions options;
                         options.size = 24;
                         auto text = manager().assets().loadLabel(options);
                         text->setName("fragment_text");
                         const int star = static_cast<int>(app().tables().hero->star(heroID_));
                         // The translated text is given the star first and the count second, so
                         // each translation has to fit that order.
                         setStringByType(*text,
                                         formatText(manager().hooks().translate("SUMMON_FRAGMENT_DES"), star,
                                                    fragmentCount_),
                                         wire(fontType::WHITE_TEXT));
                         text->setAnchorPoint({0.5f, 0.5f});
                         text->setPosition(convertToNodeSpace({STAGE_WIDTH / 2, 150}));
                         // Order 60 lies over the card stage at 50 and under the tap layer at 100.
                         addChild(text, 60);
                         stage_ = Stage::WaitingSecondTap;
                     })}));
            }
            return;
        case Stage::WaitingSecondTap:
            manager().closeWindow(this);
            return;
        default:
            return;
    }
}

void SummonHeroWindow::openPanel() {
    stage_ = Stage::Panel;
    // The tap listener swallows touches across the stage, so it must go before the panel is used
    // or it would keep taking taps meant for the panel's buttons. It is removed by node, while the
    // layer still exists.
    if (tapLayer_) {
        engine::Director::getInstance().getTouchDispatcher().removeListenersForNode(tapLayer_.get());
        tapLayer_->removeFromParent();
        tapLayer_.reset();
    }
    front_->setVisible(false);
    require("panel")->setVisible(true);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const AppTables& tables = app().tables();
    revealText(require("close_txt"), tr("CONFIRM"), fontType::WHITE_BUTTON);
    const std::pair<const char*, const char*> labels[] = {
        {"attack_lbl", "ATTACK_TEXT"}, {"defence_lbl", "DEFENCE_TEXT"}, {"control_lbl", "CONTROL_TEXT"},
        {"range_lbl", "RANGE_TEXT"},   {"push_lbl", "PUSH_MAP_TEXT"},   {"support_lbl", "SUPPORT_TEXT"}};
    for (const auto& [node, key] : labels) revealText(require(node), tr(key), fontType::WHITE_TEXT);
    revealText(require("radar_title"), tr("ATTR_SCORE_TITLE"), fontType::YELLOW_LIGHT);
    revealText(require("hero_name"), tables.hero->name(heroID_), fontType::YELLOW_NAME);
    revealText(require("new_title"), tr("SUMMON_NEW_HERO_DES"), fontType::YELLOW_LIGHT);
    auto desc = require<engine::Label>("hero_desc");
    desc->setDimensions(REVEAL_DESC_WIDTH, 0);
    // The top-left anchor is also the pivot of the slight turn; it stays put, and a longer text
    // grows downward from it.
    desc->setAnchorPoint({0, 1});
    desc->setRotation(REVEAL_DESC_ROTATION);
    setStringByType(*desc, tables.hero->heroDes(heroID_), wire(fontType::WHITE_TEXT));
    drawRadar();
    placeGuideHand();

    std::weak_ptr<engine::Node> alive = shared_from_this();
    const int hero = heroID_;
    // The panel is already up while the assets load, so the figure joins it when they are ready.
    // The window may have closed by then, hence the test at the start of the callback.
    assetDownload().preloadCharacters({hero}, [this, alive, hero] {
        if (alive.expired()) return;
        const AppTables& t = app().tables();
        const std::optional<int> model = t.hero->modelID(hero);
        // Without a model ID, or a figure built from it, the panel simply stays without one.
        if (!model) return;
        auto figure = HeroAnimation::create(hero, *model, 1, installedPictureSources());
        if (!figure) return;
        figure->setName("hero_model");
        require("model_pos")->addChild(figure);
        std::string clip;
        if (auto skill = t.hero->getSkill(hero, 1); skill && t.skill->hasID(*skill))
            clip = t.skill->animName(*skill);
        // The model lacking the skill's clip stays as it is: "wait3" follows only that clip's end.
        auto played = std::make_shared<bool>(false);
        // The figure may hold this callback, and a shared pointer inside it would make the figure
        // keep itself alive.
        std::weak_ptr<HeroAnimation> handle = figure;
        *played = !clip.empty() && figure->playAnimation_(clip, false, [handle, played] {
            // played turns true only after playAnimation_ has returned true, so a callback made
            // from within that call does not start the loop.
            if (auto f = handle.lock(); f && *played) f->playAnimation_("wait3", true);
        });
    });
}

// Draws the six-sided shape as six triangles, each from the centre to two neighbouring points. The
// modulo closes the ring: the last triangle, at index 5, joins points 5 and 0.
void SummonHeroWindow::drawRadar() {
    engine::NodePtr radar = require("radar");
    // Used as a point in the radar's own space, because the fan and the dots are children of the
    // radar.
    const engine::Vec2 centre = require("radar_centre")->getPosition();
    const std::array<engine::Vec2, 6> points = radarPoints(app().tables().hero->attrRates(heroID_), centre);
    auto fan = engine::DrawNode::create();
    fan->setName("radar_fan");
    radar->addChild(fan, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The colour names count from one, as the dot names do: index 0 is the first triangle and
        // takes the odd colour.
        const engine::Color4B colour = i % 2 == 0 ? REVEAL_RADAR_ODD : REVEAL_RADAR_EVEN;
        fan->drawPolygon({centre, points[i], points[(i + 1) % points.size()]}, {colour, colour, colour});
        auto dot = manager().assets().loadSprite(std::string(RADAR_DOT));
        // Only the dot is skipped; its triangle has been drawn already.
        if (!dot) continue;
        dot->setName("radar_dot_" + std::to_string(i + 1));
        dot->setPosition(points[i]);
        radar->addChild(dot, 1);
    }
}

// Each branch puts the hand on the close button. CLICK_GET_YALUN also moves the guide on at once,
// whereas GET_MASTER and GET_YALUN wait for willClose. One branch runs per call, so a step reached
// here is not examined again.
void SummonHeroWindow::placeGuideHand() {
    if (!isDuringForceGuide()) return;
    engine::NodePtr close = require("close");
    if (nowGuideEqualTo(wire(GuideVersionB::GET_MASTER)) ||
        nowGuideEqualTo(wire(GuideVersionB::NORMAL_SUMMON_END)) ||
        nowGuideEqualTo(wire(GuideVersionB::HIGH_SUMMON_3))) {
        showGuideWnd(close, revealHandOnClose(true));
    } else if (nowGuideEqualTo(wire(GuideVersionB::CLICK_GET_YALUN))) {
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
        showGuideWnd(close, revealHandOnClose(false));
    } else if (nowGuideEqualTo(wire(GuideVersionB::GET_YALUN))) {
        showGuideWnd(close, revealHandOnClose(false));
    }
}

void SummonHeroWindow::willClose(const nlohmann::json& params) {
    // All that needs the app's models, windows or events sits behind this test; the base class
    // closes either way.
    if (hasApp()) {
        auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER);
        if (nowGuideEqualTo(wire(GuideVersionB::GET_MASTER))) {
            // The step moves before checkGuide is called, so the host sees the new step and not
            // the finished one.
            if (progress) progress->setNextGuideID();
            if (auto city = std::dynamic_pointer_cast<CityHost>(manager().getWindow("main_building_main"))) {
                // The old guide window closes before checkGuide, so that one opened by that call
                // is not closed by mistake.
                if (manager().isWindowOpen("guide")) manager().closeWindow("guide");
                city->checkGuide();
            }
        } else if (nowGuideEqualTo(wire(GuideVersionB::GET_YALUN))) {
            if (progress) progress->setNextGuideID();
            if (auto roster = std::dynamic_pointer_cast<GuideStepHost>(manager().getWindow("hero_collect")))
                roster->checkGuide();
        }
        // The results wait while a hero is revealed; this sets them going again. When the reveal
        // was opened without them, the cast gives null.
        if (auto results = std::dynamic_pointer_cast<SummonAwardWindow>(manager().getWindow("summon_award")))
            results->start(true);
        events().dispatchEvent(Event(event::SUMMON_HERO_CLOSE));
    }
    BaseWindow::willClose(params);
}

}  // namespace ozu
