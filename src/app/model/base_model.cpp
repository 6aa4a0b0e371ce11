/*
 * Ties listeners and request callbacks to the model's life through one shared flag, alive_. Each
 * wrapper holds only a weak reference to the flag and runs its callback if the flag can still be
 * locked and reads true. The answer to a late request therefore ends in the wrapper.
 */
#include "app/model/base_model.h"

#include "app/core/event_dispatcher.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"

namespace ozu {

BaseModel::BaseModel(ModelContext& context) : context_(context) {}

// Letting the flag expire isn't enough: a wrapper holds a lock on it while its callback runs. If
// that callback destroys the model, wrappers called further down must read false.
BaseModel::~BaseModel() {
    *alive_ = false;
}

void BaseModel::registerEvent(std::string_view eventName, std::function<void(Event&)> callback) {
    std::weak_ptr<bool> alive = alive_;
    subscriptions_.emplace_back(
        context_.dispatcher(), eventName,
        [alive, callback = std::move(callback)](Event& e) {
            if (auto a = alive.lock(); a && *a) callback(e);
        },
        std::string(ModelManager::LISTENER_TAG));
}

void BaseModel::request(int mid, nlohmann::json params, Backend::Callback callback, RequestOptions options) {
    // Stays empty when there is no callback, so no wrapper is built that would call an empty
    // function.
    Backend::Callback wrapped;
    if (callback) {
        std::weak_ptr<bool> alive = alive_;
        wrapped = [alive, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                          const nlohmann::json& userdata) {
            if (auto a = alive.lock(); a && *a) callback(err, answer, userdata);
        };
    }
    context_.backend().request(mid, std::move(params), std::move(wrapped), std::move(options));
}

bool BaseModel::isRefusal(const nlohmann::json& answer) {
    return !succeeded(error::OK, answer);
}

std::function<void()> BaseModel::guarded(std::function<void()> fn) const {
    std::weak_ptr<bool> alive = alive_;
    return [alive, fn = std::move(fn)] {
        if (auto a = alive.lock(); a && *a) fn();
    };
}

}  // namespace ozu
