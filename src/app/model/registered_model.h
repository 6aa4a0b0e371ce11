#pragma once

namespace ozu {

// What the model registry keeps: every model, and the plain pet record that stands under PET.
class RegisteredModel {
public:
    virtual ~RegisteredModel() = default;
    // Called once, right after the registry stored the model.
    virtual void onRegister() {}
};

}  // namespace ozu
