#pragma once

namespace ozu {

// sub_mail_type of mails, as the server sends it.
enum class MailType : int {
    GMWRITE = 1,
    SYSTEM = 2,
};

}  // namespace ozu
