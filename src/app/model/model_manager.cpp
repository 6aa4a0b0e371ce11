/*
 * Makes each model on its first request, keeps it by kind and hands out raw pointers that the
 * registry still owns. loadModel looks in models_, runs the kind's factory with the shared
 * context, stores the result and then calls onRegister, while making_ catches a factory that asks
 * for its own kind. The context getters throw when a required service is missing.
 */
#include "app/model/model_manager.h"

#include <string>

#include "app/core/enum_value.h"
#include "app/core/script_error.h"
#include "app/model/base_model.h"
#include "app/storage/database.h"

namespace ozu {

EventDispatcher& ModelContext::dispatcher() const {
    if (!services_.dispatcher) throw ScriptError("models: no event dispatcher");
    return *services_.dispatcher;
}

Backend& ModelContext::backend() const {
    if (!services_.backend) throw ScriptError("models: no server connection");
    return *services_.backend;
}

const AppTables& ModelContext::tables() const {
    if (!services_.tables) throw ScriptError("models: no data tables");
    return *services_.tables;
}

ModelManager::ModelManager(ModelServices services, ModelFactories factories)
    : context_(std::move(services), *this), factories_(std::move(factories)) {}

ModelManager::~ModelManager() {
    reset();
}

RegisteredModel* ModelManager::loadModel(int type) {
    // Checked before the cast, so a number outside the enum's range gives null.
    if (type < 1 || type > wire(ModelType::ISOLATE_ROOM)) return nullptr;
    return loadModel(static_cast<ModelType>(type));
}

RegisteredModel* ModelManager::loadModel(ModelType type) {
    if (auto it = models_.find(type); it != models_.end()) return it->second.get();
    const ModelFactory* factory = factories_.find(type);
    if (!factory) return nullptr;
    if (!making_.insert(type).second)
        throw ScriptError("models: kind " + std::to_string(wire(type)) +
                          " asked for itself while being made");
    std::unique_ptr<RegisteredModel> model;
    try {
        model = (*factory)(context_);
    } catch (...) {
        // Taken off on failure too, or every later request would be refused as a self-request.
        making_.erase(type);
        throw;
    }
    making_.erase(type);
    if (!model) return nullptr;
    // Stored first, so onRegister and what it sets off may ask for this very kind.
    RegisteredModel* made = model.get();
    models_[type] = std::move(model);
    made->onRegister();
    return made;
}

RegisteredModel* ModelManager::existing(ModelType type) const {
    auto it = models_.find(type);
    return it == models_.end() ? nullptr : it->second.get();
}

void ModelManager::reset() {
    // Moved out first: a model's destructor may look at the registry.
    auto dropped = std::move(models_);
    // A moved-from map has unspecified contents, so it is emptied explicitly before the
    // destructors run.
    models_.clear();
    dropped.clear();
}

}  // namespace ozu
