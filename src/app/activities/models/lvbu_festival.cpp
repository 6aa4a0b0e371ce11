/*
 * Keeps a local copy of one festival's record and sends its requests. loadInfo stores the record
 * and rebuilds what is derived from it: the free summon count, the team heroes, the pending group
 * lists and the awards. Several other requests hand send a step that patches fields of details_
 * from the answer; those steps do nothing while details_ is not an object, so a load must have
 * filled it first. playChangeTeam picks between a pending group, a free draw and a paid one, and
 * reaches the player through the functions in screens_.
 */
#include "app/activities/models/lvbu_festival.h"

#include <array>
#include <cmath>
#include <memory>

#include "app/core/cell_functions.h"
#include "app/core/enum_tables.h"
#include "app/core/enums/activities.h"
#include "app/core/enums/equip_quality.h"
#include "app/core/enums/skill_index.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/model/activities.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/translation_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// Skill levels of the festival strength by slot (Energy to AwakeTwice), before the slots' offsets.
constexpr std::array<int, 6> FESTIVAL_SKILLS{90, 90, 70, 50, 0, 0};
// Slot 1 stays empty; the other five are worn and enchanted.
constexpr std::array<int, Hero::MAX_ITEM_NUM> FESTIVAL_SLOTS{0, 1, 1, 1, 1, 1};
constexpr int FESTIVAL_STAR = 5;

// A lone id may come as a number and several as text: 12 gives {12} and "12|15" gives {12, 15}.
// Null or any other kind gives an empty list, so callers can pass a missing field straight in.
std::vector<long long> idsOf(const nlohmann::json& text) {
    std::vector<long long> out;
    if (text.is_number()) {
        if (auto v = readWhole(text, "ids")) out.push_back(*v);
        return out;
    }
    if (!text.is_string()) return out;
    for (double v : splitToNumber(text.get<std::string>(), "|")) out.push_back(static_cast<long long>(v));
    return out;
}

// Options for requests that run without the loading display: the record list, the battle report,
// the current hero and giving up a team.
RequestOptions quiet() {
    RequestOptions o;
    o.showLoading = false;
    return o;
}

}  // namespace

// Without a window manager the three functions in screens_ stay empty, which is why their callers
// test each one before calling it. The default functions keep the raw pointer, so the window
// manager must outlive their use.
LvbuFestival::LvbuFestival(ModelContext& context) : FestivalModel(context) {
    WindowManager* windows = context.windows();
    if (!windows) return;
    // An open selection window takes the new group; otherwise one opens (no such window is built
    // yet, so the manager logs and opens nothing).
    screens_.openSelection = [this, windows](const nlohmann::json& params) {
        if (!relay(SELECT_WINDOW, "showGroup", params)) windows->openWindow(SELECT_WINDOW, params);
    };
    screens_.confirm = [windows](const std::string& text, std::function<void()> yes) {
        AlertWindow::open(*windows, AlertType::YES_NO, {text},
                          [yes = std::move(yes)](std::optional<bool> answer) {
                              // A prompt closed without an answer counts as a no.
                              if (answer.value_or(false) && yes) yes();
                          });
    };
    // No recharge window of its own: the VIP window's recharge page, as the other shortages open.
    screens_.openRecharge = [windows] { windows->openWindow("vip", {{"windowState", true}}); };
}

// Empty when the misc table is absent or has no number under the key, so each caller picks its own
// fallback. A fraction is cut off toward zero.
std::optional<long long> LvbuFestival::setting(const char* key) const {
    const MiscTable* misc = context().tables().misc.get();
    auto v = misc ? misc->getNumber(key) : std::nullopt;
    if (!v) return std::nullopt;
    return static_cast<long long>(*v);
}

void LvbuFestival::dispatch(std::string_view name) const {
    context().dispatcher().dispatchEvent(Event(name));
}

// A listed key that the answer lacks becomes null; it does not keep its old value. Name only keys
// whose absence should clear the field: a goForward answer without "walk" leaves details_["walk"]
// null.
void LvbuFestival::patch(const nlohmann::json& answer, std::initializer_list<const char*> keys) {
    if (!details_.is_object()) return;
    for (const char* key : keys) details_[key] = answer.contains(key) ? answer[key] : nlohmann::json();
}

// The key names a misc setting whose value is the item's id, not the item itself. The count is
// lowered locally, and nothing happens when the setting, the player or the backpack is missing.
void LvbuFestival::takeOneItem(const char* key) const {
    auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
    Backpack* bag = self ? self->getBackpack() : nullptr;
    const auto item = setting(key);
    // An empty stack stays as it is.
    if (bag && item && bag->getItemNumByID(*item) > 0) bag->addItemsByID(*item, -1);
}

// The fields argument is not used; the request is built from the activity id alone. The callback
// runs only after a successful load, so a caller waiting on it hears nothing about a failure.
void LvbuFestival::loadInfo(const nlohmann::json&, Callback callback) {
    auto* activities = context().models().load<ActivitiesModel>(ModelType::ACTIVITIES);
    if (!activities) return;
    std::weak_ptr<bool> alive = lifetime();
    activities->loadSingleActivity(
        {{"activity_id", static_cast<long long>(Activities::LvbuFestival)}},
        [this, alive, callback = std::move(callback)](error err, const nlohmann::json& answer) {
            // The answer can arrive after this model is gone, so the lifetime check has to come
            // before any member is touched.
            if (alive.expired() || !succeeded(err, answer)) return;
            activity_ = answer;
            // A closed festival's record carries no details: nothing to patch until it opens.
            details_ = answer.contains("details") && answer["details"].is_object() ? answer["details"]
                                                                                   : nlohmann::json();
            freeSummonTimes_ = details_.is_object() && details_.contains("free_summon_times")
                                   ? details_["free_summon_times"]
                                   : nlohmann::json();
            // The team, the group lists and the awards are all read out of details_, so they
            // follow its assignment. The event goes out after them, so that listeners find the new
            // state.
            teamHeros_ = initialTeam();
            initialLastGoupInfos();
            isAwards_ = details_.is_object() ? idsOf(details_.value("is_awards", nlohmann::json()))
                                             : std::vector<long long>{};
            dispatch(event::REFRESH_LVBU_ASSETS);
            if (callback) callback(err, answer);
        });
}

void LvbuFestival::getRandomTeam(const nlohmann::json& fields, Callback callback) {
    send(mid::LVBU_RANDOM_TEAM, fields, std::move(callback),
         [this](const nlohmann::json& answer) { patch(answer, {"free_change_times"}); });
}

// A missing key is stored as text and not as null, because initialLastGoupInfos skips null and
// would keep the ids of the group just settled.
void LvbuFestival::takeGroups(const nlohmann::json& answer) {
    if (!details_.is_object()) return;
    // A settled group comes back without its keys: both lists empty.
    for (const char* key : {"cur_select", "random_ids"})
        details_[key] = answer.contains(key) ? answer[key] : nlohmann::json("");
    initialLastGoupInfos();
}

void LvbuFestival::setTeam(const nlohmann::json& fields, Callback callback) {
    send(mid::LVBU_SET_TEAM, fields, std::move(callback), [this](const nlohmann::json& answer) {
        if (!details_.is_object()) return;
        // initialTeam reads partner_ids from details_, so the patch must come before the rebuild,
        // and the event last, once both team and groups are current.
        patch(answer, {"partner_ids"});
        takeGroups(answer);
        teamHeros_ = initialTeam();
        dispatch(event::LVBU_GROUP_CHANGE);
    });
}

void LvbuFestival::goForward(const nlohmann::json& fields, Callback callback) {
    send(mid::LVBU_GO_FORWARD, fields, std::move(callback), [this](const nlohmann::json& answer) {
        // The team walks on as it was built: only a load or a new team rebuilds it.
        patch(answer, {"campaign_id", "event_id", "partner_ids", "status", "walk"});
        dispatch(event::REFRESH_LVBU_ASSETS);
    });
}

void LvbuFestival::buyWalk(const nlohmann::json& fields, Callback callback) {
    send(mid::LVBU_BUY_WALK, fields, std::move(callback), [this](const nlohmann::json& answer) {
        patch(answer, {"walk"});
        dispatch(event::REFRESH_LVBU_ASSETS);
    });
}

// The free count lives in its own member, apart from details_. An answer without it means 0 here,
// whereas a load without it leaves null.
void LvbuFestival::summon(const nlohmann::json& fields, Callback callback) {
    send(mid::LVBU_SUMMON, fields, std::move(callback), [this](const nlohmann::json& answer) {
        if (!details_.is_object()) return;
        patch(answer, {"normal", "super", "summon_times"});
        freeSummonTimes_ =
            answer.contains("free_summon_times") ? answer["free_summon_times"] : nlohmann::json(0);
    });
}

// The answer's content is not used; success alone takes one item from the backpack count.
void LvbuFestival::repair(const nlohmann::json& fields, Callback callback) {
    send(mid::LVBU_REPAIR, fields, std::move(callback), [this](const nlohmann::json&) {
        if (details_.is_object()) takeOneItem("lvbuBrokenCard");
    });
}

void LvbuFestival::exchangeItems(const nlohmann::json& fields, Callback callback) {
    send(mid::LVBU_EXCHANGE_ITEMS, fields, std::move(callback));
}

void LvbuFestival::battle(const nlohmann::json& fields, Callback callback) {
    send(mid::LVBU_BATTLE, fields, std::move(callback), [this](const nlohmann::json&) {
        if (!details_.is_object()) return;
        // The ticket is taken before the event, so a listener that reads the backpack sees the
        // lowered count.
        takeOneItem("lubuMatchTicket");
        dispatch(event::LVBU_MATCH_TICKET_CHANGE);
    });
}

void LvbuFestival::getRecordList(const nlohmann::json& fields, Callback callback) {
    send(
        mid::LV_GET_RECORD_LIST, fields, std::move(callback),
        [this](const nlohmann::json& answer) {
            if (details_.is_object()) records_ = answer;
        },
        quiet());
}

void LvbuFestival::getBattleReport(const nlohmann::json& fields, Callback callback) {
    send(mid::LV_GET_BATTLE_REPORT, fields, std::move(callback), {}, quiet());
}

void LvbuFestival::setCurrentHero(const nlohmann::json& fields, Callback callback) {
    send(mid::LVBU_SET_CURRENT_HERO, fields, std::move(callback), {}, quiet());
}

// Only the pending group lists change; the team heroes and partner_ids stay, and no event is sent.
void LvbuFestival::giveUp(const nlohmann::json& fields, Callback callback) {
    send(
        mid::LVBU_GIVE_UP_TEAM, fields, std::move(callback),
        [this](const nlohmann::json& answer) { takeGroups(answer); }, quiet());
}

// An absent or null field leaves its list as it was, while a present one replaces it, even with an
// empty list. The two fields are handled separately, so one can change without the other.
void LvbuFestival::initialLastGoupInfos() {
    if (!details_.is_object()) return;
    if (details_.contains("random_ids") && !details_["random_ids"].is_null())
        lastGroupIds_ = idsOf(details_["random_ids"]);
    if (details_.contains("cur_select") && !details_["cur_select"].is_null())
        currentSelectedIds_ = idsOf(details_["cur_select"]);
}

// The cases are tried in order, and a pending group wins even when free draws remain. A missing
// free count, price or player counts as 0. With a price of 50, a player holding 30 is offered the
// recharge screen, while one holding exactly 50 is asked to confirm the cost. No crystal is
// deducted here.
void LvbuFestival::playChangeTeam() {
    if (!details_.is_object()) return;
    if (!lastGroupIds_.empty()) return selectLastTeam();
    const long long free = readWholeField(details_, "free_change_times").value_or(0);
    if (free > 0) return buyAndSelectTeam();
    const long long price = setting("lvbuTeamChange").value_or(0);
    auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
    const long long crystal = self ? self->crystal : 0;
    const TranslationTable* tr = context().tables().translation.get();
    if (crystal < price) {
        if (screens_.confirm)
            screens_.confirm(tr ? tr->translation("ZUANSHI_ABSENCE") : "ZUANSHI_ABSENCE", [this] {
                if (screens_.openRecharge) screens_.openRecharge();
            });
        return;
    }
    if (screens_.confirm)
        screens_.confirm(formatText(tr ? tr->translation("SURE_COST_CHANGE_GROUP") : "%d", price),
                         [this, alive = lifetime()] {
                             // The player may answer after the model is gone, so the lifetime
                             // token is checked before the draw.
                             if (!alive.expired()) buyAndSelectTeam();
                         });
}

// Sends no request: it shows the ids and picks already held, as last taken from details_.
void LvbuFestival::selectLastTeam() {
    if (screens_.openSelection)
        screens_.openSelection({{"ids", lastGroupIds_}, {"cur_select", currentSelectedIds_}});
}

// The selection opens only once a draw has succeeded, with the ids from the answer's partner_ids.
// Those are candidates; the partner_ids in details_ change through setTeam or goForward.
void LvbuFestival::buyAndSelectTeam() {
    getRandomTeam(nlohmann::json::object(), [this](error err, const nlohmann::json& answer) {
        if (!succeeded(err, answer) || !screens_.openSelection) return;
        screens_.openSelection({{"ids", idsOf(answer.value("partner_ids", nlohmann::json()))}});
    });
}

// Only an omitted argument falls back to details_; an empty list passed in gives an empty team.
// Heroes are built anew on each call, in the order of the ids, so pointers from an earlier team do
// not follow a rebuild.
std::vector<HeroPtr> LvbuFestival::initialTeam(std::optional<std::vector<long long>> tableIds) const {
    const std::vector<long long> ids =
        tableIds ? *tableIds
                 : idsOf(details_.is_object() ? details_.value("partner_ids", nlohmann::json()) : nullptr);
    std::vector<HeroPtr> team;
    for (long long id : ids) {
        auto hero = std::make_shared<Hero>();
        hero->initUnCollected(id, std::nullopt, nlohmann::json::object());
        renewHeroInfo(*hero);
        team.push_back(std::move(hero));
    }
    return team;
}

// Overwrites the hero's build, star and practice with the festival's fixed strength. Colour and
// level come from misc settings and fall back to 1, and without a hero table the hero counts as
// not awakened.
void LvbuFestival::renewHeroInfo(Hero& hero) const {
    const AppTables& tables = context().tables();
    const HeroTable* heroes = tables.hero.get();
    Hero::Build build;
    build.color = static_cast<int>(setting("regionHeroColor").value_or(1));
    build.level = static_cast<int>(setting("regionHeroLevel").value_or(1));
    const bool awakened = heroes && hero.isAwakenForm(*heroes);
    for (int slot = 1; slot <= 6; ++slot) {
        const auto index = static_cast<SKILL_INDEX>(slot);
        // A slot without a condition below stays open. Three slots depend on the build's colour
        // and the last two on awakening; a closed slot keeps the build's default skill value.
        bool open = true;
        if (index == SKILL_INDEX::Green) open = build.color >= static_cast<int>(EquipQuality::GREEN);
        if (index == SKILL_INDEX::Blue) open = build.color >= static_cast<int>(EquipQuality::BLUE);
        if (index == SKILL_INDEX::Purple) open = build.color >= static_cast<int>(EquipQuality::PURPLE);
        if (index == SKILL_INDEX::Awake) open = awakened;
        if (index == SKILL_INDEX::AwakeTwice) open = awakened && hero.isAwakenTwiceDone();
        // Slots count from 1 and the arrays from 0. The third slot has base 70, so an extra of 5
        // would give 75; the last two have base 0, so their level is the extra alone.
        if (open)
            build.skills[static_cast<std::size_t>(slot - 1)] =
                FESTIVAL_SKILLS[static_cast<std::size_t>(slot - 1)] + skillExtra(index).value_or(0);
    }
    build.equips = FESTIVAL_SLOTS;
    build.fumos = FESTIVAL_SLOTS;
    // The build is set twice: the loop below asks the hero for its worn items after this first
    // call, and the second call carries the enchant levels found from them.
    hero.setBuild(build);
    // Each slot enchanted to the most its item takes.
    if (heroes && tables.item) {
        for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
            const Item* item = hero.getEquipByIndex(slot, *heroes, *tables.item, nullptr);
            build.fumoLevels[static_cast<std::size_t>(slot - 1)] = item ? item->getMaxFumoStar() : 0;
        }
        hero.setBuild(build);
    }
    hero.setStar(FESTIVAL_STAR);
    hero.setPractice({0, 0, 0}, heroes ? heroes->practices(static_cast<int>(hero.getTableID()))
                                       : std::vector<HeroPracticeRule>{});
}

// An awakened form counts too: its id differs from the configured one, so the hero table is asked
// which id it had before awakening. Without that table only a direct match is found.
bool LvbuFestival::isHaveLvbu() const {
    const auto lvbu = setting("lvbuTableID");
    auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
    if (!lvbu || !self || !self->getHeros()) return false;
    const HeroTable* heroes = context().tables().hero.get();
    for (const HeroPtr& h : *self->getHeros()) {
        if (!h) continue;
        if (h->getTableID() == *lvbu) return true;
        if (heroes && heroes->beforeAwaken(static_cast<int>(h->getTableID())) == *lvbu) return true;
    }
    return false;
}

// A campaign_id of -1 marks the second stage. A missing one reads as an empty optional, which
// never equals -1, so the result is false.
bool LvbuFestival::isInSecondStage() const {
    return details_.is_object() && readWholeField(details_, "campaign_id") == -1;
}

}  // namespace ozu
