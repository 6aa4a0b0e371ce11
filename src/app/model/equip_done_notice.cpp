/*
 * Tells the notice's answer code apart from real errors and shows its text as a toast.
 */
#include "app/model/equip_done_notice.h"

#include "app/core/json_number.h"
#include "app/model/model_context.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_table.h"
#include "app/ui/window_manager.h"

namespace ozu {

bool equipDoneNotice(const ModelContext& context, error err, const nlohmann::json& answer) {
    if (err != error::OK || readWholeField(answer, "error_code") != EQUIP_DONE_NOTICE) return false;
    WindowManager* windows = context.windows();
    const MessageTable* messages = context.tables().message.get();
    // Without windows or the message table no toast appears, but the answer still counts as the
    // notice.
    if (windows && messages)
        windows->openWindow("toast", {{"message", messages->getContent(EQUIP_DONE_NOTICE)}});
    return true;
}

}  // namespace ozu
