/*
 * Sends the avatar requests and hands the outcome to the caller: changing passes on the code and
 * the answer, buying only the code.
 */
#include "app/player/models/change_avatar.h"

#include "app/net/message_ids.h"

namespace ozu {

void ChangeAvatar::changeAvatar(nlohmann::json params,
                                std::function<void(error, const nlohmann::json&)> callback) {
    request(mid::SET_AVATAR_ID, std::move(params),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // An empty callback is allowed; the request is still sent and its outcome dropped.
                if (callback) callback(err, answer);
            });
}

void ChangeAvatar::buyAvatar(nlohmann::json params, std::function<void(error)> callback) {
    request(mid::BUY_AVATAR, std::move(params),
            [callback](error err, const nlohmann::json&, const nlohmann::json&) {
                if (callback) callback(err);
            });
}

}  // namespace ozu
