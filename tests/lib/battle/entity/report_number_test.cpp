// The report's number writer takes shortcuts; it must give exactly the text of the plain
// library form, or server and client disagree.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lib/battle/entity/battle_report.h"
#include "lib/battle/entity/command_record.h"
#include "lib/battle/entity/json_text.h"
#include "lib/battle/system/systems.h"

namespace {

std::string plain_text(double v) {
    if (!std::isfinite(v)) return "null";
    const double k = std::nearbyint(v * 100);
    if (std::fabs(k) < 1e15 && k / 100 == v) {
        long long n = static_cast<long long>(k);
        std::string out;
        if (n < 0) {
            out += '-';
            n = -n;
        }
        out += std::to_string(n / 100);
        const int cents = static_cast<int>(n % 100);
        if (cents != 0) {
            out += '.';
            out += static_cast<char>('0' + cents / 10);
            if (cents % 10) out += static_cast<char>('0' + cents % 10);
        }
        return out;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::vector<double> samples() {
    std::vector<double> v = {
        0.0, -0.0, 0.005, -0.005, 0.015, 0.025, -0.025, 2.5, -2.5, 0.125,
        // Where the recorded writer changes its way: below 1e10, and
        // hundredths that fill 32 bits.
        std::nextafter(1e10, 0.0), -std::nextafter(1e10, 0.0), 1e10 - 0.005, -(1e10 - 0.005), 42949672.95,
        -42949672.95, 42949672.955, 42949672.96, -42949672.96, 1e12, -1e12, 9.99999999999999e12, 4.5e13,
        1e15 / 100 - 0.005, 1e15, 4e15, 4503599627370495.5, 9007199254740993.0, 1e300, -1e300, 5e-324,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()};
    // Whole numbers around every change in their count of digits, and their hundredths.
    for (double p = 1; p <= 1e14; p *= 10)
        for (double d : {-1.0, 0.0, 1.0})
            for (double sign : {1.0, -1.0}) {
                v.push_back(sign * (p + d));
                v.push_back(sign * (p + d) + 0.07);
                v.push_back(sign * (p + d) + 0.5);
            }
    for (int i = -30000; i <= 30000; ++i) {
        v.push_back(i / 100.0);
        v.push_back((i + 0.5) / 100.0);
        v.push_back(i * 0.01);
        v.push_back(i / 1000.0);
    }
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> small(-2000, 2000), big(-1e14, 1e14);
    for (int i = 0; i < 50000; ++i) {
        v.push_back(small(rng));
        v.push_back(big(rng));
        v.push_back(std::floor(small(rng) * 100) / 100);
    }
    return v;
}

TEST(ReportNumbers, WritingMatchesThePlainForm) {
    // Raw values and the hundredths the recording keeps.
    for (double v : samples()) {
        for (double x : {v, battle::system::floor2(v)}) {
            std::string s;
            battle::append_number(s, x);
            ASSERT_EQ(s, plain_text(x)) << x;
        }
    }
}

// The recording writes its numbers from floor2's count of hundredths, skipping the division.
TEST(ReportNumbers, RecordedNumbersReadAsTheirHundredths) {
    for (double v : samples()) {
        char buf[64];
        const std::string s(buf, battle::json_text::write_kept_number(buf, v));
        ASSERT_EQ(s, plain_text(battle::system::floor2(v))) << v;
    }
}

// The recording keeps int arguments without flooring them; that is only sound while
// their hundredths are the number itself.
TEST(ReportNumbers, WholeNumbersAreTheirOwnHundredths) {
    std::vector<int> whole = {0,
                              1,
                              -1,
                              29,
                              -29,
                              99,
                              100,
                              -100,
                              123456789,
                              -123456789,
                              std::numeric_limits<int>::max(),
                              std::numeric_limits<int>::min()};
    for (int p = 1; p < 1000000000; p *= 10)
        for (int d : {-1, 0, 1}) whole.insert(whole.end(), {p + d, -(p + d)});
    for (int v : whole) {
        const double kept = battle::system::floor2(v);
        EXPECT_EQ(kept, static_cast<double>(v)) << v;
        if (v == 0) {
            EXPECT_FALSE(std::signbit(kept));
        }
    }
}

// Whole numbers are written digit pairs at a time, with separate paths by their length.
TEST(ReportNumbers, WholeNumbersMatchToChars) {
    std::vector<long long> whole = {std::numeric_limits<long long>::max(),
                                    std::numeric_limits<long long>::min()};
    for (long long p = 10;; p *= 10) {
        for (long long d : {-1LL, 0LL, 1LL}) whole.insert(whole.end(), {p + d, -(p + d)});
        if (p == 1000000000000000000) break;  // the last power of ten below the limit
    }
    for (long long v = -1000; v <= 1000000; ++v) whole.push_back(v);
    std::mt19937_64 rng(3);
    for (int i = 0; i < 100000; ++i) whole.push_back(static_cast<long long>(rng() >> (i % 64)));
    for (long long v : whole) {
        char want[32], got[32];
        const std::string_view expected(want, std::to_chars(want, want + sizeof want, v).ptr);
        ASSERT_EQ(std::string_view(got, battle::json_text::write_int(got, v)), expected);
    }
}

// The writers divide by multiplying; every range they are used over must give the plain
// quotient: all of div100's, and the values on both sides of every quotient's change and a
// spread between for the others (all were checked once, offline).
TEST(ReportNumbers, QuotientsByMultiplyingAreExact) {
    using namespace battle::json_text;
    for (uint32_t v = 0; v < 43690; ++v) ASSERT_EQ(div100(v), v / 100) << v;
    for (uint32_t q = 0; q < 10000; ++q)
        for (uint32_t v : {q * 10000, q * 10000 + 9999, q * 10000 + 4321})
            ASSERT_EQ(div10000(v), v / 10000) << v;
    for (uint64_t v = 0; v <= UINT32_MAX; v += 99991)
        for (uint64_t near : {v, v - v % 100, v - v % 100 + 99})
            if (near <= UINT32_MAX) {
                ASSERT_EQ(div100_wide(static_cast<uint32_t>(near)), near / 100) << near;
            }
    ASSERT_EQ(div100_wide(UINT32_MAX), UINT32_MAX / 100);
}

TEST(ReportNumbers, AppendsAfterWhatIsThere) {
    std::string s = "[1,";
    battle::append_number(s, -12.5);
    EXPECT_EQ(s, "[1,-12.5");
}

// The record is the report's text: frames in the order closed, quiet ones left out,
// numbers floored, texts escaped, every kind of argument.
TEST(CommandRecord, KeepsEachFrameAsReportText) {
    using battle::vc_arg;
    using battle::enums::state_modify;
    battle::command_record r;
    r.close_frame(1);
    r.add(state_modify::anim, 7, 2.999, "a\"b\n\x01\\", vc_arg::boolean(true), vc_arg::boolean(false),
          vc_arg::empty(), vc_arg(-0.001));
    r.close_frame(2);
    r.close_frame(3);
    const vc_arg args[] = {vc_arg(12), vc_arg(0.29), vc_arg("walk")};
    r.add(state_modify::pos, args, 3);
    r.add(state_modify::die, 12345678, 1234.567);
    // Not closed yet: not part of the text.
    r.add(state_modify::hp, 1);
    EXPECT_EQ(r.text(), R"("2":[[5,7,2.99,"a\"b\n\u0001\\",true,false,null,-0.01]])");
    EXPECT_EQ(r.size(), 1u);
    r.close_frame(40000);
    EXPECT_EQ(r.text(), R"("2":[[5,7,2.99,"a\"b\n\u0001\\",true,false,null,-0.01]],)"
                        R"("40000":[[1,12,0.29,"walk"],[11,12345678,1234.56],[6,1]])");
    EXPECT_EQ(r.size(), 2u);
    EXPECT_EQ(r.command_count(), 4u);
    // The usual case: the next frame follows the last.
    r.add(state_modify::mp, 2, 0.5);
    r.close_frame(40001);
    EXPECT_TRUE(r.text().ends_with(R"([6,1]],"40001":[[12,2,0.5]])")) << r.text();
}

// A batch worker lends its answer buffer to the record: the commands go after the text
// already there, clearing drops the commands but not that text, and taking the buffer
// back leaves out the frame still open.
TEST(CommandRecord, WritesAfterTheTextOfALentBuffer) {
    using battle::enums::state_modify;
    battle::text_buffer answer;
    answer.append("old answer, longer than the next one");
    answer.clear();
    answer.append("{\"head\":{");
    battle::command_record r;
    r.write_after(std::move(answer));
    r.add(state_modify::hp, 1);
    r.close_frame(4);
    EXPECT_EQ(r.text(), R"("4":[[6,1]])");
    r.clear();
    EXPECT_TRUE(r.empty());
    r.add(state_modify::hp, 2);
    r.close_frame(9);
    r.add(state_modify::hp, 3);
    EXPECT_EQ(r.text(), R"("9":[[6,2]])");
    answer = r.take();
    EXPECT_EQ(answer.view(), R"({"head":{"9":[[6,2]])");
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.text(), "");
}

}  // namespace
