/*
 * Checks how loosely typed JSON answers are turned into numbers, and how that reading decides
 * whether a server answer counts as a success. Numbers and text that is entirely a number are
 * accepted; whatever else is met gives an empty optional instead of an exception.
 */
#include "app/core/json_number.h"

#include <gtest/gtest.h>

#include "app/net/succeeded.h"

namespace ozu {
namespace {

// An empty optional means the value is refused. The two results can differ: the whole number drops
// the fraction toward zero, so -2.5 gives -2, and 1e300 is a valid double but fits no long long.
struct NumberCase {
    const char* json;
    std::optional<double> number;
    std::optional<long long> whole;
};

TEST(JsonNumberTest, NumbersAndNumericTextAreReadOtherValuesAreNot) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold and rounds to 9007199254740992. The
    // whole number must still end in 3, so such text cannot be read by way of a double.
    const NumberCase cases[] = {
        {"12", 12, 12},
        {"\"12\"", 12, 12},
        {"-7", -7, -7},
        {"\"-7\"", -7, -7},
        {"12.75", 12.75, 12},
        {"\"12.75\"", 12.75, 12},
        {"-2.5", -2.5, -2},
        {"\"1e3\"", 1000, 1000},
        {"\"9007199254740993\"", 9007199254740993.0, 9007199254740993LL},
        {"\"\"", std::nullopt, std::nullopt},
        {"\" 12\"", std::nullopt, std::nullopt},
        {"\"12abc\"", std::nullopt, std::nullopt},
        {"\"0x1f\"", std::nullopt, std::nullopt},
        {"\"nan\"", std::nullopt, std::nullopt},
        {"\"inf\"", std::nullopt, std::nullopt},
        {"\"1e999\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt},
        {"{\"a\":1}", std::nullopt, std::nullopt},
        {"1e300", 1e300, std::nullopt},
    };
    for (const auto& c : cases) {
        nlohmann::json v = nlohmann::json::parse(c.json);
        EXPECT_EQ(parseNumber(v), c.number) << c.json;
        EXPECT_EQ(wholeNumber(v), c.whole) << c.json;
    }
}

TEST(JsonNumberTest, FieldsThatAreAbsentAreQuietAndBadOnesAreRejected) {
    nlohmann::json record = {{"lev", "12"}, {"exp", "lots"}, {"vip", nullptr}};
    EXPECT_EQ(readWholeField(record, "lev"), 12);
    EXPECT_EQ(readWholeField(record, "exp"), std::nullopt);
    EXPECT_EQ(readWholeField(record, "vip"), std::nullopt);
    EXPECT_EQ(readWholeField(record, "missing"), std::nullopt);
    // Looking up a field in something that is not an object gives nothing too, so callers need not
    // check the shape first.
    EXPECT_EQ(readNumberField(nlohmann::json::array(), "lev"), std::nullopt);
}

// Both the transport result and the body must agree. A null or absent code counts as no error,
// while a code that is not numeric, such as "broken", counts as a failure. A null body is accepted
// when the transport reported OK.
TEST(SucceededTest, OnlyAnAnswerWithoutAnErrorCodeOrWithCodeZeroSucceeds) {
    struct Case {
        error err;
        const char* answer;
        bool ok;
    } cases[] = {
        {error::OK, R"({})", true},
        {error::OK, R"({"error_code": 0})", true},
        {error::OK, R"({"error_code": "0"})", true},
        {error::OK, R"({"error_code": null})", true},
        {error::OK, R"({"error_code": 20014, "error_msg": ""})", false},
        {error::OK, R"({"error_code": "20014"})", false},
        {error::OK, R"({"error_code": "broken"})", false},
        {error::ERROR, R"({})", false},
        {error::ERROR, R"(null)", false},
        {error::OK, R"(null)", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(succeeded(c.err, nlohmann::json::parse(c.answer)), c.ok) << c.answer;
}

}  // namespace
}  // namespace ozu
