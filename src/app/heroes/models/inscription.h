#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/heroes/models/inscription_tables.h"
#include "app/model/backpack.h"
#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace ozu {

// The inscription requests with their bag bookkeeping, and the material counters an inscription
// screen shows. No screen of this client uses it yet.
class Inscription : public BaseModel {
public:
    // The misc key of the list of material items an exchange turns into currency.
    static constexpr const char* EXCHANGE_MATERIALS_KEY = "exchangeMaterials";

    using BaseModel::BaseModel;

    std::optional<long long> getCurrentInscriptionType() const { return currentType_; }
    void setCurrentInscriptionType(long long type) { currentType_ = type; }

    // Each sends the caller's parameters unchanged and calls back with (result, answer) after the
    // bag follows a request the server did.
    void make(nlohmann::json params, LoadCallback callback);
    void rebuild(nlohmann::json params, LoadCallback callback);
    void saveRedo(nlohmann::json params, LoadCallback callback);
    void abandonRedo(nlohmann::json params, LoadCallback callback);
    void insert(nlohmann::json params, LoadCallback callback);
    void remove(nlohmann::json params, LoadCallback callback);
    void resolve(nlohmann::json params, LoadCallback callback);
    void exchangeMaterials(nlohmann::json params, LoadCallback callback);
    // Trades the held exchange materials; nothing is sent when none is held. The stacks held when
    // it was sent leave the bag.
    void handleExchangeMaterials(LoadCallback callback = {});

    // The player-record counters of the materials 19, 20 and 21; 0 for any other id.
    long long getMaterialNumByID(long long materialID) const;
    // The icon of those three; the item table's for any other.
    std::string getMaterialIconPath(long long materialID) const;
    // The level-th name of the level names text; empty past its end.
    std::string levelName(int level) const;
    // The icon of getMaterialIconPath at 0.85; none when it cannot be loaded.
    std::shared_ptr<engine::Sprite> getMaterialIcon(long long materialID) const;

    // The inscription table this client lacks, installed by a caller that has one.
    void setTables(std::shared_ptr<const InscriptionTables> tables) { tables_ = std::move(tables); }
    // Held stacks of every row of the kind: highest level first, then newest.
    std::vector<BagEntryPtr> getRedoItemsBaseOnType(long long kind) const;
    // Held item ids of every row of the level, in table order.
    std::vector<long long> getRedoItemsBaseOnLev(int level) const;
    // Held stacks of the rows of that kind and level, newest first.
    std::vector<BagEntryPtr> getInscriptionItemsBaseOnTypeAndLevel(long long kind, int level) const;
    // An inscription's attribute: its name, its magnitude (percentages times 100, rounded down)
    // and "%" or nothing.
    struct AttrText {
        std::string name;
        double value = 0;
        std::string suffix;
    };
    AttrText getInscriptionAttrLabelText(long long itemID) const;
    // The transparent icon at half size, centred in the container.
    void setTransparentBorder(engine::Node& container, long long itemID) const;

private:
    void send(int mid, nlohmann::json params, LoadCallback callback,
              std::function<void(const nlohmann::json& params, const nlohmann::json& answer)> onDone);

    std::optional<long long> currentType_;
    std::shared_ptr<const InscriptionTables> tables_;
};

}  // namespace ozu
