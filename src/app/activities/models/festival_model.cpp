#include "app/activities/models/festival_model.h"

#include "app/net/succeeded.h"

namespace ozu {

void FestivalModel::send(int mid, const nlohmann::json& fields, Callback callback, Apply apply) {
    request(mid, fields.is_object() ? fields : nlohmann::json::object(),
            [callback = std::move(callback), apply = std::move(apply)](
                error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (apply && succeeded(err, answer)) apply(answer);
                if (callback) callback(err, answer);
            });
}

}  // namespace ozu
