/*
 * Turns a broadcast's parameters into coloured pieces, joins them into one label, and lets it
 * stand centred or scroll. willOpen notes where the text belongs and adds the tap listener;
 * updateText rebuilds the label and can be called again while the banner is open. onRestorShow
 * starts the timer that closes the banner, and willClose cancels it.
 */
#include "app/chat/windows/broadcast_window.h"

#include "app/app_context.h"
#include "app/chat/models/shown_field.h"
#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/model/json_fields.h"
#include "app/pictures/rich_text.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

engine::Color3B bannerRgb(const Rgba& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// Translation and hero lookup are passed in, so the forms need neither a window nor loaded tables.
// Fixed words are white and filled-in values yellow: type 1 with rank 3 gives the congratulation,
// the name, the first ranking text, "3" and the second ranking text.
std::vector<BroadCastWindow::Piece> BroadCastWindow::pieces(
    const nlohmann::json& params, const std::function<std::string(std::string_view)>& tr,
    const std::function<std::optional<std::string>(int)>& heroName) {
    const nlohmann::json& p = params.is_object() ? params : nlohmann::json::object();
    const std::vector<Piece> plain{{shownField(p, "text"), color::YELLOW}};
    if (!p.contains("type")) return plain;
    const std::optional<long long> type = readWholeField(p, "type");
    const nlohmann::json& details = jsonField(p, "params");
    const std::string name = shownField(details, "player_name");
    const Rgba W = color::WHITE;
    const Rgba Y = color::YELLOW;
    // A type that is present but not a whole number counts as 0 and ends in the default, the plain
    // text.
    switch (type.value_or(0)) {
        case 1:
            return {{tr("CONGRATULATION"), W},
                    {name, Y},
                    {tr("RANKING_ABOVE_1"), W},
                    {shownField(details, "rank"), Y},
                    {tr("RANKING_ABOVE_2"), W}};
        case 2: {
            const long long level = readWholeField(details, "level").value_or(0);
            // Checked before the cast below, where a level of 0 would wrap to a huge index. A
            // missing level counts as 0 and shows the plain text; level 3 reads index 2, 3000
            // points.
            if (level < 1 || level > static_cast<long long>(CONSULATE_POINTS.size())) return plain;
            return {{tr("CONGRATULATION"), W},
                    {name, Y},
                    {tr("CONSULATE_INTEGRATION_UP_1"), W},
                    {std::to_string(CONSULATE_POINTS[static_cast<std::size_t>(level - 1)]), Y},
                    {tr("CONSULATE_INTEGRATION_UP_2"), W}};
        }
        case 3: {
            const std::optional<std::string> hero =
                heroName(static_cast<int>(readWholeField(details, "hero_id").value_or(0)));
            if (!hero) return plain;
            // The path completes a translation key: a path of 2, sent as number or text, looks up
            // HERO_GAINING_PATH_2.
            return {{tr("CONGRATULATION"), W}, {name, Y},
                    {tr("HERO_GAINING_1"), W}, {tr("HERO_GAINING_PATH_" + shownField(details, "path")), Y},
                    {tr("HERO_GAINING_2"), W}, {*hero, Y}};
        }
        case 4:
            return {{tr("CONGRATULATION"), W}, {name, Y}, {tr("HERO_GAINING_ALL"), W}};
        case 5: {
            const std::optional<std::string> hero =
                heroName(static_cast<int>(readWholeField(details, "hero_id").value_or(0)));
            if (!hero) return plain;
            return {{tr("CONGRATULATION"), W},
                    {name, Y},
                    {tr("HERO_FIVE_STAR_1"), W},
                    {*hero, Y},
                    {tr("HERO_FIVE_STAR_2"), W}};
        }
        default:
            return plain;
    }
}

void BroadCastWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Read before updateText moves the node. Later updates also measure from this place; taking
    // the node's current position instead would shift the text further with each one.
    textPlace_ = require("text_node")->getPosition();
    updateText(params);
    // A tap anywhere on the banner closes it; the touch goes on to what lies below.
    letTouchesThrough();
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = false;
    engine::NodeHandle bg = require("top_word_bg");
    // The touch is tested in the background's own coordinates, edges included. Only the start of
    // the touch is tested, so a finger that slides off before lifting still closes the banner.
    listener->onBegan = [bg](const engine::Touch& touch) {
        engine::NodePtr b = bg.lock();
        if (!b) return false;
        const engine::Vec2 at = b->convertToNodeSpace(touch.location);
        const engine::Size s = b->getContentSize();
        return at.x >= 0 && at.y >= 0 && at.x <= s.width && at.y <= s.height;
    };
    WindowManager* windows = &manager();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The manager is held as a bare pointer, and is used only while the window object still
    // exists.
    listener->onEnded = [windows, alive](const engine::Touch&) {
        if (!alive.expired()) windows->closeWindow("broadcast_window");
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(bg.lock(), listener);
}

void BroadCastWindow::updateText(const nlohmann::json& params) {
    const AppTables* tables = hasApp() ? &app().tables() : nullptr;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // Without the app or its hero table no hero is known, and the congratulations that name one
    // fall back to the plain text.
    auto heroName = [tables](int id) -> std::optional<std::string> {
        if (!tables || !tables->hero || !tables->hero->isHero(id)) return std::nullopt;
        return tables->hero->name(id);
    };
    const std::vector<Piece> shown = pieces(params, tr, heroName);
    std::vector<std::string> texts;
    std::vector<engine::Color3B> colors;
    for (const Piece& piece : shown) {
        texts.push_back(piece.text);
        colors.push_back(bannerRgb(piece.color));
    }
    LabelOptions options;
    options.size = FONT_SIZE;
    options.color = engine::Color4B{color::YELLOW.r, color::YELLOW.g, color::YELLOW.b, 255};
    engine::NodePtr holder = require("text_node");
    // The scroll repeats forever, so it has to stop first; otherwise a short text that follows a
    // long one would go on being moved.
    holder->stopAllActions();
    holder->removeAllChildren();
    label_ = createColorLabel(manager().assets(), options, texts, colors);
    label_->setName("text");
    label_->setAnchorPoint({0, 0.5f});
    const engine::Size size = label_->getContentSize();
    // Anchored at its left middle and raised by half its height, the label fills the holder
    // exactly from 0 to its height.
    label_->setPosition(0, size.height / 2);
    holder->addChild(label_);
    holder->setContentSize(size);
    holder->setAnchorPoint({0, 0});

    std::string joined;
    for (const std::string& t : texts) joined += t;
    // The pieces are measured as one text. 40 Latin letters make 20 units and stand still; 41 make
    // 20.5 and scroll.
    scrolling_ = getTextLen(joined) > SCROLL_LIMIT;
    // Centres the text on the noted place: with y 30 and a height of 24 the holder starts at 18
    // and ends at 42.
    const float y = textPlace_.y - size.height / 2;
    if (!scrolling_) {
        holder->setPosition(textPlace_.x - size.width / 2, y);
        return;
    }
    // Each pass moves the text by twice its own width, from the container's right edge.
    const float start = require("container")->getContentSize().width;
    holder->setPosition(start, y);
    engine::Node* node = holder.get();
    // Every pass takes the same 16 seconds, so longer texts run faster: 800 wide covers 1600, or
    // 100 a second. MoveTo heads for a fixed point, so without the reset after it the second pass
    // would stay where the first ended.
    holder->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(SCROLL_SECONDS, {start - 2 * size.width, y}),
         engine::CallFunc::create([node, start, y] { node->setPosition(start, y); })})));
}

// The close delay is twice the table's announce_last_time, so a value of 8 gives 16; with no app,
// table or value it is 0.
void BroadCastWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    const double last = hasApp() && app().tables().misc
                            ? app().tables().misc->getNumber("announce_last_time").value_or(0)
                            : 0;
    createScheduler(CLOSE_TIMER, static_cast<float>(last * 2),
                    [](BaseWindow& w) { w.manager().closeWindow("broadcast_window"); });
}

void BroadCastWindow::willClose(const nlohmann::json& params) {
    unschedule(CLOSE_TIMER);
    BaseWindow::willClose(params);
}

// The joined text of all pieces, or empty before the first updateText.
std::string BroadCastWindow::text() const {
    return label_ ? label_->getString() : std::string();
}

}  // namespace ozu
