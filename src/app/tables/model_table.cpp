#include "app/tables/model_table.h"

namespace ozu {

namespace {
const std::string EMPTY;
}  // namespace

const std::string& ModelTable::card(int id) const {
    return hasID(id) ? row(id).card : EMPTY;
}

const std::string& ModelTable::draw(int id) const {
    return hasID(id) ? row(id).draw : EMPTY;
}

}  // namespace ozu
