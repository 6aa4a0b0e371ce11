#pragma once

#include "app/model/base_model.h"

namespace ozu {

// The models of subsystems not built yet: each is an empty model of its class, so the registry
// hands out the right type from the start. The issue that builds a subsystem deletes its line here
// and registers its own class under the same kind.
#define OZU_STAND_IN_MODEL(Name, Base) \
    class Name : public Base {         \
    public:                            \
        using Base::Base;              \
    };

OZU_STAND_IN_MODEL(XianGong, BaseModel)
OZU_STAND_IN_MODEL(RedEnvelope, BaseModel)
OZU_STAND_IN_MODEL(Jigsaw, BaseModel)
OZU_STAND_IN_MODEL(SingleDay, BaseModel)

#undef OZU_STAND_IN_MODEL

}  // namespace ozu
