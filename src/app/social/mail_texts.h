#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/time_helpers.h"

namespace ozu {

class MailTable;

namespace mail_texts {

// A mail's deadline: 20 days after it was sent.
inline constexpr double MAIL_LIFETIME = 1'728'000;
// The display units of a row's preview.
inline constexpr double MAX_TEXT_NUM = 20;
inline constexpr const char* MAIL_IMG = "images/common/mail_img.png";
inline constexpr const char* MAIL_OPEN_IMG = "images/common/mail_open_img.png";

// What a row and the mail window show of a mail.
struct MailLook {
    std::string title;
    std::string content;
    std::optional<std::string> sender;
    std::string icon;
};
// A text mail carries its texts; a system mail takes them from its row of the mail table, with
// its `params` (each translated when it is a key) filled into the content.
MailLook mailLook(const nlohmann::json& mail, const MailTable& table, const Translator& translate);

// The placeholders of a system mail's content (%s, %d and the like, %% for a percent sign) take
// the values in order, as plain text: a value is never read as a format, a placeholder without
// a value stays empty and values beyond the placeholders are dropped.
std::string fillMailText(std::string_view pattern, const std::vector<std::string>& values);

// The row's preview: the first line, cut to MAX_TEXT_NUM display units and "..." when longer.
std::string mailPreview(std::string_view text);

// Waiting attachments first, then unread mails, then the newer (stable for full ties).
void mailSort(nlohmann::json& list);
bool hasUnread(const nlohmann::json& list);

// The icon of an attachment: in a mail row (mana -2, crystal -1) and in the mail window (mana -17,
// crystal -16, which draw the mail frames); nothing for a name neither knows.
std::optional<std::int64_t> rowItemId(const nlohmann::json& item);
std::optional<std::int64_t> windowItemId(const nlohmann::json& item);
// The translation key of a named attachment in the mail window; empty for an item id.
std::string windowItemNameKey(const nlohmann::json& item);

// The award window's entries of an `awards` answer ({key: count}): a name gives table_id -1 and
// the name as a field holding the count, an id its own table_id; smallest table_id first.
nlohmann::json awardEntries(const nlohmann::json& awards);

}  // namespace mail_texts
}  // namespace ozu
