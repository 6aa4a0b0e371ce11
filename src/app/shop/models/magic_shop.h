#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/enums/item_type.h"
#include "app/core/error_code.h"
#include "app/model/base_model.h"

namespace ozu {

// A shop of a few goods (runes, heroes, summon scrolls) that refreshes on a timer. No screen
// offers it: nothing creates it while the client runs.
class MagicShop : public BaseModel {
public:
    using Callback = std::function<void(error)>;
    struct Goods {
        long long tableId = 0;
        ItemType itemType = ItemType::UNKOWN;
        nlohmann::json item;
        long long isBought = 0;
    };

    explicit MagicShop(ModelContext& context) : BaseModel(context) {}
    ~MagicShop() override;
    void onRegister() override;

    // No request while the list is loaded and its refresh time lies ahead.
    void loadShopInfo(Callback callback = {});
    void buy(long long pos, Callback callback = {});
    void refresh(Callback callback = {});
    void unlock(Callback callback = {});

    ItemType getItemType(long long tableId) const;
    long long getItemID(long long tableId) const;
    // What a goods' square shows: a hero's avatar picture with the star to show it at. Nothing for
    // no entry or a bought one, nor for runes and scrolls, whose tables the client does not ship.
    struct Icon {
        std::string image;
        int star = 0;
    };
    std::optional<Icon> getItemIcon(long long tableId) const;
    // A hero's name; nothing for runes and scrolls, whose tables the client does not ship.
    std::optional<std::string> getItemName(long long tableId) const;

    const std::map<long long, Goods>& items() const { return items_; }
    std::optional<long long> nextRefreshTime() const { return nextRefreshTime_; }
    bool isLoaded() const { return isLoaded_; }

    // Replies, also reached by the requests' callbacks: only unlocks come as events.
    void onList_(const nlohmann::json& answer);
    void onBuy_(const nlohmann::json& answer);
    void onUnlock_(const nlohmann::json& answer);

private:
    std::optional<long long> now_() const;
    // When the list's time is up the shop may be refreshed: said unless the shop screen is open.
    void startRefreshTimer_(long long seconds);
    void stopRefreshTimer_();

    std::map<long long, Goods> items_;
    std::optional<long long> nextRefreshTime_;
    bool isLoaded_ = false;
    std::optional<int> refreshTimer_;
};

}  // namespace ozu
