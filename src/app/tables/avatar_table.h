#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The avatar of a player who has none, or whose time-limited one ran out: the first base avatar.
inline constexpr int64_t DEFAULT_AVATAR_ID = 10001001;

// What the avatar and the avatar-frame tables share: per id the kind (`type`), the three
// translated texts, the picture, the VIP level and the unlocking hero or item. Each reader sorts
// its rows into the lists of its kinds while it parses.
class AvatarRows {
public:
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    const std::string& description(int64_t id) const { return rows_.text(id, &Row::description); }
    const std::string& open(int64_t id) const { return rows_.text(id, &Row::open); }
    const std::string& iconPath(int64_t id) const { return rows_.text(id, &Row::icon); }
    // Kind-1 ids in file order.
    const std::vector<int64_t>& baseAvatar() const { return base_avatar; }

    std::vector<int64_t> base_avatar;
    std::map<int64_t, std::string> icon_;  // id -> picture

protected:
    struct Row {
        std::string name, description, open, icon;
        std::optional<double> type, vipLevel, isShow, partnerId, time;
    };
    // Reads the table; `sort` files each row by kind (the row's id and its record).
    template <class Sort>
    void read(const TableParser& parser, std::string_view table, const TranslationTable& translation,
              Sort sort);

    RowsById<Row> rows_;
};

// The avatars a player may show: base (kind 1), hero (kind 2: owned with the hero at quality 7)
// and item avatars (kind 4: owned while the bag holds the item).
class AvatarTable : public AvatarRows {
public:
    AvatarTable(const TableParser& parser, const TranslationTable& translation);

    // The id's position from 1 in the file, or nothing.
    std::optional<size_t> isAvatar(int64_t id) const;
    double avatarType(int64_t id) const { return rows_.number(id, &Row::type, 1); }
    // Days the avatar lasts once obtained, -1 for ever; nothing without a row.
    std::optional<double> getAvatarTime(int64_t id) const { return rows_.maybe(id, &Row::time); }
    const std::vector<int64_t>& ids() const { return rows_.ids(); }

    std::map<int64_t, int64_t> hero_avatar;  // hero id -> avatar
    std::map<int64_t, int64_t> item_avatar;  // item id -> avatar
};

// The frames: base (kind 1), special (kind 4: owned while the bag holds the frame's own id) and VIP
// frames (kind 6: from vip_level on, never when it is 0).
class AvatarFrameTable : public AvatarRows {
public:
    AvatarFrameTable(const TableParser& parser, const TranslationTable& translation);

    double vip(int64_t id) const { return rows_.number(id, &Row::vipLevel, 0); }

    std::vector<int64_t> special_avatar;
    std::vector<int64_t> awaken_avatar;
    std::map<int64_t, int64_t> hero_avatar;  // frames have no hero kind: always empty
};

}  // namespace ozu
