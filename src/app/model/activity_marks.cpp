#include "app/model/activity_marks.h"

#include <algorithm>
#include <functional>

#include "app/core/cell_functions.h"
#include "app/core/enums/activities.h"
#include "app/core/json_number.h"
#include "app/tables/activities_table.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/tables/recharge_stalls_table.h"

namespace ozu {

namespace {

long long activityField(const nlohmann::json& j, const char* key) {
    return j.is_object() ? readWholeField(j, key).value_or(0) : 0;
}

bool anyOpenTier(const std::vector<long long>& taken, std::size_t tiers,
                 const std::function<bool(std::size_t)>& reached) {
    for (std::size_t i = 0; i < tiers && i < taken.size(); ++i)
        if (taken[i] == 0 && reached(i)) return true;
    return false;
}

}  // namespace

std::vector<long long> activityFlags(const nlohmann::json& value) {
    std::vector<long long> out;
    if (value.is_string()) {
        for (const std::string& part : split(value.get<std::string>(), "|"))
            out.push_back(wholeNumber(nlohmann::json(part)).value_or(-1));
    } else if (value.is_array()) {
        for (const nlohmann::json& v : value) out.push_back(wholeNumber(v).value_or(-1));
    }
    return out;
}

long long activityDay(long long now, long long start) {
    const long long passed = now - start;
    return passed <= 0 ? 0 : (passed + 86399) / 86400;
}

bool activityAwardDue(const nlohmann::json& record, const AppTables& tables) {
    const auto details = record.find("details");
    if (details == record.end() || !details->is_object()) return false;
    const long long id = activityField(record, "table_id");
    switch (static_cast<Activities>(id)) {
        case Activities::Consume: {
            const std::vector<long long> taken = activityFlags(details->value("is_awards", nlohmann::json()));
            const nlohmann::json setting = details->value("setting_info", nlohmann::json::object());
            const std::vector<long long> stalls = activityFlags(
                setting.is_object() ? setting.value("stalls", nlohmann::json()) : nlohmann::json());
            const long long spent = activityField(*details, "consume_count");
            return anyOpenTier(taken, stalls.size(), [&](std::size_t i) { return stalls[i] <= spent; });
        }
        case Activities::DailyCharge: {
            const long long price =
                tables.misc ? static_cast<long long>(
                                  tables.misc->getNumber("activity_daily_charge_price").value_or(0))
                            : 0;
            const std::vector<long long> charged =
                activityFlags(details->value("charge_str", nlohmann::json()));
            auto days = static_cast<std::size_t>(
                std::count_if(charged.begin(), charged.end(), [price](long long c) { return c >= price; }));
            if (days >= 5) days = 6;
            const std::vector<long long> taken = activityFlags(details->value("award_str", nlohmann::json()));
            return anyOpenTier(taken, days, [](std::size_t) { return true; });
        }
        case Activities::Charge: {
            if (!tables.activityCharge) return false;
            const std::vector<long long> taken = activityFlags(details->value("is_awards", nlohmann::json()));
            const long long charged = activityField(*details, "charge_count");
            const auto& rows = tables.activityCharge->names();
            std::size_t i = 0;
            for (const auto& [row, name] : rows) {
                if (i < taken.size() && taken[i] == 0 &&
                    tables.activityCharge->recharge(row) <= static_cast<double>(charged))
                    return true;
                ++i;
            }
            return false;
        }
        case Activities::GrowthFund:
            if (activityField(*details, "is_buy") == 1) return false;
            break;
        case Activities::PointExchange:
        case Activities::ServerCharge:
        case Activities::SevenPurpose:
        case Activities::StoneFeedback:
        case Activities::SpringDial:
        case Activities::VipWeekGift:
        case Activities::SakuraCharge:
        case Activities::PetBagBigSell:
        case Activities::PetAndGirls:
        case Activities::SINGLE_DOG:
        case Activities::GROW_UP:
        case Activities::SmallMonthCard:
            return false;
        default:
            break;
    }
    return activityField(*details, "can_award") == 1 && activityField(*details, "is_awarded") == 0;
}

void sortActivityList(nlohmann::json& list, const AppTables& tables, long long now) {
    if (!list.is_array()) return;
    auto rank = [&](const nlohmann::json& r) {
        const long long id = activityField(r, "table_id");
        const int lead = id == static_cast<long long>(Activities::SevenLogin) ? 0
                         : id == static_cast<long long>(Activities::GROW_UP)  ? 1
                         : activityField(r, "end_time") > now                 ? 2
                                                                              : 3;
        const double seque = tables.activities ? tables.activities->seque(id) : 1;
        return std::pair{lead, seque};
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const nlohmann::json& a, const nlohmann::json& b) { return rank(a) < rank(b); });
}

}  // namespace ozu
