#include "app/model/hero.h"

#include "app/common/json_number.h"

namespace ozu {

void Hero::populate(const nlohmann::json& record) {
    if (!record.is_object()) return;
    record_ = record;
    if (auto v = readWholeField(record, "partner_id")) heroID_ = *v;
    if (auto v = readWholeField(record, "table_id")) tableID_ = *v;
    if (auto v = readWholeField(record, "player_id")) playerID_ = *v;
    if (auto v = readWholeField(record, "star")) star_ = static_cast<int>(*v);
    if (auto v = readWholeField(record, "lev")) lev_ = static_cast<int>(*v);
    if (auto v = readWholeField(record, "color")) color_ = static_cast<int>(*v);
    if (auto v = readWholeField(record, "exp")) exp_ = *v;
}

}  // namespace ozu
