#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/storage/download_info.h"
#include "app/update/web_transfers.h"

namespace ozu {

// Fetches, once per run and a minute after the city first shows, every file still marked for
// later: the chapter atlases first, then the character skeletons, then the rest, one at a time
// and without any display. After each finished priority group, and once at the end, it says so.
class SilenceDownloader {
public:
    struct Item {
        int priority = 0;
        VersionEntry entry;
    };
    struct Hooks {
        // `SILENCE_DOWNLOAD_SUCCESS` with the priority every file of which has been tried.
        std::function<void(int priority)> announce;
        std::function<void(std::function<void()> run, float delay)> later;
        // True while a screen waits for an on-demand fetch, which goes first.
        std::function<bool()> onDemandBusy;
        // Runs `poll` every frame while a fetch is on; the returned function stops it.
        std::function<std::function<void()>(std::function<void()> poll)> everyFrame;
    };
    static constexpr float START_DELAY = 60;
    static constexpr float YIELD_DELAY = 0.5f;
    static constexpr const char* RECORD_FILE = "download.db";

    SilenceDownloader(std::shared_ptr<WebTransfers> transfers, Hooks hooks);
    ~SilenceDownloader();

    // The chapter atlases 2, character skeletons 1, anything else 0; `webFolder` as webResourceFolder.
    static int priorityOf(const std::string& path, const std::string& webFolder);

    // Every main-scene entry may call it; only the first timer to fire starts the run.
    void delaySilenceDownload();
    void silenceDownload();
    // Force-0 entries of the current list that still carry a mark, the higher priorities first.
    std::vector<Item> getSilenceVersions() const;

    bool started() const { return firstEnterFlag != 0; }
    bool finished() const { return finished_; }
    int firstEnterFlag = 0;

private:
    void next();
    void fetched(const Item& item, bool ok);
    void saveDownloadInfo_(const DownloadRecord& record);
    void finish();

    std::shared_ptr<WebTransfers> transfers_;
    Hooks hooks_;
    DownloadInfo store_;
    std::map<std::string, DownloadRecord> downloadInfos_;
    std::vector<Item> items_;
    std::size_t at_ = 0;
    int lastPriority_ = -1;
    int saves_ = 0;
    bool finished_ = false;
    std::function<void()> stopPolling_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
