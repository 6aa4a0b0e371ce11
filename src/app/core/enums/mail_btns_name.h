#pragma once

namespace ozu {

// Mailbox tabs; the server's mail lists "1" and "2" are filed under them.
enum class MailBtnsName : int {
    MSG = 1,
    AWARD = 2,
};

}  // namespace ozu
