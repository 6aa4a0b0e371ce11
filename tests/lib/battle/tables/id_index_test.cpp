#include "lib/battle/tables/id_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using battle::id_index;

// Every id finds its own row, whatever crowds its slot; an id not in the table finds none.
TEST(IdIndex, FindsEveryRowAndNothingElse) {
    std::map<long long, std::string> rows;
    for (long long id : {0ll, 1ll, -1ll, 10001001ll, 80110500ll, (5ll << 32) | 7, -(1ll << 40)})
        rows[id] = std::to_string(id);
    for (long long id = 1; id <= 2000; id += 16)
        rows[id * 4096] = std::to_string(id * 4096);  // same low bits
    id_index<std::string> index;
    index.build(rows);
    for (const auto& [id, text] : rows) {
        const std::string* found = index.find(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found, &text) << id;
    }
    for (long long id : {2ll, -2ll, 10001002ll, 4096ll * 3}) EXPECT_EQ(index.find(id), nullptr) << id;
    EXPECT_EQ(id_index<std::string>().find(1), nullptr);
}

}  // namespace
