/*
 * Keeps one process-wide map of ModelAccess overrides by model type, next to a separate lookup in
 * the running app's models that answers null while there is no app.
 */
#include "app/common/shared/model_access.h"

#include "app/app_context.h"
#include "app/model/model_manager.h"

namespace ozu {

namespace {
std::map<ModelType, std::shared_ptr<ModelAccess>>& overrides() {
    static std::map<ModelType, std::shared_ptr<ModelAccess>> map;
    return map;
}
}  // namespace

void setModelAccess(ModelType type, std::shared_ptr<ModelAccess> access) {
    overrides()[type] = std::move(access);
}

void clearModelAccess() {
    overrides().clear();
}

// The map keeps ownership: the pointer is good only until this type is set again or the map is
// cleared.
ModelAccess* modelAccessOverride(ModelType type) {
    auto it = overrides().find(type);
    return it == overrides().end() ? nullptr : it->second.get();
}

RegisteredModel* registryModel(ModelType type) {
    if (!hasApp()) return nullptr;
    return app().models().loadModel(type);
}

}  // namespace ozu
