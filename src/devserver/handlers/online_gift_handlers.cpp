// The online reward: no table ships, so a short schedule of its own. Each reward waits for its
// online time from the start kept per player, which restarts at each claim and at the day turn.
#include <array>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

struct OnlineGift {
    long long needSeconds;
    long long itemId;
    long long itemNum;
};

// Experience potions, small to large; see docs/PROTOCOL.md.
constexpr std::array<OnlineGift, 3> ONLINE_GIFTS{
    {{60, 40001001, 2}, {600, 40001002, 2}, {1800, 40001003, 1}}};
constexpr long long GIFT_NOT_DUE = 37202;
constexpr long long GIFTS_ALL_TAKEN = 37203;

long long giftStart(DevCall& call) {
    DevPlayer& p = call.player();
    if (!p.has("_online_gift_start")) p.set("_online_gift_start", call.now());
    return p.get("_online_gift_start");
}

nlohmann::json onlineGiftInfo(DevCall& call) {
    const long long count = call.player().get("_online_gift_count");
    const long long need = count >= 0 && count < static_cast<long long>(ONLINE_GIFTS.size())
                               ? ONLINE_GIFTS[count].needSeconds
                               : -1;
    return {
        {"need_time", need}, {"count", count}, {"start_time", giftStart(call)}, {"server_time", call.now()}};
}

nlohmann::json onlineGiftAward(DevCall& call) {
    DevPlayer& p = call.player();
    const long long count = p.get("_online_gift_count");
    if (count < 0 || count >= static_cast<long long>(ONLINE_GIFTS.size())) call.refuse(GIFTS_ALL_TAKEN);
    const OnlineGift& gift = ONLINE_GIFTS[static_cast<std::size_t>(count)];
    if (call.now() - giftStart(call) < gift.needSeconds) call.refuse(GIFT_NOT_DUE);
    const nlohmann::json awards =
        nlohmann::json::array({{{"table_id", gift.itemId}, {"item_num", gift.itemNum}}});
    grantAwards(call, awards);
    p.set("_online_gift_count", count + 1);
    p.set("_online_gift_start", call.now());
    return {{"awards", awards}};
}

}  // namespace

void registerOnlineGiftHandlers(DevRegistry& r) {
    r.handle(mid::GET_ONLINE_GIFT_INFO, onlineGiftInfo);
    r.handle(mid::GET_ONLINE_GIFT_AWARD, onlineGiftAward);
    r.seed([](DevCall& call, bool) {
        call.player().set("_online_gift_count", 0);
        call.player().set("_online_gift_start", call.now());
    });
    r.dayTurn([](DevCall& call) {
        call.player().set("_online_gift_count", 0);
        call.player().set("_online_gift_start", call.now());
    });
}

}  // namespace ozu::dev
