#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"

namespace ozu {

// "award_list": the heroes one summon pool can give. Only the hidden list button of a summon card
// opens it, so no player meets it yet; it gathers the heroes and shows nothing.
class AwardListWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 0> REQUIRED_NODES{};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    const std::vector<int64_t>& heroes() const { return heroes_; }

private:
    std::vector<int64_t> heroes_;
};

// The heroes of one pool, in table order; a cell naming several pools names none.
std::vector<int64_t> poolHeroes(const std::string& dropboxCell);

}  // namespace ozu
