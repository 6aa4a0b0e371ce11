/*
 * Copies the mail table into a map by display id, translating title, sender and content on the
 * way, and takes the fallback icon from the misc settings. The getters share find(); an unknown id
 * gives the fallback icon or an empty text.
 */
#include "app/tables/mail_table.h"

namespace ozu {

MailTable::MailTable(const TableParser& parser, const TranslationTable& translation, const MiscTable& misc) {
    // The setting has to be stored as text; if it is absent or has another form, getText gives
    // null and the fallback icon stays empty.
    if (const std::string* icon = misc.getText("mail_default_avatar")) defaultIcon_ = *icon;
    parser.parse("mail", [&](const TableRow& row) {
        // A display id that occurs twice keeps its last row.
        rows_.insert_or_assign(
            row.key("displayid"),
            Row{row.text("icon"), translation.translation(row.text("title")),
                translation.translation(row.text("sender")), translation.translation(row.text("content"))});
    });
}

const MailTable::Row* MailTable::find(int64_t id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
}

const std::string& MailTable::getIcon(std::optional<int64_t> id) const {
    const Row* row = id ? find(*id) : nullptr;
    return row ? row->icon : defaultIcon_;
}

const std::string& MailTable::getTitle(int64_t id) const {
    static const std::string empty;
    const Row* row = find(id);
    return row ? row->title : empty;
}

const std::string& MailTable::getSender(int64_t id) const {
    static const std::string empty;
    const Row* row = find(id);
    return row ? row->sender : empty;
}

const std::string& MailTable::getContent(int64_t id) const {
    static const std::string empty;
    const Row* row = find(id);
    return row ? row->content : empty;
}

}  // namespace ozu
