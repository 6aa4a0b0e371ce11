#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "engine/nodes/label.h"
#include "engine/nodes/text_field.h"

namespace ozu {

// The window "login": the region that start will enter, the account box of the desktop build,
// the start and account buttons and the versions. Start dispatches LOGIN on the window itself.
class LoginWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 14> REQUIRED_NODES{
        "start_btn",     "start_txt", "change_txt",  "server_img_1", "ser_txt_1",
        "server_img_2",  "ser_txt_2", "app_version", "res_version",  "region_text1",
        "region_button", "sdk_btn",   "sid_txt",     "sid_field_bg"};
    static constexpr std::string_view START_HINT = "please input your account and select a region first!";
    static constexpr std::string_view FIELD_IMAGE = "windows/others/login_in/transparent.png";

    LoginWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);

    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // The account the region control and the start button use (the account label's text).
    std::string account() const;
    void setAccount(const std::string& sid);
    // What a release of the start button does.
    void pressStart();
    // What a release of the region control does.
    void pressRegion();
    void pressAccount();

    const nlohmann::json& currentRegion() const { return currentRegion_; }
    const nlohmann::json& lastLogin() const { return lastLogin_; }
    const std::optional<nlohmann::json>& recommendRegion() const { return recommendRegion_; }
    bool regionKnown() const;

    // The region line of both windows: the pattern ("REGION_QU_1") with the id, two spaces, the name.
    static std::string regionText(const nlohmann::json& region, const std::string& pattern);
    // Regions by region id, highest first.
    static nlohmann::json sortRegions(nlohmann::json regions);

private:
    bool isSDKLogin() const { return openParams().value("isSDKLogin", false); }
    void requestRegions(nlohmann::json fields, std::function<void(const nlohmann::json& answer)> onRegions);
    void updateServerImg(const nlohmann::json& regionId);
    void showRegion(const nlohmann::json& region);
    void setupAccountField();

    engine::LabelPtr startTxt_, changeTxt_, serTxt1_, serTxt2_, appVersion_, resVersion_, regionText_,
        sidTxt_;
    engine::NodePtr serverImg1_, serverImg2_, startBtn_, regionButton_, sdkBtn_, sidFieldBg_;
    engine::TextFieldPtr field_;
    nlohmann::json currentRegion_;
    nlohmann::json lastLogin_;
    std::optional<nlohmann::json> recommendRegion_;
};

}  // namespace ozu
