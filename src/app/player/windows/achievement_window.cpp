/*
 * Shows the achievement page and lets the player claim the level award. willOpen draws what the
 * Achievement model already holds, asks the server for fresh data and draws again when it answers.
 * A claim goes the same way round: request, hand the rewards to SelfPlayer, reload the achievement
 * info, redraw. The fill methods only read the model, apart from fillAward, which also records the
 * level on show in shownLevel_.
 */
#include "app/player/windows/achievement_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/tables/achievement_level_table.h"
#include "app/tables/achievement_table.h"
#include "app/tables/app_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/picture_sources.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/scroll_view.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

engine::NodePtr childOf(const engine::NodePtr& root, std::string_view name) {
    return root ? engine::findNodeByName(root, name) : nullptr;
}

// Does nothing when the node is missing or no label, so cells built without a layout need no
// special case.
void setLabel(const engine::NodePtr& root, std::string_view name, const std::string& text, fontType type) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(childOf(root, name)))
        setStringByType(*label, text, wire(type));
}

void showChild(const engine::NodePtr& root, std::string_view name, bool visible) {
    if (engine::NodePtr n = childOf(root, name)) n->setVisible(visible);
}

// Gives 0 for a record that is no object or a field that cannot be read as a whole number; callers
// treat 0 as "none", as with the rank.
long long recordNumber(const nlohmann::json& record, const char* key) {
    return record.is_object() ? readWholeField(record, key).value_or(0) : 0;
}

}  // namespace

// Also used by AchievementGetWindow, so both windows show the same picture; id 7 gives
// "icon_7.png" in the achievement folder.
std::string AchievementWindow::iconPicture(long long id) {
    return "windows/mission/achievement/icon_" + std::to_string(id) + ".png";
}

std::string AchievementWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void AchievementWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    setLabel(contentView(), "title_text", tr("ACHIEVE"), fontType::YELLOW_LIGHT);
    require<engine::Label>("award_text")->setString(tr("GET_AWARD"));
    onRelease(require("award_btn"), [this] {
        manager().hooks().playButtonSound();
        claimAward();
    });
    if (!hasApp()) return;
    achievements_ = app().models().load<Achievement>(ModelType::ACHIEVEMENT);
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    refreshWindow();
    if (!achievements_) return;
    // The page always shows the server's latest; until it answers it shows what the model holds.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The answer can arrive after the window is gone. The weak pointer is tested before `this` is
    // touched, and does not keep the window alive. The code is ignored: after a failure the page
    // is redrawn from what the model still holds.
    achievements_->loadAchievementInfo(nlohmann::json::object(), [this, alive](error, const nlohmann::json&) {
        if (!alive.expired()) refreshWindow();
    });
}

// Each part clears or overwrites what it drew before, so this may be called repeatedly. The list
// goes back to the top each time.
void AchievementWindow::refreshWindow() {
    fillSummary();
    fillAward();
    fillList();
}

void AchievementWindow::fillSummary() {
    // Without the model an empty object stands in, which makes the level and points 0 and the rank
    // "-".
    const nlohmann::json base = achievements_ ? achievements_->baseInfo : nlohmann::json::object();
    setLabel(contentView(), "level_text",
             formatText(tr("ACHIEVEMENT_LEVEL_TEXT"), recordNumber(base, "point_level")),
             fontType::YELLOW_LIGHT);
    setLabel(contentView(), "point_text",
             tr("ACHIEVEMENT_POINT") + tr("COLON") + std::to_string(recordNumber(base, "total_points")),
             fontType::TEXT);
    const long long rank = recordNumber(base, "rank");
    setLabel(contentView(), "rank_text",
             tr("ACHIEVEMENT_RANK_TEXT") + tr("COLON") + (rank > 0 ? std::to_string(rank) : std::string("-")),
             fontType::TEXT);
}

void AchievementWindow::fillAward() {
    // An award ready to be claimed comes first; only when there is none does the page fall back to
    // the level the model picks for showing.
    const long long canTake = achievements_ ? achievements_->getCanAwardLev() : 0;
    shownLevel_ = canTake > 0 ? std::optional<long long>(canTake)
                              : (achievements_ ? achievements_->getShowAwardLev() : std::nullopt);
    const AchievementLevelTable* levels = hasApp() ? app().tables().achievementLevel.get() : nullptr;
    engine::NodePtr items = require("award_items");
    items->removeAllChildren();
    // Every award taken: the top level stays shown, marked as taken.
    const bool allTaken = shownLevel_ && canTake == 0 && levels && levels->isMaxCanAwardLev(*shownLevel_) &&
                          recordNumber(achievements_->baseInfo, "point_level") >= *shownLevel_;
    setLabel(contentView(), "award_title",
             shownLevel_ ? formatText(tr("ACHIEVEMENT_LEVEL_AWARD"), *shownLevel_) : std::string(),
             fontType::YELLOW_LIGHT);
    if (shownLevel_ && levels && hasApp()) {
        const std::vector<double>& ids = levels->items(*shownLevel_);
        const std::vector<double>& nums = levels->itemNums(*shownLevel_);
        const PictureSources sources = installedPictureSources();
        // The area is split into equal slots with an icon in the middle of each: a width of 200
        // gives slots of 100 and centres at 50 and 150. Awards beyond AWARD_SLOTS are not drawn.
        const float slot = items->getContentSize().width / AWARD_SLOTS;
        for (std::size_t k = 0; k < ids.size() && k < static_cast<std::size_t>(AWARD_SLOTS); ++k) {
            auto icon = engine::Node::create();
            icon->setName("award_icon_" + std::to_string(k + 1));
            icon->setContentSize({80, 80});
            icon->setAnchorPoint({0.5f, 0.5f});
            icon->setPosition(slot * (static_cast<float>(k) + 0.5f), items->getContentSize().height / 2);
            items->addChild(icon);
            const auto itemID = static_cast<std::int64_t>(ids[k]);
            setItemBorder(icon, itemID, sources,
                          {
                              .itemNum = k < nums.size() ? std::optional<double>(nums[k]) : std::nullopt,
                          });
        }
    }
    auto button = require<engine::Button>("award_btn");
    // Only an award that can be taken gets the button; otherwise the note says why.
    button->setVisible(canTake > 0);
    button->setBright(canTake > 0);
    button->setEnabled(canTake > 0);
    // Stays empty while an award can be claimed or when there is no level to show.
    std::string note;
    if (allTaken)
        note = tr("ALREADY_GET");
    else if (shownLevel_ && canTake == 0)
        note = tr("ACHIEVEMENT_NOT_REACHED");
    setLabel(contentView(), "award_done_text", note, fontType::BROWN_DESC);
}

// Works out the level from the model again at the moment of the tap, rather than using
// shownLevel_, which may also name a level that cannot be claimed.
void AchievementWindow::claimAward() {
    if (claiming_ || !achievements_) return;
    const long long level = achievements_->getCanAwardLev();
    if (level <= 0) return;
    // Stays set across both requests, the claim and the reload after it. Until the reload is
    // answered the model may still report the same level as claimable.
    claiming_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    achievements_->getAchievementAward(
        {{"point_level", level}}, [this, alive](error err, const nlohmann::json& answer) {
            if (alive.expired()) return;
            if (!succeeded(err, answer)) {
                // A refused claim leaves the page as it was, so the button has to work again at
                // once.
                claiming_ = false;
                return;
            }
            const nlohmann::json awards = answer.value("awards", nlohmann::json::array());
            if (self_ && awards.is_array() && !awards.empty()) self_->handleRewards(awards);
            // The award status comes from the server again, so a second claim is not offered.
            achievements_->loadAchievementInfo(nlohmann::json::object(),
                                               [this, alive](error, const nlohmann::json&) {
                                                   if (alive.expired()) return;
                                                   // Cleared even when the reload fails; otherwise no
                                                   // further claim could be made from this window.
                                                   claiming_ = false;
                                                   refreshWindow();
                                               });
        });
}

engine::NodePtr AchievementWindow::cell(const nlohmann::json& record) {
    engine::NodePtr c = hasApp() ? app().assets().loadNodeFromJson(CELL) : nullptr;
    if (!c) c = engine::Node::create();
    const long long id = recordNumber(record, "achieve_id");
    c->setName("achievement_" + std::to_string(id));
    const AchievementTable* table = hasApp() ? app().tables().achievement.get() : nullptr;
    const nlohmann::json times = record.value("complete_time", nlohmann::json::array());
    // Used both as the number of finished stages and as the position, counted from 1, of the last
    // finished one; 0 means none is finished.
    const long long latest = Achievement::getLatestIndex(times);
    const long long stages = times.is_array() ? static_cast<long long>(times.size()) : 0;
    const long long progress = recordNumber(record, "progress");
    // The stage being worked on, or the last one once all are finished.
    std::optional<double> target;
    if (table && !table->targets(id).empty()) {
        const std::vector<double>& targets = table->targets(id);
        // The number of finished stages is also the index of the next target. With targets 10, 50
        // and 100, one finished stage gives 50; three give index 2, the last, instead of running
        // past the end.
        target = targets[static_cast<std::size_t>(
            std::min<long long>(latest, static_cast<long long>(targets.size()) - 1))];
    }
    setLabel(c, "name", table ? tr(table->name(id)) : std::string(), fontType::YELLOW_LIGHT);
    setLabel(
        c, "desc",
        table && target ? formatText(tr(table->desc(id)), static_cast<long long>(*target)) : std::string(),
        fontType::BROWN_DESC);
    // A record with no stages does not count as finished.
    const bool done = stages > 0 && latest >= stages;
    setLabel(c, "progress",
             done ? tr("ACHIEVEMENT_ALL_STAGES")
                  : formatText("%d/%d", std::min(progress, static_cast<long long>(target.value_or(0))),
                               static_cast<long long>(target.value_or(0))),
             fontType::TEXT);
    // With three stages and one finished, mark 1 is on and marks 2 and 3 are off. With two stages,
    // mark 3 shows neither of its pictures.
    for (int k = 1; k <= STAGE_MARKS; ++k) {
        showChild(c, "stage_on_" + std::to_string(k), k <= latest);
        showChild(c, "stage_off_" + std::to_string(k), k > latest && k <= stages);
    }
    std::string finished;
    if (latest > 0 && achievements_) {
        // A time that is no whole number leaves the finish text empty.
        const auto when = wholeNumber(times[static_cast<std::size_t>(latest - 1)]);
        if (when) finished = achievements_->createFinishedTimeString(static_cast<double>(*when));
    }
    setLabel(c, "finish_time", finished, fontType::BROWN_DESC);
    if (engine::NodePtr icon = childOf(c, "icon"); icon && hasApp()) {
        icon->removeAllChildren();
        if (auto picture = app().assets().loadSprite(iconPicture(id))) {
            picture->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
            icon->addChild(picture);
        }
    }
    return c;
}

void AchievementWindow::fillList() {
    auto list = require<engine::ScrollView>("list");
    list->getInnerContainer()->removeAllChildren();
    std::vector<engine::NodePtr> cells;
    if (achievements_ && achievements_->achieveList.is_array())
        for (const nlohmann::json& record : achievements_->achieveList) cells.push_back(cell(record));
    const engine::Size view = list->getContentSize();
    // Never lower than the view, so that a few cells still start at the top: four cells need 560,
    // and the first is placed at 420.
    const float height = std::max(view.height, static_cast<float>(cells.size()) * CELL_HEIGHT);
    list->setInnerContainerSize({view.width, height});
    for (std::size_t k = 0; k < cells.size(); ++k) {
        cells[k]->setPosition(0, height - CELL_HEIGHT * static_cast<float>(k + 1));
        list->addItem(cells[k]);
    }
    list->jumpToTop();
}

}  // namespace ozu
