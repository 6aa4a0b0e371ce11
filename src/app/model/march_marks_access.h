#pragma once

#include "app/model/model_access.h"

namespace ozu {

// MARCH: what the city's march mark reads, the map information's resets left (0 without it).
class MarchResetsAccess : public virtual ModelAccess {
public:
    virtual long long resetsLeft() const = 0;
};

}  // namespace ozu
