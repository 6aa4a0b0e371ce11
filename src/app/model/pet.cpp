#include "app/model/pet.h"

#include "app/core/json_number.h"

namespace ozu {

void Pet::populate(const nlohmann::json& record) {
    if (!record.is_object()) return;
    record_ = record;
    if (auto v = readWholeField(record, "pet_id")) petID_ = *v;
    if (auto v = readWholeField(record, "table_id")) tableID_ = *v;
    if (auto v = readWholeField(record, "player_id")) playerID_ = *v;
}

}  // namespace ozu
