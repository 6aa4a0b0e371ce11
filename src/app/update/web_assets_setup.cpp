/*
 * Connects the update downloads to the running game. installWebAssets creates the version records,
 * one WebTransfers on top of them, and three users of those transfers: the on-demand WebAssets,
 * the background SilenceDownloader and the BackUpdate. Their hooks lead to the loading overlay,
 * alert windows, event dispatcher, backend and scheduler. The download base and the two start
 * switches are read during that call, so they have to be set before it.
 */
#include "app/update/web_assets_setup.h"

#include <cstdio>

#include "app/app_context.h"
#include "app/core/enums/alert_type.h"
#include "app/core/error_code.h"
#include "app/core/event.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/net/backend.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/loading_proxy.h"
#include "app/ui/window_manager.h"
#include "app/update/back_update.h"
#include "app/update/install_rollback.h"
#include "app/update/silence_downloader.h"
#include "app/update/update_scene.h"
#include "app/update/web_assets.h"
#include "engine/base/log.h"
#include "engine/io/user_default.h"
#include "engine/native/platform_info.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {
// Empty until installWebAssets fills it; returned by reference so that it can be assigned there.
std::unique_ptr<SilenceDownloader>& background() {
    static std::unique_ptr<SilenceDownloader> downloader;
    return downloader;
}

std::unique_ptr<BackUpdate>& backUpdate() {
    static std::unique_ptr<BackUpdate> update;
    return update;
}

// Runs once after `delay`; the elapsed time the scheduler passes is dropped.
void later(std::function<void()> run, float delay) {
    engine::Director::getInstance().getScheduler().scheduleGlobalOnce([run](float) { run(); }, delay);
}

// The returned function stops the polling by the scheduler's id, so the caller has to keep it.
std::function<void()> pollEveryFrame(std::function<void()> poll) {
    engine::Scheduler& s = engine::Director::getInstance().getScheduler();
    const int id = s.scheduleGlobal([poll](float) { poll(); }, 0);
    return [id] { engine::Director::getInstance().getScheduler().unscheduleGlobal(id); };
}
}  // namespace

SilenceDownloader* silenceDownloader() {
    return background().get();
}

bool& fetchMarkedAtStart() {
    static bool now = false;
    return now;
}

bool& backUpdateAtStart() {
    static bool now = false;
    return now;
}

// Copied into the transfer options by installWebAssets; a later change does not reach the
// transfers it built.
std::string& resDownloadUrl() {
    static std::string url;
    return url;
}

namespace {
// WebTransfers holds only a reference to these, so they are owned here and stay after
// installWebAssets returns.
std::unique_ptr<VersionRecords> records;
}

// The order follows the dependencies: records, then transfers, then their users. The hooks capture
// `context` by reference, so it must outlive them.
void installWebAssets(AppContext& context) {
    VersionRecords::Options ro;
    ro.updatePath = context.startup().versionUpdatePath;
    ro.packagedListPath = std::string(DESKTOP_SCRIPT_FOLDER) + std::string(CURRENT_LIST_FILE);
    records = std::make_unique<VersionRecords>(engine::UserDefault::getInstance(), ro);
    WebTransfers::Options to;
    to.updatePath = ro.updatePath;
    to.baseUrl = resDownloadUrl();
    to.platform = context.platform();
    auto transfers = std::make_shared<WebTransfers>(*records, to);

    WebAssets::Hooks hooks;
    hooks.addLoading = [&context](std::optional<float> delay) { context.loadingProxy().addLoading(delay); };
    hooks.removeLoading = [&context] { context.loadingProxy().removeLoading(); };
    hooks.setLoadingPercent = [&context](double p) { context.loadingProxy().setLoadingPercent(p); };
    // An alert closed without an answer has no value and counts as giving up, so the chain waiting
    // on it still ends.
    hooks.askRetry = [&context](const std::string& message, std::function<void(bool)> answer) {
        AlertWindow::open(context.windowManager(), AlertType::RETRY, {message},
                          [answer](std::optional<bool> retry) { answer(retry.value_or(false)); },
                          {{"cancel", true}});
    };
    hooks.everyFrame = pollEveryFrame;
    const AppTables& tables = context.tables();
    auto assets = std::make_shared<WebAssets>(transfers, *tables.hero, *tables.model, std::move(hooks));
    setAssetDownload(assets);

    SilenceDownloader::Hooks bh;
    // Flushed so the line shows at once even when the output goes to a pipe or a file.
    bh.announce = [&context](int priority) {
        std::printf("ozu: background download: priority %d tried\n", priority);
        std::fflush(stdout);
        Event e(event::SILENCE_DOWNLOAD_SUCCESS);
        e.extra = {{"name", "SILENCE_DOWNLOAD_SUCCESS"}, {"priority", priority}};
        context.dispatcher().dispatchEvent(e);
    };
    bh.later = later;
    // Held weakly so the background download does not keep the on-demand side alive; once that is
    // gone, it counts as not busy.
    std::weak_ptr<WebAssets> onDemand = assets;
    bh.onDemandBusy = [onDemand] {
        auto a = onDemand.lock();
        return a && a->chains() > 0;
    };
    bh.everyFrame = pollEveryFrame;
    // Gets the same transfers object as WebAssets, which is what lets a file wanted by both be
    // joined into one transfer.
    background() = std::make_unique<SilenceDownloader>(transfers, std::move(bh));
    if (fetchMarkedAtStart()) background()->silenceDownload();

    BackUpdate::Options uo;
    uo.packageVersion = engine::getVersionName();
    uo.publicKey = listPublicKey();
    BackUpdate::Hooks uh;
    uh.requestVersion = [&context](std::function<void(const nlohmann::json*)> answer) {
        context.backend().request(VERSION_MID, nlohmann::json::object(),
                                  [answer](error err, const nlohmann::json& reply, const nlohmann::json&) {
                                      // A null pointer stands for a failed request as well as for
                                      // a reply that is not a JSON object, so the receiver has one
                                      // case to handle.
                                      answer(err == error::OK && reply.is_object() ? &reply : nullptr);
                                  });
    };
    uh.later = later;
    uh.everyFrame = pollEveryFrame;
    uh.promptRestart = [&context] {
        AlertWindow::open(context.windowManager(), AlertType::CONFIRM, {tr("NEW_GAME_RESOURCE_LOADED")},
                          [](std::optional<bool>) {
                              // Restarting the game in place is the phone layer's; the next start
                              // installs what was staged.
                              engine::log("restartGame");
                          });
    };
    // Asked anew on each call, so a version installed in the records meanwhile is seen.
    uh.resourceVersion = [] { return records ? records->getResourceVersion_() : std::string(); };
    uh.isBadVersion = [](const std::string& v) {
        return isBadVersion(engine::UserDefault::getInstance(), v);
    };
    backUpdate() = std::make_unique<BackUpdate>(transfers, uo, std::move(uh));
    if (backUpdateAtStart()) backUpdate()->checkUpdate();
}

}  // namespace ozu
