/*
 * Turns mail and award JSON into what the mail list and windows display. mailLook() picks the
 * texts and icon of one mail, sending a system mail's content through fillMailText(), while
 * mailPreview(), mailSort() and hasUnread() serve the list. The item functions map attachment
 * names to icon ids, with the window's table falling back on the row's, and awardEntries()
 * reshapes an award answer. Fields are read tolerantly: a missing or mistyped one yields an empty
 * text or a fallback number instead of an exception. Apart from lookup tables built on first use,
 * nothing is kept between calls.
 */
#include "app/social/mail_texts.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "app/core/enums/mail_type.h"
#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/tables/mail_table.h"

namespace ozu::mail_texts {

namespace {

std::string textField(const nlohmann::json& mail, const char* key) {
    const auto it = mail.find(key);
    return it != mail.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The fallback serves both a missing field and one that is no whole number.
long long wholeField(const nlohmann::json& mail, const char* key, long long fallback = 0) {
    const auto it = mail.find(key);
    if (it == mail.end()) return fallback;
    return wholeNumber(*it).value_or(fallback);
}

// A placeholder value as text: numbers without a fraction as whole numbers.
std::string valueText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (std::optional<long long> n = wholeNumber(v)) return std::to_string(*n);
    // Reached by fractions such as 2.5, which keep their JSON spelling; null, objects and arrays
    // end as an empty text below.
    if (v.is_number()) return v.dump();
    return std::string();
}

}  // namespace

// Scans once and never rescans what it inserts, so a percent sign inside a value stays text. "%s
// has %d%%" with the values "A" and "5" gives "A has 5%".
std::string fillMailText(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Flags, width and precision, then the conversion letter.
        std::size_t j = i + 1;
        while (j < pattern.size() && std::strchr("-+ #0123456789.l", pattern[j])) ++j;
        // Flags, width and precision are skipped, not applied: "%05d" with "7" gives "7". next
        // moves on even when the values have run out.
        if (j < pattern.size() && std::strchr("sdiufgxXec", pattern[j])) {
            if (next < values.size()) out += values[next];
            ++next;
            i = j;
            continue;
        }
        // A percent sign that starts no placeholder is kept, and the scan goes on right after it.
        // In "5% off" the space passes as a flag but "o" is no conversion letter, so the text
        // comes out unchanged.
        out += '%';
    }
    return out;
}

MailLook mailLook(const nlohmann::json& mail, const MailTable& table, const Translator& translate) {
    MailLook look;
    if (!mail.is_object()) {
        look.icon = table.getIcon();
        return look;
    }
    // A mail without a usable sub_mail_type counts as GMWRITE and so shows its own texts.
    const long long kind = wholeField(mail, "sub_mail_type", static_cast<long long>(MailType::GMWRITE));
    if (kind == static_cast<long long>(MailType::SYSTEM)) {
        const long long id = wholeField(mail, "display_id");
        look.title = table.getTitle(id);
        look.sender = table.getSender(id);
        look.icon = table.getIcon(id);
        look.content = table.getContent(id);
        const auto params = mail.find("params");
        if (params != mail.end() && params->is_array() && !params->empty()) {
            std::vector<std::string> values;
            for (const nlohmann::json& v : *params) {
                std::string text = valueText(v);
                // Only string values are tried as translation keys; an empty translation leaves
                // the value as it was sent.
                if (v.is_string() && translate) {
                    const std::string translated = translate(text);
                    if (!translated.empty()) text = translated;
                }
                values.push_back(std::move(text));
            }
            look.content = fillMailText(look.content, values);
        }
    } else {
        // Text mails, and kinds the client does not know, show their own texts.
        look.title = textField(mail, "title");
        look.content = textField(mail, "content");
        // Without a string in `from`, sender stays unset, which callers can tell from an empty
        // name.
        if (mail.contains("from") && mail["from"].is_string()) look.sender = mail["from"].get<std::string>();
        look.icon = table.getIcon();
    }
    // Only the standard closed envelope changes to the open one; a special icon from the mail
    // table stays the same after reading.
    if (look.icon == MAIL_IMG && wholeField(mail, "is_show") == 1) look.icon = MAIL_OPEN_IMG;
    return look;
}

// The length is compared before cutting, so a line of exactly 20 units keeps its full text and
// gets no dots. Text after the first line break is dropped without dots.
std::string mailPreview(std::string_view text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    if (getTextLen(line) <= MAX_TEXT_NUM) return std::string(line);
    return getTextstr(line, 1, MAX_TEXT_NUM) + "...";
}

// Each key decides only where the two mails differ in it, and the last comparison is strict, which
// gives stable_sort the consistent order it requires. A missing `received` counts like null, a
// missing is_show as unread, and a missing create_time as 0, behind positive times in its group.
void mailSort(nlohmann::json& list) {
    if (!list.is_array()) return;
    std::stable_sort(list.begin(), list.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        const bool aWaits = !a.contains("received") || a["received"].is_null();
        const bool bWaits = !b.contains("received") || b["received"].is_null();
        if (aWaits != bWaits) return aWaits;
        const bool aUnread = wholeField(a, "is_show") == 0;
        const bool bUnread = wholeField(b, "is_show") == 0;
        if (aUnread != bUnread) return aUnread;
        return wholeField(a, "create_time") > wholeField(b, "create_time");
    });
}

bool hasUnread(const nlohmann::json& list) {
    return list.is_array() && std::any_of(list.begin(), list.end(), [](const nlohmann::json& m) {
               return m.is_object() && wholeField(m, "is_show") == 0;
           });
}

std::optional<std::int64_t> rowItemId(const nlohmann::json& item) {
    // An item that is already a whole number passes through as its own id, without a check that
    // such an item exists.
    if (std::optional<long long> id = wholeNumber(item)) return *id;
    if (!item.is_string()) return std::nullopt;
    static const std::map<std::string, std::int64_t> ids = {{"mana", -2},
                                                            {"crystal", -1},
                                                            {"energy", -7},
                                                            {"march_coin", -4},
                                                            {"exp", -13},
                                                            {"arena_coin", -14},
                                                            {"lucky_coin", -5},
                                                            {"act_img", -8},
                                                            {"war_coin", -6},
                                                            {"top_coin", -3},
                                                            {"world_boss_coin", -19},
                                                            {"guild_coin", -20},
                                                            {"team_dungeon_coin", -21}};
    const auto it = ids.find(item.get<std::string>());
    return it == ids.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

namespace {

struct WindowItem {
    std::int64_t id;
    const char* nameKey;
};
// Holds only names whose window icon or caption is set here. mana and crystal differ from the
// row's ids: -17 and -16 instead of -2 and -1.
const std::map<std::string, WindowItem>& windowItems() {
    static const std::map<std::string, WindowItem> items = {
        {"mana", {-17, "MANA"}},
        {"crystal", {-16, "CRYSTAL"}},
        {"arena_coin", {-14, "MILI_COIN"}},
        {"top_coin", {-3, "TOP_COIN"}},
        {"energy", {-7, "ENERGY"}},
        {"world_boss_coin", {-19, "WORLD_BOSS_COIN"}},
        {"guild_coin", {-20, "GUILD_COIN"}},
        {"team_dungeon_coin", {-21, "TEAM_DUNGEON_COIN"}}};
    return items;
}

}  // namespace

std::optional<std::int64_t> windowItemId(const nlohmann::json& item) {
    if (std::optional<long long> id = wholeNumber(item)) return *id;
    if (!item.is_string()) return std::nullopt;
    // The window's own table must be asked first, or mana would get the row's -2 instead of -17. A
    // name missing here, such as exp, goes on to rowItemId() and gets -13.
    const auto it = windowItems().find(item.get<std::string>());
    if (it != windowItems().end()) return it->second.id;
    // The names the window has no icon of show as the row shows them.
    return rowItemId(item);
}

// A name known only to rowItemId(), such as exp, has an icon but no key, so it also gives an empty
// text.
std::string windowItemNameKey(const nlohmann::json& item) {
    if (!item.is_string()) return std::string();
    const auto it = windowItems().find(item.get<std::string>());
    return it == windowItems().end() ? std::string() : std::string(it->second.nameKey);
}

// {"mana": 100, "12": 3} becomes an entry with table_id -1, item_num 100 and mana 100, followed by
// one with table_id 12 and item_num 3. Entries whose count is no whole number are left out, and an
// answer that is no object gives an empty array.
nlohmann::json awardEntries(const nlohmann::json& awards) {
    nlohmann::json entries = nlohmann::json::array();
    if (!awards.is_object()) return entries;
    for (const auto& [key, value] : awards.items()) {
        const std::optional<long long> num = wholeNumber(value);
        if (!num) continue;
        // JSON object keys are strings, so the key is wrapped as a JSON value for wholeNumber() to
        // tell an id from a name.
        if (std::optional<long long> id = wholeNumber(nlohmann::json(key))) {
            entries.push_back({{"table_id", *id}, {"item_num", *num}});
        } else {
            entries.push_back({{"table_id", -1}, {"item_num", *num}, {key, *num}});
        }
    }
    // Named entries share table_id -1; the stable sort keeps them in the order the object listed
    // them.
    std::stable_sort(entries.begin(), entries.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a["table_id"].get<long long>() < b["table_id"].get<long long>();
    });
    return entries;
}

}  // namespace ozu::mail_texts
