#pragma once

#include <string>

#include "lib/battle/tables/table_model.h"

namespace ozu {

// The character models with the pictures the screens show (card and full drawing).
class ModelTable : public battle::table_model {
public:
    using battle::table_model::table_model;

    // The empty text for a model the table lacks.
    const std::string& card(int id) const;
    const std::string& draw(int id) const;
};

}  // namespace ozu
