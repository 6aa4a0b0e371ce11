#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/enchant/models/enchant_rules.h"

namespace battle {
class battle_tables;
}

namespace ozu {

class Backend;
class ModelManager;
struct AppTables;

// The enchanting requests and what an accepted answer changes on the client: the hero's points and
// stars of the slot (and its panel attributes), and the materials spent from the bag. An answer
// that carries an error code changes nothing. The player is looked up again when the answer comes,
// so an answer after the window closed still lands, and one after an account switch lands nowhere.
class EnchantWorkshop {
public:
    struct Result {
        bool ok = false;
        double points = 0;
        // The slot's star changed.
        bool newStar = false;
    };
    using Callback = std::function<void(const Result&)>;

    EnchantWorkshop(Backend& backend, ModelManager& models, const AppTables& tables,
                    const battle::battle_tables* battleTables)
        : backend_(backend), models_(models), tables_(tables), battleTables_(battleTables) {}

    // Today's quick enchants; 0 when the load fails.
    void loadQuickCount(std::function<void(int)> callback);
    void enchant(long long heroID, int slot, const EnchantSelection& selection, Callback callback);
    void quickEnchant(long long heroID, int slot, Callback callback);

private:
    Backend& backend_;
    ModelManager& models_;
    const AppTables& tables_;
    const battle::battle_tables* battleTables_;
};

}  // namespace ozu
