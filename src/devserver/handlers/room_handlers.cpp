// Where the chat-room sockets are: the client logs in there with its token to hear the pushes.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

void registerRoomHandlers(DevRegistry& r) {
    r.handle(mid::LOAD_CHAT_ROOM_INFO, [](DevCall& call) {
        (void)call.player();
        long long room = call.whole("room_id", range::ID);
        return nlohmann::json{{"host", "127.0.0.1"}, {"port", call.server().roomPort()}, {"room_id", room}};
    });
}

}  // namespace ozu::dev
