/*
 * Runs a window with two views, recharge tiles and privilege pages, of which windowState_ shows
 * one at a time. willOpen() creates the grid and both privilege lists, then init_() reads the
 * player's level, settles the page, fills the header and draws the current view. refreshWindow()
 * repeats init_(), while the switch and the arrows redraw only the part below the header. level_
 * is the player's own level and pageLevel_ the page being looked at; vipPages() combines the two
 * into the left and right page.
 */
#include "app/shop/windows/vip_window.h"

#include "app/app_context.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/text_helpers.h"
#include "app/helpers/sounds.h"
#include "app/model/model_manager.h"
#include "app/pictures/rich_text.h"
#include "app/shop/windows/vip_header.h"
#include "app/shop/windows/vip_recharge_grid.h"
#include "app/tables/app_tables.h"
#include "app/tables/vip_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

engine::Color4B rgba(const Rgba& c) {
    return engine::Color4B{c.r, c.g, c.b, c.a};
}

// The list starts at the area's own origin and takes its full size, so the layout node alone
// decides where the privileges appear and how wide a line is.
UIListViewPtr privilegeList(const engine::NodePtr& area, std::string_view name) {
    const engine::Size size = area->getContentSize();
    ListViewParams params;
    params.viewRect = engine::Rect{0, 0, size.width, size.height};
    params.direction = UIScrollView::DIRECTION_VERTICAL;
    params.alignment = UIListView::ALIGNMENT_LEFT;
    UIListViewPtr list = UIListView::create(params);
    list->setName(std::string(name));
    list->setBounceable(true);
    area->addChild(list);
    return list;
}

}  // namespace

VipWindow::VipWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {
    // A parameter that is missing or of another type is passed over, which leaves the recharge
    // view first and the page unpinned.
    const nlohmann::json& p = openParams();
    if (p.is_object() && p.contains("windowState") && p["windowState"].is_boolean())
        windowState_ = p["windowState"].get<bool>();
    // Setting middleLev_ as well marks the page as given, which initVipNum() checks on every
    // refresh.
    if (p.is_object() && p.contains("middleLev") && p["middleLev"].is_number_integer())
        middleLev_ = pageLevel_ = p["middleLev"].get<long long>();
}

VipWindow::~VipWindow() = default;

void VipWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    grid_ = std::make_unique<VipRechargeGrid>(*this, require("list_1"));
    leftList_ = privilegeList(require("help_left_list"), "privileges_left");
    rightList_ = privilegeList(require("help_right_list"), "privileges_right");
    onRelease(require("vip_btn"), [this] {
        manager().hooks().playButtonSound();
        switchView();
    });
    onRelease(require("last"), [this] { updateShowLevel(-1); });
    onRelease(require("next"), [this] { updateShowLevel(1); });
    // Comes last because it draws into the grid and the lists created above.
    init_();
}

void VipWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Placed once the window stands where it opens, so the dark layer covers the whole stage.
    addBlockLayerWithNoTouchEvent();
}

void VipWindow::refreshWindow() {
    init_();
}

// The level is copied from the player on each run, so a refresh after a level change reaches the
// header and the pages alike.
void VipWindow::init_() {
    if (!self_) return;
    level_ = self_->vip;
    initVipNum();
    VipHeader::fill(*this, level_, self_->charge);
    initWindowByState();
}

// With middleLev given, a refresh keeps the page the arrows have reached; without it, a refresh
// returns to the player's level.
void VipWindow::initVipNum() {
    // Opened on a given page, the window keeps its page; otherwise it shows the player's level.
    if (!middleLev_) pageLevel_ = level_;
    // Clamped in both cases: middleLev may be any integer, and the player's level need not have a
    // page of its own.
    pageLevel_ = clampPageLevel(pageLevel_);
}

// The button names the view it leads to, not the one on show: over the recharge tiles it reads
// VIP_PRIVILEGE. Only the visible view is filled; the other is brought up to date when
// switchView() comes back here.
void VipWindow::initWindowByState() {
    const int text = wire(fontType::TEXT);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require("list_1")->setVisible(windowState_);
    require("list_2")->setVisible(!windowState_);
    if (windowState_) {
        setStringByType(*require<engine::Label>("vip_btn_text"), tr("VIP_PRIVILEGE"), text);
        grid_->load(*self_);
    } else {
        setStringByType(*require<engine::Label>("vip_btn_text"), tr("CHARGE"), text);
        updateVipHelpView();
    }
}

void VipWindow::switchView() {
    windowState_ = !windowState_;
    initWindowByState();
}

void VipWindow::updateShowLevel(int step) {
    playSound("ui_exchange");
    // No value from stepPageLevel() means there is no page to step to, and the current one stays.
    if (std::optional<long long> next = stepPageLevel(pageLevel_, step)) pageLevel_ = *next;
    updateVipHelpView();
}

// Both halves come from one vipPages() result, so arrows, level numbers, privileges and labels
// agree on which levels are shown. A new element that depends on the page belongs here too.
void VipWindow::updateVipHelpView() {
    const VipPages pages = vipPages(pageLevel_, level_);
    require("last")->setVisible(pages.showLast);
    require("next")->setVisible(pages.showNext);
    VipHeader::drawLevel(*this, "vip_num_3", pages.left.level, VipHeader::SMALL_LEVEL_SCALE);
    VipHeader::drawLevel(*this, "vip_num_4", pages.right.level, VipHeader::SMALL_LEVEL_SCALE);
    fillPrivileges(*leftList_, pages.left.level, pages.left.held);
    fillPrivileges(*rightList_, pages.right.level, pages.right.held);
    showLabel("left_label", pages.left, true);
    showLabel("right_label", pages.right, false);
}

// A page without a label hides the node, and its old text stays unseen. Brown needs both
// conditions: NOW_AWARD on the left page is brown, while the same key on the right page is blue.
void VipWindow::showLabel(std::string_view node, const VipPage& page, bool left) {
    auto label = require<engine::Label>(node);
    label->setVisible(page.label.has_value());
    if (!page.label) return;
    const bool own = *page.label == "NOW_AWARD";
    const fontType type = left && own ? fontType::BROWN_DESC : fontType::BLUE_TEXT;
    setStringByType(*label, manager().hooks().translate(*page.label), wire(type));
}

// Joins the level's two privilege texts, the second after the first, and makes one row of each
// line. With 3 lines in the first and 2 in the second, the rows are privilege_1 to privilege_5.
// held picks the base colour of the whole page.
void VipWindow::fillPrivileges(UIListView& list, long long level, bool held) {
    const VipTable& vip = *app().tables().vip;
    std::vector<std::string> lines = splitByPattern(vip.vipPrivilege(level), '\n');
    for (std::string& line : splitByPattern(vip.vipPrivilege2(level), '\n')) lines.push_back(std::move(line));
    const engine::Color4B base = rgba(held ? color::WHITE_2 : color::BLUE_2);
    // The same list serves every page, so the rows of the previous level must go before new ones
    // are added.
    list.removeAllItems();
    const float width = list.getViewRect().size.width;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto row = engine::Node::create();
        row->setName("privilege_" + std::to_string(i + 1));
        row->setContentSize({width, PRIVILEGE_LINE_HEIGHT});
        engine::NodePtr text =
            createMultiColorTxt(manager().assets(), lines[i], base, PRIVILEGE_TEXT_SIZE, true);
        // Centres the text in its row: a text 24 high in a row of 30 sits at (30 - 24) / 2 = 3.
        text->setPosition(0, (PRIVILEGE_LINE_HEIGHT - text->getContentSize().height) / 2);
        row->addChild(text);
        UIListViewItemPtr item = list.newItem(row);
        item->setItemSize(row->getContentSize());
        list.addItem(item);
    }
    list.reload();
}

}  // namespace ozu
