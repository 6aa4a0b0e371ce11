#include "app/net/succeeded.h"

#include "app/core/json_number.h"

namespace ozu {

bool succeeded(error err, const nlohmann::json& answer) {
    if (err != error::OK) return false;
    if (!answer.is_object()) return true;
    auto it = answer.find("error_code");
    if (it == answer.end() || it->is_null()) return true;
    // A code that is no number is no success either.
    auto code = wholeNumber(*it);
    return code && *code == 0;
}

}  // namespace ozu
