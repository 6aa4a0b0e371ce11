/*
 * Shows the stages of one trial or challenge as a row of difficulty cards and opens the tapped
 * stage. willOpen reads the parameters, takes the stage ids from the table for the chosen type,
 * derives stars_ from them and the player's records, and then builds a lazy list that draws its
 * cards from stars_. A tap passes through the lock, level and attempt checks before another window
 * opens. When the window is shown again it reloads the trial records and refreshes the counts and
 * cards. Window events keep its visibility in step with the pages above it.
 */
#include "app/practice/windows/daily_challenge_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/model/model_manager.h"
#include "app/practice/practice_rules.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/side_mode_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

constexpr const char* HARD_CARD_LAYOUT = "windows/main_margin/daily_practise/hard_card.csb";

// Accepts a null root, so callers can look up parts of a card without checking first; the result
// may be null and has to be tested.
engine::NodePtr cardChild(const engine::NodePtr& root, std::string_view name) {
    return root ? engine::findNodeByName(root, name) : nullptr;
}

// The tables hand out stage ids as doubles; they become whole numbers here so they can serve as
// keys into the player's stage records.
std::vector<long long> stageIdList(const std::vector<double>& numbers) {
    std::vector<long long> out;
    for (double n : numbers) out.push_back(static_cast<long long>(n));
    return out;
}

// Does nothing when the layout lacks the holder or the picture failed to load, so a card with a
// missing image is still built.
void centreCardPicture(const engine::NodePtr& holder, const engine::SpritePtr& picture) {
    if (!holder || !picture) return;
    const engine::Size box = holder->getContentSize();
    picture->setPosition(box.width / 2, box.height / 2);
    holder->addChild(picture);
}

}  // namespace

void DailyChallengeWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    id_ = wholeNumber(p.value("id", nlohmann::json())).value_or(0);
    // A missing or non-numeric challenge type falls back to TRIAL, and the id and both counts fall
    // back to 0.
    type_ = static_cast<int>(wholeNumber(p.value("challenge_type", nlohmann::json())).value_or(TRIAL));
    leftTimes_ = wholeNumber(p.value("leftTimes", nlohmann::json())).value_or(0);
    maxTimes_ = wholeNumber(p.value("maxTimes", nlohmann::json())).value_or(0);
    if (hasApp()) selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const auto colon = [&tr](std::string_view key) { return tr(key) + tr("COLON"); };

    std::string title;
    double energy = 0;
    if (hasApp()) {
        const AppTables& tables = app().tables();
        // The type decides which table is read. Without the matching table the title stays empty,
        // the energy 0 and stages_ keeps its content, so the window still opens.
        if (isPredictPool() && tables.challengeConfig) {
            title = tables.challengeConfig->challengeName(id_);
            energy = tables.challengeConfig->energyCost(id_);
            stages_ = stageIdList(tables.challengeConfig->challenges(id_));
        } else if (!isPredictPool() && tables.trialConfig) {
            title = tables.trialConfig->name(configId());
            energy = tables.trialConfig->energyCost(configId());
            stages_ = stageIdList(tables.trialConfig->trials(configId()));
        }
    }
    // For the predict pool the player's own record replaces the counts passed in as parameters;
    // for a trial the parameters stand until updateLeftTime runs.
    if (isPredictPool() && selfPlayer_) {
        auto found = selfPlayer_->challengeInfos_.find(id_);
        if (found != selfPlayer_->challengeInfos_.end()) {
            leftTimes_ = found->second.leftTimes.value_or(0);
            maxTimes_ = found->second.maxTimes.value_or(0);
        }
    }
    setStringByType(*require<engine::Label>("title"), title, wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("hard_lev"), colon("HARD_LEV"), wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("left_times_text"), colon("LEFT_COUNT"),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("left_times"), std::to_string(leftTimes_) + tr("SECOND"),
                    wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("use_text"), colon("ENERGY_USE"), wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("use_num"), energy, wire(fontType::TEXT));

    // Has to run after stages_ is filled and before the list is loaded, because the list's count
    // callback reads the size of stars_.
    initTrialData();
    list_ = makeLazyList(
        require("list"), UIScrollView::DIRECTION_HORIZONTAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(stars_.size()); },
        [this](UIListView& list, int idx) { return buildCard(list, idx); });
    list_->setName("card_list");
    // Only sideways positions are recorded. The touch listener of each card later asks drag_
    // whether the finger moved, to tell a drag from a tap.
    list_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") drag_.began(e.x);
        if (e.name == "moved") drag_.moved(e.x);
    });
    reloadCards();
    // A page listed in pageAbove may already be open at this point, so the visibility is settled
    // once here and not only on later window events.
    giveWayToStageWindow();
}

void DailyChallengeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

void DailyChallengeWindow::initTrialData() {
    // Without a loaded player there are no cards. Otherwise stars_ covers a leading part of
    // stages_, so the same index means the same stage in both lists.
    stars_ = selfPlayer_ ? cardStars(stages_, selfPlayer_->worldMaps_) : std::vector<long long>{};
}

void DailyChallengeWindow::reloadCards() {
    if (!list_) return;
    // The old drag is forgotten before the cards are rebuilt; a leftover movement could make the
    // next tap count as a drag.
    drag_.clear();
    // The row scrolls only with more cards than DRAG_ABOVE, the same limit the touch listener uses
    // before it lets a movement cancel a tap.
    list_->setTouchEnabled(stars_.size() > DRAG_ABOVE);
    list_->reload();
}

UIListViewItemPtr DailyChallengeWindow::buildCard(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    // A reused cell is emptied before it is filled again.
    item->removeAllChildren();
    engine::NodePtr card = manager().assets().loadNodeFromJson(HARD_CARD_LAYOUT);
    // With no layout an empty node takes its place. The lookups below then find nothing and their
    // steps are skipped, but the list still gets an item.
    if (!card) card = engine::Node::create();
    const std::size_t n = static_cast<std::size_t>(idx);
    card->setName("card_" + std::to_string(n));
    AssetLoader& assets = manager().assets();
    centreCardPicture(
        cardChild(card, "card_icon"),
        assets.loadSprite("images/icon/challenge/challenge_icon_" + std::to_string(n) + ".png"));
    centreCardPicture(cardChild(card, "num"),
                      assets.loadSprite("images/common/challenge_num_" + std::to_string(n) + ".png"));
    // The index is taken as counting from 1, so card 1 reads stars_[0]. An index outside the list
    // shows no stars.
    const long long star = n >= 1 && n <= stars_.size() ? stars_[n - 1] : 0;
    // Each star is set both ways: with 2 stars the first two are shown and the third is hidden.
    for (int k = 1; k <= 3; ++k)
        if (engine::NodePtr s = cardChild(card, "star_" + std::to_string(k))) s->setVisible(star >= k);
    if (engine::NodePtr button = cardChild(card, "layer_button")) {
        // The callbacks keep handles and lock them on use, so a card removed in the middle of a
        // touch is skipped instead of being kept alive by its own listener.
        engine::NodeHandle container = cardChild(card, "container");
        auto listener = std::make_shared<engine::TouchListener>();
        // The touch is left for others as well, so the list can follow the same finger and scroll
        // while a card is pressed.
        listener->swallowTouches = false;
        listener->onBegan = [container](const engine::Touch&) {
            if (engine::NodePtr c = container.lock()) c->setScale(0.95f);
            return true;
        };
        listener->onCancelled = [container](const engine::Touch&) {
            if (engine::NodePtr c = container.lock()) c->setScale(1);
        };
        engine::NodeHandle handle = button;
        listener->onEnded = [this, container, handle, n](const engine::Touch& touch) {
            // The scale is restored before any of the early returns, so a card does not stay
            // shrunk when the finger lifts outside it or after a drag.
            if (engine::NodePtr c = container.lock()) c->setScale(1);
            engine::NodePtr target = handle.lock();
            if (!target) return;
            const engine::Size s = target->getContentSize();
            // The touch is converted into the button's own space, where the button spans from 0 to
            // its content size whatever the card's scale or scroll position.
            const engine::Vec2 p = target->convertToNodeSpace(touch.location);
            if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return;
            manager().hooks().playButtonSound();
            // A row that can drag takes any sideways move as a drag, not a tap.
            if (stars_.size() > DRAG_ABOVE && drag_.isMoved()) return;
            tapCard(n);
        };
        engine::Director::getInstance().getTouchDispatcher().addListener(button, listener);
    }
    item->addContent(card);
    item->setItemSize(card->getContentSize());
    return item;
}

void DailyChallengeWindow::tapCard(std::size_t n) {
    // stars_ can be shorter than stages_, and both are indexed with n - 1 below, so n has to fit
    // both lists.
    if (n < 1 || n > stars_.size() || n > stages_.size()) return;
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // With stars 3, 0, 0 a tap on card 2 checks index 1 and goes on, while card 3 checks index 2
    // and ends with the message about the earlier stage.
    if (cardLocked(stars_, n - 1)) {
        ToastWindow::open(manager(), tr("NEED_COMPLETE_PRE_CAMPAIGN"));
        return;
    }
    const long long stage = stages_[n - 1];
    if (!hasApp()) return;
    const AppTables& tables = app().tables();
    // Without the campaign table the required level is 0, which lets any player with a level of 0
    // or more past the check.
    const long long openLv = tables.campaign ? static_cast<long long>(tables.campaign->openLv(stage)) : 0;
    if (selfPlayer_ && selfPlayer_->lev < openLv) {
        ToastWindow::open(manager(), formatText(tr("TRIAL_OPEN_LEV_DESC"), openLv));
        return;
    }
    if (leftTimes_ <= 0) {
        ToastWindow::open(manager(), tr("NO_TIMES_FOR_TRIAL"));
        return;
    }
    if (isPredictPool()) {
        manager().openWindow("predict_pool", {{"campaign_id", stage}});
        // Settles the visibility at once after the open call, in addition to the WINDOW_DID_OPEN
        // listener, which does the same when its event comes.
        giveWayToStageWindow();
        return;
    }
    // The counts for the detail page come from the trial record filed under the stage's campaign
    // type, not from leftTimes_. Without such a record both are passed as 0.
    const long long kind = tables.campaign ? static_cast<long long>(tables.campaign->campaignType(stage)) : 0;
    long long left = 0, most = 0;
    if (selfPlayer_) {
        auto found = selfPlayer_->trialInfos_.find(kind);
        if (found != selfPlayer_->trialInfos_.end()) {
            left = found->second.leftTimes.value_or(0);
            most = found->second.maxTimes.value_or(0);
        }
    }
    const TrialConfigTable* config = tables.trialConfig.get();
    manager().openWindow("map_detail", {{"campaign_title", config ? config->name(configId()) : std::string()},
                                        {"campaign_desc", config ? config->desc(configId()) : std::string()},
                                        {"campaign_info",
                                         {{"star", stars_[n - 1]},
                                          {"count", 0},
                                          {"dailyLimit", left},
                                          {"maxTime", most},
                                          {"resetCount", 0}}},
                                        {"campaign_id", stage},
                                        {"campaign_type", kind}});
}

// Only the pages named here make the cards hide. A further page that has to take touches while
// this window is open must be added to the list.
bool DailyChallengeWindow::pageAbove() const {
    for (const char* page : {"predict_pool", "select_team", "select_team_mercenary"})
        if (manager().isWindowOpen(page)) return true;
    return false;
}

void DailyChallengeWindow::giveWayToStageWindow() {
    // The stage page and the team windows lie below this dialog's modal layer, which takes every
    // touch while it shows: the cards hide under them and come back when they have closed.
    setVisible(!pageAbove());
}

// The handlers do not look at which window the event is about; they ask pageAbove again, so the
// result is right for several pages opened or closed in any order.
void DailyChallengeWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::WINDOW_DID_OPEN, [this](Event&) { giveWayToStageWindow(); });
    eventProxy().addEventListener(event::WINDOW_DID_CLOSE, [this](Event&) { giveWayToStageWindow(); });
}

// A record that is not found leaves the counts as they were, and the label is still rewritten from
// them. It then reads as left over most, such as 2/3, in place of the single number set by
// willOpen.
void DailyChallengeWindow::updateLeftTime() {
    if (!selfPlayer_) return;
    if (isPredictPool()) {
        auto found = selfPlayer_->challengeInfos_.find(id_);
        if (found != selfPlayer_->challengeInfos_.end()) {
            leftTimes_ = found->second.leftTimes.value_or(0);
            maxTimes_ = found->second.maxTimes.value_or(0);
        }
    } else {
        auto found = selfPlayer_->trialInfos_.find(configId());
        if (found != selfPlayer_->trialInfos_.end()) {
            leftTimes_ = found->second.leftTimes.value_or(0);
            maxTimes_ = found->second.maxTimes.value_or(0);
        }
    }
    setStringByType(*require<engine::Label>("left_times"),
                    std::to_string(leftTimes_) + "/" + std::to_string(maxTimes_),
                    wire(fontType::YELLOW_LIGHT));
}

void DailyChallengeWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    giveWayToStageWindow();
    if (!selfPlayer_) return;
    // The load may answer after the window is gone. The weak pointer is tested before any member
    // is touched, since the captured this does not keep the window alive.
    std::weak_ptr<engine::Node> self = shared_from_this();
    selfPlayer_->loadTrialInfos([this, self](error err) {
        // A failed reload leaves the cards and counts as they were.
        if (self.expired() || err != error::OK) return;
        updateLeftTime();
        // The stars come before the reload because the list asks for its count and its cards from
        // stars_ while reloading.
        initTrialData();
        reloadCards();
    });
}

}  // namespace ozu
