#include <cstdio>

#include "app/net/backend.h"
#include "app/net/backend_internal.h"
#include "engine/io/json_helpers.h"
#include "engine/native/platform_info.h"
#include "engine/net/zlib_stream.h"

namespace ozu {

void Backend::requestGM(int mid, nlohmann::json params, Callback callback) {
    if (GMURL_.empty()) return;
    int handle = newHandle();
    params["mid"] = mid;
    std::string text = engine::jsonEncode(params);
    char id[16];
    std::snprintf(id, sizeof id, "0x%04x", static_cast<unsigned>(mid));
    print("Sent to web " + std::string(id) + " -- " + maskSecrets(text));

    engine::HttpRequest http;
    http.url = GMURL_;
    http.formValues.emplace_back("payload", text);
    http.timeout = WEB_TIMEOUT;
    requests_[handle] =
        http_.send(std::move(http), [this, handle, mid, text, url = GMURL_,
                                     callback = std::move(callback)](const engine::HttpResponse& response) {
            requests_.erase(handle);
            if (!response.completed) {
                if (callback) callback(error::ERROR, nullptr, nullptr);
                print("Web request failed, mid = " + std::to_string(mid) + ", params = " + maskSecrets(text));
                return;
            }
            print("Received from web code(" + std::to_string(response.status) + ") -- " +
                  maskSecrets(response.body));
            if (hooks_.checkPing) hooks_.checkPing(url);
            if (response.status != 200) {
                if (callback) callback(error::ERROR, nullptr, nullptr);
                return;
            }
            auto answer = engine::jsonDecode(response.body);
            if (!answer) {
                if (callback) callback(error::ERROR, nullptr, nullptr);
                return;
            }
            extraWebResponseCheck_(*answer);
            if (callback) callback(error::OK, *answer, nullptr);
        });
}

void Backend::log(int logType, const nlohmann::json& info, std::function<void(bool)> callback) {
    auto done = [&callback](bool ok) {
        if (callback) callback(ok);
    };
    if (info.is_null() || logURL_.empty()) return done(false);

    engine::HttpRequest http;
    http.url = logURL_;
    http.timeout = LONG_WEB_TIMEOUT;
    if (logType == 0 && info.is_string()) {
        http.parts.push_back(
            {engine::HttpPart::Kind::DATA, "payload", engine::deflateZlib(info.get<std::string>()), {}});
    } else if (logType == 1 && info.is_object() && info.value("filename", nlohmann::json()).is_string() &&
               info.value("path", nlohmann::json()).is_string()) {
        using K = engine::HttpPart::Kind;
        http.parts.push_back({K::TEXT, "app_v", hooks_.appVersion ? hooks_.appVersion() : "", {}});
        http.parts.push_back({K::TEXT, "v", resourceVersion(), {}});
        http.parts.push_back({K::TEXT, "token", token_.is_string() ? token_.get<std::string>() : "", {}});
        http.parts.push_back({K::FILE, info["filename"].get<std::string>(), info["path"].get<std::string>(),
                              "multipart/form-data"});
    } else {
        return done(false);
    }
    int handle = newHandle();
    requests_[handle] =
        http_.send(std::move(http),
                   [this, handle, callback = std::move(callback)](const engine::HttpResponse& response) {
                       requests_.erase(handle);
                       if (callback) callback(response.completed && response.status == 200);
                   });
}

}  // namespace ozu
