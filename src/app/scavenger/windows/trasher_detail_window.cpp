/*
 * Shows one idle location and sends a team to it. willOpen reads the location from the parameters
 * and picks the starting kind, turn steps through the open kinds, and drawLayout redraws
 * everything that depends on the kind, ending with drawTeam. The team itself lives in the Treasure
 * model: the hero chooser saves it there and fires an event, on which this window redraws the team
 * part. send checks the team and the supply, makes the request, and on success records the kind,
 * updates the camp window if it is open, and closes.
 */
#include "app/scavenger/windows/trasher_detail_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/treasure.h"
#include "app/net/succeeded.h"
#include "app/scavenger/windows/camp_drawing.h"
#include "app/scavenger/windows/trasher_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/treasure_tables.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr float DETAIL_AVATAR = 80, DETAIL_AVATAR_STEP = 88;

// Rebuilds the location from the JSON form it was opened with. Missing fields keep their defaults
// and kinds that are not whole numbers are dropped, so the list may end up empty; shownKind then
// gives 0.
OpenLocation detailPlaceOf(const nlohmann::json& p) {
    OpenLocation loc;
    if (!p.is_object()) return loc;
    loc.id = readWholeField(p, "id").value_or(0);
    loc.name = p.value("name", std::string());
    if (p.contains("types") && p["types"].is_array())
        for (const nlohmann::json& t : p["types"])
            if (auto v = wholeNumber(t)) loc.types.push_back(*v);
    return loc;
}

}  // namespace

std::string TrasherDetailWindow::tr(std::string_view key, bool colon) const {
    return manager().hooks().translate(key) + (colon ? ":" : "");
}

void TrasherDetailWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    camp_ = app().models().load<Treasure>(ModelType::TREASURE);
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    place_ = detailPlaceOf(params);
    // The remembered kind when it is still open, else the first.
    if (camp_)
        if (auto kind = camp_->MemoryTreasureType.find(place_.id); kind != camp_->MemoryTreasureType.end()) {
            auto at = std::find(place_.types.begin(), place_.types.end(), kind->second);
            // The position is stored, not the kind, because turn moves by position. With kinds 3,
            // 5, 8 and 5 remembered, the window opens at index 1.
            if (at != place_.types.end()) index_ = static_cast<std::size_t>(at - place_.types.begin());
        }
    setStringByType(*require<engine::Label>("title"), place_.name, wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("send_text"), tr("SEND_TEAM"), wire(fontType::WHITE_BUTTON));
    // These labels are fetched with nodeAs and tested, as they are not among REQUIRED_NODES; a
    // layout without them still opens.
    for (auto [node, mark] : {std::pair{"add_text", "+"}, {"left_text", "<"}, {"right_text", ">"}})
        if (auto l = nodeAs<engine::Label>(node)) l->setString(mark);
    onRelease(require("close_btn"), [this] { manager().closeWindow(this); });
    onRelease(require("left_btn"), [this] { turn(-1); });
    onRelease(require("right_btn"), [this] { turn(1); });
    onRelease(require("add_btn"), [this] {
        manager().hooks().playButtonSound();
        if (self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::TRASHER_5));
        // The chooser gets only the ids. Its result comes back through the Treasure model and the
        // save event, not as a return value.
        manager().openWindow("trasher_hero", {{"trasherType", shownKind()}, {"placeId", place_.id}});
    });
    onRelease(require("send_btn"), [this] { send(); });
    // Last, since it needs the model pointers, the location and the index set above.
    drawLayout();
}

void TrasherDetailWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void TrasherDetailWindow::onSetEventProxy() {
    // Only the team part is redrawn: the choice of heroes changes the count, the avatars, the
    // estimate and the cost, but not the awards of the kind.
    eventProxy().addEventListener(event::TREASURE_SAVE_HEROS, [this](Event&) { drawTeam(); });
}

void TrasherDetailWindow::turn(int by) {
    manager().hooks().playButtonSound();
    if (place_.types.empty()) return;
    const auto n = static_cast<long long>(place_.types.size());
    // Wraps round at both ends. The remainder of a negative number is negative in C++, so n is
    // added before the second remainder: with 3 kinds, going left from 0 gives (-1 + 3) % 3 = 2,
    // and going right from 2 gives 0.
    index_ = static_cast<std::size_t>(((static_cast<long long>(index_) + by) % n + n) % n);
    drawLayout();
}

void TrasherDetailWindow::drawLayout() {
    // drawTeam writes the estimate only for a gold kind with a team, so without this a turn from a
    // gold kind to another would leave the old number standing.
    require<engine::Label>("estimate")->setString("");
    setStringByType(*require<engine::Label>("place_label"), tr("TRASHER_PLACE", true),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("cost_label"), tr("TRASHER_COST", true),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("static_label"), tr("TRASHER_STATIC_REWARD", true),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("proper_label"), tr("TRASHER_PROPER_REWARD", true),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("team_label"), tr("TRASHER_CAMP", true),
                    wire(fontType::BROWN_DESC));
    const long long kind = shownKind();
    setStringByType(*require<engine::Label>("place_name"),
                    kind ? app().tables().treasureType->name(kind) : "", wire(fontType::TEXT));
    drawFixedAward(require("static_icon"), kind);
    drawChanceAwards(require("chance_row"), kind);
    drawTeam();
}

// Reads the remembered team afresh on every call, so it shows what the chooser last saved. The
// count comes from the saved ids, while the avatars and the estimate cover only heroes the player
// still has. The cost shown is the base cost less what the skilled heroes take off, so it can be
// lower than the amount send compares and requests.
void TrasherDetailWindow::drawTeam() {
    skilled_ = 0;
    const long long most = static_cast<long long>(app().tables().treasureLocation->maxMember(place_.id));
    std::vector<long long> ids;
    if (camp_)
        if (auto team = camp_->MemeoryTeams.find(place_.id); team != camp_->MemeoryTeams.end())
            ids = team->second;
    std::vector<HeroPtr> heroes = self_ ? ownedHeroes(*self_, ids) : std::vector<HeroPtr>{};
    if (self_) skilled_ = campMinusFood(*self_, ids);
    setStringByType(*require<engine::Label>("team_count"),
                    "(" + std::to_string(ids.size()) + "/" + std::to_string(most) + ")",
                    wire(fontType::TEXT));
    drawHeroRow(require("hero_row"), heroes, DETAIL_AVATAR, DETAIL_AVATAR_STEP);
    if (isGoldKind(shownKind()) && self_ && !ids.empty())
        setStringByType(*require<engine::Label>("estimate"), std::to_string(teamEstimate(*self_, heroes)),
                        wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("cost_num"),
                    std::to_string(sendCost(app().tables().treasureLocation->baseIce(place_.id), skilled_)),
                    wire(fontType::TEXT));
}

// The checks run from the cheapest for the player to mend: no team, too little supply, too many
// heroes. Each failure shows its own message and leaves the window open with the choice unchanged.
void TrasherDetailWindow::send() {
    manager().hooks().playButtonSound();
    if (self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::TRASHER_6));
    if (!camp_ || !self_) return;
    auto team = camp_->MemeoryTeams.find(place_.id);
    auto toast = [this](std::string_view key) { ToastWindow::open(manager(), tr(key)); };
    if (team == camp_->MemeoryTeams.end() || team->second.empty()) return toast("TREASURE_NO_HEROS_TIP");
    const TreasureLocationTable& table = *app().tables().treasureLocation;
    // The full base cost is compared: the server's own cost is what it takes.
    if (table.baseIce(place_.id) > static_cast<double>(self_->treasureSP.value_or(0)))
        return toast("TREASURE_SP_NOT_ENOUGH");
    // The size is checked here as well as in the chooser, because the remembered team may come
    // from another source than a choice just made.
    if (static_cast<double>(team->second.size()) > table.maxMember(place_.id))
        return toast("TRASHER_HERO_FULL");
    // Copied into locals, and so into the callback, because the answer can come after the player
    // has turned to another kind or closed the window.
    const long long location = place_.id, kind = shownKind();
    nlohmann::json params = {{"partners", team->second},
                             {"treasure_type", kind},
                             {"team_id", location},
                             {"sp_num", static_cast<long long>(table.baseIce(location))}};
    // A weak pointer lets the callback find out whether the window still exists without keeping it
    // alive; the bare this may be used only after that test.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The callback needs the model even when the window is gone, so it takes the pointer itself
    // rather than reading camp_ through this.
    Treasure* camp = camp_;
    // The team is captured by value too: the iterator points into the model's map, which may have
    // changed by the time the answer arrives.
    camp_->setTreasurePartner(
        [this, alive, camp, location, kind, team = team->second](error err, const nlohmann::json& answer) {
            // On a failed request nothing is remembered and the window stays open, so the player
            // can send again.
            if (!succeeded(err, answer)) return;
            // What the player chose is remembered even when this window has gone meanwhile.
            camp->savedMemoryTreasureType(location, kind);
            if (alive.expired()) return;
            app().dispatcher().dispatchEvent(Event(event::TREASURE_SET_PARTNER));
            // The camp window may not be open, in which case the lookup or the cast yields null
            // and its update is skipped.
            if (auto* trasher = dynamic_cast<TrasherWindow*>(manager().getWindow("trasher").get())) {
                trasher->addStatus2(location);
                trasher->updateIceNum(trasher->iceBackAfter(answer, team));
            }
            // Closing comes last, because the steps before it still use this window's manager.
            manager().closeWindow(this);
        },
        params);
}

}  // namespace ozu
