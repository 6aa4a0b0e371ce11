#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/update/update_installer.h"
#include "app/update/update_texts.h"
#include "app/update/version_records.h"
#include "app/update/version_rules.h"
#include "config.h"
#include "engine/net/file_downloader.h"
#include "engine/net/http_client.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "engine/scene/scene.h"

namespace ozu {

// Built-in addresses; the desktop build takes its own from the command line or ".infos".
inline constexpr std::string_view BUILT_IN_CENTER_URL = "http://127.0.0.1:10000/center/v1";
inline constexpr std::string_view NO_APPSTORE_TO_UPDATE_URL = "https://ozu.invalid/";
inline constexpr int CENTER_MID = 20480;
inline constexpr int VERSION_MID = 2;
inline constexpr std::string_view DOWNLOAD_VERSION_FILE = "download_version.json";

// The switches of one run, set by the command line.
struct UpdateSwitches {
    // The desktop build runs the version check as phones do, with the update folder in use.
    bool WINDOWS_UPDATE = false;
    // --center, else OZU_CENTER_URL; ".infos" `center_url` when both are empty.
    std::string centerUrl;
    // Debug builds: the public key file lists are verified with, instead of the built-in key.
    std::string updateKeyFile;
};
UpdateSwitches& updateSwitches();
// The key version lists are checked with: the build's, or in a debug build the --update-key file.
std::string listPublicKey();

// Why the last start ended before the game ran; the runner exits 1 on it.
std::optional<std::string>& updateStartFailure();
// While the scene has transfers or a request running, waits up to `ms` of real time for them, so a
// run on virtual time does not race its time-outs. False when nothing was running.
bool waitForUpdateActivity(int ms);

// Options of the scene's alert: type 1 has two buttons, any other one.
struct AlertOptions {
    int alertType = 0;
    std::string yesText, noText;
    bool skipClose = false;
};

// What the scene reads of the start-up and hands back when it is done.
struct UpdateSceneSetup {
    Platform platform;
    std::string updatePath;
    nlohmann::json packageInfos = nlohmann::json::object();
    std::optional<std::string> storePage;
    std::string packageVersion;
    // The packaged list, through the file utilities.
    std::string packagedListPath;
    // The script folders, update folder first, each ending with "/"; the translations come from there.
    std::vector<std::string> scriptRoots;
    // Copies the centre's answer onto the namespace.
    std::function<void(const nlohmann::json& centerAnswer)> onCenterAnswer;
    // Fills the namespace and replaces the scene; throws when the fill fails.
    std::function<void()> startGame;
    // Posts JSON as the form value `payload`; calls back with the decoded answer and success. The
    // default goes through the scene's own HTTP client.
    std::function<void(const std::string& url, const nlohmann::json& params,
                       std::function<void(const nlohmann::json&, bool)> done)>
        post;
};

// The first screen of every start: asks the update centre for the server addresses, asks the game
// server for its versions, applies the version rules, fetches and installs an update when they say
// so, and then starts the game. It draws its own screen, since nothing of the game exists yet.
class UpdateScene : public engine::Scene {
public:
    static std::shared_ptr<UpdateScene> create(UpdateSceneSetup setup);
    explicit UpdateScene(UpdateSceneSetup setup);
    ~UpdateScene() override;

    // Builds the screen and shows the scene.
    void run();

    void update(float dt) override;
    void onExit() override;

    void requestServerUrl_(const std::string& url);
    void checkUpdate_();
    void checkVersion_(std::function<void(const nlohmann::json&)> callback);
    std::string versionCheckURL_() const;
    void webRequest_(const std::string& url, const nlohmann::json& params,
                     std::function<void(const nlohmann::json&, bool)> callback);
    void startGame_();

    // The screen.
    void setMessage_(const std::string& text);
    void setVersionLabel_(const std::string& version);
    void setProgress_(double fraction);
    void setDownloadProgressMessage_(std::int64_t done, std::int64_t total);
    void setDownloadSpeedMessage_(double kilobytesPerSecond, bool hide);
    // Shown by its translation key; a second alert while one is open is dropped.
    void alert_(const std::string& key, std::function<void(bool)> callback, AlertOptions options = {});
    void alertText_(const std::string& text, const std::string& key, std::function<void(bool)> callback,
                    AlertOptions options = {});
    std::string tr_(const std::string& key) const;

    bool alertOpen() const;
    bool busy() const;
    double shownProgress() const { return progressMax_.shown(); }
    // Where the centre request went, in order; for tests.
    const std::vector<std::string>& centerRequests() const { return centerRequests_; }

private:
    void loadTranslations_();
    void setupScreen_();
    void setupBackground_();
    void begin();
    void applyVersionAnswer(const nlohmann::json& answer);
    void decide();
    void complete();
    void loadWWWText();
    void listFetched();
    void startInstall();
    void installTmp();
    void cleanUp_();
    std::string publicKey() const;
    engine::UserDefault& defaults() const;

    UpdateSceneSetup setup_;
    std::string centerUrl_;
    std::string backDomain_;
    std::string defaultVersionCheckUrl_;
    std::string serverUrl_;
    std::string resDownloadUrl_;
    VersionAnswer answer_;
    bool journalPending_ = false;
    // The install running is the one a background update staged.
    bool tmpInstall_ = false;

    std::unique_ptr<VersionRecords> records_;
    std::unique_ptr<UpdateInstaller> installer_;
    std::optional<InstallPlan> plan_;
    engine::HttpClient http_;
    engine::FileDownloader lists_;
    bool requestRunning_ = false;
    bool started_ = false;
    bool handedOver_ = false;
    std::vector<std::string> centerRequests_;
    std::map<std::string, std::string, std::less<>> translations_;
    bool translationsLoaded_ = false;
    ProgressMaximum progressMax_;
    int lastPercentLine_ = -1;

    engine::NodePtr view_;
    engine::SpritePtr background_;
    engine::LabelPtr message_, progressText_, speedText_, versionLabel_;
    engine::NineSliceSpritePtr progressFrame_;
    engine::LoadingBarPtr progressBar_;
    engine::NodePtr alertBox_;
    engine::LabelPtr alertLabel_;
    engine::ButtonPtr yes_, no_;
    std::function<void(bool)> alertCallback_;
    bool alertSkipClose_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
