/*
 * Reads avatars and avatar frames through one shared loader, which stores the common columns and
 * then hands each row to the caller's sorter. The avatar table's sorter maps heroes and items to
 * avatars, while the frame table's sorter collects lists of ids.
 */
#include "app/tables/avatar_table.h"

#include <algorithm>

namespace ozu {

// The template's body can stay in this source file because both constructors that instantiate it
// are here too.
template <class Sort>
void AvatarRows::read(const TableParser& parser, std::string_view table, const TranslationTable& translation,
                      Sort sort) {
    parser.parse(table, [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.name = translation.translation(row.text("name"));
        r.description = translation.translation(row.text("description"));
        r.open = translation.translation(row.text("open"));
        r.icon = row.text("icon_locate");
        r.type = row.number("type");
        r.vipLevel = row.number("vip_level");
        r.isShow = row.number("is_show");
        r.partnerId = row.number("partner_id");
        r.time = row.number("time");
        icon_[id] = r.icon;
        if (r.type == 1.0) base_avatar.push_back(id);
        // Must come after the fields are filled, since the sorters read the type and partner id
        // from the record.
        sort(id, r);
    });
}

AvatarTable::AvatarTable(const TableParser& parser, const TranslationTable& translation) {
    read(parser, "avatar", translation, [this](int64_t id, const Row& r) {
        // Kinds 2 and 4 share this column, as a hero id or an item id. When two rows of a kind
        // name the same partner, the later one wins.
        const auto partner = static_cast<int64_t>(r.partnerId.value_or(0));
        if (r.type == 2.0) hero_avatar[partner] = id;
        if (r.type == 4.0) item_avatar[partner] = id;
    });
}

std::optional<size_t> AvatarTable::isAvatar(int64_t id) const {
    const std::vector<int64_t>& ids = rows_.ids();
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return std::nullopt;
    // Counted from 1, so the first id in the list gives 1 and not 0.
    return static_cast<size_t>(it - ids.begin()) + 1;
}

AvatarFrameTable::AvatarFrameTable(const TableParser& parser, const TranslationTable& translation) {
    read(parser, "avatar_frame", translation, [this](int64_t id, const Row& r) {
        if (r.type == 4.0) special_avatar.push_back(id);
        if (r.type == 6.0) awaken_avatar.push_back(id);
    });
}

}  // namespace ozu
