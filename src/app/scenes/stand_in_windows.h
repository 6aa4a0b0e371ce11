#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"
#include "engine/nodes/label.h"

namespace ozu {

// The windows the login and the main scene open whose own issues come later: each shows its title
// and what the models already hold, under its window name and with the operations its openers
// call. The issue that builds one deletes its class here and registers its own.

// "announce": the first entry of the decoded announcement.
class AnnounceWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"title", "content", "close"};
    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
