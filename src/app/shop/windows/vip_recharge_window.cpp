/*
 * Shows the recharge grid in a dialog of its own: willOpen() finds the player and creates the
 * grid, then refreshWindow() fills the header and loads the tiles. The grid has to exist before
 * the first refresh, which uses it without a check.
 */
#include "app/shop/windows/vip_recharge_window.h"

#include "app/app_context.h"
#include "app/model/model_manager.h"
#include "app/shop/windows/vip_header.h"
#include "app/shop/windows/vip_recharge_grid.h"

namespace ozu {

VipRechargeWindow::VipRechargeWindow(WindowManager& manager, std::optional<std::string> name,
                                     nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {}

VipRechargeWindow::~VipRechargeWindow() = default;

void VipRechargeWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    grid_ = std::make_unique<VipRechargeGrid>(*this, require("list_1"));
    refreshWindow();
}

void VipRechargeWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void VipRechargeWindow::refreshWindow() {
    // Without a player the header and the grid stay unfilled.
    if (!self_) return;
    VipHeader::fill(*this, self_->vip, self_->charge);
    grid_->load(*self_);
}

}  // namespace ozu
