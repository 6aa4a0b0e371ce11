/*
 * Draws one day's cell from a loaded layout and switches its marks. The award, the background
 * state and the arrow are set by separate calls, and none of them updates the others, so whoever
 * fills a cell sets all three. Named nodes are looked up again on each call through a helper that
 * throws when one is missing.
 */
#include "app/activities/nodes/sign_in_item.h"

#include "app/activities/nodes/layout_nodes.h"
#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/borders.h"
#include "engine/actions/actions.h"
#include "engine/nodes/label.h"

namespace ozu {

std::shared_ptr<SignInItem> SignInItem::create() {
    auto cell = std::make_shared<SignInItem>();
    cell->content_ = hasApp() ? app().assets().loadNodeFromJson(LAYOUT) : engine::Node::create();
    cell->content_->setAnchorPoint({0.5f, 0.5f});
    cell->addChild(cell->content_);
    // The resting place is kept because the bobbing moves the node itself. This lookup tolerates a
    // content node without an arrow.
    if (engine::NodePtr arrow = engine::findNodeByName(cell->content_, "arrow"))
        cell->arrowHome_ = arrow->getPosition();
    return cell;
}

engine::NodePtr SignInItem::part(const char* name) const {
    return layoutNode(content_, name, LAYOUT);
}

void SignInItem::setParams(const nlohmann::json& item) {
    item_ = item.is_object() ? item : nlohmann::json::object();
    // Absence becomes -1, so a level of 0 still shows a tag, "V0".
    const long long vip = readWholeField(item_, "double_vip_lv").value_or(-1);
    part("sign_item_bg")->setVisible(vip >= 0);
    if (vip >= 0)
        layoutNode<engine::Label>(content_, "tab_words", LAYOUT)
            ->setString("V" + std::to_string(vip) + (hasApp() ? app().translate("DOUBLE", false) : ""));
    engine::NodePtr icon = part("item");
    // Clears the earlier icon, so filling the cell again does not stack borders.
    icon->removeAllChildren();
    if (!hasApp()) return;
    const long long id = readWholeField(item_, "award_item_id").value_or(0);
    const long long crystal = readWholeField(item_, "award_crystal").value_or(0);
    // An item wins over crystals when the entry has both; crystals are drawn under id -1 with
    // their amount as the number.
    if (id > 0) {
        setItemBorder(icon, id, installedPictureSources(),
                      {.itemNum = static_cast<double>(readWholeField(item_, "award_item_num").value_or(0))});
    } else if (crystal > 0) {
        setItemBorder(icon, -1, installedPictureSources(), {.itemNum = static_cast<double>(crystal)});
    }
}

void SignInItem::setBg(int bgType) {
    bgType_ = bgType;
    part("black")->setVisible(false);
    part("select")->setVisible(bgType == SIGNED_ONCE || bgType == DONE);
    part("selected")->setVisible(bgType == NEXT);
    part("black")->setVisible(bgType == DONE);
}

void SignInItem::showArrow(bool on) {
    engine::NodePtr arrow = part("arrow");
    // A second call may come mid-bob: stopping and going home first keeps one action running from
    // the right place. From y 50 the arrow sinks to 40 and returns, one second each way.
    arrow->stopAllActions();
    arrow->setPosition(arrowHome_);
    arrow->setVisible(on);
    if (!on) return;
    const engine::Vec2 at = arrowHome_;
    auto bob = engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(1, {at.x, at.y - ARROW_BOB}), engine::MoveTo::create(1, at)}));
    arrow->runAction(bob);
}

bool SignInItem::arrowShown() const {
    return part("arrow")->isVisible();
}

}  // namespace ozu
