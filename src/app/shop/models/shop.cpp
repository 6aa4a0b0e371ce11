/*
 * Keeps per-shop state keyed by shop type and changes it from server answers and in-game events.
 * The request methods send a message and pass the answer to the caller's callback; the state
 * itself is written by the handlers that onRegister binds. A list answer sets the two open lists
 * directly, while opening or closing a shop changes its entry in statuses_ and then rebuilds both
 * lists from there. A purchase marks the product in the shared list and, when the player's
 * backpack is loaded, books the goods into it.
 */
#include "app/shop/models/shop.h"

#include <algorithm>

#include "app/core/enum_value.h"
#include "app/core/enums/shop_type.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/shop_table.h"

namespace ozu {

namespace {

std::optional<int> shopTypeFrom(const nlohmann::json& value) {
    // The list may carry ids as numeric texts.
    const std::optional<long long> n = wholeNumber(value);
    if (!n) return std::nullopt;
    return static_cast<int>(*n);
}

// Gives nothing for a non-object, a missing key or a value that is no whole number, so the
// handlers need only one check.
std::optional<int> shopTypeFrom(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object() || !record.contains(key)) return std::nullopt;
    return shopTypeFrom(record[std::string(key)]);
}

// Fits a two-argument load callback to the three arguments the backend passes. An empty callback
// is allowed and simply isn't called.
Backend::Callback shopAnswerTo(LoadCallback callback) {
    return [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
        if (callback) callback(err, answer);
    };
}

}  // namespace

// Walks the shop ids upward from 1 and stops at the first id the table lacks, so the ids must be
// contiguous for later shops to be mapped. When two shops name the same chapter, the higher id
// wins; chapter 0 or none is skipped.
Shop::Shop(ModelContext& context) : BaseModel(context) {
    const ShopTable* shops = context.tables().shop.get();
    for (int id = 1; shops && shops->isTeamShop(id).has_value(); ++id) {
        const double chapter = shops->teamDungeonHomologousIds(id).value_or(0);
        if (chapter > 0) shopTypeByChapter_[static_cast<long long>(chapter)] = id;
    }
}

void Shop::onRegister() {
    // onShopList_ takes the bare answer and doesn't look for a refusal itself, so that check is
    // made here.
    registerEvent(event::LOAD_SHOP_LIST, [this](Event& e) {
        if (!isRefusal(e.params)) onShopList_(e.params);
    });
    registerEvent(event::OPEN_SHOP_TYPE, &Shop::onOpenShopType_);
    registerEvent(event::CLOSE_SHOP_TYPE, &Shop::onCloseShopType_);
    // Loading and refreshing share a handler because both answers replace the shop's contents as a
    // whole.
    registerEvent(event::LOAD_SHOP, &Shop::onShopInfo_);
    registerEvent(event::REFRESH_SHOP, &Shop::onShopInfo_);
    registerEvent(event::BUY_SHOP, &Shop::onShopBuy_);
    registerEvent(event::UPDATE_SHOP_ONTIME, &Shop::onUpdateOnTime_);
}

void Shop::loadShopList(nlohmann::json params, LoadCallback callback) {
    request(mid::LOAD_SHOP_LIST, std::move(params), shopAnswerTo(std::move(callback)));
}

// Passes on only shop_type, as null when the caller gave none. params must be a JSON object, since
// value() throws on other types.
void Shop::loadShopInfo(const nlohmann::json& params, LoadCallback callback) {
    request(mid::LOAD_SHOP, {{"shop_type", params.value("shop_type", nlohmann::json())}},
            shopAnswerTo(std::move(callback)));
}

void Shop::refreshShop(nlohmann::json params, LoadCallback callback) {
    request(mid::REFRESH_SHOP, std::move(params), shopAnswerTo(std::move(callback)),
            {.skipRetryPromptOnFailure = true});
}

void Shop::buy(nlohmann::json params, LoadCallback callback) {
    request(mid::BUY_SHOP, std::move(params), shopAnswerTo(std::move(callback)));
}

// Closes the shop locally before the request goes out and waits for no answer. The flags must
// change before the rebuild, which reads them to decide what is still listed.
void Shop::closeShop(int shopType) {
    Status& s = statuses_[shopType];
    s.countDown = false;
    s.loaded = false;
    s.open = false;
    rebuildOpenLists_();
    request(mid::CLOSE_SHOP, {{"shop_type", shopType}});
}

void Shop::buyExclusiveShop(nlohmann::json params, LoadCallback callback) {
    // Replaces a null or any other non-object with an empty object, so the message body is an
    // object in each case.
    if (!params.is_object()) params = nlohmann::json::object();
    request(mid::BUY_EXCLUSIVE_SHOP, std::move(params), shopAnswerTo(std::move(callback)));
}

std::optional<long long> Shop::secondsOfDay_() const {
    if (!context().serverTime()) return std::nullopt;
    if (auto s = context().serverTime()->getSecondsOfDay()) return *s;
    return std::nullopt;
}

bool Shop::isTeamShop(int shopType) const {
    const ShopTable* shops = context().tables().shop.get();
    return shops && shops->isTeamShop(shopType).value_or(0) == 1;
}

// A guild-dungeon shop counts only while its chapter is open and the player joined the guild
// strictly before the chapter started: with a start of 1000, joining at 999 passes and joining at
// 1000 doesn't. Missing guild, table, campaign list or start time all give false, and a missing
// is_open compares unequal to 1.
bool Shop::teamShopAllowed_(int shopType) const {
    auto* guild = modelAccess<GuildMapAccess>(ModelType::SELF_GUILD);
    const ShopTable* shops = context().tables().shop.get();
    if (!guild || !shops) return false;
    if (!guild->hasCampaignList()) return false;
    const auto chapter = static_cast<long long>(shops->teamDungeonHomologousIds(shopType).value_or(0));
    if (readWholeField(guild->guildChapter(chapter), "is_open") != 1) return false;
    const std::optional<long long> start = guild->chapterStartTime(chapter);
    return start && guild->getJoinTime() < *start;
}

// An answer without a filled list leaves the earlier lists and statuses as they were. Entries that
// are no whole number are skipped one by one.
void Shop::onShopList_(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("list") || !answer["list"].is_array() ||
        answer["list"].empty())
        return;
    std::vector<int> open, team;
    for (const auto& entry : answer["list"]) {
        std::optional<int> type = shopTypeFrom(entry);
        if (!type) continue;
        if (!isTeamShop(*type))
            open.push_back(*type);
        else if (teamShopAllowed_(*type))
            team.push_back(*type);
    }
    // Ascending ids match the order rebuildOpenLists_ gets from walking the map, so the lists
    // don't change order between the two paths.
    std::sort(open.begin(), open.end());
    std::sort(team.begin(), team.end());
    openList_ = open;
    guildOpenList_ = team;
    // Only the open flag is touched: an existing status keeps its loaded mark and refresh time,
    // and a new one starts from the defaults.
    for (int type : openList_) statuses_[type].open = true;
}

// Derives both lists afresh from the open flags, so it has to run after a flag changes. Types
// without a table row are left out, and without the table both lists end up empty.
void Shop::rebuildOpenLists_() {
    const ShopTable* shops = context().tables().shop.get();
    std::vector<int> open, team;
    for (const auto& [type, s] : statuses_) {
        if (!s.open || !shops) continue;
        const std::optional<double> teamShop = shops->isTeamShop(type);
        if (!teamShop) continue;
        if (*teamShop == 0)
            open.push_back(type);
        else if (teamShopAllowed_(type))
            team.push_back(type);
    }
    openList_ = open;
    guildOpenList_ = team;
}

void Shop::onShopInfo_(Event& e) {
    const nlohmann::json& a = e.params;
    if (!a.is_object() || isRefusal(a)) return;
    const std::optional<int> type = shopTypeFrom(a, "shop_type");
    if (!type) return;
    refreshTimes_[*type] = readWholeField(a, "refresh_times").value_or(0);
    openTimes_[*type] = readWholeField(a, "open_time").value_or(0);
    // Starts from a blank status, so nothing of the earlier one survives and a flag the answer
    // omits reads as false.
    Status s;
    s.open = readWholeField(a, "is_open") == 1;
    s.countDown = readWholeField(a, "count_down") == 1;
    s.refreshTime = secondsOfDay_();
    // A new array is built instead of changing the old one. A window that still holds the earlier
    // pointer keeps the earlier products until it asks products() again.
    auto list = std::make_shared<nlohmann::json>(nlohmann::json::array());
    if (a.contains("items") && a["items"].is_array())
        for (const auto& product : a["items"]) list->push_back(product);
    items_[*type] = list;
    hotHero_[*type] = {a.value("hot_hero", nlohmann::json()), a.value("cost_stone", nlohmann::json()),
                       a.value("is_awarded", nlohmann::json())};
    // A shop whose answer brought no products does not count as loaded.
    s.loaded = !list->empty();
    statuses_[*type] = s;
}

void Shop::onShopBuy_(Event& e) {
    const nlohmann::json& a = e.params;
    if (!a.is_object() || isRefusal(a)) return;
    const std::optional<int> type = shopTypeFrom(a, "shop_type");
    const std::optional<long long> index = readWholeField(a, "index");
    if (!type || !index) return;
    auto it = items_.find(*type);
    // Without a product list for this shop the purchase can't be matched, so neither the list nor
    // the bag changes.
    if (it == items_.end() || !it->second) return;
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // The bag stays null until the backpack is loaded; the product is still marked as bought in
    // that case.
    Backpack* bag = self && self->backpackLoaded_ ? self->getBackpack() : nullptr;
    std::vector<std::pair<long long, long long>> goods;
    for (auto& product : *it->second) {
        if (readWholeField(product, "index") != *index) continue;
        // Written into the shared array, so windows holding the pointer see the mark without a new
        // load.
        product["isbuy"] = 1;
        goods.emplace_back(readWholeField(product, "item_id").value_or(0),
                           readWholeField(product, "item_num").value_or(0));
        if (bag && product.contains("stone_id")) {
            // Only a price paid in an item is taken from the bag here: stone_id 70 with sell_price
            // 3 removes 3 of item 70. Missing or zero values remove nothing.
            const long long stone = readWholeField(product, "stone_id").value_or(0);
            const long long price = readWholeField(product, "sell_price").value_or(0);
            if (stone > 0 && price > 0) bag->removeItem(stone, price);
        }
    }
    if (!bag) return;
    // The goods the server booked when its answer names them: the window shows a product whose
    // item the table lacks as a stand-in item, and the bag must hold what the store holds.
    // Otherwise the product's own goods.
    if (a.contains("awards") && a["awards"].is_array()) {
        // Cleared even when the awards array is empty, in which case nothing is added to the bag.
        goods.clear();
        for (const auto& award : a["awards"])
            goods.emplace_back(readWholeField(award, "table_id").value_or(0),
                               readWholeField(award, "item_num").value_or(0));
    }
    // Missing ids and amounts were read as 0 above and are dropped here.
    for (const auto& [id, num] : goods)
        if (id > 0 && num > 0) bag->addItemsByID(id, num);
}

// Marks the shop open and unloaded, lists it, then asks for its contents; onShopInfo_ later
// replaces this provisional status. The event spells its key shopType, while the server messages
// use shop_type.
void Shop::onOpenShopType_(Event& e) {
    const std::optional<int> type = shopTypeFrom(e.params, "shopType");
    if (!type) return;
    Status& s = statuses_[*type];
    s.loaded = false;
    s.open = true;
    s.countDown = e.params.value("countDown", false);
    rebuildOpenLists_();
    loadShopInfo({{"shop_type", *type}}, {});
}

// Makes the same local changes as closeShop but sends no request.
void Shop::onCloseShopType_(Event& e) {
    const std::optional<int> type = shopTypeFrom(e.params, "shopType");
    if (!type) return;
    Status& s = statuses_[*type];
    s.countDown = false;
    s.loaded = false;
    s.open = false;
    rebuildOpenLists_();
}

void Shop::onUpdateOnTime_(Event&) {
    // Dropping the statuses also drops the loaded marks and refresh times. The open lists keep
    // their old entries until they are next set or rebuilt.
    statuses_.clear();
    // The list answer opens the shops again, the black market among them when it still runs.
    loadShopList(nlohmann::json::object());
}

bool Shop::isOpen(int shopType) const {
    const Status* s = status(shopType);
    return s && s->open;
}

bool Shop::isLoaded(int shopType) const {
    const Status* s = status(shopType);
    return s && s->loaded;
}

// Also requires a recorded opening time, because getLastTime would otherwise measure from 0.
bool Shop::isCountDown(int shopType) const {
    const Status* s = status(shopType);
    return s && s->countDown && s->open && openTimes_.count(shopType);
}

// Time elapsed since the shop opened: now 1000 and opened 400 give 600. An unknown opening time or
// server time counts as 0, so without a clock the same shop gives -400.
long long Shop::getLastTime(int shopType) const {
    auto it = openTimes_.find(shopType);
    const long long opened = it == openTimes_.end() ? 0 : it->second;
    const std::optional<long long> now =
        context().serverTime() ? context().serverTime()->getServerTime() : std::nullopt;
    return now.value_or(0) - opened;
}

// True at once when no arrival time is known. Otherwise the refresh due after the arrival must
// already have passed: contents taken at 30000 with the next refresh at 43200 give false at 43200
// and true at 43201. A result of 0 or less from the table means false.
bool Shop::canAutoRefresh(int shopType) const {
    const Status* s = status(shopType);
    if (!s || !s->refreshTime) return true;
    if (!context().tables().shop) return false;
    const double next =
        context().tables().shop->nextRefreshTime(shopType, static_cast<double>(*s->refreshTime));
    const std::optional<long long> now = secondsOfDay_();
    return next > 0 && now && next < static_cast<double>(*now);
}

// Filters a copy, so getOpenList still reports the hidden types.
std::vector<int> Shop::getShownOpenList() const {
    static constexpr ShopType hidden[] = {ShopType::ARENA,    ShopType::TOP,   ShopType::MARCH,
                                          ShopType::GUILD,    ShopType::HONOR, ShopType::REGION,
                                          ShopType::ILLUSION, ShopType::MAGIC, ShopType::TEATALK};
    std::vector<int> out;
    for (int type : openList_)
        if (std::none_of(std::begin(hidden), std::end(hidden), [&](ShopType h) { return wire(h) == type; }))
            out.push_back(type);
    return out;
}

// A chapter with no shop of its own falls back to the guild shop.
int Shop::shopTypeByChapter(long long chapterId) const {
    auto it = shopTypeByChapter_.find(chapterId);
    return it == shopTypeByChapter_.end() ? wire(ShopType::GUILD) : it->second;
}

// Stores the empty array it creates, so repeated calls share one pointer until an answer replaces
// it.
Shop::Products Shop::products(int shopType) {
    Products& list = items_[shopType];
    if (!list) list = std::make_shared<nlohmann::json>(nlohmann::json::array());
    return list;
}

long long Shop::refreshTimes(int shopType) const {
    auto it = refreshTimes_.find(shopType);
    return it == refreshTimes_.end() ? 0 : it->second;
}

// The pointer leads into the map: it survives insertions but dangles once onUpdateOnTime_ clears
// the statuses, so don't keep it.
const Shop::Status* Shop::status(int shopType) const {
    auto it = statuses_.find(shopType);
    return it == statuses_.end() ? nullptr : &it->second;
}

// Uses find so that an unknown shop gets no status entry.
void Shop::setUnloaded(int shopType) {
    auto it = statuses_.find(shopType);
    if (it != statuses_.end()) it->second.loaded = false;
}

const Shop::HotHero* Shop::hotHero(int shopType) const {
    auto it = hotHero_.find(shopType);
    return it == hotHero_.end() ? nullptr : &it->second;
}

}  // namespace ozu
