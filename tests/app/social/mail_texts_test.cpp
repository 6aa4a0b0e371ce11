// What the mail screens show of a mail, worked out from the shipped tables: the order of the
// lists, the preview's cut, the filler of system mails, the icons and the award entries.
#include <gtest/gtest.h>

#include "app/social/mail_texts.h"
#include "app/social/models/invite_friends.h"
#include "app/tables/invite_mission_table.h"
#include "app/tables/mail_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/translation_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using namespace mail_texts;

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A mail without a "received" field counts as waiting, which is how B, C and D differ from A.
TEST(MailTexts, WaitingAttachmentsThenUnreadThenNewerComeFirst) {
    // A: taken, unread, newest; B: waiting, read, oldest; C: waiting, unread, oldest.
    nlohmann::json list = {{{"id", "A"}, {"received", 1}, {"is_show", 0}, {"create_time", 300}},
                           {{"id", "B"}, {"is_show", 1}, {"create_time", 100}},
                           {{"id", "C"}, {"is_show", 0}, {"create_time", 100}},
                           {{"id", "D"}, {"is_show", 0}, {"create_time", 200}}};
    mailSort(list);
    std::string order;
    for (const auto& m : list) order += m["id"].get<std::string>();
    // D and C are both waiting and unread, so the time decides, 200 before 100. B is waiting but
    // read, and A comes last although its 300 is the newest.
    EXPECT_EQ(order, "DCBA");
    EXPECT_TRUE(hasUnread(list));
    EXPECT_FALSE(hasUnread(nlohmann::json::array({{{"is_show", 1}}})));
}

TEST(MailTexts, ThePreviewIsTheFirstLineCutAtTwentyUnits) {
    const std::string wide = "字";
    struct Case {
        std::string text;
        std::string shown;
    };
    // The wide character takes three bytes in UTF-8 but counts as one unit, so 25 are cut to 20
    // plus dots while exactly 20 stay bare. Forty ASCII letters also pass uncut, so a letter takes
    // at most half a unit. Dropping a second line adds no dots.
    for (const Case& c :
         {Case{repeat(wide, 25), repeat(wide, 20) + "..."}, Case{repeat(wide, 20), repeat(wide, 20)},
          Case{repeat("a", 40), repeat("a", 40)}, Case{"first\nsecond", "first"}, Case{"", ""}})
        EXPECT_EQ(mailPreview(c.text), c.shown) << c.text;
}

TEST(MailTexts, TheFillerPutsValuesInOrderAndNeverReadsThemAsFormats) {
    struct Case {
        std::string pattern;
        std::vector<std::string> values;
        std::string filled;
    };
    // A placeholder with no value left becomes empty, and a surplus value is ignored. Inserted
    // text is not scanned again, so a value of "%s%n%d" comes out as it went in. "%5.2f" is
    // replaced as a whole and its width and precision are not applied: "7" stays "7". A doubled
    // percent sign becomes one, and a lone one at the end is kept.
    for (const Case& c :
         {Case{"第%s名，%d顆", {"3", "50"}, "第3名，50顆"}, Case{"第%s名", {}, "第名"},
          Case{"第%s名", {"1", "2"}, "第1名"}, Case{"%s", {"%s%n%d"}, "%s%n%d"}, Case{"100%%", {"x"}, "100%"},
          Case{"%5.2f分", {"7"}, "7分"}, Case{"50%", {}, "50%"}})
        EXPECT_EQ(fillMailText(c.pattern, c.values), c.filled) << c.pattern;
}

// Members are built in the order they are declared, and each takes references to or reads from
// those above it, so the parser must stay first and the mail table after the translation and misc
// tables.
class MailLookTest : public testing::Test {
protected:
    TableParser parser = test::shippedTables();
    TranslationTable translation{parser};
    MiscTable misc{parser};
    MailTable table{parser, translation, misc};
    Translator tr = [this](std::string_view k) { return translation.translation(k); };
};

TEST_F(MailLookTest, TextMailsKeepTheirTextsAndSystemMailsTakeTheTablesFilled) {
    // With no sub_mail_type the mail's own title is shown and the sender stays unset.
    const MailLook text = mailLook({{"title", "t"}, {"content", "c"}, {"is_show", 0}}, table, tr);
    EXPECT_EQ(text.title, "t");
    EXPECT_FALSE(text.sender);
    EXPECT_EQ(text.icon, MAIL_IMG);
    // Read, the plain envelope opens; other icons stay.
    EXPECT_EQ(mailLook({{"title", "t"}, {"is_show", 1}}, table, tr).icon, MAIL_OPEN_IMG);
    // The display_id picks the table's texts and params fills the placeholders, here with a number
    // instead of a string. The mail is read, yet its icon is not swapped for the open envelope.
    const MailLook arena =
        mailLook({{"sub_mail_type", 2}, {"display_id", 2001}, {"params", {18}}, {"is_show", 1}}, table, tr);
    EXPECT_EQ(arena.title, tr("RANK_AWARD_MAIL_TITLE"));
    EXPECT_EQ(arena.sender, tr("RANK_AWARD_MAIL_SENDER"));
    EXPECT_EQ(arena.icon, "images/common/mail_arena.png");
    EXPECT_NE(arena.content.find("18"), std::string::npos) << arena.content;
    EXPECT_EQ(arena.content.find("%"), std::string::npos) << arena.content;
    // A value that is a key shows its translation.
    const MailLook keyed =
        mailLook({{"sub_mail_type", 2}, {"display_id", 2001}, {"params", {"MANA"}}}, table, tr);
    EXPECT_NE(keyed.content.find(tr("MANA")), std::string::npos);
    // An id the table lacks gives an empty title and the plain envelope, not an error.
    const MailLook unknown = mailLook({{"sub_mail_type", 2}, {"display_id", 4242}}, table, tr);
    EXPECT_EQ(unknown.title, "");
    EXPECT_EQ(unknown.icon, MAIL_IMG);
}

// Named amounts map to negative ids, and the list row and the mail window use different ones for
// the same name, so the two functions can't be interchanged. Real item ids pass through, whether
// given as a number or as digits in a string. An unknown name yields an empty result that callers
// must test for.
TEST(MailTexts, TheRowAndTheMailWindowDrawManaAndCrystalWithTheirOwnIcons) {
    EXPECT_EQ(rowItemId("mana"), -2);
    EXPECT_EQ(rowItemId("crystal"), -1);
    EXPECT_EQ(windowItemId("mana"), -17);
    EXPECT_EQ(windowItemId("crystal"), -16);
    EXPECT_EQ(rowItemId("top_coin"), -3);
    EXPECT_EQ(windowItemId("march_coin"), -4);
    EXPECT_EQ(rowItemId(50001013), 50001013);
    EXPECT_EQ(windowItemId("50001013"), 50001013);
    EXPECT_FALSE(rowItemId("gold_bar"));
    EXPECT_EQ(windowItemNameKey("arena_coin"), "MILI_COIN");
}

TEST(MailTexts, AwardEntriesPutNamedAmountsFirst) {
    // A JSON object keeps its keys sorted, which puts "50001013" before "crystal"; the order
    // expected below therefore comes from awardEntries itself.
    const nlohmann::json entries = awardEntries({{"50001013", 2}, {"crystal", 50}});
    ASSERT_EQ(entries.size(), 2u);
    // A named amount is carried twice, as item_num and under its own name, while a plain item has
    // only item_num.
    EXPECT_EQ(entries[0], (nlohmann::json{{"table_id", -1}, {"item_num", 50}, {"crystal", 50}}));
    EXPECT_EQ(entries[1], (nlohmann::json{{"table_id", 50001013}, {"item_num", 2}}));
    EXPECT_TRUE(awardEntries(nlohmann::json()).empty());
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

TEST(InviteProgress, CountsTheInvitedPlayersAtTheMissionsThresholdUncapped) {
    TableParser parser = test::shippedTables();
    InviteMissionTable table(parser);
    const nlohmann::json friends = {
        {{"lev", 9}, {"vip", 0}}, {{"lev", 10}, {"vip", 1}}, {{"lev", 30}, {"vip", 0}}};
    struct Case {
        long long mission;  // 100001: invited players, 1; 100011: one at level 10; 100111: one at VIP 1
        nlohmann::json friends;
        long long progress;
    };
    // The thresholds are inclusive: of levels 9, 10 and 30, two count for 100011. Mission 100001
    // reports 3 although its target is 1, and a mission not in the table reports 0 whoever was
    // invited.
    for (const Case& c : {Case{100001, nlohmann::json::array(), 0}, Case{100001, friends, 3},
                          Case{100011, {friends[0]}, 0}, Case{100011, friends, 2},
                          Case{100111, {friends[0]}, 0}, Case{100111, friends, 1}, Case{4242, friends, 0}})
        EXPECT_EQ(InviteFriends::progress(table, c.mission, c.friends), c.progress) << c.mission;
    // The target is how many players are needed, not the level they must reach: 1 for 100011,
    // whose level is 10.
    EXPECT_EQ(InviteFriends::target(table, 100011), 1);
    EXPECT_EQ(InviteFriends::target(table, 100003), 3);
}

}  // namespace
}  // namespace ozu
