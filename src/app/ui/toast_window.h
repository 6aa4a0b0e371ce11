#pragma once

#include <functional>
#include <string>

#include "app/ui/base_window.h"

namespace ozu {

// What both toasts share: placement at the stage centre and closing themselves after a delay.
class ToastBase : public BaseWindow {
public:
    static constexpr float DEFAULT_DELAY = 1.5f;
    static constexpr float DEFAULT_TEXT_SIZE = 28;
    static constexpr std::array<std::string_view, 1> REQUIRED_NODES{"container"};

    using BaseWindow::BaseWindow;

    void init() override;
    void didOpen(const nlohmann::json& params) override;
    void didClose(const nlohmann::json& params) override;

protected:
    float textSize() const;
    // The toast's background panel.
    const engine::NodePtr& panel() const { return panel_; }

private:
    engine::NodePtr panel_;
};

// A one-line notice in one colour; window "toast".
class ToastWindow : public ToastBase {
public:
    static constexpr float MAX_LINE_WIDTH = 700;

    using ToastBase::ToastBase;

    static WindowPtr open(WindowManager& manager, const std::string& message,
                          nlohmann::json params = nlohmann::json::object());
    static void close(WindowManager& manager, std::function<void()> callback = {});

    void willOpen(const nlohmann::json& params) override;
};

// A sentence of coloured runs on one line; window "toast_color".
class ToastColorWindow : public ToastBase {
public:
    using ToastBase::ToastBase;

    static WindowPtr open(WindowManager& manager, nlohmann::json messages,
                          nlohmann::json params = nlohmann::json::object());
    static void close(WindowManager& manager, std::function<void()> callback = {});

    void willOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
