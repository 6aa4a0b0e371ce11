#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/event.h"
#include "app/core/subscription.h"
#include "app/model/model_context.h"
#include "app/model/registered_model.h"
#include "app/net/backend.h"

namespace ozu {

// The base of every model. Its listeners and request callbacks reach it only while it lives: a
// model dropped on an account switch hears nothing more, even from an answer already on its way.
class BaseModel : public RegisteredModel {
public:
    explicit BaseModel(ModelContext& context);
    ~BaseModel() override;
    BaseModel(const BaseModel&) = delete;
    BaseModel& operator=(const BaseModel&) = delete;

    ModelContext& context() const { return context_; }

protected:
    // Listens on the global dispatcher for as long as the model lives, tagged as the account's.
    void registerEvent(std::string_view eventName, std::function<void(Event&)> callback);
    template <typename M>
    void registerEvent(std::string_view eventName, void (M::*handler)(Event&)) {
        M* self = static_cast<M*>(this);
        registerEvent(eventName, [self, handler](Event& e) { (self->*handler)(e); });
    }

    // A request whose callback is dropped when the model has gone before the answer came.
    void request(int mid, nlohmann::json params, Backend::Callback callback = {},
                 RequestOptions options = {});

    // Wraps a callback so that it runs only while the model lives.
    std::function<void()> guarded(std::function<void()> fn) const;
    // Expires when the model goes (for work that continues after a caller's callback).
    std::weak_ptr<bool> lifetime() const { return alive_; }
    // An answer handed to an event handler that refuses what was asked: handlers leave state alone.
    static bool isRefusal(const nlohmann::json& answer);

private:
    ModelContext& context_;
    std::vector<Subscription> subscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
