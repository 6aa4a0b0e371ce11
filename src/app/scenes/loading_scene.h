#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ui/base_scene.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

class Event;

// The login scene: opens the local databases, shows the start-up picture, takes an account and a
// region from the login window, sends the token request and, once the server accepts, records who
// logged in and hands over to the main scene. The desktop build has no platform account layer:
// the account is typed into the login window.
class LoadingScene : public BaseScene {
public:
    static constexpr std::string_view STARTUP_PICTURE = "images/startup_RGB.png";
    static constexpr std::string_view LOADING_DOT = "update_p.png";

    LoadingScene(WindowManager& manager, bool changeAccount)
        : BaseScene(manager), changeAccount_(changeAccount) {}
    // On the installed context's window manager.
    static std::shared_ptr<LoadingScene> create(bool changeAccount);

    std::string sceneClassName() const override { return "LoadingScene"; }

    bool isChangeAccount() const { return changeAccount_; }
    // False until the databases were opened on entry.
    bool databasesOpened() const { return databasesOpened_; }

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void showLoginWindow_();
    // The account button: there is no account layer here, so a fresh plain login window opens.
    void showLoginSdkWindow(bool isChange);
    void setMessage_(const std::string& message, bool showLoadingIndicator);
    // Sends the token request for a LOGIN event; a second one while a request runs sends nothing.
    void login_(const Event& event);
    bool loginInFlight() const { return loginInFlight_; }
    void updateMeta_(const std::string& sid, const nlohmann::json& region);

private:
    void setupModels_();
    void setupMusic();
    void showBackground_();
    void watchAutoLogin();
    void onLoginAnswer(const std::string& sid, const nlohmann::json& region, bool ok, const nlohmann::json& answer);
    void loginFailed(const nlohmann::json& answer);

    bool changeAccount_;
    bool databasesOpened_ = false;
    bool loginInFlight_ = false;
    bool autoLoginSent_ = false;
    engine::SpritePtr background_;
    engine::LabelPtr versionLabel_;
    engine::LabelPtr messageLabel_;
    std::vector<engine::SpritePtr> dots_;
};

}  // namespace ozu
