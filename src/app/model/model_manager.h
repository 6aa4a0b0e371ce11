#pragma once

#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "app/model/model_context.h"
#include "app/model/model_factories.h"

namespace ozu {

// The one registry of models: each kind is made the first time anyone asks for it, told once that
// it is registered, and kept until the account changes.
class ModelManager {
public:
    // Every listener a model adds carries this tag, so an account switch can end them all and
    // nothing else.
    static constexpr std::string_view LISTENER_TAG = "account-model";

    ModelManager(ModelServices services, ModelFactories factories);
    ~ModelManager();
    ModelManager(const ModelManager&) = delete;
    ModelManager& operator=(const ModelManager&) = delete;

    // The model of that kind, made on the first request; null for a kind without a class (and
    // nothing is stored for it). A constructor asking for its own kind is a script error.
    RegisteredModel* loadModel(ModelType type);
    RegisteredModel* loadModel(int type);
    template <typename T>
    T* load(ModelType type) {
        return dynamic_cast<T*>(loadModel(type));
    }
    // The model of that kind when one exists already; never makes one.
    RegisteredModel* existing(ModelType type) const;

    // Drops every model. Their listeners and pending callbacks end with them.
    void reset();

    ModelContext& context() { return context_; }
    const ModelFactories& factories() const { return factories_; }

private:
    ModelContext context_;
    ModelFactories factories_;
    std::map<ModelType, std::unique_ptr<RegisteredModel>> models_;
    std::set<ModelType> making_;
};

}  // namespace ozu
