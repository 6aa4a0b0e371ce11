// The affinity model's queries: red points, missions, gifts, dialogs and the heroes' home cards.
// Every one reads the affinity tables a caller installed; without them nothing is open or shown.
#include <string>

#include "app/core/cell_functions.h"
#include "app/core/enums/library_mission_state.h"
#include "app/core/json_number.h"
#include "app/heroes/models/library.h"
#include "app/model/hero.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/translation_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

// Null when no such model exists yet or it is of another type, so callers test the result before
// using it.
SelfPlayer* libraryPlayer(const ModelContext& c) {
    return dynamic_cast<SelfPlayer*>(c.models().existing(ModelType::SELF_PLAYER));
}

}  // namespace

// A story shows a point when at least one of its talks is marked open in talkOpenList_ and has
// state 0 in talkInfo_. A talk missing from either map counts as no point. The open list is keyed
// by the number, the state by its decimal text.
bool Library::isStoryItemRedPointShow(int story) {
    // Runs before the lookups because they read talkOpenList_.
    initTalkOPenList();
    if (!tables_) return false;
    for (long long talk : tables_->storyTalkIDs(story)) {
        auto open = talkOpenList_.find(talk);
        auto state = talkInfo_.find(std::to_string(talk));
        if (open != talkOpenList_.end() && open->second && state != talkInfo_.end() && state->second == 0)
            return true;
    }
    return false;
}

// Stories are numbered from 1 up to and including the count, and the search stops at the first one
// with a point. Without tables the count is 0 and the answer is false.
bool Library::isSchoolStoryRedPointShow() {
    const int stories = tables_ ? tables_->storyCount() : 0;
    for (int story = 1; story <= stories; ++story)
        if (isStoryItemRedPointShow(story)) return true;
    return false;
}

// The required level itself is enough: a mission of level 20 opens at player level 20. Without
// tables or a player it stays closed.
bool Library::isMissionOpen(long long missionID) const {
    const SelfPlayer* self = libraryPlayer(context());
    return tables_ && self && self->lev >= tables_->missionOpenLevel(missionID);
}

// Copies the hero's open mission records whole and in their order. An unknown hero or a record
// without a mission list gives an empty array, not null, so callers can iterate it directly.
nlohmann::json Library::getPartnerMissions(const nlohmann::json& heroID) const {
    nlohmann::json open = nlohmann::json::array();
    const nlohmann::json* record = info(heroID);
    // The key is checked before operator[], which on a const json object must not be used with an
    // absent key.
    if (!record || !record->contains("partner_missions") || !(*record)["partner_missions"].is_array())
        return open;
    // An entry without a readable mission_id is looked up as mission 0.
    for (const auto& m : (*record)["partner_missions"])
        if (isMissionOpen(readWholeField(m, "mission_id").value_or(0))) open.push_back(m);
    return open;
}

// Difficulty counts from 1 while the names and colours count from 0, so difficulty 2 takes
// names[1] and COLORS[1]. A difficulty without a translated name gives "()", and one outside 1 to
// 3 leaves the label's colour as it was.
void Library::formatDifficultyText(engine::Label& label, long long missionID) const {
    static constexpr engine::Color4B COLORS[] = {
        {100, 222, 128, 255}, {117, 106, 109, 255}, {248, 63, 64, 255}};
    const int difficulty = tables_ ? tables_->missionDifficulty(missionID) : 0;
    const TranslationTable* tr = context().tables().translation.get();
    const std::vector<std::string> names =
        tr ? split(tr->translation("LIBRARY_MISSION_LEVEL"), ",") : std::vector<std::string>{};
    const std::string name =
        difficulty >= 1 && difficulty <= static_cast<int>(names.size()) ? names[difficulty - 1] : "";
    label.setString("(" + name + ")");
    if (difficulty >= 1 && difficulty <= 3) label.setTextColor(COLORS[difficulty - 1]);
    label.enableShadow();
}

void Library::playDialog(const nlohmann::json& hero, const nlohmann::json& dialog) {
    WindowManager* windows = context().windows();
    if (!windows) return;
    // A talk already on screen is closed first, so the window opens anew with this hero and
    // dialog.
    if (windows->isWindowOpen("hero_talk_wnd")) windows->closeWindow("hero_talk_wnd");
    windows->openWindow("hero_talk_wnd", {{"hero", hero}, {"dialog", dialog}});
}

// Compares the item's like type with the two types of the hero. Liked is tested first, so it wins
// if both types are equal; anything else, or no tables, is neutral.
int Library::getSendGiftDialogId(const Hero& hero, long long itemID) const {
    if (!tables_) return NEUTRAL_GIFT_DIALOG;
    // The liking belongs to the hero's first form.
    const long long first = tables_->beforeAwakening(hero.getTableID()).value_or(hero.getTableID());
    const int like = tables_->giftLikeType(itemID);
    if (like == tables_->likedGiftType(first)) return LIKED_GIFT_DIALOG;
    if (like == tables_->dislikedGiftType(first)) return DISLIKED_GIFT_DIALOG;
    return NEUTRAL_GIFT_DIALOG;
}

// A worn skin goes before awakening: an awakened hero with a skin on starts with the skin card.
Library::CardStatus Library::getInitialCardState(const Hero& hero) {
    if (hero.isSkinOn()) return CardStatus::SKIN;
    return hero.isAwaken() ? CardStatus::AWAKEN : CardStatus::NORMAL;
}

// Skin and normal cards are numbered from ID_START, awakened cards by the bare table id, while
// positions are looked up by the id without that offset. For awakened hero 12 whose earlier form
// is 7, AWAKEN gives card 12 placed by 12 and NORMAL gives ID_START + 7 placed by 7.
std::optional<Library::CardInfo> Library::getCardIDInfoBaseOnCardState(const Hero& hero,
                                                                       CardStatus state) const {
    if (!tables_) return std::nullopt;
    auto at = [&](long long cardID, long long placeOf) -> std::optional<CardInfo> {
        const auto place = tables_->cardPosition(placeOf);
        if (!place) return std::nullopt;
        return CardInfo{cardID, place->x, place->y};
    };
    const long long id = hero.getTableID();
    switch (state) {
        case CardStatus::SKIN:
            return at(ID_START + hero.getSkinID(), hero.getSkinID());
        case CardStatus::AWAKEN:
            return at(id, id);
        case CardStatus::NORMAL:
            break;
    }
    // An awakened hero's own id names the awakened form, so its normal card comes from the form
    // before it. Without such a link the hero's own id is used.
    if (hero.isAwaken())
        if (auto before = tables_->beforeAwakening(id)) return at(ID_START + *before, *before);
    return at(ID_START + id, id);
}

// Returns the shown hero or skin id without the card offset, or nothing when no picture was put in
// place.
std::optional<long long> Library::updateCardContainer(const Hero& hero, engine::Node& container,
                                                      CardStatus state) const {
    WindowManager* windows = context().windows();
    const std::optional<CardInfo> card = getCardIDInfoBaseOnCardState(hero, state);
    if (!windows || !card) return std::nullopt;
    engine::SpritePtr picture =
        windows->assets().loadSprite("images/home_card/" + std::to_string(card->cardID) + ".png");
    if (!picture) return std::nullopt;
    // Emptied only once the new picture has loaded, so a failed load leaves the previous card
    // standing.
    container.removeAllChildren();
    picture->setAnchorPoint({0, 0});
    picture->setPosition(card->x, card->y);
    container.addChild(picture);
    // Undoes the offset that getCardIDInfoBaseOnCardState added for every state but AWAKEN.
    return state == CardStatus::AWAKEN ? card->cardID : card->cardID - ID_START;
}

}  // namespace ozu
