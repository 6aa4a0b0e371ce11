/*
 * Keeps the magic shop's goods in a map by table id, together with the time the list runs out.
 * Requests go out through the public methods, and magicShopReply passes a successful answer to its
 * handler before the caller's callback runs. A list answer replaces the goods and restarts the
 * refresh timer, a purchase marks its entry and updates the player, and an unlock is booked from
 * its event instead of its reply. The getters read only this map, so they find nothing before a
 * list or an unlock has arrived.
 */
#include "app/shop/models/magic_shop.h"

#include <algorithm>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// The handler runs first, so the callback already sees the updated goods. A null handle means the
// reply changes nothing here and only the outcome is passed on.
Backend::Callback magicShopReply(MagicShop* shop, void (MagicShop::*handle)(const nlohmann::json&),
                                 MagicShop::Callback cb) {
    return [shop, handle, cb](error err, const nlohmann::json& answer, const nlohmann::json&) {
        const bool ok = succeeded(err, answer);
        if (ok && handle) (shop->*handle)(answer);
        if (cb) cb(ok ? error::OK : error::ERROR);
    };
}

}  // namespace

// Takes a pending timer out of the scheduler, which would otherwise hold it beyond this model's
// life.
MagicShop::~MagicShop() {
    stopRefreshTimer_();
}

void MagicShop::onRegister() {
    registerEvent(event::SHOP_MAGIC_UNLOCK, [this](Event& e) {
        if (!isRefusal(e.params)) onUnlock_(e.params);
    });
}

std::optional<long long> MagicShop::now_() const {
    return context().serverTime() ? context().serverTime()->getServerTime() : std::nullopt;
}

void MagicShop::loadShopInfo(Callback callback) {
    const std::optional<long long> now = now_();
    // The cached list serves only while its end is known to lie ahead; with no server time to
    // compare against, the request is sent.
    if (isLoaded_ && nextRefreshTime_ && now && *nextRefreshTime_ > *now) {
        if (callback) callback(error::OK);
        return;
    }
    request(mid::LOAD_MAGIC_SHOP, nlohmann::json::object(),
            magicShopReply(this, &MagicShop::onList_, std::move(callback)));
}

void MagicShop::buy(long long pos, Callback callback) {
    request(mid::SHOP_MAGIC_BUY, {{"pos", pos}},
            magicShopReply(this, &MagicShop::onBuy_, std::move(callback)));
}

void MagicShop::refresh(Callback callback) {
    request(mid::SHOP_MAGIC_REFRESH, nlohmann::json::object(),
            magicShopReply(this, &MagicShop::onList_, std::move(callback)),
            {.skipRetryPromptOnFailure = true});
}

void MagicShop::unlock(Callback callback) {
    // The unlock's event books it.
    request(mid::SHOP_MAGIC_UNLOCK, nlohmann::json::object(),
            magicShopReply(this, nullptr, std::move(callback)));
}

namespace {

MagicShop::Goods magicGoodsOf(const nlohmann::json& entry) {
    MagicShop::Goods g;
    g.tableId = readWholeField(entry, "table_id").value_or(0);
    g.itemType = static_cast<ItemType>(readWholeField(entry, "item_type").value_or(0));
    g.item = entry.value("item", nlohmann::json::object());
    g.isBought = readWholeField(entry, "is_bought").value_or(0);
    return g;
}

}  // namespace

// Stopping first keeps at most one timer pending, however often lists arrive.
void MagicShop::startRefreshTimer_(long long seconds) {
    stopRefreshTimer_();
    std::weak_ptr<bool> alive = lifetime();
    refreshTimer_ = context().backend().scheduler().scheduleGlobalOnce(
        [this, alive](float) {
            // This check must stay ahead of any use of this, which may be gone when the timer
            // fires.
            if (alive.expired()) return;
            // The timer fires once, so its id is spent; dropping it keeps stopRefreshTimer_ from
            // unscheduling it later.
            refreshTimer_.reset();
            WindowManager* windows = context().windows();
            if (windows && windows->isWindowOpen("shop")) return;
            context().dispatcher().dispatchEvent(Event(event::SHOP_CAN_REFRESH));
        },
        static_cast<float>(seconds));
}

void MagicShop::stopRefreshTimer_() {
    if (refreshTimer_) context().backend().scheduler().unscheduleGlobal(*refreshTimer_);
    refreshTimer_.reset();
}

void MagicShop::onList_(const nlohmann::json& answer) {
    const long long left = std::max(0LL, readWholeField(answer, "left_time").value_or(0));
    // At server time 1000 a left_time of 300 gives 1300. A missing or negative left_time counts as
    // 0, so the list is due at once.
    nextRefreshTime_ = now_().value_or(0) + left;
    isLoaded_ = true;
    startRefreshTimer_(left);
    // Cleared first so that goods missing from the new list do not linger; an answer without an
    // items array therefore leaves the shop empty, yet loaded.
    items_.clear();
    if (answer.contains("items") && answer["items"].is_array())
        for (const auto& entry : answer["items"]) {
            Goods g = magicGoodsOf(entry);
            items_[g.tableId] = std::move(g);
        }
}

void MagicShop::onBuy_(const nlohmann::json& answer) {
    // The answer's pos is looked up as a table id, the key of items_, and the position that was
    // requested is not consulted.
    auto it = items_.find(readWholeField(answer, "pos").value_or(-1));
    if (it == items_.end()) return;
    Goods& g = it->second;
    // Marked before the player is looked up, so the entry counts as bought even when there is no
    // player model to update.
    g.isBought = 1;
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self) return;
    switch (g.itemType) {
        case ItemType::HERO:
            if (self->getHeros()) {
                // A copy, so the ids added for the player's hero do not end up in the shop's own
                // entry.
                nlohmann::json record = g.item;
                record["partner_id"] = answer.value("partner_id", nlohmann::json());
                record["player_id"] = self->playerID.value_or(0);
                self->addHeroWithHeroInfo(record);
            }
            break;
        case ItemType::SCROLL:
            // Scrolls are counted only once the player's have been loaded; before that there is no
            // count to raise.
            if (self->scrollsLoaded_ && self->scrolls_) {
                const long long id = readWholeField(g.item, "table_id").value_or(0);
                (*self->scrolls_)[id] += 1;
            }
            break;
        default:
            // Runes have no bag on the client.
            break;
    }
}

// Adds the unlocked goods, or overwrites the entry with the same table id, and leaves the refresh
// time and the loaded flag as they are.
void MagicShop::onUnlock_(const nlohmann::json& answer) {
    if (!answer.contains("item")) return;
    Goods g = magicGoodsOf(answer["item"]);
    items_[g.tableId] = std::move(g);
}

ItemType MagicShop::getItemType(long long tableId) const {
    auto it = items_.find(tableId);
    return it == items_.end() ? ItemType::UNKOWN : it->second.itemType;
}

// Returns 0 both for an unknown entry and for one whose item carries no table_id, so callers
// cannot tell the two apart.
long long MagicShop::getItemID(long long tableId) const {
    auto it = items_.find(tableId);
    return it == items_.end() ? 0 : readWholeField(it->second.item, "table_id").value_or(0);
}

std::optional<MagicShop::Icon> MagicShop::getItemIcon(long long tableId) const {
    auto it = items_.find(tableId);
    if (it == items_.end() || it->second.isBought != 0 || it->second.itemType != ItemType::HERO)
        return std::nullopt;
    const AppTables& tables = context().tables();
    if (!tables.hero || !tables.model) return std::nullopt;
    // Outside battle a hero shows its first model.
    const std::optional<int> model =
        tables.hero->modelID(static_cast<int>(readWholeField(it->second.item, "table_id").value_or(0)));
    // A hero without a model, or with one the model table lacks, yields no icon, so avatars is
    // asked only for ids the table has.
    if (!model || !tables.model->hasID(*model)) return std::nullopt;
    return Icon{tables.model->avatars(*model),
                static_cast<int>(readWholeField(it->second.item, "star").value_or(0))};
}

std::optional<std::string> MagicShop::getItemName(long long tableId) const {
    auto it = items_.find(tableId);
    if (it == items_.end() || it->second.itemType != ItemType::HERO || !context().tables().hero)
        return std::nullopt;
    return context().tables().hero->name(
        static_cast<int>(readWholeField(it->second.item, "table_id").value_or(0)));
}

}  // namespace ozu
