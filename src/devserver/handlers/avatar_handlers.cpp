// The avatar and frame a player shows, changed only to ones the player owns.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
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

bool ownsHeroOfColor(DevCall& call, long long heroTableId, long long color) {
    auto st = call.store().prepare("SELECT record FROM heroes WHERE player_id = ? AND table_id = ?");
    st.bind(1, call.player().id()).bind(2, heroTableId);
    while (st.step()) {
        nlohmann::json record = nlohmann::json::parse(st.text(0), nullptr, false);
        if (record.is_object() && record.value("color", 0LL) >= color) return true;
    }
    return false;
}

bool ownsAvatar(DevCall& call, long long id) {
    const DevTable& avatars = call.tables().table("avatar");
    if (!avatars.has(id)) return false;
    const long long partner = static_cast<long long>(avatars.number(id, "partner_id").value_or(0));
    switch (kindOf(avatars, id)) {
        case BASE:
            return true;
        case HERO:
            return ownsHeroOfColor(call, partner, HERO_AVATAR_COLOR);
        case ITEM:
            return itemCount(call, partner) > 0;
        default:
            return false;
    }
}

bool ownsFrame(DevCall& call, long long id) {
    const DevTable& frames = call.tables().table("avatar_frame");
    if (!frames.has(id)) return false;
    switch (kindOf(frames, id)) {
        case BASE:
            return true;
        case VIP: {
            const long long vip = static_cast<long long>(frames.number(id, "vip_level").value_or(0));
            return vip > 0 && call.player().get("vip") >= vip;
        }
        case ITEM:
            return itemCount(call, id) > 0;
        default:
            return false;
    }
}

// 0 leaves that half of the pair as it is; anything else must be owned.
nlohmann::json setAvatar(DevCall& call) {
    const long long avatar = call.optionalWhole("avatar_id", range::ID_OR_NONE).value_or(0);
    const long long frame = call.optionalWhole("avatar_frame_id", range::ID_OR_NONE).value_or(0);
    if (avatar != 0 && !ownsAvatar(call, avatar)) call.refuse(code::BAD_REQUEST);
    if (frame != 0 && !ownsFrame(call, frame)) call.refuse(code::BAD_REQUEST);
    DevPlayer& p = call.player();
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
    if (ownsAvatar(call, avatar)) call.refuse(code::ALREADY_CLAIMED);
    call.refuse(code::NOT_REACHED);
}

}  // namespace

void registerAvatarHandlers(DevRegistry& r) {
    r.handle(mid::SET_AVATAR_ID, setAvatar);
    r.handle(mid::BUY_AVATAR, buyAvatar);
}

}  // namespace ozu::dev
