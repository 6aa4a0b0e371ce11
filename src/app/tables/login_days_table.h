#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/activity_table.h"
#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// One row per login day: its title, gift, tip, icon and glowing items.
class LoginDaysTable : public ActivityTable {
public:
    LoginDaysTable(const TableParser& parser, std::string_view table);

    const std::string& name(int64_t id) const;
    double gift(int64_t id) const;  // 0
    const std::string* giftTip(int64_t id) const;
    const std::vector<double>& glowItem(int64_t id) const;
    const std::string& giftIcon(int64_t id) const;
    const IdMap& gifts() const { return gifts_; }
    const IdMap* rewardGifts() const override { return &gifts_; }

private:
    struct Row {
        std::string name, giftTip, giftIcon;
        std::vector<double> glowItem;
    };
    RowsById<Row> rows_;
    IdMap gifts_;
};

// The seven-day login of a new server (activity_week).
class ActivitySevenLoginTable : public LoginDaysTable {
public:
    explicit ActivitySevenLoginTable(const TableParser& parser) : LoginDaysTable(parser, "activity_week") {}
};

// The festival login days (activity_christmas_signin); built only by its class name.
class ActivityChristmasLoginTable : public LoginDaysTable {
public:
    explicit ActivityChristmasLoginTable(const TableParser& parser)
        : LoginDaysTable(parser, "activity_christmas_signin") {}
};

// The sign-in days of activity 1036 (activity_sign_in).
class ActivitySignInTable : public LoginDaysTable {
public:
    explicit ActivitySignInTable(const TableParser& parser) : LoginDaysTable(parser, "activity_sign_in") {}
};

}  // namespace ozu
