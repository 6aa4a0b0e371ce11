#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace battle {
class table_item;
class table_partner;
class table_source;
}  // namespace battle

namespace ozu {

// The partner attribute table computed from the partner, equipment and item tables: two header
// lines, then one line per row of battle_partner in table order with the table id and the 45
// attributes of each colour. Lines are joined by a line break; the last has none.
class attr_model {
public:
    static constexpr const char* FILE_NAME = "partner_attr.csv";

    // A partner id met twice stops with std::runtime_error ("duplicated hero table id N").
    attr_model(const battle::table_source& src, const battle::table_partner& heroes,
               const battle::table_item& items);

    const std::string& text() const { return text_; }
    // Writes the text in one piece, replacing the file; false when it cannot be written whole.
    bool write(const std::filesystem::path& file) const;

private:
    void parse(int id, const battle::table_partner& heroes, const battle::table_item& items);

    std::string text_;
    std::set<int> written_;
};

}  // namespace ozu
