#pragma once

#include "app/model/model_factories.h"

namespace ozu {

// The player's models, and the stand-ins of those whose subsystems come later.
void registerModels(ModelFactories& factories);

}  // namespace ozu
