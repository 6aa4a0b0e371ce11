#include "lib/battle/entity/batch_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <istream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <thread>
#include <vector>

#include "lib/battle/entity/input_check.h"
#include "lib/battle/support/battle_fixture.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using nlohmann::json;

std::string request(int64_t seed) {
    json t1 = json::array({battle_fixture::hero(1001)}), t2 = json::array({battle_fixture::hero(1002)});
    return json{{"battle_type", 1}, {"team_1", t1}, {"team_2", t2}, {"seed", seed}}.dump();
}

// Output that counts the lines written so far.
class line_counter : public std::streambuf {
public:
    size_t lines() {
        std::lock_guard lock(m_);
        return lines_;
    }
    // False when `n` lines did not come within the time (a hung batch fails, not hangs).
    bool waitFor(size_t n) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(60), [&] { return lines_ >= n; });
    }
    std::string text() {
        std::lock_guard lock(m_);
        return text_;
    }

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        std::lock_guard lock(m_);
        text_ += static_cast<char>(c);
        if (c == '\n') {
            ++lines_;
            cv_.notify_all();
        }
        return c;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::string text_;
    size_t lines_ = 0;
};

// Input whose second part is held back until the first answers are out, as when the
// server keeps its pipe open and writes the next requests later.
class held_input : public std::streambuf {
public:
    held_input(std::string first, std::string second, line_counter& out, size_t answers_before)
        : parts_{std::move(first), std::move(second)}, out_(out), before_(answers_before) {}
    bool released_in_time = true;

protected:
    int underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (next_ >= parts_.size()) return traits_type::eof();
        if (next_ == 1) released_in_time = out_.waitFor(before_);
        auto& p = parts_[next_++];
        setg(p.data(), p.data(), p.data() + p.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<std::string> parts_;
    size_t next_ = 0;
    line_counter& out_;
    size_t before_;
};

TEST(Batch, EachAnswerIsWrittenAsSoonAsTheLinesBeforeItAreDone) {
    battle_fixture fx;
    for (int threads : {1, 4}) {
        line_counter counter;
        std::ostream out(&counter);
        held_input held(request(1) + "\n" + "not json\n" + request(2) + "\n", request(3) + "\n", counter, 3);
        std::istream in(&held);
        std::ostringstream err;
        EXPECT_FALSE(run_batch(fx.tables(), {threads, std::nullopt}, in, out, err));
        EXPECT_TRUE(held.released_in_time) << "the first answers waited for later input, threads " << threads;
        std::istringstream lines(counter.text());
        std::vector<std::string> got;
        for (std::string l; std::getline(lines, l);) got.push_back(l);
        ASSERT_EQ(got.size(), 4u);
        for (int k : {0, 2, 3}) {
            bool failed = false;
            std::string diag;
            EXPECT_EQ(got[static_cast<size_t>(k)],
                      answer_request(fx.tables(), request(k == 0 ? 1 : k), std::nullopt, failed, diag))
                << "line " << k + 1;
        }
        EXPECT_TRUE(json::parse(got[1]).contains("error"));
        EXPECT_EQ(err.str(), "ozu-battle: the fight request is not valid JSON\n");
    }
}

// More lines than the reader keeps in flight (16 a worker), so every slot is used
// again: a line's answer, failure and diagnostics must not leak into a later line's, and a
// longer answer must not leave its tail behind a shorter one.
TEST(Batch, LinesAfterTheFirstWindowAreAnsweredAsIfAlone) {
    battle_fixture fx;
    json big =
        json::array({battle_fixture::hero(1001), battle_fixture::hero(1002), battle_fixture::hero(1003)});
    const std::string long_fight =
        json{{"battle_type", 1}, {"team_1", big}, {"team_2", big}, {"seed", 7}}.dump();
    std::vector<std::string> lines;
    for (int k = 0; k < 64; ++k) lines.push_back(k % 5 == 3 ? "[1," : k % 5 == 1 ? long_fight : request(k));
    std::string input;
    for (const auto& l : lines) input += l + "\n";
    for (int threads : {1, 3}) {
        std::istringstream in(input);
        std::ostringstream out, err;
        EXPECT_FALSE(run_batch(fx.tables(), {threads, std::nullopt}, in, out, err));
        std::istringstream got(out.str());
        std::string expected_err;
        for (size_t k = 0; k < lines.size(); ++k) {
            bool failed = false;
            std::string diag;
            const std::string want = answer_request(fx.tables(), lines[k], std::nullopt, failed, diag);
            expected_err += diag;
            std::string line;
            ASSERT_TRUE(std::getline(got, line)) << "line " << k + 1 << ", threads " << threads;
            EXPECT_EQ(line, want) << "line " << k + 1 << ", threads " << threads;
        }
        EXPECT_EQ(err.str(), expected_err) << "threads " << threads;
        EXPECT_FALSE(std::getline(got, expected_err)) << "threads " << threads;
    }
}

// Output that takes its time over each line, so the workers run ahead of it and each holds
// many answers it wrote but the writer has not yet put out.
class slow_output : public std::streambuf {
public:
    std::string text;

protected:
    // Reads a line only after the pause, as a slow pipe would.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n > 1) std::this_thread::sleep_for(std::chrono::milliseconds(3));
        text.append(s, static_cast<size_t>(n));
        return n;
    }
    int overflow(int c) override {
        if (c != traits_type::eof()) xsputn(reinterpret_cast<const char*>(&c), 1);
        return c;
    }
};

// A worker's answers wait in its own buffers until they are written; a buffer taken back too
// early would be written over while the writer still puts it out.
TEST(Batch, AnswersWaitingForASlowWriterKeepTheirText) {
    battle_fixture fx;
    json big =
        json::array({battle_fixture::hero(1001), battle_fixture::hero(1002), battle_fixture::hero(1003)});
    std::vector<std::string> lines;
    for (int k = 0; k < 48; ++k)
        lines.push_back(k % 3 == 0
                            ? json{{"battle_type", 1}, {"team_1", big}, {"team_2", big}, {"seed", k}}.dump()
                            : request(k));
    std::string input;
    for (const auto& l : lines) input += l + "\n";
    std::istringstream in(input);
    slow_output sink;
    std::ostream out(&sink);
    std::ostringstream err;
    EXPECT_TRUE(run_batch(fx.tables(), {4, std::nullopt}, in, out, err));
    std::istringstream got(sink.text);
    for (size_t k = 0; k < lines.size(); ++k) {
        bool failed = false;
        std::string diag;
        std::string line;
        ASSERT_TRUE(std::getline(got, line)) << "line " << k + 1;
        EXPECT_EQ(line, answer_request(fx.tables(), lines[k], std::nullopt, failed, diag))
            << "line " << k + 1;
    }
}

// A line longer than any request is refused unread, by its number, and the lines around it are
// answered as if alone; blank lines count for the number. A long line that is one chunk of the
// reader past a round size is still one line.
TEST(Batch, ALineOverTheLimitIsRefusedByItsNumberAndTheBatchGoesOn) {
    battle_fixture fx;
    const std::string over(limits::report_bytes + 1, 'x');
    const std::string padded = request(5) + std::string((1 << 16) * 3 - request(5).size(), ' ');
    const std::string input = request(1) + "\n\n" + over + "\n" + padded + "\n" + request(3);
    std::istringstream in(input);
    std::ostringstream out, err;
    EXPECT_FALSE(run_batch(fx.tables(), {2, std::nullopt}, in, out, err));
    std::istringstream lines(out.str());
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    ASSERT_EQ(got.size(), 4u);
    const std::string why = "line 3 is longer than " + std::to_string(limits::report_bytes) + " bytes";
    EXPECT_EQ(json::parse(got[1]), json({{"error", why}}));
    EXPECT_EQ(err.str(), "ozu-battle: " + why + "\n");
    const std::string alone[] = {request(1), padded, request(3)};
    for (size_t k : {0u, 2u, 3u}) {
        bool failed = false;
        std::string diag;
        EXPECT_EQ(got[k], answer_request(fx.tables(), alone[k == 0 ? 0 : k - 1], std::nullopt, failed, diag))
            << k;
    }
}

}  // namespace
