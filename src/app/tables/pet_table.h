#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

// The pet rows and the pet-only tables: the hero columns of a pet row (growth, initial values,
// equipment, skills, models) with what only pets carry (egg, hatching, awakening links, practices,
// self-buff and entrance skills), the pets' experience and skill-book steps, their skills' power
// and the buffs those skills give. No such table ships: the reader is made from a table a caller
// holds (a test, a developer file). Ids without a row answer the defaults.
class PetTable {
public:
    struct Practice {
        double need = 0;
        int type = 0;
        double value = 0;
    };
    struct Buff {
        int attr = 0;
        double change = 0;
        bool percent = false;
    };
    struct Skill {
        double initPower = 0, stepPower = 0;
        int skillType = 0, petStarType = 0;
        std::vector<double> desc4NumStep;
        std::vector<int> buffs;
    };

    // A table that is not an object, or a row that is not one, stops the load (std::invalid_argument).
    explicit PetTable(const nlohmann::json& table);

    bool hasID(int id) const { return rows_.count(id) != 0; }
    const std::vector<int>& ids() const { return ids_; }

    const std::string& name(int id) const;
    const std::string& className(int id) const;
    const std::string& getDes(int id) const;
    const std::string& getTalkText(int id) const;
    std::optional<int> modelID(int id) const;
    const std::vector<int>& modelIDs(int id) const;
    // Level x growth of a main attribute at a star; 0 for types above 3.
    double getHeroMainAttr(int id, int type, int star, double level) const;
    double getHeroAttrGrow(int id, int type, int star) const;
    double getInitialAttr(int id, int type) const;
    // The item ids of a colour's slots; none for a colour the row has no list for.
    const std::vector<int>* equipList(int id, int color) const;
    // Skill id of a slot 0 to 4.
    int getSkill(int id, int slot) const;
    const std::vector<int>& circle(int id) const;
    const std::vector<int>& startCircle(int id) const;
    double stoneID(int id) const;
    const std::array<double, 6>& attrRates(int id) const;

    double initialStar(int id) const;
    double isShow(int id) const;
    double getEgg(int id) const;
    double getHatchTime(int id) const;
    double beforeAwaken(int id) const;
    double afterAwaken(int id) const;
    double awakenID(int id) const;
    double isCanAwaken(int id) const;
    // Exactly what the row gives: a list of other than three leaves the awards as they are.
    const std::vector<Practice>& practices(int id) const;
    const std::vector<int>& buffSkill(int id) const;
    int pugong(int id) const;
    int enterSkill(int id) const;

    const Skill* skill(int skillID) const;
    const Buff* buff(int buffID) const;
    bool isAwakenItem(long long itemID) const;

    // Experience at which a level is complete; of one level. 0 for a level without a row.
    double totalExp(int level) const;
    double exp(int level) const;
    // Skill books one level step from `level` costs.
    double getBookNum(int level) const;
    double maxPetColor() const { return maxPetColor_; }
    long long skillBookItem() const { return skillBookItem_; }

private:
    struct Row {
        std::string name, className, des, talk;
        std::vector<int> modelIDs;
        std::map<int, std::array<double, 3>> grow;  // star -> growth of strength, wisdom, agility
        std::map<int, double> initial;
        std::map<int, std::vector<int>> equips;
        std::array<int, 5> skills{};
        std::vector<int> circle, startCircle, buffSkill;
        std::array<double, 6> attrRates{};
        double stoneID = 0, initialStar = 1, isShow = 1, egg = 0, hatchTime = 0;
        double beforeAwaken = 0, afterAwaken = 0, awakenID = 0, canAwaken = 0;
        std::vector<Practice> practices;
        int pugong = 0, enterSkill = 0;
    };
    const Row* row(int id) const;

    std::map<int, Row> rows_;
    std::vector<int> ids_;
    std::map<int, Skill> skills_;
    std::map<int, Buff> buffs_;
    std::vector<long long> awakenItems_;
    std::map<int, std::pair<double, double>> exp_;
    std::map<int, double> books_;
    double maxPetColor_ = 10;
    long long skillBookItem_ = 0;
};

}  // namespace ozu
