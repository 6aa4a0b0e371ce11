/*
 * Passes both arguments to the installed context and returns its text.
 */
#include "app/translate.h"

#include "app/app_context.h"

namespace ozu {

std::string tr(std::string_view key, bool withColon) {
    return app().translate(key, withColon);
}

}  // namespace ozu
