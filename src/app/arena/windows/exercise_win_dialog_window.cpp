/*
 * Shows the result of a climb in the arena's ranking and offers a rating prompt on the way out.
 * willOpen fills the captions and numbers from the open parameters, using 0 for a number that is
 * missing, and starts a short animation of the title picture. The button leads to confirm, which
 * may ask for the rating and then closes the window.
 */
#include "app/arena/windows/exercise_win_dialog_window.h"

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/prompts.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/label.h"

namespace ozu {

void ExerciseWinDialogWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    for (auto [node, key] : {std::pair{"history_text", "HISTORY_BEST_RANK"},
                             {"now_text", "NOW_RANK_TEXT"},
                             {"award_text", "AWARD_AVAILABLE"}})
        setStringByType(*require<engine::Label>(node), tr(key, true), wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("desc_text"), tr("RANK_AWARD_DESC"), wire(fontType::GRAY_SYSTEM));
    setStringByType(*require<engine::Label>("confirm_text"), tr("CONFIRM"), wire(fontType::TEXT));
    placeNumber("best_rank_node", readWholeField(p, "bestRank").value_or(0));
    placeNumber("now_rank_node", readWholeField(p, "nowRank").value_or(0));
    setStringByType(*require<engine::Label>("rank_diff_text"),
                    formatText(tr("RANK_DIFF"), readWholeField(p, "rankDiff").value_or(0)),
                    wire(fontType::GREEN));
    setStringByType(*require<engine::Label>("crystal_num"),
                    std::to_string(readWholeField(p, "crystalAward").value_or(0)),
                    wire(fontType::YELLOW_LIGHT));

    engine::NodePtr title = require("title_node");
    engine::SpritePtr picture = manager().assets().loadSprite(std::string(TITLE_IMAGE));
    picture->setName("title_picture");
    picture->setPosition({title->getContentSize().width / 2, title->getContentSize().height / 2});
    title->addChild(picture);
    // The picture swells to twice its size in 0.2 seconds and settles at its normal size in
    // another 0.3.
    picture->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 2), engine::ScaleTo::create(0.3f, 1)}));
    onRelease(require("confirm_btn"), [this] { confirm(); });
}

void ExerciseWinDialogWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Dimmed; a touch around the dialog closes it without the rating prompt.
    addBlockLayer();
}

// Puts a number label where the placeholder stands and hides the placeholder. Sharing its parent,
// anchor, position and drawing order keeps the number in the place and layer the layout set.
void ExerciseWinDialogWindow::placeNumber(const char* placeholder, long long value) {
    engine::NodePtr spot = require(placeholder);
    engine::LabelPtr number = manager().assets().loadLabel({}, std::string("rank_num"));
    number->setName(std::string(placeholder) + "_label");
    number->setString(std::to_string(value));
    number->setAnchorPoint(spot->getAnchorPoint());
    number->setPosition(spot->getPosition());
    spot->getParent()->addChild(number, spot->getLocalZOrder());
    spot->setVisible(false);
}

void ExerciseWinDialogWindow::confirm() {
    manager().hooks().playExitButtonSound();
    // Lower numbers are better ranks, so 3000 and below lead to the prompt. A missing rank is read
    // as 3001, one past the limit, and so asks for nothing. The parameters are read before the
    // window is closed, and nothing of it is used afterwards.
    if (readWholeField(openParams(), "bestRank").value_or(RATING_RANK + 1) <= RATING_RANK) checkCommentTips();
    manager().closeWindow(this);
}

}  // namespace ozu
