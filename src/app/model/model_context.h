#pragma once

#include <functional>
#include <string>

namespace ozu {

struct AppTables;
class Backend;
class Database;
class EventDispatcher;
class ModelManager;
class ServerTime;
class WindowManager;

// The services a model reaches. The dispatcher, the connection and the tables are always there;
// the others may be missing in a test that does not need them.
struct ModelServices {
    EventDispatcher* dispatcher = nullptr;
    Backend* backend = nullptr;
    const AppTables* tables = nullptr;
    ServerTime* serverTime = nullptr;
    WindowManager* windows = nullptr;
    Database* db = nullptr;
    // The class name of the running scene ("view" while a battle is shown); empty when none.
    std::function<std::string()> runningSceneName;
    // The configuration switch that turns the forced guide off.
    bool guideWindowsOff = false;
};

// What every model is made with: the services and the registry that made it.
class ModelContext {
public:
    ModelContext(ModelServices services, ModelManager& models)
        : services_(std::move(services)), models_(models) {}

    EventDispatcher& dispatcher() const;
    Backend& backend() const;
    const AppTables& tables() const;
    ServerTime* serverTime() const { return services_.serverTime; }
    WindowManager* windows() const { return services_.windows; }
    Database* db() const { return services_.db; }
    ModelManager& models() const { return models_; }
    bool guideWindowsOff() const { return services_.guideWindowsOff; }
    std::string runningSceneName() const {
        return services_.runningSceneName ? services_.runningSceneName() : std::string();
    }

private:
    ModelServices services_;
    ModelManager& models_;
};

}  // namespace ozu
