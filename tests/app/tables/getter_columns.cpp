/*
 * Compares a reader's getters with the raw cells of the shipped table they are meant to read. A
 * test names the table, its key column and a list of GetterColumn entries; the helper walks the
 * rows, reads each numeric key, and checks the getter's result against the cell, converted as the
 * entry's form asks. Columns that the table lacks are checked against a stated default instead.
 */
#include "getter_columns.h"

#include <gtest/gtest.h>

#include <map>

#include "app/core/cell_functions.h"
#include "app/tables/translation_table.h"
#include "support/dev_client.h"
#include "support/table_check.h"

namespace ozu::test {
namespace {

// The parser's form of a text cell.
std::string asRead(std::string cell) {
    // Searching resumes one past the hit because the two colons have become one newline. "a::b"
    // turns into "a" and "b" on two lines, and "::::" into two newlines.
    for (size_t at = cell.find("::"); at != std::string::npos; at = cell.find("::", at + 1))
        cell.replace(at, 2, "\n");
    return cell;
}

}  // namespace

void expectGettersReadTheirColumns(const std::string& tableName, const std::string& keyColumn,
                                   const std::vector<GetterColumn>& getters) {
    const LoadedTable* table = LoadedTables::shipped().table(tableName);
    // A failed ASSERT returns from this function only; the calling test runs on.
    ASSERT_NE(table, nullptr) << tableName;
    ASSERT_TRUE(table->hasColumn(keyColumn)) << tableName << " has no " << keyColumn;
    const TranslationTable& translation = *shippedAppTables().translation;

    // Counts the rows per id. A getter answers for one row, so ids that occur twice are left out
    // of the comparison below.
    std::map<int64_t, int> seen;
    for (size_t row = 0; row < table->rowCount(); ++row) {
        if (auto key = parseNumber(table->text(row, keyColumn))) ++seen[static_cast<int64_t>(*key)];
    }

    for (const GetterColumn& g : getters) {
        SCOPED_TRACE(tableName + "." + g.column);
        // For a getter whose column is absent, the first check fails as soon as the column
        // appears, which calls for a real comparison. Until then the getter may give either
        // nothing or the default.
        if (g.absentDefault) {
            EXPECT_FALSE(table->hasColumn(g.column)) << "the column is there now: compare it";
            for (size_t row = 0; row < table->rowCount(); ++row) {
                if (auto key = parseNumber(table->text(row, keyColumn))) {
                    EXPECT_EQ(g.number(static_cast<int64_t>(*key)).value_or(*g.absentDefault),
                              g.absentDefault);
                }
            }
            continue;
        }
        if (!table->hasColumn(g.column)) {
            ADD_FAILURE() << "no such column";
            continue;
        }
        for (size_t row = 0; row < table->rowCount(); ++row) {
            const auto key = parseNumber(table->text(row, keyColumn));
            if (!key || seen[static_cast<int64_t>(*key)] != 1) continue;
            const auto id = static_cast<int64_t>(*key);
            const std::string& cell = table->text(row, g.column);
            switch (g.form) {
                case GetterColumn::Form::NUMBER:
                    // Cells that hold no number are passed over, so a getter's default for an
                    // empty cell isn't tested here.
                    if (auto n = parseNumber(cell)) {
                        EXPECT_EQ(g.number(id), n) << "id " << id;
                    }
                    break;
                case GetterColumn::Form::FLAG:
                    // Only a cell equal to 1 counts as set; empty, "0" and "2" are all expected as
                    // 0.
                    EXPECT_EQ(g.number(id), parseNumber(cell) == 1.0 ? 1.0 : 0.0) << "id " << id;
                    break;
                case GetterColumn::Form::TEXT:
                    EXPECT_EQ(g.text(id), asRead(cell)) << "id " << id;
                    break;
                case GetterColumn::Form::TRANSLATED:
                    EXPECT_EQ(g.text(id), translation.translation(asRead(cell))) << "id " << id;
                    break;
                case GetterColumn::Form::NUMBERS:
                    // zeroIsNone applies to a cell that is exactly "0". "0|5" is still split and
                    // expected as {0, 5}.
                    EXPECT_EQ(g.numbers(id),
                              g.zeroIsNone && cell == "0" ? std::vector<double>{} : splitToNumber(cell, "|"))
                        << "id " << id;
                    break;
            }
        }
    }
}

}  // namespace ozu::test
