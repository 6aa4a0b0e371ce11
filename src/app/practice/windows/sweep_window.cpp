/*
 * Turns a sweep's answer into a column of rows, builds them all hidden when the window opens, and
 * then reveals them one icon at a time. The reveal is a chain: showRow uncovers a row, popIcon
 * walks through its icons, and nextRow advances the count and scrolls before the next showRow.
 * Each link is started by the end of the previous action, and animating_ is the shared flag that
 * keeps the chain going. A drag on the list clears that flag through scrollToEnd, which uncovers
 * everything and jumps to the final scroll position.
 */
#include "app/practice/windows/sweep_window.h"

#include <algorithm>
#include <map>

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/prompts.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {
namespace {

constexpr const char* SWEEP_ROW_LAYOUT = "windows/main_building/campaign_map/sweep_item.csb";
// Marks the automatic scroll on content_, so scrollToEnd can stop that move by its tag.
constexpr int SWEEP_MOVE_TAG = 2045;

engine::NodePtr sweepChild(const engine::NodePtr& root, std::string_view name) {
    return root ? engine::findNodeByName(root, name) : nullptr;
}

// A missing node, or one that is not a label, is passed over silently, so a row layout may lack
// any of these texts.
void sweepText(const engine::NodePtr& root, std::string_view name, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(sweepChild(root, name))) label->setString(text);
}

}  // namespace

// Everything is built before the reveal starts, because showRow and its followers index rows_ and
// move content_. The window must already be held by a shared_ptr here, as popIcon calls
// shared_from_this().
void SweepWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require<engine::Label>("title")->setString(tr("WORLD_BOSS_END_GET_AWARD"));
    const nlohmann::json& answer =
        openParams().contains("response") ? openParams()["response"] : openParams();
    // A named value, since `runs` may refer to it for the rest of the method.
    const nlohmann::json none = nlohmann::json::array();
    const nlohmann::json& runs =
        answer.is_object() && answer.contains("items") && answer["items"].is_array() ? answer["items"] : none;
    const nlohmann::json* economys =
        answer.is_object() && answer.contains("economys") && answer["economys"].is_array()
            ? &answer["economys"]
            : nullptr;
    int index = 0;
    for (const auto& run : runs) {
        // Resources are matched to runs by position. A shorter array or an entry that is not an
        // object leaves that run without a resource strip.
        const nlohmann::json* economy = economys && static_cast<std::size_t>(index) < economys->size() &&
                                                (*economys)[static_cast<std::size_t>(index)].is_object()
                                            ? &(*economys)[static_cast<std::size_t>(index)]
                                            : nullptr;
        // Raised between the lookup and the row: the arrays count from 0, the row's name and title
        // from 1.
        ++index;
        rows_.push_back(buildRow(index, run, economy, false));
    }
    // The extra award gets a row only when it holds something, while a run without drops keeps its
    // row and shows the notice.
    if (answer.is_object() && answer.contains("additional") && answer["additional"].is_array() &&
        !answer["additional"].empty())
        rows_.push_back(buildRow(index + 1, answer["additional"], nullptr, true));

    engine::NodePtr area = require("list");
    const engine::Size view = area->getContentSize();
    ScrollViewParams p;
    p.viewRect = engine::Rect{0, 0, view.width, view.height};
    p.direction = UIScrollView::DIRECTION_VERTICAL;
    list_ = UIScrollView::create(p);
    list_->setName("sweep_list");
    content_ = engine::Node::create();
    // At least as tall as the view, so that a few rows still hang from the top. With y growing
    // upwards, three rows in a shorter view give 612 and sit at 408, 204 and 0.
    const float height = std::max(view.height, ROW_STEP * static_cast<float>(rows_.size()));
    content_->setContentSize({view.width, height});
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setPosition(0, height - ROW_STEP * static_cast<float>(i + 1));
        rows_[i]->setVisible(false);
        content_->addChild(rows_[i]);
    }
    list_->addScrollNode(content_);
    area->addChild(list_);
    list_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") touchY_ = e.y;
        if (e.name == "moved") listMoved(touchY_, e.y);
    });
    // Taken once the content is in the list; contentOffset and scrollToEnd both measure from this
    // resting position.
    startY_ = content_->getPositionY();
    animating_ = !rows_.empty();
    shown_ = 0;
    // Counts the height of the rows revealed so far, including the one being shown; nextRow
    // compares it with SCROLL_ABOVE.
    height_ = ROW_STEP;
    if (animating_) showRow();
}

void SweepWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

float SweepWindow::contentOffset() const {
    return content_ ? content_->getPositionY() - startY_ : 0;
}

// Icons leave here hidden under the names item_1, item_2 and so on, which is how popIcon finds
// them. If the layout can't be loaded, a bare node still takes the row's place and the lookups
// below find nothing to fill.
engine::NodePtr SweepWindow::buildRow(int index, const nlohmann::json& drops, const nlohmann::json* economy,
                                      bool extra) {
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    engine::NodePtr row = manager().assets().loadNodeFromJson(SWEEP_ROW_LAYOUT);
    if (!row) row = engine::Node::create();
    row->setName("row_" + std::to_string(index));
    sweepText(row, "title", extra ? tr("EXTRA_AWARD") : formatText(tr("SWEEP_NUM"), index));
    if (extra)
        if (engine::NodePtr line = sweepChild(row, "line")) line->setVisible(false);
    sweepText(row, "no_item", tr("NO_SWEEP_ITEM"));
    const bool empty = !drops.is_array() || drops.empty();
    if (engine::NodePtr notice = sweepChild(row, "no_item")) notice->setVisible(empty);
    engine::NodePtr items = sweepChild(row, "item_node");
    engine::NodePtr strip = sweepChild(row, "eco_bg");
    if (!economy && strip) {
        // Without resources the drops move up into the strip's place.
        strip->setVisible(false);
        if (items) items->setPositionY(items->getPositionY() + strip->getContentSize().height);
    }
    int n = 0;
    if (items && drops.is_array()) {
        for (const auto& drop : drops) {
            if (!drop.is_object()) continue;
            const auto id = wholeNumber(drop.value("item_id", nlohmann::json()));
            const auto num = wholeNumber(drop.value("item_num", nlohmann::json()));
            // Skipped before n is raised, so the icon names stay without gaps; popIcon takes the
            // first missing number as the end of the row.
            if (!id) continue;
            auto icon = engine::Node::create();
            icon->setContentSize({ICON_SIZE, ICON_SIZE});
            // Centred, so that the pop scales about the icon's middle. The centres lie at x 42.5,
            // 132.5, 222.5 and so on.
            icon->setAnchorPoint({0.5f, 0.5f});
            icon->setPosition(ICON_SIZE / 2 + ICON_GAP * static_cast<float>(n), ICON_SIZE / 2);
            icon->setName("item_" + std::to_string(++n));
            if (hasApp())
                setItemAndAddTips(icon, *id, false, num ? std::optional<double>(*num) : std::nullopt);
            icon->setVisible(false);
            items->addChild(icon);
        }
    }
    if (economy && strip) {
        // The map's keys in sorted order, so that the row reads the same every time.
        std::map<std::string, nlohmann::json> keys;
        for (const auto& [key, amount] : economy->items()) keys[key] = amount;
        float x = 10;
        for (const auto& [key, amount] : keys) {
            const char* picture = key == "mana"  ? "images/icon/eco/bullet_big.png"
                                  : key == "exp" ? "images/icon/eco/exp_img.png"
                                                 : nullptr;
            // An unknown key takes up no room, as x moves on only after a drawn pair. With both
            // known keys, exp stands at 10 with its number at 60, and mana at 170 with its number
            // at 220.
            if (!picture) continue;
            engine::SpritePtr icon = manager().assets().loadSprite(std::string(picture));
            icon->setScale(key == "exp" ? 0.6f : 1);
            icon->setAnchorPoint({0, 0.5f});
            icon->setPosition(x, strip->getContentSize().height / 2);
            icon->setName("eco_" + key);
            strip->addChild(icon);
            auto label =
                engine::Label::createWithTTF(std::to_string(wholeNumber(amount).value_or(0)), "", 22);
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(x + 50, strip->getContentSize().height / 2);
            label->setName("eco_" + key + "_num");
            strip->addChild(label);
            x += 160;
        }
    }
    return row;
}

void SweepWindow::showRow() {
    if (!animating_ || shown_ >= rows_.size()) return;
    rows_[shown_]->setVisible(true);
    popIcon(shown_, 1);
}

// Shows one icon, and its action's last step calls this method for the next number. A row without
// icons therefore passes straight on to nextRow at icon 1.
void SweepWindow::popIcon(std::size_t row, int icon) {
    engine::NodePtr node = sweepChild(rows_[row], "item_" + std::to_string(icon));
    if (!node || node->getParent() == nullptr || node->getName() != "item_" + std::to_string(icon)) {
        nextRow();
        return;
    }
    node->setVisible(true);
    // The callback holds the window weakly and tests that before touching `this`, so a pending
    // action neither prolongs the window's life nor uses it after its end.
    std::weak_ptr<engine::Node> self = shared_from_this();
    node->runAction(engine::Sequence::create({engine::ScaleTo::create(POP_TIME, POP_SCALE),
                                              engine::ScaleTo::create(POP_TIME, 1),
                                              engine::CallFunc::create([this, self, row, icon] {
                                                  if (!self.expired()) popIcon(row, icon + 1);
                                              })}));
}

void SweepWindow::nextRow() {
    // After a skip, the icon chain already under way still runs to the end of its row and arrives
    // here; this stops it from going on.
    if (!animating_) return;
    ++shown_;
    height_ += ROW_STEP;
    if (shown_ >= rows_.size()) {
        animating_ = false;
        return;
    }
    // The second row brings the height to 408 and appears at once. The third brings 612, so from
    // there on the content first moves up one row and the callback then shows the new one.
    if (height_ <= SCROLL_ABOVE) {
        showRow();
        return;
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    auto step = engine::Sequence::create(
        {engine::MoveBy::create(AUTO_STEP_TIME, {0, ROW_STEP}), engine::CallFunc::create([this, self] {
             if (!self.expired()) showRow();
         })});
    step->setTag(SWEEP_MOVE_TAG);
    content_->runAction(step);
}

void SweepWindow::listMoved(float from, float to) {
    // Drags in either direction count. Once the reveal is over, moves only scroll the list.
    if (animating_ && std::abs(to - from) >= SKIP_DRAG) scrollToEnd();
}

// Needs the list built by willOpen. Touches stay off until the move ends, so a drag can't compete
// with it.
void SweepWindow::scrollToEnd() {
    animating_ = false;
    list_->setTouchEnabled(false);
    // The automatic step would otherwise keep shifting the content during the move below.
    content_->stopActionByTag(SWEEP_MOVE_TAG);
    for (const engine::NodePtr& row : rows_) {
        row->setVisible(true);
        if (engine::NodePtr items = sweepChild(row, "item_node"))
            for (const engine::NodePtr& icon : items->getChildren()) icon->setVisible(true);
    }
    // The same place the step-by-step reveal ends at: five rows give three steps, 612 above the
    // start. The count becomes a float before the subtraction, so zero or one row clamps to 0
    // instead of wrapping round.
    const float end = startY_ + std::max(0.0f, static_cast<float>(rows_.size()) - 2) * ROW_STEP;
    std::weak_ptr<engine::Node> self = shared_from_this();
    content_->runAction(
        engine::Sequence::create({engine::MoveTo::create(SKIP_TIME, {content_->getPositionX(), end}),
                                  engine::CallFunc::create([this, self] {
                                      if (!self.expired()) list_->setTouchEnabled(true);
                                  })}));
}

}  // namespace ozu
