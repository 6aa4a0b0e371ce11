/*
 * Card and drawing texts come from the model's row, or one shared empty string when hasID fails.
 */
#include "app/tables/model_table.h"

namespace ozu {

namespace {
const std::string NO_MODEL_TEXT;
}  // namespace

const std::string& ModelTable::card(int id) const {
    return hasID(id) ? row(id).card : NO_MODEL_TEXT;
}

const std::string& ModelTable::draw(int id) const {
    return hasID(id) ? row(id).draw : NO_MODEL_TEXT;
}

}  // namespace ozu
