#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/error_code.h"
#include "app/model/base_model.h"

namespace ozu {

// The rename request and the batches of random names the server makes.
class EditPlayerName : public BaseModel {
public:
    using Callback = std::function<void(error, const nlohmann::json&)>;

    explicit EditPlayerName(ModelContext& context) : BaseModel(context) {}
    void onRegister() override;

    // Sends the fields as they are; the callback hears the code and the answer in every case.
    void editPlayerName(nlohmann::json fields, Callback callback);
    // Asks for a new batch; `nameList` holds it by the time the callback runs.
    void getGenerateName(std::function<void(error)> callback);

    std::vector<std::string> nameList;

private:
    void onGenerateName(Event& e);
};

}  // namespace ozu
