#pragma once

#include <optional>
#include <string>

#include "app/dialogs/award_window.h"

namespace ozu {

// The award pop-ups that other screens open with what they were handed, each turned into award
// records and shown as the common pop-up shows its awards.

// "recycle_award": what a recycle yielded, one magic kind a cell ({resolve_types, resolve_nums,
// resolve_crits}, entry by entry); a critical yield names its multiplier.
class RecycleAwardWindow : public AwardWindow {
public:
    using AwardWindow::AwardWindow;

    // One {kind, num, crit} record per yielded kind; kinds and counts that are not whole numbers
    // above 0 give none, a missing or invalid multiplier counts as 1.
    static nlohmann::json yields(const nlohmann::json& params);
    // The picture of a magic kind (11 dust, 12 liquid, 13 energy), none for another kind.
    static const char* kindIcon(long long kind);
    static const char* kindName(long long kind);

protected:
    nlohmann::json recordsOf(const nlohmann::json& params) const override;
    std::optional<std::string> caption(const nlohmann::json& params) const override;
    engine::NodePtr buildItem(const nlohmann::json& record, std::size_t index) override;
    void followUpOnClose() override {}
};

// "alert_award": awards under a title the opener gives ({awards, name}).
class AlertAwardWindow : public AwardWindow {
public:
    using AwardWindow::AwardWindow;

protected:
    std::optional<std::string> caption(const nlohmann::json& params) const override;
    void followUpOnClose() override {}
};

// "exchange_material": the currencies the exchanged materials became ({currency_change}: a record
// of currency keys and amounts, or a list of award records).
class ExchangeMaterialWindow : public AwardWindow {
public:
    using AwardWindow::AwardWindow;

    // One award record per currency that rose; unknown keys and amounts not above 0 give none.
    static nlohmann::json currencyAwards(const nlohmann::json& change);

protected:
    nlohmann::json recordsOf(const nlohmann::json& params) const override;
    std::optional<std::string> caption(const nlohmann::json& params) const override;
    void followUpOnClose() override {}
};

// "halloween_award_items": what a firework notice gave (its `awards`, else its `items`).
class HalloweenAwardItemsWindow : public AwardWindow {
public:
    using AwardWindow::AwardWindow;

protected:
    nlohmann::json recordsOf(const nlohmann::json& params) const override;
    std::optional<std::string> caption(const nlohmann::json& params) const override;
    void followUpOnClose() override {}
};

}  // namespace ozu
