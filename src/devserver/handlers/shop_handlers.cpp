// The shops: which are open, their stock drawn from the slot tables, paid refreshes priced by
// refresh_cost, and purchases paid in the product's currency or stones.
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// Serves each player a stock of his own, kept as JSON in one row per shop. A request first goes
// through openShop, which settles whether the shop may be used, and then through currentStock,
// which returns the saved stock or draws a new one if a refresh point has passed. Paid refreshes
// and purchases change that copy in memory and write it back whole with saveStock, so they must
// start from currentStock in the same request.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS shop_stock(player_id INTEGER NOT NULL, shop_type INTEGER NOT NULL,
    made_at INTEGER NOT NULL, refresh_times INTEGER NOT NULL DEFAULT 0, items TEXT NOT NULL,
    PRIMARY KEY(player_id, shop_type));
)sql";

// Refusal codes sent to the client: a team shop was asked for, the price table has no further
// refresh, or the price differs from the one shown.
constexpr long long SHOP_CLOSED = 31006;
constexpr long long NO_REFRESH_LEFT = 31003;
constexpr long long REFRESH_PRICE_CHANGED = 36300;

constexpr long long SECONDS_OF_DAY = 86400;

// The player field each currency of a price or refresh is counted in.
const char* currencyField(long long type) {
    switch (type) {
        case 1:
            return "mana";
        case 2:
            return "crystal";
        case 3:
            return "arena_coin";
        case 4:
            return "march_coin";
        case 5:
            return "top_coin";
        case 6:
            return "guild_coin";
        case 7:
            return "world_boss_coin";
        case 9:
            return "team_dungeon_coin";
        default:
            return nullptr;
    }
}

// Crystals have a code of their own; a shortage of any other currency, coins included, is answered
// with the mana code.
long long shortOf(long long type) {
    if (type == 2) return code::NOT_ENOUGH_CRYSTAL;
    return code::NOT_ENOUGH_MANA;
}

// The same shop number twice: as a number for the store and the answers, as text for the table
// lookups.
struct ShopRow {
    long long type;
    std::string id;
};

const DevTable& shops(const DevCall& call) {
    return call.tables().table("shop_config");
}

// A missing cell reads as 0, and a fraction is cut off.
long long shopNumber(const DevCall& call, const std::string& id, const char* column) {
    return static_cast<long long>(shops(call).number(id, column).value_or(0));
}

bool isTeamShop(const DevCall& call, const std::string& id) {
    return shopNumber(call, id, "is_team_shop") == 1;
}

// A shop that names no function is open to everyone.
bool functionOpen(DevCall& call, const std::string& id) {
    const std::string function = shops(call).text(id, "function_id").value_or("");
    return function.empty() || call.rules().isFuncOpen(call.player(), function);
}

// The shop a request names; only ordinary shops whose function is open are served.
ShopRow openShop(DevCall& call) {
    const long long type = call.whole("shop_type", range::ID);
    const std::string id = std::to_string(type);
    if (!shops(call).has(id)) call.refuse(code::BAD_REQUEST);
    if (isTeamShop(call, id)) call.refuse(SHOP_CLOSED);
    if (!functionOpen(call, id)) call.refuse(code::NOT_REACHED);
    return {type, id};
}

// The latest refresh point at or before now, as a time; 0 when the shop has none.
long long lastRefreshPoint(const DevCall& call, const std::string& id, long long now) {
    const std::vector<long long> points = splitNumbers(shops(call).text(id, "refresh_time").value_or(""));
    if (points.empty()) return 0;
    const long long local = now + DevRules::ZONE_OFFSET;
    // The remainder is made non-negative first, so a time before 0 still rounds down to its own
    // day's start.
    const long long dayStart = local - ((local % SECONDS_OF_DAY) + SECONDS_OF_DAY) % SECONDS_OF_DAY;
    long long best = 0;
    // Yesterday's points are needed for the hours before today's first one.
    for (long long back : {0LL, SECONDS_OF_DAY})
        for (long long p : points) {
            const long long at = dayStart - back + p - DevRules::ZONE_OFFSET;
            if (at <= now) best = std::max(best, at);
        }
    return best;
}

// One pick among weighted choices; the last one when the weights give nothing.
std::size_t pickWeighted(DevCall& call, const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += std::max(0.0, w);
    // Without this, size() - 1 would wrap around at the end. The 0 returned is no valid index, so
    // callers test for an empty list themselves.
    if (weights.empty()) return 0;
    double roll = call.server().random().next() * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (roll < std::max(0.0, weights[i])) return i;
        roll -= std::max(0.0, weights[i]);
    }
    return weights.size() - 1;
}

// A product of a drop box, drawn by its rows' drop rates; null when the box is empty.
nlohmann::json drawFromBox(DevCall& call, long long box) {
    const DevTable& drops = call.tables().table("dropbox");
    std::vector<std::string> rows;
    std::vector<double> weights;
    for (const std::string& id : drops.ids()) {
        if (static_cast<long long>(drops.number(id, "dropbox_id").value_or(0)) != box) continue;
        rows.push_back(id);
        weights.push_back(drops.number(id, "drop_rate").value_or(0));
    }
    if (rows.empty()) return nullptr;
    const std::string& row = rows[pickWeighted(call, weights)];
    return {{"item_id", static_cast<long long>(drops.number(row, "item_id").value_or(0))},
            {"item_num", static_cast<long long>(drops.number(row, "item_num").value_or(1))},
            {"sell_type", static_cast<long long>(drops.number(row, "sell_type").value_or(1))},
            {"sell_price", static_cast<long long>(drops.number(row, "sell_price").value_or(0))},
            {"isbuy", 0}};
}

// New stock: each slot of the shop's slot table draws a drop box by its rates, then a product.
nlohmann::json drawStock(DevCall& call, const std::string& id) {
    nlohmann::json items = nlohmann::json::array();
    const DevTable& slots = call.tables().table(shops(call).text(id, "shop_table").value_or(""));
    if (slots.ids().empty()) return items;
    // The slot table's first row describes all slots, in columns such as slot1_drop and
    // slot1_rate.
    const std::string& row = slots.ids().front();
    const long long slotNum = shopNumber(call, id, "slot_num");
    for (long long slot = 1; slot <= slotNum; ++slot) {
        const std::string n = "slot" + std::to_string(slot);
        const std::vector<long long> boxes = splitNumbers(slots.text(row, n + "_drop").value_or(""));
        std::vector<double> weights;
        for (long long w : splitNumbers(slots.text(row, n + "_rate").value_or(""))) weights.push_back(w);
        // Gives each box exactly one weight: a box without a rate gets 0 and surplus rates are
        // dropped, so the pick is always a valid index into boxes.
        weights.resize(boxes.size(), 0);
        if (boxes.empty()) continue;
        nlohmann::json product = drawFromBox(call, boxes[pickWeighted(call, weights)]);
        if (product.is_null()) continue;
        // The index is the slot's number, not the place in the array. If slot 2 of 3 draws
        // nothing, the products carry 1 and 3, which is why a purchase searches by index.
        product["index"] = slot;
        items.push_back(std::move(product));
    }
    return items;
}

// items starts as an empty array, so a shop without stock is sent as a list and not as null.
struct Stock {
    long long refreshTimes = 0;
    nlohmann::json items = nlohmann::json::array();
};

// Each save sets made_at to now, even when a purchase merely marked a product. Saving a stock that
// had not passed through currentStock first would make an outdated one look fresh.
void saveStock(DevCall& call, long long type, const Stock& stock) {
    auto st = call.store().prepare(
        "INSERT INTO shop_stock(player_id, shop_type, made_at, refresh_times, items) VALUES(?, ?, ?, ?, ?) "
        "ON CONFLICT(player_id, shop_type) DO UPDATE SET made_at = excluded.made_at, "
        "refresh_times = excluded.refresh_times, items = excluded.items");
    st.bind(1, call.player().id()).bind(2, type).bind(3, call.now()).bind(4, stock.refreshTimes);
    st.bind(5, stock.items.dump());
    st.run();
}

// The shop's stock, made again when a refresh point has passed since it was drawn.
Stock currentStock(DevCall& call, const ShopRow& shop) {
    Stock stock;
    auto st = call.store().prepare(
        "SELECT made_at, refresh_times, items FROM shop_stock WHERE player_id = ? AND shop_type = ?");
    st.bind(1, call.player().id()).bind(2, shop.type);
    if (st.step()) {
        // The count is taken over before the stock is judged, so a free redraw at a refresh point
        // does not make paid refreshes cheap again.
        stock.refreshTimes = st.integer(1);
        nlohmann::json items = nlohmann::json::parse(st.text(2), nullptr, false);
        // Stock made exactly at a refresh point is still good. A shop without points compares with
        // 0 and keeps its stock until a paid refresh. Items that do not parse as an array are
        // drawn anew.
        if (st.integer(0) >= lastRefreshPoint(call, shop.id, call.now()) && items.is_array()) {
            stock.items = std::move(items);
            return stock;
        }
    }
    stock.items = drawStock(call, shop.id);
    saveStock(call, shop.type, stock);
    return stock;
}

nlohmann::json shopAnswer(const ShopRow& shop, const Stock& stock) {
    return {{"shop_type", shop.type}, {"refresh_times", stock.refreshTimes},
            {"open_time", 0},         {"is_open", 1},
            {"count_down", 0},        {"items", stock.items},
            {"hot_hero", 0},          {"cost_stone", 0},
            {"is_awarded", 0}};
}

// Applies the same two tests as openShop, so a shop on this list is one that can be loaded.
nlohmann::json loadShopList(DevCall& call) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& id : shops(call).ids())
        if (!isTeamShop(call, id) && functionOpen(call, id)) list.push_back(std::stoll(id));
    return {{"list", list}};
}

nlohmann::json loadShop(DevCall& call) {
    const ShopRow shop = openShop(call);
    return shopAnswer(shop, currentStock(call, shop));
}

// A paid refresh at the price the client showed: a price that moved meanwhile is refused.
nlohmann::json refreshShop(DevCall& call) {
    const ShopRow shop = openShop(call);
    const long long shown = call.whole("cost", {0, range::INT32.hi});
    Stock stock = currentStock(call, shop);
    const std::string column = shops(call).text(shop.id, "refresh_key").value_or("");
    // The price stands in the row numbered after the coming refresh: with two already paid today,
    // row 3 is read. No column or no such row means that no refresh is left.
    const std::optional<double> price =
        column.empty() ? std::nullopt
                       : call.tables().table("refresh_cost").number(stock.refreshTimes + 1, column);
    if (!price) call.refuse(NO_REFRESH_LEFT);
    const auto cost = static_cast<long long>(*price);
    if (cost != shown) call.refuse(REFRESH_PRICE_CHANGED);
    long long currency = shopNumber(call, shop.id, "refresh_type");
    // A shop that names no refresh currency is paid in mana.
    if (currency == 0) currency = 1;
    const char* field = currencyField(currency);
    if (!field) call.refuse(code::BAD_REQUEST);
    DevPlayer& p = call.player();
    if (p.get(field) < cost) call.refuse(shortOf(currency));
    p.add(field, -cost);
    stock.refreshTimes += 1;
    // The new draw replaces everything, so products already bought make room for ones that can be
    // bought again.
    stock.items = drawStock(call, shop.id);
    saveStock(call, shop.type, stock);
    return shopAnswer(shop, stock);
}

nlohmann::json buyShop(DevCall& call) {
    const ShopRow shop = openShop(call);
    const long long index = call.whole("index", range::INDEX);
    Stock stock = currentStock(call, shop);
    auto it = std::find_if(stock.items.begin(), stock.items.end(),
                           [&](const nlohmann::json& p) { return p.value("index", -1LL) == index; });
    // A slot can be bought once per stock; an index that is not in the stock gets the same
    // refusal.
    if (it == stock.items.end() || it->value("isbuy", 0LL) != 0) call.refuse(code::BAD_REQUEST);
    nlohmann::json& product = *it;
    const long long price = product.value("sell_price", 0LL);
    // A negative price would add currency below instead of taking it.
    if (price < 0) call.refuse(code::BAD_REQUEST);
    const nlohmann::json awards = nlohmann::json::array(
        {{{"table_id", product.value("item_id", 0LL)}, {"item_num", product.value("item_num", 0LL)}}});
    // Room for the product is checked before payment, so a player who cannot hold it is refused
    // while he still has his money.
    refuseUnlessFits(call, awards);
    if (product.contains("stone_id")) {
        // For a product paid in stones, the price is the number of that item to take.
        takeItem(call, product.value("stone_id", 0LL), price);
    } else {
        const long long currency = product.value("sell_type", 0LL);
        const char* field = currencyField(currency);
        if (!field) call.refuse(code::BAD_REQUEST);
        DevPlayer& p = call.player();
        if (p.get(field) < price) call.refuse(shortOf(currency));
        p.add(field, -price);
    }
    grantAwards(call, awards);
    // product refers into stock.items, so the mark is part of what saveStock writes next.
    product["isbuy"] = 1;
    saveStock(call, shop.type, stock);
    return {{"shop_type", shop.type}, {"index", index}, {"awards", awards}};
}

nlohmann::json refused(DevCall& call) {
    call.refuse(code::BAD_REQUEST);
}

}  // namespace

void registerShopHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_SHOP_LIST, loadShopList);
    r.startUp(mid::LOAD_SHOP_LIST);
    r.handle(mid::LOAD_SHOP, loadShop);
    r.handle(mid::REFRESH_SHOP, refreshShop);
    r.handle(mid::BUY_SHOP, buyShop);
    // Messages of shops this server does not run.
    for (int m : {mid::CLOSE_SHOP, mid::BUY_EXCLUSIVE_SHOP, mid::LOAD_MAGIC_SHOP, mid::SHOP_MAGIC_BUY,
                  mid::SHOP_MAGIC_REFRESH, mid::SHOP_MAGIC_UNLOCK, mid::LOAD_MARKET, mid::MARKET_BUY})
        r.handle(m, refused);
    // Paid refreshes are counted per day.
    r.dayTurn([](DevCall& call) {
        // Clears the count for all of the player's shops and leaves items and made_at alone: the
        // stock stays, and the next paid refresh is priced from row 1.
        auto st = call.store().prepare("UPDATE shop_stock SET refresh_times = 0 WHERE player_id = ?");
        st.bind(1, call.player().id());
        st.run();
    });
}

}  // namespace ozu::dev
