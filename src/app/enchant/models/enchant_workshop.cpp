/*
 * Sends the enchanting requests and writes accepted answers into the player's data. enchant and
 * quickEnchant share takeAnswer, which updates the hero; only enchant then takes materials out of
 * the bag. Their answer lambdas hold pointers to the ModelManager and the battle tables but not to
 * the workshop, so the workshop may be gone when an answer comes while those two must still be
 * there. The callback, if one was given, is called on failure too.
 */
#include "app/enchant/models/enchant_workshop.h"

#include "app/core/enum_value.h"
#include "app/core/enums/daily_consume_type.h"
#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

namespace {

// The hero takes the answer's points of the slot and, when the answer has them, the six stars;
// its equipment is built again from them and its panel attributes follow.
EnchantWorkshop::Result takeAnswer(ModelManager& models, const battle::battle_tables* battleTables,
                                   long long heroID, int slot, const nlohmann::json& answer) {
    EnchantWorkshop::Result r;
    auto* self = dynamic_cast<SelfPlayer*>(models.existing(ModelType::SELF_PLAYER));
    HeroPtr hero = self ? self->getHero(heroID) : nullptr;
    const std::optional<double> points = readNumberField(answer, "fumo");
    // Without the hero or the points nothing is changed and ok stays false.
    if (!hero || !points) return r;
    nlohmann::json fumos = nlohmann::json::array();
    // takeSlots is given a full row, so the other slots repeat the hero's present points: for slot
    // 3 just the third entry is the answer's.
    for (int s = 1; s <= Hero::MAX_ITEM_NUM; ++s) fumos.push_back(s == slot ? *points : hero->getMoneng(s));
    nlohmann::json slots = {{"fumos", fumos}};
    const auto stars = answer.find("fumo_lev");
    if (stars != answer.end() && stars->is_array()) {
        const auto at = static_cast<std::size_t>(slot - 1);
        const std::optional<long long> star =
            at < stars->size() ? readWhole((*stars)[at], "fumo_lev") : std::nullopt;
        // Compared before takeSlots below hands the hero the new stars. A slot outside the array,
        // or a star that is no whole number, leaves newStar false.
        r.newStar = star && *star != hero->getFumoLevel(slot);
        slots["fumo_levels"] = *stars;
    }
    hero->takeSlots(slots);
    // The equipment list is dropped after the new slots are in and before the attributes are
    // worked out, so that these do not rest on the old points.
    hero->dropEquipList();
    if (battleTables) hero->setPanelAttr(*battleTables);
    r.ok = true;
    r.points = *points;
    return r;
}

}  // namespace

void EnchantWorkshop::loadQuickCount(std::function<void(int)> callback) {
    backend_.request(mid::DAILY_CONSUNME_LOAD, nlohmann::json::object(),
                     [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                         // The object test guards value(), which throws on other JSON types; a
                         // missing field becomes null and counts as 0.
                         const bool ok = succeeded(err, answer) && answer.is_object();
                         if (callback)
                             callback(ok ? quickCountOf(answer.value("buy_times", nlohmann::json())) : 0);
                     });
}

void EnchantWorkshop::enchant(long long heroID, int slot, const EnchantSelection& selection,
                              Callback callback) {
    // A copy taken now, so the bag loses what was sent even if the selection changes before the
    // answer.
    const nlohmann::json materials = selection.materials();
    ModelManager* models = &models_;
    const battle::battle_tables* battleTables = battleTables_;
    backend_.request(mid::FUMO, {{"partner_id", heroID}, {"equip_index", slot}, {"materials", materials}},
                     [models, battleTables, heroID, slot, materials, callback](
                         error err, const nlohmann::json& answer, const nlohmann::json&) {
                         Result r;
                         if (succeeded(err, answer) && answer.is_object()) {
                             r = takeAnswer(*models, battleTables, heroID, slot, answer);
                             auto* self = dynamic_cast<SelfPlayer*>(models->existing(ModelType::SELF_PLAYER));
                             // Nothing is spent unless the hero took the answer. JSON keys are
                             // strings, so each id is turned back into a number.
                             if (r.ok && self && self->getBackpack())
                                 for (const auto& [id, n] : materials.items())
                                     if (auto item = readWhole(nlohmann::json(id), "material"))
                                         self->getBackpack()->removeItem(*item, n.get<long long>());
                         }
                         if (callback) callback(r);
                     });
}

void EnchantWorkshop::quickEnchant(long long heroID, int slot, Callback callback) {
    ModelManager* models = &models_;
    const battle::battle_tables* battleTables = battleTables_;
    backend_.request(
        mid::DAILY_CONSUNME,
        {{"partner_id", heroID}, {"equip_index", slot}, {"consume_id", wire(DailyConsumeType::Magicka)}},
        [models, battleTables, heroID, slot, callback](error err, const nlohmann::json& answer,
                                                       const nlohmann::json&) {
            Result r;
            if (succeeded(err, answer) && answer.is_object())
                r = takeAnswer(*models, battleTables, heroID, slot, answer);
            if (callback) callback(r);
        });
}

}  // namespace ozu
