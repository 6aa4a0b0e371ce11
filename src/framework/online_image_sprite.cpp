/*
 * Shows a default picture at once, then swaps in one from the disk cache or from the network.
 * create picks the route; on a network fetch the sprite's own per-frame update drives the
 * fetcher's client until the reply arrives, and a good reply is stored, then shown. The sprite
 * keeps the request id while waiting, and zero means nothing is pending.
 */
#include "framework/online_image_sprite.h"

#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace ozu {

ImageFetcher& ImageFetcher::shared() {
    static ImageFetcher fetcher;
    return fetcher;
}

int ImageFetcher::fetch(const std::string& url, std::size_t maxBytes, Done done) {
    engine::HttpRequest request;
    request.url = url;
    request.method = engine::HttpRequest::Method::GET;
    request.acceptGzip = false;
    request.maxBodyBytes = maxBytes;
    request.timeout = 30;
    return http_.send(std::move(request), std::move(done));
}

void ImageFetcher::tick(float dt) {
    const std::uint64_t frame = engine::Director::getInstance().getTotalFrames();
    // Several waiting sprites may call this in one frame; only the first call polls, with its dt.
    // lastFrame_ starts at the largest value, so frame 0 still polls.
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    http_.poll(dt);
}

OnlineImageSprite::~OnlineImageSprite() {
    // A pending request is withdrawn with the sprite that wanted it.
    if (request_ && fetcher_) fetcher_->cancel(request_);
}

std::string OnlineImageSprite::cachePath(const std::string& address) {
    return engine::FileUtils::getInstance().getWritablePath() + FOLDER +
           engine::FileUtils::md5OfData(address) + ".png";
}

std::string OnlineImageSprite::fetchURL(const std::string& address) {
    std::string rest = address;
    // An http prefix is replaced by https, and an address without a scheme gets https.
    for (const char* scheme : {"https://", "http://"}) {
        const std::string s(scheme);
        if (rest.compare(0, s.size(), s) == 0) rest = rest.substr(s.size());
    }
    return "https://" + rest;
}

std::shared_ptr<OnlineImageSprite> OnlineImageSprite::create(const std::string& defaultImage,
                                                             const std::string& address, float x, float y,
                                                             const OnlineImageCache& cache,
                                                             ImageFetcher& fetcher) {
    auto sprite = std::make_shared<OnlineImageSprite>();
    // A leading # names a sprite frame: #icon.png loads frame icon.png. Other text is a texture
    // path.
    if (!defaultImage.empty() && defaultImage[0] == '#') {
        sprite->setSpriteFrame(defaultImage.substr(1));
    } else {
        sprite->setTexture(defaultImage);
    }
    sprite->setPosition(x, y);
    if (address.empty()) return sprite;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = cachePath(address);
    // A cached file counts only when its md5 equals the caller's; otherwise the picture is fetched
    // again and the file overwritten.
    if (files.isFileExist(path) && files.md5(path) == cache.md5_code) {
        sprite->show(path);
        return sprite;
    }
    sprite->fetcher_ = &fetcher;
    // A weak hold lets the sprite die while the request is out.
    std::weak_ptr<OnlineImageSprite> self = sprite;
    sprite->request_ =
        fetcher.fetch(fetchURL(address), MAX_BYTES, [self, path](const engine::HttpResponse& r) {
            auto s = self.lock();
            if (!s) return;
            s->request_ = 0;
            s->unscheduleUpdate();
            if (!r.completed || r.status != 200 || r.body.empty()) {
                engine::log("online image: " +
                            (r.error.empty() ? "status " + std::to_string(r.status) : r.error));
                return;
            }
            engine::FileUtils& f = engine::FileUtils::getInstance();
            f.createDirectory(f.getWritablePath() + FOLDER);
            if (!f.writeFile(path, r.body)) {
                engine::log("online image: cannot write " + path);
                return;
            }
            // A texture made from an older file could still be cached under this path, and show
            // would then pick it up.
            engine::TextureCache::instance().removeTextureForKey(path);
            s->show(path);
        });
    sprite->scheduleUpdate();
    return sprite;
}

void OnlineImageSprite::update(float dt) {
    engine::Sprite::update(dt);
    if (request_ && fetcher_) fetcher_->tick(dt);
}

void OnlineImageSprite::show(const std::string& path) {
    const engine::Vec2 at = getPosition();
    setTexture(path);
    setPosition(at);
}

}  // namespace ozu
