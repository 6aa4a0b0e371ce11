/*
 * Brings files marked for later into the update folder, one chain of entries per request. The
 * constructor indexes the current list by path and by character folder; preloadCharacters and
 * downloadRes use those indexes and the marks to pick entries and pass them to downloadFiles. That
 * builds a Chain, and fetchAt steps through it one file at a time over the shared WebTransfers.
 * Chains may overlap: they share the overlay hooks and a single per-frame poll that runs while
 * chains_ is above zero.
 */
#include "app/update/web_assets.h"

#include <cmath>

#include "app/tables/model_table.h"
#include "engine/base/log.h"
#include "lib/battle/tables/table_partner.h"

namespace ozu {

namespace {

// "a/b/c.json" gives "a", "b" and "c.json"; a path without a slash comes back as its only part.
std::vector<std::string> splitAssetPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        parts.push_back(path.substr(start, slash - start));
    parts.push_back(path.substr(start));
    return parts;
}

std::string assetFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string assetBaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string webResourceFolder(const Platform& platform) {
    return platform.id == PlatformId::DESKTOP ? "res/" : "res/web/";
}

// The state of one downloadFiles call. The callbacks share ownership of it, so it lives until the
// last of them is dropped. `at` is the entry being fetched, and `received` out of `total` gives
// the percentage.
struct WebAssets::Chain {
    std::vector<VersionEntry> entries;
    std::size_t at = 0;
    std::int64_t total = 0;
    std::int64_t received = 0;
    // What the current file has added to `received`, taken off again when it is retried.
    std::int64_t counted = 0;
    std::function<void(double)> progress;
    Finished done;
};

WebAssets::WebAssets(std::shared_ptr<WebTransfers> transfers, const battle::table_partner& heroes,
                     const ModelTable& models, Hooks hooks)
    : transfers_(std::move(transfers)), heroes_(heroes), models_(models), hooks_(std::move(hooks)) {
    const std::string characters = webResourceFolder(transfers_->options().platform) + "character";
    for (const VersionEntry& e : transfers_->records().currentList()) {
        byPath_[e.path] = e;
        if (e.path.find(characters) != std::string::npos)
            webSkeletonDict_[assetFolderOf(e.path)].push_back(e);
    }
}

// The shared transfers can outlive this object and still hold its completion callbacks. Their weak
// pointers to alive_ expire with the member, which tells them to leave `this` alone.
WebAssets::~WebAssets() {
    *alive_ = false;
    if (stopPolling_) stopPolling_();
}

bool WebAssets::isFileExist(const std::string& path) const {
    return transfers_->records().lazyMark(path).empty();
}

std::optional<VersionEntry> WebAssets::markedEntry(const std::string& path) const {
    const std::string mark = transfers_->records().lazyMark(path);
    if (mark.empty()) return std::nullopt;
    // The current list carries the digests the mark leaves out; the mark alone still names a file.
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    // The mark is a single JSON object, so brackets make it a one-entry list for the list parser.
    // If that gives no entry, it is tried once more with "force" set to 0. An entry naming another
    // path than the one asked for is refused both times.
    ParsedList parsed = parseVersionList("[" + mark + "]");
    if (!parsed.ok() || parsed.entries.size() != 1 || parsed.entries[0].path != path) {
        // With exceptions switched off, broken JSON comes back as a discarded value, which is not
        // an object.
        nlohmann::json m = nlohmann::json::parse(mark, nullptr, false);
        if (!m.is_object()) return std::nullopt;
        m["force"] = 0;
        parsed = parseVersionList("[" + m.dump() + "]");
        if (!parsed.ok() || parsed.entries.size() != 1 || parsed.entries[0].path != path) return std::nullopt;
    }
    return parsed.entries[0];
}

// Goes from hero to models to skeleton folder and gathers the files there that still carry a mark.
// Models with no table row or no listed folder are also kept in `models`, so after a success they
// are settled too and cost no further lookup. With nothing to fetch, `done` runs before this
// returns and no overlay appears.
void WebAssets::preloadCharacters(const std::vector<long long>& heroIDs, Finished done) {
    std::vector<VersionEntry> fetch;
    std::set<std::string> listed;
    std::vector<int> models;
    const std::string web = webResourceFolder(transfers_->options().platform);
    for (long long id : heroIDs) {
        if (!heroes_.hasID(static_cast<int>(id))) {
            engine::log("INVALIED TABLE_ID : " + std::to_string(id));
            continue;
        }
        for (int model : heroes_.modelIDs(static_cast<int>(id))) {
            if (skeletonIsDownload.count(model)) continue;
            models.push_back(model);
            if (!models_.hasID(model)) continue;
            const battle::resource_t& json = models_.json(model);
            if (!json || json->empty()) continue;
            std::vector<std::string> parts = splitAssetPath(*json);
            // Builds the key used by webSkeletonDict_: "res/web/" loses its slash and the folders
            // of the JSON path follow, so "character/a/b.json" becomes "res/web/character/a".
            std::string folder = web.substr(0, web.size() - 1);
            for (std::size_t i = 0; i + 1 < parts.size(); ++i) folder += "/" + parts[i];
            ++folderLookups_;
            auto it = webSkeletonDict_.find(folder);
            if (it == webSkeletonDict_.end()) {
                engine::log("PRELOAD CHARACTER WAR : " + folder);
                continue;
            }
            // Two models may share a folder; `listed` keeps their files from being fetched and
            // counted twice.
            for (const VersionEntry& e : it->second)
                if (!isFileExist(e.path) && listed.insert(e.path).second) fetch.push_back(e);
        }
    }
    // A failed or cancelled run settles nothing, so the next preload looks at these models again.
    // The expiry check comes before the first use of `this`.
    auto settle = [this, models, alive = std::weak_ptr<bool>(alive_)](bool ok) {
        if (ok && !alive.expired())
            for (int m : models) skeletonIsDownload.insert(m);
    };
    if (fetch.empty()) {
        settle(true);
        if (done) done(true);
        return;
    }
    downloadFiles(std::move(fetch), {}, [settle, done = std::move(done)](bool ok) {
        settle(ok);
        if (done) done(ok);
    });
}

// Names are relative to the web folder. Those without a mark are already present and drop out.
void WebAssets::downloadRes(const std::vector<std::string>& files, Finished done) {
    std::vector<VersionEntry> fetch;
    const std::string web = webResourceFolder(transfers_->options().platform);
    for (const std::string& name : files)
        if (std::optional<VersionEntry> e = markedEntry(web + name)) fetch.push_back(std::move(*e));
    if (fetch.empty()) {
        if (done) done(true);
        return;
    }
    downloadFiles(std::move(fetch), {}, std::move(done));
}

// The total is summed before the entries are moved into the chain. An empty list still passes
// through fetchAt and ends at once with success.
void WebAssets::downloadFiles(std::vector<VersionEntry> entries, std::function<void(double)> progress,
                              Finished done) {
    auto chain = std::make_shared<Chain>();
    for (const VersionEntry& e : entries) chain->total += e.size;
    chain->entries = std::move(entries);
    chain->progress = std::move(progress);
    chain->done = std::move(done);
    if (hooks_.addLoading) hooks_.addLoading(1.5f);
    busy(true);
    fetchAt(chain);
}

// Counts chains: the first one starts the polling, the last one to end stops it.
void WebAssets::busy(bool on) {
    chains_ += on ? 1 : -1;
    if (on && chains_ == 1 && hooks_.everyFrame) {
        // Held weakly so the scheduled callback does not keep the transfers alive after their
        // owners are gone.
        std::weak_ptr<WebTransfers> transfers = transfers_;
        stopPolling_ = hooks_.everyFrame([transfers] {
            if (auto t = transfers.lock()) t->poll();
        });
    }
    if (!on && chains_ == 0 && stopPolling_) {
        // Not from inside the per-frame callback's own call: the stopper only marks it.
        auto stop = std::move(stopPolling_);
        stopPolling_ = {};
        stop();
    }
}

// Handles the entry at `at`: ends the chain when none is left, skips a file that is already
// present, or fetches it and calls itself for the next.
void WebAssets::fetchAt(const std::shared_ptr<Chain>& chain) {
    auto report = [this, chain] {
        const double fraction =
            chain->total > 0 ? static_cast<double>(chain->received) / static_cast<double>(chain->total) : 1.0;
        // The tiny subtraction absorbs rounding: 7 of 100 bytes gives 7.000000000000001, which
        // ceil alone would show as 8.
        if (hooks_.setLoadingPercent) hooks_.setLoadingPercent(std::ceil(fraction * 100 - 1e-9));
        if (chain->progress) chain->progress(fraction);
    };
    if (chain->at >= chain->entries.size()) {
        chain->received = chain->total;
        report();
        if (hooks_.removeLoading) hooks_.removeLoading();
        // The chain is counted out before `done` runs, so a caller that starts another download
        // from there finds the count right.
        busy(false);
        if (chain->done) chain->done(true);
        return;
    }
    const VersionEntry entry = chain->entries[chain->at];
    if (isFileExist(entry.path)) {
        // Another chain brought it meanwhile.
        chain->received += entry.size;
        ++chain->at;
        fetchAt(chain);
        return;
    }
    chain->counted = 0;
    std::weak_ptr<bool> alive = alive_;
    transfers_->fetch(
        entry,
        [chain, report](std::int64_t received) {
            // Progress arrives as the file's running total, not as a step: reports of 100 and then
            // 250 add 100 and then 150.
            chain->received += received - chain->counted;
            chain->counted = received;
            report();
        },
        [this, chain, entry, alive, report](const WebTransfers::Outcome& out) {
            if (alive.expired()) return;
            if (out.ok) {
                // Tops the file up to its listed size: with 250 of 300 reported, the last 50 are
                // added here.
                chain->received += entry.size - chain->counted;
                ++chain->at;
                fetchAt(chain);
                return;
            }
            chain->received -= chain->counted;
            chain->counted = 0;
            report();
            const std::string message = assetBaseName(entry.path) +
                                        "\nFAILED DOWNLOAD ERROR_CODE:" + std::to_string(out.code) + "," +
                                        std::to_string(out.result);
            // `at` has not moved, so a retry asks for the same file and keeps those before it. A
            // cancel ends the chain, but files already fetched stay in place.
            auto answer = [this, chain, alive](bool retry) {
                if (alive.expired()) return;
                if (retry) {
                    fetchAt(chain);
                    return;
                }
                if (hooks_.removeLoading) hooks_.removeLoading();
                busy(false);
                if (chain->done) chain->done(false);
            };
            // Without a way to ask, a failure counts as a cancel, so the chain still ends.
            if (hooks_.askRetry)
                hooks_.askRetry(message, answer);
            else
                answer(false);
        });
}

}  // namespace ozu
