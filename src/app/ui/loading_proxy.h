#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace ozu {

class WindowManager;

// Counts the pending loads; the overlay is open while the count is above 0.
class LoadingProxy {
public:
    static constexpr const char* WINDOW_NAME = "loading";

    explicit LoadingProxy(WindowManager& manager) : manager_(manager) {}

    // The delay (seconds until the spinner shows) counts only for the load that opens the overlay.
    void addLoading(std::optional<float> delay = std::nullopt);
    void removeLoading();
    void reset();
    void setLoadingPercent(double percent);
    void openBattleLoading(const nlohmann::json& params);
    void closeBattleLoading();

    int count() const { return count_; }

private:
    void closeOverlay();

    WindowManager& manager_;
    int count_ = 0;
};

}  // namespace ozu
