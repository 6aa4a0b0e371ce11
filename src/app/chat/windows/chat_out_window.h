#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "app/core/count_down.h"
#include "app/ui/base_window.h"
#include "app/ui/chat_window_host.h"
#include "app/ui/isolate_button_host.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class MessageManager;

// "chat_out_window": the chat strip of the city. The newest lines of the chat model's current
// channel, five channel tabs, the red point of unread private and game-master messages, and the
// quarantine room's button with its bubble and count-down. A tap on the lines reloads the guild
// and opens the chat window.
class ChatOutWindow : public BaseWindow, public ChatStripHost, public IsolateButtonHost {
public:
    static constexpr std::array<std::string_view, 27> REQUIRED_NODES{
        "chat_contain",   "inner_btn_1", "inner_btn_2", "inner_btn_3", "inner_btn_4",    "inner_btn_5",
        "light_btn_1",    "light_btn_2", "light_btn_3", "light_btn_4", "light_btn_5",    "inner_txt_1",
        "inner_txt_2",    "inner_txt_3", "inner_txt_4", "inner_txt_5", "light_txt_1",    "light_txt_2",
        "light_txt_3",    "light_txt_4", "light_txt_5", "red_point",   "isolate_button", "isolate_container",
        "isolate_dialog", "dialog_text", "time_left"};
    static constexpr const char* LINES_TOUCH = "chat_lines_touch";

    using BaseWindow::BaseWindow;
    void onSetEventProxy() override;
    void willOpen(const nlohmann::json& params) override;
    void onRestorShow() override;
    void didClose(const nlohmann::json& params) override;
    void onExit() override;

    void changeChannel(int channelType) override;
    void scrollToEnd() override;
    void isolateButtonShow() override;
    void isolateButtonShowForce(bool isShow);

    int channelType() const { return channelType_; }
    const UIListViewPtr& lineList() const { return list_; }
    bool countDownRunning() const { return countDown1_ && countDown1_->isRunning(); }

private:
    struct Tab {
        int channel;
        const char* control;
        const char* highlight;
        const char* text;
        const char* lightText;
        const char* key;
    };
    static const std::array<Tab, 5>& tabs();

    void buildList();
    void setUpTabs();
    void tapTab(const Tab& tab);
    void openChat();
    void setUpIsolate();
    void showIsolateTime();
    void showTimeLeft(long long seconds);
    void stopCountDown();
    std::string tr(std::string_view key) const;

    MessageManager* messageManager = nullptr;
    int channelType_ = 4;
    const Tab* currentTab_ = nullptr;
    std::unique_ptr<CountDown> countDown1_;
    UIListViewPtr list_;
};

}  // namespace ozu
