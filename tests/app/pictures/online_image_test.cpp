/*
 * Tests OnlineImageSprite against a real HTTP server that runs on its own thread on the loopback
 * address. LocalFetcher notes each address the sprite asks for and sends the request to that
 * server, so https addresses can be checked without a certificate. Cached files go to a temporary
 * data directory chosen through OZU_DATA_DIR. A test creates a sprite, lets settle run frames
 * until the answer is in, then compares the picture size, the requested addresses and the files on
 * disk.
 */
#include "framework/online_image_sprite.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/io/file_utils.h"
#include "pictures_fixture.h"

namespace ozu {
namespace {

// Sends the sprite's https fetches to a plain local server, keeping the path.
class LocalFetcher : public ImageFetcher {
public:
    explicit LocalFetcher(int port) : port_(port) {}
    // Notes the address before rewriting it, so the tests see the https form the sprite asked for.
    int fetch(const std::string& url, std::size_t maxBytes, Done done) override {
        asked.push_back(url);
        const std::size_t slash = url.find('/', 8);
        return ImageFetcher::fetch("http://127.0.0.1:" + std::to_string(port_) + url.substr(slash), maxBytes,
                                   std::move(done));
    }
    std::vector<std::string> asked;

private:
    int port_;
};

// Reads the bytes unformatted, so whitespace values inside the PNG survive. The tests recognise
// this picture by its size, 18 by 18, against 30 by 30 for the default one.
std::string picturePng() {
    std::ifstream in(std::string(OZU_SOURCE_DIR) + "/res/images/common/star_small.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class OnlineImages : public test::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        // The process id keeps test programs that run at the same time apart, and the folder is
        // emptied so that no cached file from an earlier test is found.
        dataDir_ =
            std::filesystem::path(testing::TempDir()) / ("online_images_data_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        setenv("OZU_DATA_DIR", dataDir_.c_str(), 1);
        // The reset comes after the variable is set, so FileUtils starts over with the new
        // directory; TearDown keeps the same order when removing it.
        engine::FileUtils::getInstance().reset();
        server_.Get("/notice/board.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(picturePng(), "image/png");
        });
        server_.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
            // Ten bytes over the limit, so the answer has to be dropped for its size.
            res.set_content(std::string(OnlineImageSprite::MAX_BYTES + 10, 'x'), "image/png");
        });
        // Each connection closes after one request, so stopping the server does not wait for an
        // idle one.
        server_.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so the port is known here and the system picks
        // a free one.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
        // Created only once the server is running. The wait above also matters for TearDown,
        // because stopping a server that does not run yet has no effect and the join would hang.
        fetcher_ = std::make_unique<LocalFetcher>(port_);
    }
    void TearDown() override {
        server_.stop();
        // The thread must be joined while server_ still exists, and destroying a joinable
        // std::thread would end the program.
        thread_.join();
        fetcher_.reset();
        unsetenv("OZU_DATA_DIR");
        engine::FileUtils::getInstance().reset();
        PictureTest::TearDown();
    }
    // Frames until the sprite has its answer (bounded real wait for the local server).
    void settle(const OnlineImageSprite& sprite) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // On timeout the loop simply ends without a failure of its own; the checks after settle
        // then report what is missing.
        while (sprite.isFetching() && std::chrono::steady_clock::now() < until) {
            fetcher_->client().waitForActivity(10);
            frames(1);
        }
    }

    std::filesystem::path dataDir_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::unique_ptr<LocalFetcher> fetcher_;
};

TEST_F(OnlineImages, FetchedOverHttpsCachedByTheMd5OfTheAddress) {
    const std::string address = "cdn.example/notice/board.png";
    auto sprite = OnlineImageSprite::create("images/common/icon_level.png", address, 10, 20,
                                            {"1", "board.png", ""}, *fetcher_);
    scene_->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{30, 30}));  // the default picture meanwhile
    settle(*sprite);
    EXPECT_EQ(fetcher_->asked, std::vector<std::string>{"https://" + address});
    const std::string path = OnlineImageSprite::cachePath(address);
    // The file is named by the md5 of the address without its scheme, and the extension is kept.
    EXPECT_EQ(path, engine::FileUtils::getInstance().getWritablePath() + "online_images/" +
                        engine::FileUtils::md5OfData(address) + ".png");
    EXPECT_TRUE(std::filesystem::exists(path));
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{18, 18}));
    EXPECT_EQ(sprite->getPosition(), (engine::Vec2{10, 20}));

    // A cached file with the md5 asked for is shown without a fetch; another md5 fetches again.
    const std::string md5 = engine::FileUtils::getInstance().md5(path);
    auto cached =
        OnlineImageSprite::create("images/common/icon_level.png", address, 0, 0, {md5, "", ""}, *fetcher_);
    EXPECT_FALSE(cached->isFetching());
    EXPECT_EQ(cached->getContentSize(), (engine::Size{18, 18}));
    EXPECT_EQ(fetcher_->asked.size(), 1u);
    auto stale = OnlineImageSprite::create("images/common/icon_level.png", "http://" + address, 0, 0,
                                           {"1", "", ""}, *fetcher_);
    EXPECT_TRUE(stale->isFetching());
    EXPECT_EQ(fetcher_->asked.back(), "https://" + address);
}

TEST_F(OnlineImages, ServerTextChoosesNoPathAndTooLargeAnswersAreDropped) {
    // A "../" in the address or the cache record stays inside the sprite's folder.
    const std::string evil = "cdn.example/../../escape.png";
    const std::string path = OnlineImageSprite::cachePath(evil);
    // Hashing turns the whole address into one file name, so its slashes and dots cannot form
    // directories.
    EXPECT_EQ(path.find(".."), std::string::npos);
    EXPECT_EQ(std::filesystem::path(path).parent_path().filename(), "online_images");

    auto huge = OnlineImageSprite::create("images/common/icon_level.png", "cdn.example/huge.png", 0, 0,
                                          {"1", "../../x.png", "/tmp/"}, *fetcher_);
    scene_->addChild(huge);
    settle(*huge);
    EXPECT_FALSE(std::filesystem::exists(OnlineImageSprite::cachePath("cdn.example/huge.png")));
    // The sprite keeps the default picture when the answer is dropped.
    EXPECT_EQ(huge->getContentSize(), (engine::Size{30, 30}));
    // No address, no fetch.
    auto none = OnlineImageSprite::create("images/common/icon_level.png", "", 0, 0, {}, *fetcher_);
    EXPECT_FALSE(none->isFetching());
}

}  // namespace
}  // namespace ozu
