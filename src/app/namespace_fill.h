#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "lib/battle/tables/battle_tables.h"

namespace ozu {

class AppContext;

// One step of the fill: a name for the start-up log and the tests, and what it builds.
struct FillStep {
    std::string_view name;
    void (*run)(AppContext&);
};

// Builds the context's services in their fixed order. This is the one place where each part of the
// client binds its services, tables and readers: a new one adds its step at its place in the list.
class NamespaceFill {
public:
    using StepObserver = std::function<void(std::string_view name)>;

    static const std::vector<FillStep>& steps();

    // Runs every step in order, once per context: a second call does nothing. A step that fails
    // throws its ScriptError and the fill stops there.
    static void run(AppContext& context, const StepObserver& onStep = {});

    // The battle tables as the fill checked them, read again for the screen that first needs them.
    static battle::tables_ptr loadBattleTables(const AppContext& c);
    // The tables the battle library reads; the fill stops at once when one is missing.
    static const std::vector<std::string_view>& battleTableNames();

private:
    static void features(AppContext& c);
    static void database(AppContext& c);
    static void battleTables(AppContext& c);
    static void dataTables(AppContext& c);
    static void eventDispatcher(AppContext& c);
    static void assetLoader(AppContext& c);
    static void backend(AppContext& c);
    static void windowManager(AppContext& c);
    static void serverClock(AppContext& c);
    static void loadingProxy(AppContext& c);
    static void modelRegistry(AppContext& c);
    static void translation(AppContext& c);
    static void errorHandler(AppContext& c);
    static void errorLogUploader(AppContext& c);
};

}  // namespace ozu
