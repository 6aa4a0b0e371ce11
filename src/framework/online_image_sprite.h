#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/http_client.h"
#include "engine/nodes/sprite.h"

namespace ozu {

// One HTTP client for the pictures the screens fetch, polled once a frame by whoever waits on it.
class ImageFetcher {
public:
    using Done = std::function<void(const engine::HttpResponse&)>;

    virtual ~ImageFetcher() = default;
    static ImageFetcher& shared();
    virtual int fetch(const std::string& url, std::size_t maxBytes, Done done);
    void cancel(int id) { http_.cancel(id); }
    // Polls at most once per frame, however many sprites wait.
    void tick(float dt);
    engine::HttpClient& client() { return http_; }

private:
    engine::HttpClient http_;
    std::uint64_t lastFrame_ = ~0ull;
};

struct OnlineImageCache {
    // The md5 a cached file must have to be shown without fetching it again.
    std::string md5_code;
    // Accepted as the callers give them; the file always lives in the sprite's own folder.
    std::string file_name;
    std::string file_path;
};

// Shows a default picture, then one fetched from an address and cached on the device. The fetch
// is https only and capped in size; the cache file is named by the md5 of the address inside a
// folder of its own (so no text from a server chooses a path), and written through a temporary
// file and a rename.
class OnlineImageSprite : public engine::Sprite {
public:
    static constexpr std::size_t MAX_BYTES = 4 * 1024 * 1024;
    static constexpr const char* FOLDER = "online_images/";

    ~OnlineImageSprite() override;
    static std::shared_ptr<OnlineImageSprite> create(const std::string& defaultImage,
                                                     const std::string& address, float x, float y,
                                                     const OnlineImageCache& cache = {},
                                                     ImageFetcher& fetcher = ImageFetcher::shared());

    // Where the picture of an address is cached.
    static std::string cachePath(const std::string& address);
    // The https address fetched for an address given without its scheme.
    static std::string fetchURL(const std::string& address);

    bool isFetching() const { return request_ != 0; }
    void update(float dt) override;

private:
    void show(const std::string& path);

    ImageFetcher* fetcher_ = nullptr;
    int request_ = 0;
};

}  // namespace ozu
