// Room pushes while sockets stand in the room and never read: one reading socket says a chat line
// and waits for the room's copy of it, line after line, while a web client asks for the player's
// record back to back. Reported per number of stalled sockets: the push delivery and web answer
// latencies (50th and 99th percentile, worst, how many took over 100 ms), the lines that never came back and
// the web requests that failed. Traffic goes to 127.0.0.1 only; each run is bounded in lines and in time.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "app/net/message_ids.h"
#include "devserver/dev_player.h"
#include "devserver/dev_rooms.h"
#include "devserver/dev_server.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int LINES = 10000;
constexpr auto TIME_LIMIT = std::chrono::seconds(90);
// A line near the longest the room takes, so the stalled sockets' buffers fill within the run.
const std::string LINE_TEXT(480, 'z');
constexpr long long REGION = 1;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A room socket; `receiveBuffer` shrinks what the kernel takes in for a reader that never reads.
int connectRoom(int port, int receiveBuffer = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void sendFrame(int fd, int mid, const nlohmann::json& record) {
    const std::string bytes = ozu::dev::DevRooms::frame(mid, record.dump());
    (void)!::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// Reads frames until one of `mid` arrives or the deadline passes.
bool awaitFrame(int fd, std::string& in, int mid, Clock::time_point deadline) {
    for (;;) {
        while (in.size() >= 8 && in.size() >= 8 + ozu::dev::DevRooms::word(in, 0)) {
            const std::size_t length = ozu::dev::DevRooms::word(in, 0);
            const int got = static_cast<int>(ozu::dev::DevRooms::word(in, 4));
            in.erase(0, 8 + length);
            if (got == mid) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buf[65536];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        in.append(buf, static_cast<std::size_t>(n));
    }
}

std::string login(ozu::dev::DevServer& server, const std::string& sid) {
    const auto r = server.handle({{"mid", ozu::mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", REGION}});
    const long long id = r.body.value("player_id", 0LL);
    // High enough to speak in the region's room.
    server.inTransaction([&] {
        auto p = ozu::dev::DevPlayer::load(server.store(), id);
        p->set("lev", 30);
        p->save(server.store());
    });
    return r.body.value("token", "");
}

void quantiles(benchmark::State& state, const char* name, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        return v.empty() ? 0.0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    state.counters[std::string(name) + "_p50_ms"] = at(0.50);
    state.counters[std::string(name) + "_p99_ms"] = at(0.99);
    state.counters[std::string(name) + "_max_ms"] = v.empty() ? 0.0 : v.back();
    state.counters[std::string(name) + "_over_100ms"] =
        static_cast<double>(v.end() - std::upper_bound(v.begin(), v.end(), 100.0));
}

void BM_RoomPushesWithStalledReaders(benchmark::State& state) {
    const int stalled = static_cast<int>(state.range(0));
    const auto dir =
        std::filesystem::temp_directory_path() / ("ozu-rooms-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    ozu::dev::DevServerOptions options;
    options.db = dir / "rooms.db";
    options.tables = std::filesystem::path(OZU_SOURCE_DIR) / "src" / "data" / "tables";
    options.log = [](std::string_view) {};
    auto server = std::make_unique<ozu::dev::DevServer>(options);
    const int port = server->listen(0);
    const int roomPort = server->roomPort();

    // The stalled ones enter the region's room and read nothing from then on.
    std::vector<int> idle;
    for (int s = 0; s < stalled; ++s) {
        const int fd = connectRoom(roomPort, 4096);
        sendFrame(fd, ozu::mid::TCP_LOGIN,
                  {{"token", login(*server, "idle" + std::to_string(s))}, {"room_id", REGION}});
        idle.push_back(fd);
    }
    const std::string speakerToken = login(*server, "speaker");
    const std::string webToken = login(*server, "web");
    const int speaker = connectRoom(roomPort);
    std::string in;
    sendFrame(speaker, ozu::mid::TCP_LOGIN, {{"token", speakerToken}, {"room_id", REGION}});
    awaitFrame(speaker, in, ozu::mid::CHAT_ROOM_ENTERED, Clock::now() + std::chrono::seconds(5));
    // Each stalled socket has had its entry answered before the clock runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    std::vector<double> pushes, answers;
    int lost = 0;
    std::atomic<long long> failed{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        std::atomic<bool> done{false};
        std::thread web([&] {
            httplib::Client http("127.0.0.1", port);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            http.set_read_timeout(30);
            const nlohmann::json payload = {{"mid", ozu::mid::LOAD_PLAYER_INFO}, {"token", webToken}};
            while (!done) {
                const auto sent = Clock::now();
                auto res = http.Post("/api", httplib::Params{{"payload", payload.dump()}});
                answers.push_back(ms(Clock::now() - sent));
                if (!res || res->status != 200 || res->body.find("error_code") != std::string::npos) ++failed;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        for (int k = 0; k < LINES && Clock::now() - start < TIME_LIMIT; ++k) {
            const auto sent = Clock::now();
            sendFrame(speaker, ozu::mid::CHAT_TO_PLAYER,
                      {{"message", LINE_TEXT}, {"channel", 0}, {"room_id", REGION}});
            if (awaitFrame(speaker, in, ozu::mid::CHAT_MESSAGE, sent + std::chrono::seconds(30)))
                pushes.push_back(ms(Clock::now() - sent));
            else
                ++lost;
        }
        done = true;
        web.join();
    }
    quantiles(state, "push", pushes);
    quantiles(state, "web", answers);
    state.counters["lines"] = static_cast<double>(pushes.size());
    state.counters["lost"] = lost;
    state.counters["web_requests"] = static_cast<double>(answers.size());
    state.counters["web_failed"] = static_cast<double>(failed.load());
    ::close(speaker);
    for (int fd : idle) ::close(fd);
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

BENCHMARK(BM_RoomPushesWithStalledReaders)
    ->Arg(0)
    ->Arg(10)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
