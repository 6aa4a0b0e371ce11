/*
 * Lets the player choose the heroes for one location. willOpen builds a fixed list of candidates,
 * those owned first, and marks the ones already in the remembered team; the card panel, the
 * summary and the grid are then drawn from entries_, selected_ and focused_. A tap goes through
 * tapEntry, which changes the selection and the focus and redraws what they affect. The selection
 * stays inside this window until confirm saves it to the Treasure model and fires the event that
 * the detail window listens for.
 */
#include "app/scavenger/windows/trasher_hero_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/treasure.h"
#include "app/pictures/hero_cards.h"
#include "app/scavenger/windows/camp_drawing.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/treasure_tables.h"
#include "app/ui/picture_sources.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/scroll_view.h"

namespace ozu {

namespace {

constexpr std::size_t CHOICE_PER_ROW = 4;
constexpr float CHOICE_CELL = 110, CHOICE_AVATAR = 96;
// Upper limit for the summed bonus of skill 1; the other three skills have no limit in this
// window.
constexpr double CHOICE_SKILL_ONE_CAP = 10;

}  // namespace

std::string TrasherHeroWindow::tr(std::string_view key, bool colon) const {
    return manager().hooks().translate(key) + (colon ? ":" : "");
}

void TrasherHeroWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    camp_ = app().models().load<Treasure>(ModelType::TREASURE);
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    place_ = readWholeField(params, "placeId").value_or(0);
    most_ = static_cast<long long>(app().tables().treasureLocation->maxMember(place_));
    std::vector<long long> remembered;
    if (camp_)
        if (auto team = camp_->MemeoryTeams.find(place_); team != camp_->MemeoryTeams.end())
            remembered = team->second;
    std::vector<Entry> owned, others;
    // Only heroes the table lists for this place become entries. A remembered hero that is not
    // among them, or is no longer owned, is not selected, and so drops out of the team at the next
    // confirm.
    for (int tableId : app().tables().hero->getTreasureHeros(static_cast<int>(place_))) {
        HeroPtr hero = self_ ? self_->getHeroByTableID(tableId) : nullptr;
        if (!hero) {
            others.push_back({tableId, nullptr});
            continue;
        }
        if (std::find(remembered.begin(), remembered.end(), hero->getHeroID()) != remembered.end())
            selected_.insert(hero->getHeroID());
        owned.push_back({tableId, hero});
    }
    // Highest level first; the stable sort keeps heroes of equal level in table order. The
    // comparison reads the hero pointer, which is why heroes not owned are kept apart and joined
    // on afterwards.
    std::stable_sort(owned.begin(), owned.end(),
                     [](const Entry& a, const Entry& b) { return a.hero->getLevel() > b.hero->getLevel(); });
    entries_ = owned;
    entries_.insert(entries_.end(), others.begin(), others.end());
    // The first entry gets the focus so that the card panel has something to show; with no entries
    // the focus stays 0 and drawPanel empties its texts.
    if (!entries_.empty()) focused_ = entries_.front().tableId;

    setStringByType(*require<engine::Label>("title"), tr("HERO_CHOOSE"), wire(fontType::WHITE_TITLE));
    setStringByType(*require<engine::Label>("confirm_text"), tr("CONFIRM"), wire(fontType::WHITE_BUTTON));
    setStringByType(*require<engine::Label>("income_label"), tr("FIXED_INCOME", true),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("bonus_label"), tr("SKILL_BONUS", true),
                    wire(fontType::BROWN_DESC));
    onRelease(require("confirm_btn"), [this] { confirm(); });
    drawPanel();
    drawSummary();
    drawList();
}

void TrasherHeroWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

// Walks the entries rather than the set of ids, so the team comes out in list order, not in the
// order of the taps. drawSummary, skillSums and confirm all use it and so agree on the team.
std::vector<HeroPtr> TrasherHeroWindow::picked() const {
    std::vector<HeroPtr> out;
    for (const Entry& e : entries_)
        if (e.hero && selected_.count(e.hero->getHeroID())) out.push_back(e.hero);
    return out;
}

// Adds up the bonus by skill, with skill 1 at index 0 and skill 4 at index 3. The limit for skill
// 1 is applied after each hero: with a bonus of 3 each, four such heroes give 3, 6, 9 and then 10
// instead of 12.
std::array<double, 4> TrasherHeroWindow::skillSums() const {
    std::array<double, 4> sums{};
    const TreasureSkillTable& skills = *app().tables().treasureSkill;
    for (const HeroPtr& h : picked()) {
        const auto skill =
            static_cast<int>(app().tables().hero->treasureSkill(static_cast<int>(h->getTableID())));
        // Heroes without a skill, or with a number outside 1 to 4, are passed over; this also
        // keeps the index below inside the array.
        if (skill < 1 || skill > 4) continue;
        sums[skill - 1] += skills.num(skill);
        if (skill == 1) sums[0] = std::min(sums[0], CHOICE_SKILL_ONE_CAP);
    }
    return sums;
}

void TrasherHeroWindow::drawSummary() {
    const std::vector<HeroPtr> team = picked();
    setStringByType(*require<engine::Label>("estimate"),
                    self_ ? std::to_string(teamEstimate(*self_, team)) : "", wire(fontType::YELLOW_LIGHT));
    const std::array<double, 4> sums = skillSums();
    std::string bonus;
    for (int skill = 1; skill <= 4; ++skill) {
        // Skills that add nothing are left out. The separator is put in only when there is text
        // before it, so the line never starts with spaces.
        if (sums[skill - 1] == 0) continue;
        if (!bonus.empty()) bonus += "     ";
        // The sum is cut to a whole number for the text, so 2.5 would read as 2.
        bonus +=
            formatText(app().tables().treasureSkill->desc(skill), static_cast<long long>(sums[skill - 1]));
    }
    auto text = require<engine::Label>("bonus_text");
    text->setMaxLineWidth(450);
    setStringByType(*text, bonus, wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("count"),
                    "(" + std::to_string(team.size()) + "/" + std::to_string(most_) + ")",
                    wire(fontType::YELLOW_LIGHT));
}

// Shows the focused hero, who need not be selected or even owned. The old card is removed before
// the early return, so a focus of 0 leaves no card behind.
void TrasherHeroWindow::drawPanel() {
    auto card = require("hero_card");
    card->removeAllChildren();
    if (focused_ == 0) {
        for (const char* name : {"hero_name", "hero_desc", "skill_text"})
            require<engine::Label>(name)->setString("");
        return;
    }
    const HeroTable& heroes = *app().tables().hero;
    const int id = static_cast<int>(focused_);
    setStringByType(*require<engine::Label>("hero_name"), heroes.name(id), wire(fontType::YELLOW_LIGHT));
    // The table gives a translation key here, which is why it goes through tr, while the name
    // above is used as it is.
    setStringByType(*require<engine::Label>("hero_desc"), tr(heroes.treasureDesc(id)),
                    wire(fontType::BROWN_DESC));
    const auto skill = static_cast<int>(heroes.treasureSkill(id));
    setStringByType(*require<engine::Label>("skill_text"),
                    skill ? formatText(app().tables().treasureSkill->desc(skill),
                                       static_cast<long long>(app().tables().treasureSkill->num(skill)))
                          : std::string(),
                    wire(fontType::TEXT));
    // A hero not owned is drawn from its table row only: no record is made for it.
    HeroPtr owned = self_ ? self_->getHeroByTableID(focused_) : nullptr;
    PartnerCardParams params;
    if (owned) {
        // The card takes either a hero record or a table id. An owned hero passes the record;
        // otherwise the id is given with color 1 and star 1. The local owned pointer keeps the
        // record alive while the card is made.
        params.hero = owned.get();
    } else {
        params.hero = id;
        params.color = 1;
        params.star = 1;
    }
    if (engine::NodePtr drawn = setPartnerCard(params, installedPictureSources())) {
        drawn->setName("focused_card");
        drawn->setPosition({card->getContentSize().width / 2, card->getContentSize().height / 2});
        card->addChild(drawn);
    }
}

// Builds the whole grid anew, since the focus mark and the ticks are part of the cells. It is
// called after every tap, so the content must be cleared first or the cells would pile up.
void TrasherHeroWindow::drawList() {
    auto list = require<engine::ScrollView>("hero_list");
    list->getInnerContainer()->removeAllChildren();
    const engine::Size view = list->getContentSize();
    // Rounds up so that a part-filled row counts: 9 entries at 4 a row give (9 + 3) / 4 = 3 rows,
    // and 8 entries give 2.
    const std::size_t rows = (entries_.size() + CHOICE_PER_ROW - 1) / CHOICE_PER_ROW;
    // Never less than the visible height; otherwise a short list, whose cells are placed down from
    // the top, would not start at the upper edge of the view.
    const float height = std::max(view.height, rows * CHOICE_CELL);
    list->setInnerContainerSize({view.width, height});
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        auto cell = engine::Node::create();
        cell->setName("entry_" + std::to_string(e.tableId));
        cell->setContentSize({CHOICE_CELL, CHOICE_CELL});
        // Rows are counted down from the top edge. With a height of 330, entry 5 is in column 1 of
        // row 1, so it lies at x 110 and y 330 - 2 x 110 = 110.
        cell->setPosition(
            {(i % CHOICE_PER_ROW) * CHOICE_CELL, height - (i / CHOICE_PER_ROW + 1) * CHOICE_CELL});
        if (e.tableId == focused_) {
            auto mark = engine::LayerColor::create({255, 220, 90, 160}, CHOICE_CELL - 4, CHOICE_CELL - 4);
            mark->setName("focus");
            mark->setPosition({2, 2});
            cell->addChild(mark);
        }
        HeroAvatarParams look;
        look.width = CHOICE_AVATAR;
        look.height = CHOICE_AVATAR;
        if (e.hero) {
            look.color = e.hero->getColor();
            look.star = e.hero->getStar();
            look.level = e.hero->getLevel();
        } else {
            look.isGray = true;
        }
        if (engine::NodePtr avatar =
                setHeroAvatar(static_cast<int>(e.tableId), look, installedPictureSources())) {
            // Centres the avatar in its cell: (110 - 96) / 2 leaves a margin of 7 on each side.
            avatar->setPosition({(CHOICE_CELL - CHOICE_AVATAR) / 2, (CHOICE_CELL - CHOICE_AVATAR) / 2});
            cell->addChild(avatar);
        }
        if (e.hero && selected_.count(e.hero->getHeroID())) {
            auto tick = engine::LayerColor::create({80, 190, 80, 255}, 26, 26);
            tick->setName("tick");
            tick->setPosition({CHOICE_CELL - 32, CHOICE_CELL - 32});
            // The higher z order keeps the tick above the avatar.
            cell->addChild(tick, 5);
        }
        // The tap carries the index, which stays valid because entries_ is filled once in willOpen
        // and not reordered later.
        addListTapWithin(cell, ENTRY_DRAG, [this, i] { tapEntry(i); });
        list->getInnerContainer()->addChild(cell);
    }
}

// A tap on an owned hero switches its selection, and a tap on any entry moves the focus to it. A
// hero not owned can therefore be looked at but not picked. When the team is full the tap brings a
// message, yet the focus still moves.
void TrasherHeroWindow::tapEntry(std::size_t index) {
    if (index >= entries_.size()) return;
    const Entry& e = entries_[index];
    if (e.hero) {
        const long long id = e.hero->getHeroID();
        if (selected_.count(id))
            selected_.erase(id);
        else if (static_cast<long long>(selected_.size()) + 1 <= most_)
            selected_.insert(id);
        else
            ToastWindow::open(manager(), tr("TRASHER_HERO_FULL"));
        drawSummary();
    }
    if (e.tableId != focused_) {
        focused_ = e.tableId;
        drawPanel();
    }
    // Runs last, after both the selection and the focus are settled, because the cells show both.
    drawList();
}

void TrasherHeroWindow::confirm() {
    std::vector<long long> ids;
    for (const HeroPtr& h : picked()) ids.push_back(h->getHeroID());
    // Saved before the event goes out, because the detail window answers it by reading the
    // remembered team again. An empty selection is saved as well, which is how the player clears a
    // team.
    if (camp_) camp_->savedMemoryTeams(place_, ids);
    app().dispatcher().dispatchEvent(Event(event::TREASURE_SAVE_HEROS));
    manager().closeWindow(this);
}

}  // namespace ozu
