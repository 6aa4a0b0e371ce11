// Award lists into the bag, the roster and the award windows; the avatar and its expiry; the click
// sample, the rating prompt, world-boss records and battle awards.
#include "app/core/enum_value.h"
#include "app/core/enums/item_type.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/avatar_table.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// Accepts both a JSON boolean and a whole number, so true and 1 both count as set. A missing key,
// or a value that is neither, reads as 0 and gives false.
bool flag(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json& v = jsonField(record, key);
    return v.is_boolean() ? v.get<bool>() : wholeNumber(v).value_or(0) != 0;
}

// The service chat room every player is in.
constexpr long long SERVICE_ROOM = 99999;
constexpr long long DAY = 86400;
// The rating prompt: from this level, at most this many showings, this far apart.
constexpr long long COMMENT_LEVEL = 10;
constexpr long long COMMENT_MAX_SHOWN = 5;
// In seconds: 3 * 86400 = 259200.
constexpr long long COMMENT_GAP = 3 * DAY;
// Click samples: the players whose id leaves this remainder, up to this level.
constexpr long long CLICK_SAMPLE_MODULO = 100;
constexpr long long CLICK_SAMPLE_MAX_LEVEL = 11;
// The skill book, when the misc table names none.
constexpr long long SKILL_BOOK_ITEM = 50001015;

}  // namespace

// Both fields must be readable. There is no default amount, so an entry without itemNum adds
// nothing.
void SelfPlayer::addItem(const nlohmann::json& item) {
    auto id = readWholeField(item, "itemID");
    auto num = readWholeField(item, "itemNum");
    if (backpack_ && id && num) backpack_->addItemsByID(*id, *num);
}

HeroPtr SelfPlayer::heroOfAward(const nlohmann::json& award) {
    return addHeroWithHeroInfo(award);
}

// Works in two passes: first the plain items go into the bag, then the heroes join the roster. A
// hero step that ends the player therefore cannot cost an item that stood later in the list.
void SelfPlayer::handleRewardsWithoutShow(const nlohmann::json& awards) {
    if (!awards.is_array()) return;
    for (const auto& award : awards) {
        if (flag(award, "is_partner")) continue;
        auto id = readWholeField(award, "table_id");
        auto num = readWholeField(award, "item_num");
        if (backpack_ && id && num) backpack_->addItemsByID(*id, *num);
    }
    // Adding a hero may end this object. The token lives outside it, so the loop can test it
    // before touching a member again.
    std::weak_ptr<bool> alive = lifetime();
    for (const auto& award : awards) {
        if (!flag(award, "is_partner")) continue;
        heroOfAward(award);
        if (alive.expired()) return;
    }
}

// Takes the list by value because it is edited here and later captured for the award window. Items
// are added at once; the first hero or to_stone entry gets its own window, and the full list
// follows in the award window.
void SelfPlayer::handleRewards(nlohmann::json awards, std::function<void()> callback) {
    if (!awards.is_array()) awards = nlohmann::json::array();
    // A hero award shows itself once; the list keeps it, counted once.
    for (auto& award : awards) {
        if (flag(award, "is_partner")) award["item_num"] = 1;
    }
    // Index of the first entry that is a hero or carries to_stone. It stays empty when the list
    // holds plain items alone.
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < awards.size(); ++i) {
        const bool hero = flag(awards[i], "is_partner");
        // An entry with to_stone set and is_partner unset also passes here, so its item is in the
        // bag before its window opens.
        if (!hero) {
            auto id = readWholeField(awards[i], "table_id");
            auto num = readWholeField(awards[i], "item_num");
            if (backpack_ && id && num) backpack_->addItemsByID(*id, *num);
        }
        if (!first && (hero || flag(awards[i], "to_stone"))) first = i;
    }
    std::weak_ptr<bool> alive = lifetime();
    // Adds the heroes after the first special entry; none can stand before it, because a hero
    // would have been that entry. For [item, hero A, hero B], first is 1, B is added here and A
    // further down. With no special entry the start equals the size and the loop does not run.
    for (std::size_t i = first ? *first + 1 : awards.size(); i < awards.size(); ++i) {
        if (!flag(awards[i], "is_partner")) continue;
        heroOfAward(awards[i]);
        if (alive.expired()) return;
    }
    WindowManager* windows = context().windows();
    if (first) {
        const nlohmann::json& award = awards[*first];
        nlohmann::json params;
        if (flag(award, "is_partner")) {
            heroOfAward(award);
            // Leaves before params, windows or the callback are used: once the player has gone, no
            // window is opened and the callback does not run.
            if (alive.expired()) return;
            params = {{"is_stone", false}, {"heros", {{"table_id", jsonField(award, "table_id")}}}};
        } else {
            // Here table_id is an item id. The item table turns it into the id of the hero to
            // display; without that table the id is 0.
            auto stone = readWholeField(award, "table_id").value_or(0);
            double hero = context().tables().item ? context().tables().item->heroID(stone) : 0;
            // In this branch is_stone carries the item count, while the hero branch sends false.
            // The window receives a number or a boolean under the same key.
            params = {{"heros", {{"table_id", static_cast<long long>(hero)}}},
                      {"is_stone", readWholeField(award, "item_num").value_or(0)}};
        }
        // The award window follows once the hero's own window closes.
        if (windows && windows->openWindow("summon_hero", params, {}, guarded([this, awards, callback] {
                                               // The list and callback were captured by value,
                                               // since this runs after handleRewards has returned.
                                               // The last argument tells the award window that a
                                               // hero window came before it.
                                               showRewards(awards, callback, true);
                                           })))
            return;
    }
    // Reached when the list has no special entry, or when the hero window could not be opened, so
    // the awards are still listed.
    showRewards(awards, callback, false);
}

// The callback is handed to the award window. With no window manager, or with an empty list, the
// method returns without opening anything and without running the callback.
void SelfPlayer::showRewards(const nlohmann::json& awards, std::function<void()> callback, bool noshow) {
    WindowManager* windows = context().windows();
    if (!windows || !awards.is_array() || awards.empty()) return;
    windows->openWindow("award", {{"awards", awards}, {"noshow", noshow}}, {}, std::move(callback));
}

// More than a getter: it fills in the default avatar when none is set, and it retires an expired
// one, which changes the bag and enters the chat rooms again. Callers should expect those effects
// from a plain read.
long long SelfPlayer::getMyCurrentAvatarID() {
    if (!avatarId) {
        avatarId = DEFAULT_AVATAR_ID;
        return *avatarId;
    }
    const AvatarTable* avatars = context().tables().avatar.get();
    BagEntryPtr entry = backpack_ ? backpack_->getItemByID(*avatarId) : nullptr;
    auto days = avatars ? avatars->getAvatarTime(*avatarId) : std::nullopt;
    auto t = now();
    // Expiry needs a bag entry with a start time, a positive number of days and a known clock; if
    // one is missing the avatar stays. With a start of 1000000 and 7 days the limit is 1000000 +
    // 604800 = 1604800. The avatar still holds at that second and expires at 1604801.
    if (entry && entry->startTime.value_or(0) > 0 && days && *days > 0 && t &&
        *entry->startTime + static_cast<long long>(*days) * DAY < *t) {
        // Kept aside because the next line overwrites avatarId, and the bag removal still needs
        // the old id.
        const long long expired = *avatarId;
        avatarId = DEFAULT_AVATAR_ID;
        backpack_->removeItem(expired, entry->itemNum);
        // The rooms carry the avatar; entering again shows the new one.
        {
            Backend* backend = &context().backend();
            backend->enterChatRoom(wholeNumber(region));
            backend->enterServiceChatRoom(SERVICE_ROOM);
            // A guildID of 0 means there is no league room to enter.
            if (guildID != 0) backend->enterLeagueRoom(guildID);
        }
    }
    return *avatarId;
}

bool SelfPlayer::clickSampled() const {
    // With the remainder fixed at 1, player 1201 is sampled up to and including level 11, while
    // player 1200 is not sampled at any level.
    return lev <= CLICK_SAMPLE_MAX_LEVEL && ownID() % CLICK_SAMPLE_MODULO == 1;
}

void SelfPlayer::saveClickButtonInfo(long long buttonId) {
    if (!clickSampled()) return;
    // The list is created on the first sampled click, so players outside the sample do not get one
    // from here.
    if (!buttonClickInfos) buttonClickInfos.emplace();
    buttonClickInfos->push_back(buttonId);
}

void SelfPlayer::sendFunctionClick() {
    // The sample rule is tested again at sending time: a player who has passed the level limit
    // since the clicks were stored sends nothing.
    if (!clickSampled() || !buttonClickInfos || buttonClickInfos->empty()) return;
    // Sent once: a lost sample is not sent again.
    nlohmann::json clicks = *buttonClickInfos;
    // The clicks were copied into the request data above. Clearing before the request goes out
    // keeps clicks made while it is pending for the next batch.
    buttonClickInfos->clear();
    request(mid::FUNCTION_CLICK, {{"click_infos", std::move(clicks)}});
}

// Without a known server time the answer is no, because the gap since the last showing cannot be
// measured.
bool SelfPlayer::canShowComment() const {
    auto t = now();
    if (lev < COMMENT_LEVEL || isComment == 1 || showCommentTimes > COMMENT_MAX_SHOWN || !t) return false;
    // The bound is inclusive: after a showing at 1000000 the prompt may return from 1259200 on.
    return *t >= lastCommentTime + COMMENT_GAP;
}

// Records a showing with the server. The local count and time change after a successful answer; on
// a failure they stay as they are and the callback does not run.
void SelfPlayer::showCommentTips(LoadCallback callback) {
    request(mid::SHOW_COMMENT_TIPS, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                // The server's count wins. If the answer lacks it, the local count goes up by one
                // instead, so 2 becomes 3.
                showCommentTimes =
                    readWholeField(answer, "show_comment_times").value_or(showCommentTimes + 1);
                lastCommentTime = readWholeField(answer, "last_comment_time").value_or(now().value_or(0));
                if (callback) callback(err, answer);
            });
}

void SelfPlayer::getCommontAward(nlohmann::json params, std::function<void()> callback,
                                 std::function<void()> refused) {
    // Read before params is moved into the request; afterwards the field could no longer be relied
    // on.
    const long long type = readWholeField(params, "comment_type").value_or(0);
    request(mid::GET_COMMENT_AWARD, std::move(params),
            [this, type, callback, refused](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) {
                    if (refused) refused();
                    return;
                }
                // From here on canShowComment returns false, whether or not the answer holds
                // awards.
                isComment = 1;
                const BackendHooks& hooks = context().backend().hooks();
                if (type == COMMENT_RATING && hooks.versionUpdateUrl && hooks.openUrl) {
                    if (const std::string url = hooks.versionUpdateUrl(); !url.empty()) hooks.openUrl(url);
                }
                const nlohmann::json& awards = jsonField(answer, "awards");
                // With nothing to show there is no delay, and the callback runs at once.
                if (!awards.is_array() || awards.empty()) {
                    if (callback) callback();
                    return;
                }
                std::weak_ptr<bool> alive = lifetime();
                // The awards are copied into the task because the answer they refer to belongs to
                // the request and may be gone when the delay ends. The task belongs to the global
                // scheduler and can outlive the player, hence the token.
                context().backend().scheduler().scheduleGlobalOnce(
                    [this, alive, awards = nlohmann::json(awards), callback](float) {
                        // Tested first, since context() below is a member. If the player has gone,
                        // the callback is dropped too.
                        if (alive.expired()) return;
                        if (WindowManager* windows = context().windows())
                            windows->openWindow("award", {{"awards", awards}});
                        if (callback) callback();
                    },
                    COMMENT_AWARD_DELAY);
            });
}

void SelfPlayer::getWorldBossInfo(std::function<void()> callback) {
    request(mid::WORLD_BOSS_GET_INFO, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                // The boss list is rebuilt from the answer, so a boss the server no longer sends
                // disappears. A failed answer returns earlier and leaves the old records alone.
                worldBossInfos_.clear();
                if (const nlohmann::json& infos = jsonField(answer, "boss_infos"); infos.is_object()) {
                    for (const auto& [key, record] : infos.items()) {
                        // JSON object keys are text, so the key "3" becomes index 3. Keys that do
                        // not read as a whole number are skipped.
                        if (auto index = wholeNumber(nlohmann::json(key))) worldBossInfos_[*index] = record;
                    }
                }
                // Must follow the loop: the loop assigns whole records, which would wipe out the
                // player's own fields if they were merged first.
                mergeWorldBossSelf(jsonField(answer, "self_info"));
                if (callback) callback();
            });
}

// Overwrites the fields that are given and keeps the rest: {buy_times: 1, hp: 50} merged with
// {buy_times: 2} gives {buy_times: 2, hp: 50}. An unknown index gets a new record.
void SelfPlayer::mergeWorldBoss(long long index, const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    nlohmann::json& entry = worldBossInfos_[index];
    if (!entry.is_object()) entry = nlohmann::json::object();
    for (const auto& [k, v] : fields.items()) entry[k] = v;
}

void SelfPlayer::mergeWorldBossSelf(const nlohmann::json& self) {
    if (!self.is_object()) return;
    for (const auto& [key, fields] : self.items()) {
        if (auto index = wholeNumber(nlohmann::json(key))) mergeWorldBoss(*index, fields);
    }
}

void SelfPlayer::buyWorldBossTime(long long index, ResultCallback callback) {
    request(mid::WORLD_BOSS_BUY_CHALLENGE_TIMES, {{"boss_index", index}},
            [this, index, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    const nlohmann::json& info = jsonField(answer, "challenge_info");
                    nlohmann::json fields = nlohmann::json::object();
                    // Just these two fields are taken over, and only when present, so a partial
                    // answer does not blank what is already stored.
                    for (const char* key : {"buy_times", "challenge_times"}) {
                        if (info.is_object() && info.contains(key)) fields[key] = info[key];
                    }
                    mergeWorldBoss(index, fields);
                }
                // Runs on success and on failure, after the merge. The caller gets plain OK or
                // ERROR in place of the original error code.
                if (callback) callback(succeeded(err, answer) ? error::OK : error::ERROR);
            });
}

void SelfPlayer::sendWorldBossResult(nlohmann::json params, AnswerCallback callback) {
    request(mid::WORLD_BOSS_FIGHT_RESULT, std::move(params),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    const nlohmann::json& boss = jsonField(answer, "boss_info");
                    // The boss record goes in first and the player's own fields second, so on a
                    // shared name the value from self_info stays.
                    if (auto index = readWholeField(boss, "boss_index")) mergeWorldBoss(*index, boss);
                    mergeWorldBossSelf(jsonField(answer, "self_info"));
                }
                // Also runs after a refusal, with the error and answer unchanged, so the caller
                // has to test them.
                if (callback) callback(err, answer);
            });
}

// Applies the two parts of a battle award independently: experience for the listed heroes, then a
// single drop. A missing part does not hold back the other.
void SelfPlayer::addBattleAward(const nlohmann::json& award) {
    if (!award.is_object()) return;
    const PartnerExpTable* levels = context().tables().partnerExp.get();
    if (const nlohmann::json& exps = jsonField(award, "exp"); exps.is_array() && levels) {
        for (const auto& entry : exps) {
            auto id = readWholeField(entry, "partner_id");
            HeroPtr hero = id ? getHeroByID(*id) : nullptr;
            // An id that is not in the roster is skipped. The level cap and the experience table
            // are passed in with each gain.
            if (hero) hero->addExp(readWholeField(entry, "exp").value_or(0), heroLevelCap(), *levels);
        }
    }
    const nlohmann::json& drop = jsonField(award, "drop");
    auto type = readWholeField(drop, "item_type");
    const nlohmann::json& item = jsonField(drop, "item");
    // No item_type means no drop; the experience above has already been given.
    if (!type) return;
    if (*type == wire(ItemType::HERO)) {
        addHeroWithHeroInfo(item);
        return;
    }
    // Picks the count map for the drop type. For other types it is null, and the drop is not
    // counted here.
    auto* counts = *type == wire(ItemType::SCROLL)    ? &scrolls_
                   : *type == wire(ItemType::ESSENCE) ? &essences_
                                                      : nullptr;
    auto id = readWholeField(item, "table_id");
    // A missing amount becomes 0, which the test below rejects, so no entry with a zero count is
    // created.
    auto num = readWholeField(item, "num").value_or(0);
    // A rune would go to a rune bag, which the player model does not keep.
    if (counts && *counts && id && num > 0) (**counts)[*id] += num;
}

// The misc table's item id takes precedence over the constant. Without a bag the count is 0.
long long SelfPlayer::getSkillBookNum() const {
    const MiscTable* misc = context().tables().misc.get();
    auto id = misc ? misc->getNumber("skill_book_item") : std::nullopt;
    return backpack_ ? backpack_->getItemNumByID(id ? static_cast<long long>(*id) : SKILL_BOOK_ITEM) : 0;
}

}  // namespace ozu
