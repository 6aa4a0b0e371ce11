#pragma once

#include <functional>
#include <map>
#include <memory>

#include "app/core/enums/model_type.h"
#include "app/model/registered_model.h"

namespace ozu {

class ModelContext;

using ModelFactory = std::function<std::unique_ptr<RegisteredModel>(ModelContext&)>;

// Which class the registry makes for each kind. Features add theirs while they register; a later
// add for a kind replaces the earlier one, so a feature's own model takes over from its stand-in.
class ModelFactories {
public:
    void add(ModelType type, ModelFactory factory) { factories_[type] = std::move(factory); }
    const ModelFactory* find(ModelType type) const {
        auto it = factories_.find(type);
        return it == factories_.end() ? nullptr : &it->second;
    }
    bool has(ModelType type) const { return factories_.count(type) > 0; }

private:
    std::map<ModelType, ModelFactory> factories_;
};

}  // namespace ozu
