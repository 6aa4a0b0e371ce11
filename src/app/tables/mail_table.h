#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/tables/misc_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// How each kind of system mail looks, by display id.
class MailTable {
public:
    MailTable(const TableParser& parser, const TranslationTable& translation, const MiscTable& misc);

    // The kind's icon; the setting "mail_default_avatar" for an unknown kind or no id at all.
    const std::string& getIcon(std::optional<int64_t> id = std::nullopt) const;
    const std::string& getTitle(int64_t id) const;
    const std::string& getSender(int64_t id) const;
    const std::string& getContent(int64_t id) const;

private:
    struct Row {
        std::string icon;
        std::string title;
        std::string sender;
        std::string content;
    };
    const Row* find(int64_t id) const;

    std::map<int64_t, Row> rows_;
    std::string defaultIcon_;
};

}  // namespace ozu
