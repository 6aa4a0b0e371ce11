/*
 * Fills the caller's Features registry with the social models and windows. Models go in as
 * factories keyed by a ModelType value, windows as a template type paired with a text name. The
 * includes bring in the full class definitions, which make_unique and the window templates need in
 * order to build the objects.
 */
#include "app/features.h"
#include "app/social/models/invite_friends.h"
#include "app/social/models/mailbox.h"
#include "app/social/models/other_players.h"
#include "app/social/models/person_display.h"
#include "app/social/models/red_envelope.h"
#include "app/social/models/social_system.h"
#include "app/social/windows/gain_award_window.h"
#include "app/social/windows/invite_code_windows.h"
#include "app/social/windows/invite_window.h"
#include "app/social/windows/invited_list_window.h"
#include "app/social/windows/mail_award_window.h"
#include "app/social/windows/mail_box_window.h"
#include "app/social/windows/person_display_window.h"
#include "app/social/windows/player_info_window.h"
#include "app/social/windows/select_hero_card_window.h"
#include "app/social/windows/select_show_type_window.h"
#include "app/social/windows/red_packet_dialogs.h"
#include "app/social/windows/red_packet_window.h"
#include "app/social/windows/social_system_window.h"

namespace ozu {

// Works on the caller's registry by reference, so the entries outlast this call. The lambdas
// capture nothing: a model depends only on the ModelContext handed to its factory, and the
// unique_ptr gives ownership to whoever calls it.
void registerSocial(Features& f) {
    f.models.add(ModelType::MAILBOX, [](ModelContext& c) { return std::make_unique<Mailbox>(c); });
    // The key and the class differ in name here: INVITE_FRIENDS_INFOS yields an InviteFriends.
    f.models.add(ModelType::INVITE_FRIENDS_INFOS,
                 [](ModelContext& c) { return std::make_unique<InviteFriends>(c); });
    f.models.add(ModelType::OTHER_PLAYERS, [](ModelContext& c) { return std::make_unique<OtherPlayers>(c); });
    f.models.add(ModelType::FRIENDS, [](ModelContext& c) { return std::make_unique<Friends>(c); });
    f.models.add(ModelType::GET_REQUEST_PLAYERS,
                 [](ModelContext& c) { return std::make_unique<GetRequestPlayers>(c); });
    f.models.add(ModelType::SEND_REQUEST_PLAYERS,
                 [](ModelContext& c) { return std::make_unique<SendRequestPlayers>(c); });
    f.models.add(ModelType::RECOMMEND_FRIENDS,
                 [](ModelContext& c) { return std::make_unique<RecommendFriends>(c); });
    // The lists of a SocialSystem start as empty JSON arrays, so getFriendsCount gives 0 until
    // something fills them.
    f.models.add(ModelType::SOCIAL_SYSTEM, [](ModelContext& c) { return std::make_unique<SocialSystem>(c); });
    f.models.add(ModelType::PERSON_DISPLAY, [](ModelContext& c) { return std::make_unique<PersonDisplay>(c); });
    f.models.add(ModelType::RED_ENVELOPE, [](ModelContext& c) { return std::make_unique<RedEnvelope>(c); });
    // The text is a key separate from the template type. The compiler checks the class but not the
    // string, so renaming a class leaves its key unchanged, and a lookup by name must use exactly
    // this text.
    f.windows.add<MailBoxWindow>("MailBoxWindow");
    f.windows.add<SocialSystemWindow>("SocialSystemWindow");
    f.windows.add<MailAwardWindow>("MailAwardWindow");
    // GainAwardWindow inherits the constructors of BaseWindow and does its own setup in willOpen,
    // where it reads its rows from the params.
    f.windows.add<GainAwardWindow>("GainAwardWindow");
    f.windows.add<InviteWindow>("InviteWindow");
    f.windows.add<InputInviteCodeWindow>("InputInviteCodeWindow");
    f.windows.add<InviteCodeWindow>("InviteCodeWindow");
    f.windows.add<InvitedListWindow>("InvitedListWindow");
    f.windows.add<PlayerInfoWindow>("PlayerInfoWindow");
    f.windows.add<PersonDisplayWindow>("PersonDisplayWindow");
    f.windows.add<SelectHeroCardWindow>("SelectHeroCardWindow");
    f.windows.add<SelectShowTypeWindow>("SelectShowTypeWindow");
    f.windows.add<RedPacketWindow>("RedPacketWindow");
    f.windows.add<GrabRedPacketWindow>("GrabRedPacketWindow");
    f.windows.add<RedPacketDialogWindow>("RedPacketDialogWindow");
    f.windows.add<RedPacketRecordWindow>("RedPacketRecordWindow");
}

}  // namespace ozu
