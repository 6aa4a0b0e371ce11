/*
 * Holds the two sources modelAccess asks in turn: an override object per model kind, then a
 * replaceable lookup into the running client's registry. Both live in function-local statics built
 * at first use, so the setters work even during static initialization.
 */
#include "app/model/model_access.h"

namespace ozu {

namespace {
std::map<ModelType, std::shared_ptr<ModelAccess>>& overrides() {
    static std::map<ModelType, std::shared_ptr<ModelAccess>> map;
    return map;
}

std::function<RegisteredModel*(ModelType)>& registryLookup() {
    static std::function<RegisteredModel*(ModelType)> lookup;
    return lookup;
}
}  // namespace

void setModelAccess(ModelType type, std::shared_ptr<ModelAccess> access) {
    overrides()[type] = std::move(access);
}

void clearModelAccess() {
    overrides().clear();
}

// A null stored for a kind reads the same as no override.
ModelAccess* modelAccessOverride(ModelType type) {
    auto it = overrides().find(type);
    return it == overrides().end() ? nullptr : it->second.get();
}

void setModelRegistryLookup(std::function<RegisteredModel*(ModelType)> lookup) {
    registryLookup() = std::move(lookup);
}

RegisteredModel* registryModel(ModelType type) {
    const auto& lookup = registryLookup();
    return lookup ? lookup(type) : nullptr;
}

}  // namespace ozu
