// The avatar and frame a player shows, changed only to ones the player owns.
#include <algorithm>

#include "app/net/message_ids.h"
#include "devserver/dev_avatars.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// Kinds of the avatar and frame tables' `type` column.
constexpr long long BASE = 1;
constexpr long long HERO = 2;
constexpr long long ITEM = 4;
constexpr long long VIP = 6;
// A hero's portrait is earned at this colour.
constexpr long long HERO_AVATAR_COLOR = 7;

long long kindOf(const DevTable& table, long long id) {
    return static_cast<long long>(table.number(id, "type").value_or(0));
}

bool ownsHeroOfColor(DevCall& call, const DevPlayer& p, long long heroTableId, long long color) {
    auto st = call.store().prepare("SELECT record FROM heroes WHERE player_id = ? AND table_id = ?");
    st.bind(1, p.id()).bind(2, heroTableId);
    while (st.step()) {
        nlohmann::json record = nlohmann::json::parse(st.text(0), nullptr, false);
        if (record.is_object() && record.value("color", 0LL) >= color) return true;
    }
    return false;
}

long long avatarItemsOf(DevCall& call, const DevPlayer& p, long long itemId) {
    auto st = call.store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
    st.bind(1, p.id()).bind(2, itemId);
    return st.step() ? st.integer(0) : 0;
}

bool ownsAvatar(DevCall& call, const DevPlayer& p, long long id) {
    const DevTable& avatars = call.tables().table("avatar");
    if (!avatars.has(id)) return false;
    const long long partner = static_cast<long long>(avatars.number(id, "partner_id").value_or(0));
    switch (kindOf(avatars, id)) {
        case BASE:
            return true;
        case HERO:
            return ownsHeroOfColor(call, p, partner, HERO_AVATAR_COLOR);
        case ITEM:
            return avatarItemsOf(call, p, partner) > 0;
        default:
            return false;
    }
}

bool ownsFrame(DevCall& call, const DevPlayer& p, long long id) {
    const DevTable& frames = call.tables().table("avatar_frame");
    if (!frames.has(id)) return false;
    switch (kindOf(frames, id)) {
        case BASE:
            return true;
        case VIP: {
            const long long vip = static_cast<long long>(frames.number(id, "vip_level").value_or(0));
            return vip > 0 && p.get("vip") >= vip;
        }
        case ITEM:
            return avatarItemsOf(call, p, id) > 0;
        default:
            return false;
    }
}

// 0 leaves that half of the pair as it is; anything else must be owned.
nlohmann::json setAvatar(DevCall& call) {
    const long long avatar = call.optionalWhole("avatar_id", range::ID_OR_NONE).value_or(0);
    const long long frame = call.optionalWhole("avatar_frame_id", range::ID_OR_NONE).value_or(0);
    DevPlayer& p = call.player();
    if (avatar != 0 && !ownsAvatar(call, p, avatar)) call.refuse(code::BAD_REQUEST);
    if (frame != 0 && !ownsFrame(call, p, frame)) call.refuse(code::BAD_REQUEST);
    if (avatar != 0) p.set("avatar_id", avatar);
    if (frame != 0) p.set("avatar_frame_id", frame);
    return {{"avatar_id", p.get("avatar_id")}, {"avatar_frame_id", p.get("avatar_frame_id")}};
}

// An avatar is earned (a base one, a hero's at its colour, an item's), never sold: the shipped
// table names no price. A purchase of one already owned is refused as claimed, of any other as not
// for sale; nothing changes.
nlohmann::json buyAvatar(DevCall& call) {
    const long long avatar = call.whole("avatar_id", range::ID);
    if (!call.tables().table("avatar").has(avatar)) call.refuse(code::BAD_REQUEST);
    if (ownsAvatar(call, call.player(), avatar)) call.refuse(code::ALREADY_CLAIMED);
    call.refuse(code::NOT_REACHED);
}

}  // namespace

long long ownedAvatarCount(DevCall& call, const DevPlayer& p) {
    const DevTable& avatars = call.tables().table("avatar");
    return std::count_if(avatars.ids().begin(), avatars.ids().end(),
                         [&](const std::string& id) { return ownsAvatar(call, p, std::stoll(id)); });
}

long long ownedFrameCount(DevCall& call, const DevPlayer& p) {
    const DevTable& frames = call.tables().table("avatar_frame");
    return std::count_if(frames.ids().begin(), frames.ids().end(),
                         [&](const std::string& id) { return ownsFrame(call, p, std::stoll(id)); });
}

void registerAvatarHandlers(DevRegistry& r) {
    r.handle(mid::SET_AVATAR_ID, setAvatar);
    r.handle(mid::BUY_AVATAR, buyAvatar);
}

}  // namespace ozu::dev
