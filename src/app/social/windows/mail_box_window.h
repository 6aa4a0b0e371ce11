#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/mail_btns_name.h"
#include "app/ui/base_window.h"
#include "app/ui/mail_box_host.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class Mailbox;

// "mail_box": the mailbox in two tabs, messages and awards, each a list of mail rows; a row opens
// the mail, one-key delete takes the read messages and one-key receive every waiting attachment.
// The window works on the mailbox model's lists in place.
class MailBoxWindow : public BaseWindow, public MailBoxHost {
public:
    static constexpr std::array<std::string_view, 20> REQUIRED_NODES{"title",
                                                                     "mail_btn_no",
                                                                     "award_btn_no",
                                                                     "msg_btn_clicked",
                                                                     "award_btn_clicked",
                                                                     "msg_txt_1",
                                                                     "msg_txt_2",
                                                                     "award_txt_1",
                                                                     "award_txt_2",
                                                                     "red_point_1",
                                                                     "red_point_2",
                                                                     "btns_1",
                                                                     "btns_2",
                                                                     "onekey_delete",
                                                                     "onekey_delete_txt",
                                                                     "onekey_receive",
                                                                     "onekey_receive_txt",
                                                                     "no_msg_tip",
                                                                     "mail_container",
                                                                     "close"};
    static constexpr const char* MSG_ROW_LAYOUT = "windows/main_bottom/mail/msg_item.csb";
    static constexpr const char* AWARD_ROW_LAYOUT = "windows/main_bottom/mail/award_item.csb";
    static constexpr float ROW_HEIGHT = 120;
    // A touch that moves this far up or down is a scroll, not a tap.
    static constexpr float DRAG_DISTANCE = 20;
    static constexpr float ITEM_SIZE = 80;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void updateList() override;
    void updateReadMails(const std::vector<long long>& ids) override;
    void markReceived(const std::vector<long long>& ids) override;
    void deleteMails(const std::vector<long long>& ids);
    void chooseStick(MailBtnsName tab);
    MailBtnsName selectIndex() const { return selectIndex_; }
    // The mail view record a row hands to "mail_award".
    nlohmann::json mailView(const nlohmann::json& mail, bool isMsg) const;
    void onekeyDelete();
    void onekeyReceive();

private:
    nlohmann::json& shownList();
    void setTexts();
    void checkRedMark();
    void reloadRows();
    UIListViewItemPtr buildCell(UIListView& list, int idx);
    void tapRow(const nlohmann::json& mail);
    std::string tr(std::string_view key) const;

    Mailbox* mailbox_ = nullptr;
    MailBtnsName selectIndex_ = MailBtnsName::MSG;
    UIListViewPtr list_;
    // The one-key requests on their way: a second tap sends nothing.
    bool deleting_ = false;
    bool receiving_ = false;
};

}  // namespace ozu
