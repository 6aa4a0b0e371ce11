#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

// The client's copy of the shops: which are open, each loaded shop's products, its paid
// refreshes today and when its contents were taken. The server decides every price and outcome.
class Shop : public BaseModel, public ShopAccess {
public:
    struct Status {
        bool loaded = false;
        bool open = false;
        bool countDown = false;
        // Seconds of the day (UTC+8) when the contents arrived; none for a status from the list.
        std::optional<long long> refreshTime;
    };
    struct HotHero {
        nlohmann::json hotHero, costStone, isAwarded;
    };
    using Products = std::shared_ptr<nlohmann::json>;

    explicit Shop(ModelContext& context);
    void onRegister() override;

    void loadShopList(nlohmann::json params, LoadCallback callback = {});
    void loadShopInfo(const nlohmann::json& params, LoadCallback callback) override;
    // `cost` is the price the player agreed to; the server refuses another.
    void refreshShop(nlohmann::json params, LoadCallback callback = {});
    void buy(nlohmann::json params, LoadCallback callback = {});
    void closeShop(int shopType);
    void buyExclusiveShop(nlohmann::json params = nlohmann::json::object(), LoadCallback callback = {});
    void onShopList_(const nlohmann::json& answer);

    bool isOpen(int shopType) const;
    bool isLoaded(int shopType) const;
    bool isCountDown(int shopType) const;
    long long getLastTime(int shopType) const;
    bool canAutoRefresh(int shopType) const;
    const std::vector<int>& getOpenList() const { return openList_; }
    std::size_t getOpenNum() const { return openList_.size(); }
    const std::vector<int>& getGuildOpenList() const { return guildOpenList_; }
    std::size_t getGuildOpenNum() const { return guildOpenList_.size(); }
    std::vector<int> getShownOpenList() const;
    int shopTypeByChapter(long long chapterId) const;
    bool isTeamShop(int shopType) const;

    // The shop's product list, shared with the windows (never null); a purchase marks it in place.
    Products products(int shopType);
    long long refreshTimes(int shopType) const;
    const Status* status(int shopType) const;
    // The guild's chapter reset takes the mark off so the shop loads again.
    void setUnloaded(int shopType);
    const HotHero* hotHero(int shopType) const;

private:
    void onShopInfo_(Event& e);
    void onShopBuy_(Event& e);
    void onOpenShopType_(Event& e);
    void onCloseShopType_(Event& e);
    void onUpdateOnTime_(Event& e);
    bool teamShopAllowed_(int shopType) const;
    void rebuildOpenLists_();
    std::optional<long long> secondsOfDay_() const;

    std::map<int, Products> items_;
    std::map<int, long long> refreshTimes_;
    std::map<int, long long> openTimes_;
    std::map<int, Status> statuses_;
    std::map<int, HotHero> hotHero_;
    std::vector<int> openList_;
    std::vector<int> guildOpenList_;
    std::map<long long, int> shopTypeByChapter_;
};

}  // namespace ozu
