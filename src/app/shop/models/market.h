#pragma once

#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/core/enums/market_type.h"
#include "app/core/error_code.h"
#include "app/model/base_model.h"

namespace ozu {

// A market of items in three kinds. The model can be made, but no screen asks for it.
class Market : public BaseModel {
public:
    using Callback = std::function<void(error)>;
    using Entries = std::map<long long, nlohmann::json>;

    explicit Market(ModelContext& context) : BaseModel(context) {}
    void onRegister() override;

    // Loaded once: a later call answers OK at once. A load that failed still counts as done.
    void loadMarketInfo(Callback callback = {});
    void buy(long long tableID, Callback callback = {});

    const Entries& getMarketInfos(MarketType type) const;
    // Nothing when no kind holds the id.
    const nlohmann::json* getMarketInfo(long long tableID) const;
    bool isLoaded() const { return isLoaded_; }
    std::optional<long long> expireTime() const { return expireTime_; }

    void onList_(const nlohmann::json& answer);

private:
    void onBuy_(Event& e);
    std::optional<long long> now_() const;

    Entries gloryIDs_, normalIDs_, specialIDs_;
    bool isLoaded_ = false;
    std::optional<long long> expireTime_;
};

}  // namespace ozu
