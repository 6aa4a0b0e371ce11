#include <gtest/gtest.h>

#include <string>

#include "lib/battle/entity/model_admin.h"
#include "lib/battle/support/battle_fixture.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;

// A command keeps its text after the string it came from is gone, and a new text that
// happens to lie where an earlier one lay is not taken for the earlier one.
TEST(WorldTexts, ACommandKeepsItsOwnTextWhereverTheTextLay) {
    battle_fixture fx;
    auto w = fx.world({}, std::vector<model_ptr>{fx.monster(2001)});
    std::string name = "walk-long-enough-for-the-heap";
    const char* at = name.data();
    w->emit({enums::state_modify::anim, {1, -1, std::string_view(name), vc_arg::empty(), 1}});
    name.replace(0, 4, "idle");  // same place, same length, other bytes
    ASSERT_EQ(name.data(), at);
    w->emit({enums::state_modify::anim, {1, -1, std::string_view(name), vc_arg::empty(), 1}});
    name = "gone";
    const auto& q = w->q.view_command_queue;
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0][2].text(), "walk-long-enough-for-the-heap");
    EXPECT_EQ(q[1][2].text(), "idle-long-enough-for-the-heap");
    EXPECT_EQ(w->intern("idle-long-enough-for-the-heap").data(), q[1][2].text().data());
}

}  // namespace
