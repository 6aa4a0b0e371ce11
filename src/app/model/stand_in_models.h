#pragma once

#include "app/model/base_model.h"

namespace ozu {

// The models of subsystems not built yet: each is an empty model of its class, so the registry
// hands out the right type from the start. The issue that builds a subsystem deletes its line here
// and registers its own class under the same kind.
#define OZU_STAND_IN_MODEL(Name, Base) \
    class Name : public Base {         \
    public:                            \
        using Base::Base;              \
    };

OZU_STAND_IN_MODEL(OtherPlayers, BaseModel)
OZU_STAND_IN_MODEL(XianGong, BaseModel)
OZU_STAND_IN_MODEL(RecommendFriends, OtherPlayers)
OZU_STAND_IN_MODEL(GetRequestPlayers, OtherPlayers)
OZU_STAND_IN_MODEL(SendRequestPlayers, OtherPlayers)
OZU_STAND_IN_MODEL(Friends, OtherPlayers)
OZU_STAND_IN_MODEL(Mailbox, BaseModel)
OZU_STAND_IN_MODEL(InviteFriends, BaseModel)
OZU_STAND_IN_MODEL(PeakArena, BaseModel)
OZU_STAND_IN_MODEL(WorldBoss, BaseModel)
OZU_STAND_IN_MODEL(RedEnvelope, BaseModel)
OZU_STAND_IN_MODEL(NianBoss, BaseModel)
OZU_STAND_IN_MODEL(RegionArena, BaseModel)
OZU_STAND_IN_MODEL(SakuraLuckyPacket, BaseModel)
OZU_STAND_IN_MODEL(Kite, BaseModel)
OZU_STAND_IN_MODEL(ScratchCard, BaseModel)
OZU_STAND_IN_MODEL(DragonBoat, BaseModel)
OZU_STAND_IN_MODEL(BeachActivity, BaseModel)
OZU_STAND_IN_MODEL(Jigsaw, BaseModel)
OZU_STAND_IN_MODEL(StarTreasure, BaseModel)
OZU_STAND_IN_MODEL(Playoffs, BaseModel)
OZU_STAND_IN_MODEL(SocialSystem, BaseModel)
OZU_STAND_IN_MODEL(Firework, BaseModel)
OZU_STAND_IN_MODEL(SingleDay, BaseModel)
OZU_STAND_IN_MODEL(LvbuFestival, BaseModel)
OZU_STAND_IN_MODEL(Sakura, BaseModel)
OZU_STAND_IN_MODEL(PersonDisplay, BaseModel)
OZU_STAND_IN_MODEL(RegionCasualArena, BaseModel)
OZU_STAND_IN_MODEL(RankList, BaseModel)

#undef OZU_STAND_IN_MODEL

// The chat model keeps no messages yet. Made right after the login, it enters the player's rooms,
// whose sockets also carry the server's pushes, follows the guild model into and out of the guild
// room, and passes game masters' broadcasts to the banner; the account switch still clears it.
class MessageManager : public BaseModel {
public:
    static constexpr int GM_CHANNEL = 3;
    static constexpr int BROADCAST_TIME = 5;
    using BaseModel::BaseModel;
    void onRegister() override;
    void clear() {}
    // The guild room entered, 0 for none.
    long long guildRoomId() const { return guildRoom_; }

private:
    void onRoomIdUpdate(const Event& event);
    void closeGuildRoom();

    long long guildRoom_ = 0;
};

}  // namespace ozu
