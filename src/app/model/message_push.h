#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"

namespace ozu {

class SelfPlayer;

// The player's reminder switches, kept on the server, and the local notifications they schedule
// while the game is in the background.
class MessagePush : public BaseModel {
public:
    // Made by the player model, outside the registry, so it registers its listeners itself.
    MessagePush(ModelContext& context, SelfPlayer& owner);

    void onRegister() override;

    // Every kind of the table off, then the listed ones on (also ids the table lacks).
    void update(const nlohmann::json& ids);
    const std::map<int, int>& getState() const { return states_; }
    // Asks the server first; the switch changes only when it agrees.
    void setState(int id, int state, std::function<void(error)> callback = {});

    const std::string& title(int id) const;
    const std::string& tip(int id) const;
    double show(int id) const;

    void registerNotification();
    void unregisterNotification();
    void scheduleLocalNotification(int id);
    void unscheduleLocalNotification(int id);

private:
    std::map<int, int> states_;
};

}  // namespace ozu
