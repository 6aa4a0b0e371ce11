#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/activities/models/festival_model.h"
#include "app/model/hero.h"
#include "engine/scene/node.h"

namespace ozu {

class Pet;

// The sakura festival: its activity record, the festival items made, and the hero and pet
// formations last used in its fights, kept per player in the state store across restarts.
class Sakura : public FestivalModel {
public:
    static constexpr const char* SAKURA_PRE_HEROS_FORMATION = "skaura_pre_heros_formation";
    static constexpr const char* SAKURA_PRE_PET_FORMATION = "skaura_pre_pet_formation";
    static constexpr const char* MATERIAL_LAYOUT = "windows/sakura/fruit_factory/material_item.csb";

    using FestivalModel::FestivalModel;
    void onRegister() override;

    // The callback runs only once an answer came.
    void loadInfo(Callback callback);
    void composeItem(const nlohmann::json& fields, Callback callback);
    void openEvent(const nlohmann::json& fields, Callback callback);
    void startFight(const nlohmann::json& fields, Callback callback);
    void fightResult(const nlohmann::json& fields, Callback callback);
    void getReward(const nlohmann::json& fields, Callback callback);

    const nlohmann::json& activity() const { return activity_; }
    const nlohmann::json& details() const { return details_; }
    bool isItemMaked(long long itemId) const;
    void updateUsedItems(long long itemId);

    const std::optional<std::string>& getPreHerosFormation() const { return preHerosFormation_; }
    const std::optional<std::string>& getPrePetFormation() const { return prePetFormation_; }
    std::optional<std::vector<long long>> getPreHeroIDs() const { return idsOf(preHerosFormation_); }
    std::optional<std::vector<long long>> getPrePetIDs() const { return idsOf(prePetFormation_); }
    std::vector<HeroPtr> getPreHeros() const;
    std::vector<std::shared_ptr<Pet>> getPrePet() const;
    // An absent formation is forgotten here only: the store keeps what it held.
    void setPreHerosFormation(const std::optional<std::string>& text);
    // An absent formation is stored as no ids.
    void setPrePetFormation(const std::optional<std::string>& text);

    // The festival's foes, built at the player's own level.
    HeroPtr populateMonsterWithTableID(long long tableId) const;
    std::shared_ptr<Pet> populatePetWithTableID(long long tableId) const;

    // The fruit factory's cell of one material: icon, name and count held, a cover while none is
    // held. Null without a window manager to load the layout with.
    engine::NodePtr createMaterialsItemContent(long long itemId) const;

    // Makes the main scene's bars invisible; nothing shows them again here.
    void hideWindows() const;

private:
    struct Grade {
        long long level = 1;
        int color = 1;
        int star = 0;
        int equip = 0;
    };
    Grade gradeAtPlayerLevel() const;
    long long playerId() const;
    static std::optional<std::vector<long long>> idsOf(const std::optional<std::string>& text);
    std::optional<std::string> stored(const char* name) const;
    void store(const char* name, const std::string& text) const;

    nlohmann::json activity_;
    nlohmann::json details_;
    std::optional<std::string> preHerosFormation_;
    std::optional<std::string> prePetFormation_;
};

}  // namespace ozu
