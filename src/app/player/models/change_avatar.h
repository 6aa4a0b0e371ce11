#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/core/error_code.h"
#include "app/model/base_model.h"

namespace ozu {

// The requests that change the avatar and frame a player shows; the model keeps no state.
class ChangeAvatar : public BaseModel {
public:
    explicit ChangeAvatar(ModelContext& context) : BaseModel(context) {}

    // params {avatar_id, avatar_frame_id}; the callback hears the code and the answer.
    void changeAvatar(nlohmann::json params, std::function<void(error, const nlohmann::json&)> callback);
    void buyAvatar(nlohmann::json params, std::function<void(error)> callback);
};

}  // namespace ozu
