#include "app/arena/models/arena.h"
#include "app/features.h"

namespace ozu {

void registerArena(Features& f) {
    f.models.add(ModelType::ARENA, [](ModelContext& c) { return std::make_unique<Arena>(c); });
}

}  // namespace ozu
