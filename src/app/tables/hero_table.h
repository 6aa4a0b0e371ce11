#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/enums/attr_rate_index.h"
#include "app/tables/translation_table.h"
#include "lib/battle/tables/table_partner.h"

namespace ozu {

// One practice rule of a hero row: a trained value of `need` or more earns `value` of attribute `type`.
struct HeroPracticeRule {
    double need = 0;
    int type = 0;
    double value = 0;
};

// Heroes and monsters as the screens read them: the battle rows (battle_partner, partner_attr,
// monster) with the display columns of `partner`. Ids without a row answer the defaults.
class HeroTable : public battle::table_hero {
public:
    // The translation table must outlive the reader: names are translated at each call.
    // A partner row whose id is neither a hero nor a monster stops the load.
    HeroTable(const battle::table_source& battleTables, const TranslationTable& translation);
    // The same over battle rows already read from `battleTables`; the display columns are read here.
    HeroTable(battle::table_hero rows, const battle::table_source& battleTables,
              const TranslationTable& translation);

    // Ids whose is_show is 1, in file order.
    const std::vector<int>& getAllHeros() const { return shown_; }
    bool isHero(int id) const;
    std::optional<double> heroType(int id) const;
    std::optional<double> gender(int id) const;
    // The hero's or monster's translated name.
    const std::string& name(int id) const;
    const std::string& position(int id) const;
    const std::string& specialty(int id) const;
    const std::string& character(int id) const;
    // The first model id.
    std::optional<int> modelID(int id) const;
    double stoneID(int id) const;
    // The star a summoned hero starts at; 1 for an id without a row.
    double baseStar(int id) const;
    bool isCall(int id) const;
    std::optional<double> isShow(int id) const;
    const std::string& treasureDesc(int id) const;
    const std::string& heroDes(int id) const;
    const std::vector<int>& getTreasureHeros(int location) const;
    double treasureSkill(int id) const;
    // Rating by axis; 0 for an axis the row leaves empty.
    double attrRate(int id, AttrRateIndex axis) const;
    const std::array<double, 6>& attrRates(int id) const;
    double initHp(int id) const;
    // The awakened form of a hero and the essences its awakening costs, from the partner row's
    // `after_awaken` and `essences` ("id:num|id:num"); none where the row has neither (none ships).
    std::optional<int> afterAwaken(int id) const;
    // The hero an awakened form awakens from: the row's `before_awaken`, else the hero whose
    // `after_awaken` names this one; none for a hero that is no awakened form.
    std::optional<int> beforeAwaken(int id) const;
    // The practice rules of a hero, from the row's `practice` ("need:type:value|..."); empty
    // where the row has none (none ships).
    const std::vector<HeroPracticeRule>& practices(int id) const;
    const std::vector<std::pair<long long, long long>>& essences(int id) const;

private:
    void readPartners(const battle::table_source& battleTables);

    struct Partner {
        std::string name, heroDes, position, specialty, character, treasureDesc;
        std::optional<double> gender, isCall, isShow, heroType, treasureSkill, afterAwaken, beforeAwaken;
        std::vector<HeroPracticeRule> practices;
        std::vector<std::pair<long long, long long>> essences;
        double stoneId = 0;
        double star = 1;
        std::array<double, 6> attrRates{};
    };
    const Partner* partner(int id) const;

    const TranslationTable& translation_;
    std::map<int, Partner> partners_;
    std::vector<int> shown_;
    std::map<int, std::vector<int>> treasureLocations_;
    std::map<int, int> awakenedFrom_;
};

}  // namespace ozu
