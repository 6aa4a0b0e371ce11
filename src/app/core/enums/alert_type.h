#pragma once

namespace ozu {

// Button sets of the alert dialog.
enum class AlertType : int {
    CONFIRM = 1,
    YES_NO = 2,
    AGREE_REJECT = 3,
    RETRY = 4,
};

}  // namespace ozu
