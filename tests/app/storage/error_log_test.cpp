/*
 * Checks the error log record: which texts it stores, what a row carries, how uploaded rows are
 * deleted, and the limits on row count and text length. The tests add entries through the record
 * and read them back with getAll, whose rows, oldest first, are also the form that deleteLogs
 * takes. The row id in each of them links the two calls.
 */
#include "storage_fixture.h"

namespace ozu::test {
namespace {

class ErrorLogTest : public StorageTest {
protected:
    // The base set-up has to come first, and init must run before the record is fetched, since the
    // accessor answers null until then.
    void SetUp() override {
        StorageTest::SetUp();
        init();
        log = db->errorLog();
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& row : log->getAll()) out.push_back(row["log"]);
        return out;
    }
    ErrorLog* log = nullptr;
};

// The empty text and the second A are dropped because each equals the text before it. The last A
// is stored again, since B came between, which leaves three rows.
TEST_F(ErrorLogTest, RepeatFilterComparesWithTheLastTextOnly) {
    log->add("");  // equals the empty last text of a new record
    log->add("A");
    log->add("A");
    log->add("B");
    log->add("A");
    EXPECT_EQ(texts(), (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(ErrorLogTest, RowsCarryTimeVersionsAndCrashFields) {
    log->add("before the clock");
    // The time is taken as a row is added, so the first row keeps 0 although the clock is set
    // before the list is read.
    serverTime = 1700000000;
    log->add("crash", true, "/tmp/dump.dmp");
    nlohmann::json rows = log->getAll();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["time"], 0);
    EXPECT_EQ(rows[0]["isCrash"], 0);
    EXPECT_EQ(rows[0]["dump"], "");
    EXPECT_EQ(rows[1]["time"], 1700000000);
    EXPECT_EQ(rows[1]["isCrash"], 1);
    EXPECT_EQ(rows[1]["dump"], "/tmp/dump.dmp");
    EXPECT_EQ(rows[1]["app_v"], "1.2.3");
    EXPECT_EQ(rows[1]["version"], "1.2.3.45");
    EXPECT_LT(rows[0]["rowid"].get<std::int64_t>(), rows[1]["rowid"].get<std::int64_t>());
}

TEST_F(ErrorLogTest, DeleteTakesTheRowsOfAnEarlierListOnly) {
    log->add("one");
    log->add("two");
    nlohmann::json uploaded = log->getAll();
    log->add("three");
    // An empty list and null both delete nothing; neither may be taken to mean all rows.
    log->deleteLogs(nlohmann::json::array());
    log->deleteLogs(nullptr);
    EXPECT_EQ(texts().size(), 3u);
    log->deleteLogs(uploaded);
    EXPECT_EQ(texts(), std::vector<std::string>{"three"});
}

TEST_F(ErrorLogTest, DeleteHandlesListsLargerThanOneStatementTakes) {
    // The number makes each text different, so the repeat filter drops none. Deleting the first
    // 420 of 450 leaves 30, beginning with "error 420".
    for (int i = 0; i < 450; ++i) log->add("error " + std::to_string(i));
    nlohmann::json all = log->getAll();
    ASSERT_EQ(all.size(), 450u);
    nlohmann::json some(all.begin(), all.begin() + 420);
    // Entries without a row id are skipped, never turned into SQL.
    some.push_back({{"rowid", "1 OR 1=1"}});
    log->deleteLogs(some);
    EXPECT_EQ(texts().size(), 30u);
    EXPECT_EQ(texts().front(), "error 420");
}

TEST_F(ErrorLogTest, RowsAndTextLengthAreCapped) {
    // With 25 entries too many, e0 to e24 are removed and e25 becomes the oldest one kept.
    for (std::size_t i = 0; i < ErrorLog::MAX_ROWS + 25; ++i) log->add("e" + std::to_string(i));
    std::vector<std::string> kept = texts();
    ASSERT_EQ(kept.size(), ErrorLog::MAX_ROWS);
    EXPECT_EQ(kept.front(), "e25");
    EXPECT_EQ(kept.back(), "e" + std::to_string(ErrorLog::MAX_ROWS + 24));

    // Two-byte characters: the cut must not split one.
    std::string wide;
    while (wide.size() < ErrorLog::MAX_TEXT_BYTES * 2) wide += "\xC3\xA9";
    log->add("x" + wide);
    std::string stored = texts().back();
    EXPECT_LE(stored.size(), ErrorLog::MAX_TEXT_BYTES);
    EXPECT_EQ(stored.substr(0, 3), "x\xC3\xA9");
    // Just the part before a line break is measured. Without the one-byte x its length must be
    // even: x and three characters are 7 bytes, while a cut through the third would leave 6 and a
    // remainder of 1.
    std::string body = stored.substr(0, stored.find('\n'));
    EXPECT_EQ((body.size() - 1) % 2, 0u) << "a character was cut in two";
}

}  // namespace
}  // namespace ozu::test
