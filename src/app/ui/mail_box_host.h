#pragma once

#include <vector>

namespace ozu {

// What the mailbox model asks of the open mail box ("mail_box") after a read or a take.
class MailBoxHost {
public:
    virtual ~MailBoxHost() = default;
    // Shows the mails' lists again from the model.
    virtual void updateList() = 0;
    // The mails were read: their rows show the read icon.
    virtual void updateReadMails(const std::vector<long long>& ids) = 0;
    // The mails' attachments were taken.
    virtual void markReceived(const std::vector<long long>& ids) = 0;
};

}  // namespace ozu
