#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"

namespace ozu {

// What the festival models share: one way to send a request and apply its answer.
class FestivalModel : public BaseModel {
public:
    using Callback = std::function<void(error, const nlohmann::json& answer)>;
    using Apply = std::function<void(const nlohmann::json& answer)>;

    using BaseModel::BaseModel;

protected:
    // The update runs only for an answer that did what was asked (a refusal carries absent fields
    // that would blank the state); the caller's callback hears every result.
    void send(int mid, const nlohmann::json& fields, Callback callback, Apply apply = {});
};

}  // namespace ozu
