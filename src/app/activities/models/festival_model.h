#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"

namespace ozu {

// A festival screen takes its model's updates by operation name; the models know no window class.
class FestivalWindowHost {
public:
    virtual ~FestivalWindowHost() = default;
    virtual void relay(std::string_view operation, const nlohmann::json& args) = 0;
};

// What the festival models share: one way to send a request and apply its answer.
class FestivalModel : public BaseModel {
public:
    using Callback = std::function<void(error, const nlohmann::json& answer)>;
    using Apply = std::function<void(const nlohmann::json& answer)>;

    using BaseModel::BaseModel;

protected:
    // The update runs only for an answer that did what was asked (a refusal carries absent fields
    // that would blank the state); the caller's callback hears every result.
    void send(int mid, const nlohmann::json& fields, Callback callback, Apply apply = {},
              RequestOptions options = {});
    // Hands an update to the window of that name when one is open that takes updates; otherwise
    // the update is skipped. Says whether it was handed on.
    bool relay(std::string_view window, std::string_view operation,
               const nlohmann::json& args = nlohmann::json::object()) const;
};

}  // namespace ozu
