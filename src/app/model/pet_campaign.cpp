/*
 * Keeps the client's picture of the normal and super towers in step with the server. Two JSON
 * records, normal and super, hold what the server last reported, and plain counters such as
 * now_floor and max_floor are derived from them for whichever tower is in play. Requests other
 * than awakeSweep go through send, which changes state only after a successful answer and then
 * runs the caller's callback. getCampaignInfo is the starting point: it fills the records, picks
 * the tower on its first successful load and lets fullUpdate rebuild the counters. Sweeps,
 * restarts, fights and a server event then adjust records and counters piecemeal.
 */
#include "app/model/pet_campaign.h"

#include "app/core/cell_functions.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/json_number.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/side_mode_model_tables.h"
#include "app/tables/translation_table.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

// A missing field counts as 0, so a record without "now_floor" leads to floor 1 once callers add
// one.
long long petField(const nlohmann::json& record, const char* key) {
    return readWholeField(record, key).value_or(0);
}

// Guards the places that index into an answer: the key must exist and hold an object, so a null or
// an array under it counts as absent.
bool petHasObject(const nlohmann::json& record, const char* key) {
    return record.is_object() && record.contains(key) && record[key].is_object();
}

// The counters a sweep or restart answer may carry, each overwriting the kept one.
void copyPetFloorFields(nlohmann::json& into, const nlohmann::json& from) {
    // An answer that is not an object leaves the kept record alone, while a kept record that is
    // still null becomes an object so that keys can be set. Keys absent from the answer keep their
    // old values.
    if (!from.is_object()) return;
    if (!into.is_object()) into = nlohmann::json::object();
    for (const char* key : {"now_floor", "max_floor", "begin_sweep_time", "is_can_sweep",
                            "mission_sweep_times", "can_sweep_times", "challenge_times"})
        if (from.contains(key)) into[key] = from[key];
}

}  // namespace

// The player's model is loaded up front because opening awards and super-sweep tickets are later
// booked in its bag.
PetCampaign::PetCampaign(ModelContext& context) : BaseModel(context) {
    context.models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

// Gives 0 when the table is not loaded, which nextFloor and battleResult take as "no known top".
long long PetCampaign::topFloor(PetCampaignFloorType type) const {
    const AppTables& t = context().tables();
    return t.petCampaign ? t.petCampaign->getMaxLimitFloor(static_cast<int>(type)) : 0;
}

// Turns the server's floor n into the floor to show as current, held at the top. With a top of 60,
// n = 59 gives 60, and n = 60 gives 60 again instead of 61.
long long PetCampaign::nextFloor(long long n, PetCampaignFloorType type) const {
    const long long top = topFloor(type);
    // Without a known top floor the tower has no end to stop at.
    return top <= 0 || n < top ? n + 1 : n;
}

// Rebuilds the counters for the tower in play, from the given record or, when it is null, from the
// kept one. The record must belong to that tower, since inPlay() alone decides which top floor and
// which fields apply.
void PetCampaign::fullUpdate(const nlohmann::json* record) {
    const PetCampaignFloorType type = inPlay();
    const nlohmann::json& r = record ? *record : (type == PetCampaignFloorType::SUPER ? super : normal);
    const long long n = petField(r, "now_floor");
    now_floor = nextFloor(n, type);
    // Unlike now_floor, this one is not held at the top: at n = 60 of 60 floors it reads 61 while
    // now_floor reads 60, so the two differ once the last floor is done.
    real_now_floor = n + 1;
    max_floor = petField(r, "max_floor") + 1;
    mission_sweep_times = petField(r, "mission_sweep_times");
    if (type == PetCampaignFloorType::NORMAL) {
        begin_sweep_time = petField(r, "begin_sweep_time");
        is_can_sweep = petField(r, "is_can_sweep");
        can_sweep_times = petField(r, "can_sweep_times");
        challenge_times = petField(r, "challenge_times");
    } else {
        // Purchase and sweep details are replaced only when the record carries them; a partial
        // record leaves the earlier ones standing. The sweep counters of the normal branch are
        // left untouched here.
        if (r.contains("buy_info")) superBuyInfo = r["buy_info"];
        if (r.contains("sweep_info")) superSweepInfo = r["sweep_info"];
    }
    last_now_floor = now_floor;
}

// Shows the awards and books them in the local bag. The two steps are independent: without a
// window manager the items are still added, and without a bag the window still opens.
void PetCampaign::grantOpeningAwards(const nlohmann::json& superRecord) {
    if (!superRecord.is_object() || !superRecord.contains("awards")) return;
    const nlohmann::json& list = superRecord["awards"];
    if (WindowManager* windows = context().windows()) {
        const AppTables& t = context().tables();
        windows->openWindow("alert_award",
                            {{"awards", list},
                             {"name", t.translation ? t.translation->translation("SKYCITY_HARD_OPEN_TIP_1")
                                                    : std::string("SKYCITY_HARD_OPEN_TIP_1")}});
    }
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    Backpack* bag = self ? self->getBackpack() : nullptr;
    if (!bag || !list.is_array()) return;
    for (const nlohmann::json& award : list) {
        const auto id = readWholeField(award, "table_id");
        const auto num = readWholeField(award, "item_num");
        // An entry lacking an id or a count, or with a count of 0 or less, is skipped without
        // stopping the rest of the list.
        if (id && num && *num > 0) bag->addItemsByID(*id, *num);
    }
}

// Each value is text of hero ids split by "|", with an optional pet id after "@". For example,
// "101|102|103@7" gives heros 101, 102, 103 and pet 7. Without "@", find returns npos, so substr
// takes the whole text as heroes and the pet keeps its default. Entries with an unreadable index
// or a value that is not text are passed over, and indexes absent from the record keep their
// earlier formation.
void PetCampaign::readTestFormations(const nlohmann::json& superRecord) {
    if (!petHasObject(superRecord, "test_formation")) return;
    for (const auto& [key, value] : superRecord["test_formation"].items()) {
        const auto index = readWhole(nlohmann::json(key), "test formation index");
        if (!index || !value.is_string()) continue;
        const std::string text = value.get<std::string>();
        const std::size_t at = text.find('@');
        TestFormation f;
        for (double id : splitToNumber(text.substr(0, at), "|"))
            f.heros.push_back(static_cast<long long>(id));
        if (at != std::string::npos) {
            if (auto pet = parseNumber(nlohmann::json(text.substr(at + 1))))
                f.pet = static_cast<long long>(*pet);
        }
        testFormation[*index] = std::move(f);
    }
}

// Common path of the requests: apply holds the state change and runs only on success, while
// callbackOnFailure decides whether the caller also hears of a failed answer.
void PetCampaign::send(int mid, const nlohmann::json& params,
                       std::function<void(const nlohmann::json&)> apply, Callback callback,
                       bool callbackOnFailure) {
    // Callers without parameters pass {}, which arrives as a null JSON value and is sent as an
    // empty object.
    request(mid, params.is_object() ? params : nlohmann::json::object(),
            [apply = std::move(apply), callback = std::move(callback), callbackOnFailure](
                error err, const nlohmann::json& answer, const nlohmann::json&) {
                const bool ok = succeeded(err, answer);
                // State is changed before the callback runs, so a caller reading the counters
                // there sees the new values.
                if (ok && apply) apply(answer);
                if (callback && (ok || callbackOnFailure)) callback(err, answer);
            });
}

void PetCampaign::getCampaignInfo(Callback callback) {
    send(
        mid::PET_CAMPAIGN_LOAD_INFO, {},
        [this](const nlohmann::json& a) {
            if (petHasObject(a, "super")) super = a["super"];
            if (petHasObject(a, "normal")) normal = a["normal"];
            if (petField(a, "is_super_open") == 1) openSuper = true;
            // The tower is chosen once, from the super record stored just above, and later loads
            // keep it. That way a reload does not undo a choice made by saveSuperFloor or
            // setStateBaseOnCampaignID.
            if (!state) {
                state = petField(super, "state") == static_cast<long long>(PetCampaignFloorType::SUPER)
                            ? PetCampaignFloorType::SUPER
                            : PetCampaignFloorType::NORMAL;
            }
            if (petHasObject(a, "super") && state == PetCampaignFloorType::SUPER) {
                fullUpdate(&super);
                // Only the first super floor seen is kept here; later loads do not overwrite it.
                if (!superFloor) superFloor = petField(super, "now_floor");
            } else if (petHasObject(a, "normal") && state == PetCampaignFloorType::NORMAL) {
                fullUpdate(&normal);
            }
            // Tests the answer and not the kept record, so a reload that brings no super part does
            // not grant the earlier awards a second time.
            if (petHasObject(a, "super")) {
                grantOpeningAwards(super);
                readTestFormations(super);
            }
        },
        std::move(callback));
}

// Takes a normal-tower record delivered by an event instead of by an answer. It replaces the kept
// record whole, unlike the sweep answers, which are merged key by key.
void PetCampaign::onLoadPetCampaignAwards(const Event& event) {
    const nlohmann::json& r = event.params;
    if (!r.is_object()) return;
    const long long n = petField(r, "now_floor");
    max_floor = petField(r, "max_floor") + 1;
    real_now_floor = n + 1;
    now_floor = nextFloor(n, PetCampaignFloorType::NORMAL);
    begin_sweep_time = petField(r, "begin_sweep_time");
    is_can_sweep = petField(r, "is_can_sweep");
    can_sweep_times = petField(r, "can_sweep_times");
    mission_sweep_times = petField(r, "mission_sweep_times");
    challenge_times = petField(r, "challenge_times");
    last_now_floor = now_floor;
    normal = r;
    if (r.contains("awards") && r["awards"].is_array() && !r["awards"].empty()) {
        awards = r["awards"];
        has_red = true;
        // Must follow the read of begin_sweep_time above, since waiting awards override the
        // record's value. The kept normal record still holds the value the server sent.
        begin_sweep_time = 1;
    }
}

void PetCampaign::battleResult(Callback callback, const nlohmann::json& params) {
    // A missing flag counts as a loss. The flag has to be a JSON boolean when present, because
    // value() throws on another type.
    const bool won = params.is_object() && params.value("is_win", false) == true;
    if (!won && inPlay() == PetCampaignFloorType::NORMAL) {
        // A lost normal fight costs nothing on the server: there is nothing to tell it.
        if (callback) callback(error::OK, nlohmann::json::object());
        return;
    }
    // The outcome is written back into the request, so the server gets an explicit is_win even
    // when the caller left it out.
    nlohmann::json sent = params.is_object() ? params : nlohmann::json::object();
    sent["is_win"] = won;
    send(
        mid::PET_CAMPAIGN_BATTLE_RESULT, sent,
        [this, won](const nlohmann::json& a) {
            if (!won) {
                // A lost super fight moves no floor; it only brings lastSuperMaxFloor level with
                // the present max_floor.
                lastSuperMaxFloor = max_floor;
                return;
            }
            const PetCampaignFloorType type = inPlay();
            nlohmann::json& kept = type == PetCampaignFloorType::SUPER ? super : normal;
            if (!kept.is_object()) kept = nlohmann::json::object();
            if (a.contains("now_floor")) kept["now_floor"] = a["now_floor"];
            if (a.contains("max_floor")) kept["max_floor"] = a["max_floor"];
            // The optional info part carries fuller records. The one for the tower in play
            // refreshes the counters, and whichever records are present replace the kept ones,
            // including the two fields patched just above.
            if (petHasObject(a, "info")) {
                const nlohmann::json& info = a["info"];
                const char* own = type == PetCampaignFloorType::SUPER ? "super" : "normal";
                if (petHasObject(info, own)) fullUpdate(&info[own]);
                if (petHasObject(info, "super")) super = info["super"];
                if (petHasObject(info, "normal")) normal = info["normal"];
                if (petHasObject(info, "super")) grantOpeningAwards(super);
                if (petField(info, "is_super_open") == 1) openSuper = true;
            }
            const long long n = petField(a, "now_floor");
            const long long top = topFloor(type);
            now_floor = top <= 0 || now_floor < top ? n + 1 : n;
            if (type == PetCampaignFloorType::SUPER) lastSuperMaxFloor = max_floor;
            real_now_floor = n + 1;
            max_floor = petField(a, "max_floor") + 1;
        },
        std::move(callback));
}

// Calls request directly, since send would run the callback on any successful answer. A failed or
// empty answer ends silently, so callers must not wait on the callback to release anything. Of the
// counters only mission_sweep_times follows; the others change in the kept record alone.
void PetCampaign::awakeSweep(Callback callback, const nlohmann::json& params) {
    // Missing or empty parameters fall back to floor 50.
    const nlohmann::json sent =
        params.is_object() && !params.empty() ? params : nlohmann::json{{"floor", 50}};
    // Only an answer with the new floor record is worth a callback.
    request(
        mid::PET_CAMPAIGN_AWAKE_SWEEP, sent,
        [this, callback = std::move(callback)](error err, const nlohmann::json& a, const nlohmann::json&) {
            if (!succeeded(err, a) || !petHasObject(a, "info") || a["info"].empty()) return;
            const nlohmann::json& info = a["info"];
            if (petHasObject(info, "normal")) {
                copyPetFloorFields(normal, info["normal"]);
                mission_sweep_times = petField(info["normal"], "mission_sweep_times");
            }
            if (callback) callback(err, a);
        });
}

void PetCampaign::finishSweep(Callback callback, const nlohmann::json& params) {
    send(
        mid::PET_CAMPAIGN_SWEEP, params,
        [this](const nlohmann::json& a) {
            copyPetFloorFields(normal, a);
            // The normal record takes the answer in either case, but the counters are shared by
            // both towers, so they stay as they are while super is in play.
            if (inPlay() != PetCampaignFloorType::NORMAL) return;
            // Read from the merged record, so an answer without a floor falls back to the kept
            // one.
            const long long n = petField(normal, "now_floor");
            now_floor = nextFloor(n, PetCampaignFloorType::NORMAL);
            real_now_floor = n + 1;
            begin_sweep_time = petField(normal, "begin_sweep_time");
            can_sweep_times = petField(a, "can_sweep_times");
            last_now_floor = now_floor;
        },
        std::move(callback));
}

// An answer with floor 0 puts both floor counters at 1. The challenge and sweep counts are taken
// from the answer itself, so a count it leaves out reads 0.
void PetCampaign::restart(Callback callback) {
    send(
        mid::PET_CAMPAIGN_RESTART, {},
        [this](const nlohmann::json& a) {
            copyPetFloorFields(normal, a);
            begin_sweep_time = petField(normal, "begin_sweep_time");
            // A restart begins the tower again: the top-floor rule does not hold the floor back.
            now_floor = real_now_floor = petField(a, "now_floor") + 1;
            last_now_floor = now_floor;
            challenge_times = petField(a, "challenge_times");
            can_sweep_times = petField(a, "can_sweep_times");
        },
        std::move(callback));
}

// Marks the start of a sweep: only the start time and the remaining sweeps change, and no floor
// counter moves until finishSweep is answered.
void PetCampaign::beginSweep(Callback callback) {
    send(
        mid::PET_CAMPAIGN_RECORD_SWEEP_TIME, {},
        [this](const nlohmann::json& a) {
            copyPetFloorFields(normal, a);
            begin_sweep_time = petField(normal, "begin_sweep_time");
            can_sweep_times = petField(a, "can_sweep_times");
        },
        std::move(callback));
}

void PetCampaign::sweepSuper(const nlohmann::json& params, Callback callback) {
    send(
        mid::PET_CAMPAIGN_SWEEP_SUPER, params,
        [this](const nlohmann::json& a) {
            const AppTables& t = context().tables();
            // The ticket's item id comes from the misc table, and one is taken from the local bag
            // only after the server accepted the sweep. Without the id or the bag this is logged
            // and the sweep details are still updated.
            const auto ticket = t.misc ? t.misc->getNumber("skyCitySuperPaper") : std::nullopt;
            auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
            if (ticket && self && self->getBackpack())
                self->getBackpack()->removeItem(static_cast<long long>(*ticket), 1);
            else
                engine::log("pet campaign: no super-sweep ticket item to take");
            if (a.contains("sweep_info")) superSweepInfo = a["sweep_info"];
        },
        std::move(callback));
}

// Updates the kept purchase and sweep details where the answer has them; the bag is not touched
// here.
void PetCampaign::buySuper(const nlohmann::json& params, Callback callback) {
    send(
        mid::PET_CAMPAIGN_BUY_SUPER, params,
        [this](const nlohmann::json& a) {
            if (a.contains("sweep_info")) superSweepInfo = a["sweep_info"];
            if (a.contains("buy_info")) superBuyInfo = a["buy_info"];
        },
        std::move(callback));
}

// Both values are read before sending and captured by value, because the answer's own content is
// not used. If either is unreadable, nothing is sent.
void PetCampaign::saveSuperFloor(const nlohmann::json& params) {
    const auto newState = readWholeField(params, "state");
    const auto floor = readWholeField(params, "floor");
    if (!newState || !floor) {
        engine::log("pet campaign: a saved floor needs its state and floor");
        return;
    }
    send(mid::PET_CAMPAIGN_SAVE_SUPER, params,
         [this, newState, floor](const nlohmann::json&) {
             // Anything other than the super value selects the normal tower. The state is set
             // first because the last step tests it: now_floor follows the saved floor only when
             // super was chosen.
             state = *newState == static_cast<long long>(PetCampaignFloorType::SUPER)
                         ? PetCampaignFloorType::SUPER
                         : PetCampaignFloorType::NORMAL;
             if (!super.is_object()) super = nlohmann::json::object();
             super["now_floor"] = *floor + 1;
             if (state == PetCampaignFloorType::SUPER) now_floor = *floor + 1;
         },
         {});
}

// Switches to the super tower when the campaign id belongs to it. It does nothing until openSuper
// is set, or for an id of another campaign type or floor type. It never switches back to normal.
void PetCampaign::setStateBaseOnCampaignID(long long campaignID) {
    const AppTables& t = context().tables();
    if (!t.campaign || !openSuper) return;
    if (t.campaign->campaignType(campaignID) != static_cast<double>(CampaignType::PET)) return;
    if (t.campaign->getFloorType(campaignID) != 2) return;
    state = PetCampaignFloorType::SUPER;
    // The table's floor is used as it stands, without the added one that server floors get. The
    // other counters are not rebuilt here.
    now_floor = static_cast<long long>(t.campaign->getFloor(campaignID));
}

}  // namespace ozu
