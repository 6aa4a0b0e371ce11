#pragma once

#include <nlohmann/json.hpp>

#include "app/model/registered_model.h"

namespace ozu {

// The record of one pet: a plain record, not a model, though the registry hands one out for PET.
class Pet : public RegisteredModel {
public:
    void populate(const nlohmann::json& record);

    long long getPetID() const { return petID_; }
    long long getTableID() const { return tableID_; }
    long long getPlayerID() const { return playerID_; }
    void setPlayerID(long long id) { playerID_ = id; }
    const nlohmann::json& record() const { return record_; }

private:
    long long petID_ = -1;
    long long tableID_ = 0;
    long long playerID_ = 0;
    nlohmann::json record_ = nlohmann::json::object();
};

}  // namespace ozu
