#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/mail_btns_name.h"
#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

// MAILBOX: the player's mails as the server lists them, message mails and award mails, with the
// requests that read and take them and the city's mail point. The mail box window sorts the lists
// and removes mails from them in place. A refused read or take changes nothing.
class Mailbox : public BaseModel, public MailboxAccess {
public:
    using ReadCallback = std::function<void(error)>;

    explicit Mailbox(ModelContext& context);
    void onRegister() override;

    void loadMailList(const nlohmann::json& params, LoadCallback callback) override;
    // A list answer (also the login's block).
    void onMailList_(const Event& event) override;
    bool hasNewMail() const;
    void checkNewMail() override;
    // Marks the mails read; the callback runs on success only.
    void onlyReadMail(const std::vector<long long>& ids, ReadCallback callback = {});
    // Takes the mails (receives attachments, deletes read messages); the callback on success only,
    // `settled` once the request is over, whatever came of it.
    void readMail(const std::vector<long long>& ids, LoadCallback callback = {},
                  std::function<void()> settled = {});
    void onMailRead_(Event& event);
    // Takes every waiting attachment at once; the callback gets the result and the answer.
    void onekey(const nlohmann::json& params, LoadCallback callback = {});
    // A one-key answer: its items into the bag, its mails kept as a further list.
    void onekeyEvent(const Event& event);
    const nlohmann::json& getMails() const { return mails_; }
    std::size_t getMailsNum() const { return mails_.size(); }
    std::optional<long long> getTotal() const { return mailsTotal_; }
    void incrNewMail();
    void decrNewMail();
    // The server's new-mail notice: the count rises, the point follows the lists.
    void onNewMailNotice() override;

    nlohmann::json& list(MailBtnsName name) { return name == MailBtnsName::MSG ? msgList_ : awardList_; }
    const nlohmann::json& list(MailBtnsName name) const {
        return name == MailBtnsName::MSG ? msgList_ : awardList_;
    }
    std::optional<long long> newMailTotal;

private:
    void takeList(const nlohmann::json& answer);
    void refreshBox(const std::vector<long long>& ids, bool taken);

    nlohmann::json msgList_ = nlohmann::json::array();
    nlohmann::json awardList_ = nlohmann::json::array();
    nlohmann::json mails_ = nlohmann::json::array();
    std::optional<long long> mailsTotal_;
};

}  // namespace ozu
