#include "app/core/event_names.h"
#include "app/net/backend.h"
#include "app/net/backend_internal.h"
#include "engine/native/platform_info.h"

namespace ozu {

namespace {

bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

void Backend::extraWebResponseCheck_(const nlohmann::json& answer) {
    if (!answer.is_object()) return;
    bool delay = false;
    if (answer.contains("economy_") && hooks_.takeMainCityDelay) delay = hooks_.takeMainCityDelay();

    if (answer.contains("v_")) {
        needsRestart_ = true;
        bool fromStore = !answer.contains("is_appstore") || answer["is_appstore"] != 0;
        ui_.showAlert(AlertType::CONFIRM, {translate("NEW_VERSION_RESTART_PROMPT")},
                      [this, fromStore] {
                          if (fromStore) {
                              std::string url = hooks_.versionUpdateUrl ? hooks_.versionUpdateUrl() : "";
                              if (isWebAddress(url) && hooks_.openUrl) hooks_.openUrl(url);
                          } else if (hooks_.restartGame) {
                              hooks_.restartGame();
                          }
                      },
                      {});
    }
    if (answer.contains("economy_")) {
        Event e(event::ECONOMY, answer["economy_"]);
        nlohmann::json news = nlohmann::json::object();
        if (answer.contains("new_funcs_")) news["funcIDs"] = answer["new_funcs_"];
        e.extra["news"] = std::move(news);
        if (delay) {
            // The tapped zombie's reward is still flying to its counter.
            std::weak_ptr<bool> alive = alive_;
            scheduler_.scheduleGlobalOnce(
                [this, alive, e](float) mutable {
                    if (auto a = alive.lock(); a && *a) dispatcher_.dispatchEvent(e);
                },
                2.0f);
        } else {
            dispatcher_.dispatchEvent(e);
        }
    }
    if (answer.contains("flag_")) dispatch(event::RELOAD, answer["flag_"]);
    if (answer.contains("server_time") && hooks_.resetServerTime && answer["server_time"].is_number())
        hooks_.resetServerTime(answer["server_time"].get<double>());
    if (answer.contains("gm_url")) {
        bool allowed = hooks_.allowGameMaster.value_or(engine::isDebug());
        if (allowed && answer["gm_url"].is_string()) GMURL_ = answer["gm_url"].get<std::string>();
    }
    for (const char* key : {"mission_", "awake_mission_", "twice_awake_mission_", "pet_awake_mission_"}) {
        if (answer.contains(key) && hooks_.onMissionEvent) hooks_.onMissionEvent(answer[key]);
    }
    if (answer.contains("new_funcs_") && hooks_.onNewFuncOpen) hooks_.onNewFuncOpen(answer["new_funcs_"]);
    if (answer.contains("new_mail_flag_"))
        dispatch(event::MAIN_SCENE_BUILDING_NOTIFY, {{"index", "mail"}, {"isShow", true}});
}

void Backend::presentError(const nlohmann::json& answer) {
    if (!answer.contains("error_msg") || !answer["error_msg"].is_string()) return;
    const auto& text = answer["error_msg"].get_ref<const std::string&>();
    if (text.empty()) {
        auto code = wholeNumber(answer["error_code"]);
        std::string content = code && hooks_.messageContent ? hooks_.messageContent(*code) : "";
        if (!content.empty()) ui_.showToast(content);
        return;
    }
    ui_.showAlert(AlertType::CONFIRM, {text},
                  [this] {
                      if (hooks_.restartGame) hooks_.restartGame();
                  },
                  {});
}

}  // namespace ozu
