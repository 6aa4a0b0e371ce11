/*
 * Checks the message, push and mail readers against small made-up tables, without the shipped
 * data. The fixture fills the tables; each test takes a parser from it, builds the translation
 * reader first and hands it to the reader under test, which turns text keys into translated text.
 * The mail reader also takes the misc reader, the source of its default icon. An id without a row
 * or a key without a translation gives an empty text here, not an error.
 */
#include <gtest/gtest.h>

#include "app/tables/mail_table.h"
#include "app/tables/message_push_table.h"
#include "app/tables/message_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;

struct MessageFixture : ::testing::Test {
    FixtureTables tables;
    MessageFixture() {
        // The keys 105a20017, 105b20017, 133a11 and 133b11 used by rows below have no entry here,
        // so those rows exist but have no text.
        tables.add("translation_zh_tw", {"name", "translation"},
                   {{"105a20001", "伺服器錯誤"},
                    {"105b20001", "伺服器忙碌，請稍後再試"},
                    {"133a1", "午間體力"},
                    {"133b1", "午餐時間到了::快來領取體力"},
                    {"GUILD_MAIL_SENDER", "公會管理員"},
                    {"GUILD_MAIL_LEAVE_TITLE", "離開公會"},
                    {"GUILD_MAIL_LEAVE_TEXT", "你已離開公會%s"}});
        // Parse code 2 keeps the value as text, the form in which an icon path is needed.
        tables.add("misc", {"key", "value", "desc", "parse"},
                   {{"mail_default_avatar", "images/common/mail_img.png", "", "2"}});
        tables.add("message", {"id", "name", "content", "type"},
                   {{"20001", "105a20001", "105b20001", "2"}, {"20017", "105a20017", "105b20017", ""}});
        tables.add("message_push", {"id", "show", "title", "tip", "type"},
                   {{"1", "1", "133a1", "133b1", "1"}, {"11", "0", "133a11", "133b11", "11"}});
        tables.add("mail", {"displayid", "icon", "title", "sender", "content", "translation_param", "desc"},
                   {{"1007", "images/common/mail_guild.png", "GUILD_MAIL_LEAVE_TITLE", "GUILD_MAIL_SENDER",
                     "GUILD_MAIL_LEAVE_TEXT", "", "guild leave"}});
    }
};

TEST_F(MessageFixture, MessageContentIsTranslatedWhileRead) {
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    MessageTable message(parser, translation);
    EXPECT_EQ(message.getContent(20001), "伺服器忙碌，請稍後再試");
    EXPECT_EQ(message.getContent(20017), "");  // key without a text
    EXPECT_EQ(message.getContent(99999), "");
    EXPECT_EQ(message.ids(), (std::vector<int64_t>{20001, 20017}));
}

TEST_F(MessageFixture, PushTextsAndShowFlag) {
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    MessagePushTable push(parser, translation);
    EXPECT_EQ(push.title(1), "午間體力");
    // The double colon inside the translated cell arrives as one line break.
    EXPECT_EQ(push.tip(1), "午餐時間到了\n快來領取體力");
    EXPECT_EQ(push.show(1), 1);
    EXPECT_EQ(push.show(11), 0);
    // Row 11 exists but its key has no translation, while 42 has no row at all; both titles read
    // as empty.
    EXPECT_EQ(push.title(11), "");
    EXPECT_EQ(push.title(42), "");
    EXPECT_EQ(push.show(42), 0);
}

TEST_F(MessageFixture, UnknownMailKindGetsTheDefaultIconAndEmptyTexts) {
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    MiscTable misc(parser);
    MailTable mail(parser, translation, misc);
    EXPECT_EQ(mail.getIcon(1007), "images/common/mail_guild.png");
    EXPECT_EQ(mail.getTitle(1007), "離開公會");
    EXPECT_EQ(mail.getSender(1007), "公會管理員");
    // The %s placeholder comes back as it stands, so filling it is left to the caller.
    EXPECT_EQ(mail.getContent(1007), "你已離開公會%s");
    EXPECT_EQ(mail.getIcon(9999), "images/common/mail_img.png");
    EXPECT_EQ(mail.getIcon(), "images/common/mail_img.png");
    EXPECT_EQ(mail.getTitle(9999), "");
    EXPECT_EQ(mail.getSender(9999), "");
    EXPECT_EQ(mail.getContent(9999), "");
}

}  // namespace
}  // namespace ozu
