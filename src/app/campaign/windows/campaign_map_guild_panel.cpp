// The campaign map's guild panel (attempts left, the chapter's week, the ranking and the shop) and
// the guild stage entry, which opens the guild stage detail with the copy's live state.
#include "app/app_context.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/shop/models/shop.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/label.h"

namespace ozu {
namespace {

// Drives the guild panel as a small state machine and chains the guild requests behind its
// buttons. Setup wires the buttons but leaves the state at ONLY_BTN, in which both slide buttons
// do nothing; showPanel or hidePanel must set SHOW before sliding works. A slide passes through
// ACTION and ends in SHOW or HIDE. Each request captures a weak pointer to the window and checks
// it in the answer before touching a member, since the window may have closed meanwhile.
constexpr long long CHAPTER_WEEK = 604800;
constexpr float SLIDE_TIME = 0.3f;
// The height of the sliding part when tucked away; fully out it stands at 0, which is also where
// showPanel and hidePanel put it.
constexpr float SLID_IN_Y = 133;

long long fieldOf(const nlohmann::json& record, const char* key) {
    // A field that yields no whole number counts as 0, so a record without is_open reads as a
    // chapter that is not open.
    return readWholeField(record, key).value_or(0);
}

}  // namespace

// Gives attempts left, time left and a percentage, in that order. With 3 attempts of which 1 is
// used and 200000 seconds gone, 404800 seconds remain, so the lines carry 2/3, 4 days 16 hours and
// 20%.
std::array<std::string, 3> CampaignMapWindow::guildPanelLines(
    const nlohmann::json& record, long long times, long long now,
    const std::function<std::string(std::string_view)>& tr) {
    const std::string zeroTime = "0" + tr("UNIT_DAY") + "0" + tr("UNIT_HOUR");
    std::array<std::string, 3> lines{"0/" + std::to_string(times), zeroTime, "0%"};
    // A chapter that is won, not open or has no record keeps all three zero lines.
    if (!record.is_object() || fieldOf(record, "is_win") == 1 || fieldOf(record, "is_open") == 0)
        return lines;
    lines[0] = std::to_string(times - fieldOf(record, "challenge_times")) + "/" + std::to_string(times);
    const long long left = CHAPTER_WEEK - (now - fieldOf(record, "start_time"));
    // The attempts are already written here, so a chapter whose week has run out still shows them,
    // beside zero time and 0%.
    if (left <= 0) return lines;
    lines[1] =
        std::to_string(left / 86400) + tr("UNIT_DAY") + std::to_string(left % 86400 / 3600) + tr("UNIT_HOUR");
    lines[2] = "20%";
    return lines;
}

void CampaignMapWindow::setupGuildPanelBtn() {
    scrollState_ = GuildPanelState::ONLY_BTN;
    require("scroll_node")->setPositionY(0);
    require("label_panel")->setVisible(false);
    require("push_btn")->setVisible(false);
    require("pull_btn")->setVisible(true);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const std::pair<const char*, const char*> captions[] = {{"guild_label_1", "GUILD_MAP_LABEL1"},
                                                            {"guild_label_2", "GUILD_MAP_LABEL2"},
                                                            {"guild_label_3", "GUILD_MAP_LABEL3"},
                                                            {"label_rank", "RANK_TXT"},
                                                            {"label_shop", "SHOP"}};
    for (const auto& [node, key] : captions)
        setStringByType(*require<engine::Label>(node), tr(key), wire(fontType::TEXT));
    // The sliding part takes the touches that land on it; the panel around it lets them through.
    auto swallow = std::make_shared<engine::TouchListener>();
    swallow->swallowTouches = true;
    // The check runs at touch time because the campaign type can differ from touch to touch;
    // outside the guild map the listener declines and the touch goes on to what lies below.
    swallow->onBegan = [this](const engine::Touch&) { return campaignType_ == CampaignType::GUILD; };
    engine::Director::getInstance().getTouchDispatcher().addListener(require("scroll_node"), swallow);
    onRelease(require("pull_btn"), [this] {
        manager().hooks().playButtonSound();
        slideGuildPanel(true);
    });
    onRelease(require("push_btn"), [this] {
        manager().hooks().playButtonSound();
        slideGuildPanel(false);
    });
    onRelease(require("btn_rank"), [this] {
        manager().hooks().playButtonSound();
        openGuildRank();
    });
    onRelease(require("btn_shop"), [this] {
        manager().hooks().playButtonSound();
        openGuildShop();
    });
}

// Sliding out is accepted only from HIDE and sliding in only from SHOW. A tap during ACTION is
// therefore dropped, and two slides cannot overlap.
void CampaignMapWindow::slideGuildPanel(bool out) {
    if (scrollState_ != (out ? GuildPanelState::HIDE : GuildPanelState::SHOW)) return;
    engine::NodePtr scroll = require("scroll_node");
    scroll->stopAllActions();
    require(out ? "pull_btn" : "push_btn")->setVisible(false);
    require(out ? "push_btn" : "pull_btn")->setVisible(true);
    scrollState_ = GuildPanelState::ACTION;
    // The closing callback writes a member of the window, so it first makes sure the window still
    // exists.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    scroll->runAction(engine::Sequence::create(
        {engine::MoveTo::create(SLIDE_TIME, {scroll->getPositionX(), out ? 0.0f : SLID_IN_Y}),
         engine::CallFunc::create([this, alive, out] {
             if (!alive.expired()) scrollState_ = out ? GuildPanelState::SHOW : GuildPanelState::HIDE;
         })}));
}

void CampaignMapWindow::showPanel() {
    if (campaignType_ != CampaignType::GUILD) return;
    engine::NodePtr scroll = require("scroll_node");
    // Stopping a running slide also drops its closing callback, which would have ended ACTION.
    // That is why the state is set by hand below; without it the buttons would stay dead.
    scroll->stopAllActions();
    scroll->setPositionY(0);
    require("label_panel")->setVisible(true);
    require("push_btn")->setVisible(true);
    require("pull_btn")->setVisible(false);
    scrollState_ = GuildPanelState::SHOW;
    // Without guild data the record is a null value, which is not an object, and guildPanelLines
    // answers with its zero lines.
    const nlohmann::json none;
    const nlohmann::json& record = guild_ ? guild_->guildChapter(currentChapter_) : none;
    const long long times =
        hasApp() && app().tables().misc
            ? static_cast<long long>(app().tables().misc->getNumber("team_dungeon_times").value_or(0))
            : 0;
    const long long now = hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
    const auto lines = guildPanelLines(
        record, times, now, [this](std::string_view key) { return manager().hooks().translate(key); });
    // The value labels are named guild_label_1_0 to guild_label_3_0, one above the array index.
    for (int k = 0; k < 3; ++k)
        setStringByType(*require<engine::Label>("guild_label_" + std::to_string(k + 1) + "_0"),
                        lines[static_cast<std::size_t>(k)], wire(fontType::TEXT));
}

void CampaignMapWindow::hidePanel() {
    if (campaignType_ != CampaignType::GUILD) return;
    require("label_panel")->setVisible(false);
    engine::NodePtr scroll = require("scroll_node");
    scroll->stopAllActions();
    scroll->setPositionY(0);
    // SHOW describes the place of the sliding part, which is back at 0, and not the labels, which
    // are hidden. The next slide can then only be inwards.
    scrollState_ = GuildPanelState::SHOW;
}

void CampaignMapWindow::openGuildRank() {
    if (!isInChapter_ || !guild_) return;
    // Kept from the moment of the tap, so the ranking opens under the chapter it was asked for
    // even if the player has moved on by the time of the answer.
    const int chapter = currentChapter_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->loadChapterDamageRank(
        {{"chapter_id", chapter}}, [this, alive, chapter](error err, const nlohmann::json&) {
            if (alive.expired() || err != error::OK || !guild_) return;
            manager().openWindow("damage_rank",
                                 {{"rankList", guild_->getChapterDamageRankList()}, {"chapter_id", chapter}});
        });
}

void CampaignMapWindow::openGuildShop() {
    Shop* shop = hasApp() ? app().models().load<Shop>(ModelType::SHOP) : nullptr;
    if (!shop) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Two requests in a row: the list tells whether a guild shop is open, and only then is the
    // content of one shop loaded and its window opened.
    shop->loadShopList(nlohmann::json::object(), [this, alive, shop](error, const nlohmann::json&) {
        if (alive.expired()) return;
        // Checked when the list arrives, not at the tap: leaving the chapter in between ends in
        // the same toast as having no open shop.
        if (!isInChapter_ || shop->getGuildOpenNum() == 0) {
            ToastWindow::open(manager(), manager().hooks().translate("NO_GUILD_SHOP"));
            return;
        }
        const int type = shop->shopTypeByChapter(currentChapter_);
        shop->loadShopInfo({{"shop_type", type}}, [this, alive, type](error err, const nlohmann::json&) {
            if (!alive.expired() && err == error::OK)
                manager().openWindow("shop_window", {{"shopType", type}});
        });
    });
}

void CampaignMapWindow::enterGuildMapDetailWindow(int64_t campaignId) {
    if (!guild_) return;
    // A copy, because the callback runs later; the chapter and the used attempts handed to the
    // window are those of the moment of entry.
    const nlohmann::json record = guild_->guildChapter(currentChapter_);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->loadGuildMapDetail({{"copy_id", campaignId}},
                               [this, alive, campaignId, record](error err, const nlohmann::json& answer) {
                                   if (alive.expired() || err != error::OK || !guild_) return;
                                   // The guild model turns the answer into the window's
                                   // parameters, and the map adds the three values it knows
                                   // itself.
                                   nlohmann::json params = guild_->takeCopyDetail(campaignId, answer);
                                   params["campaignType"] = wire(campaignType_);
                                   params["chapter"] = fieldOf(record, "chapter_id");
                                   params["challengeTimes"] = fieldOf(record, "challenge_times");
                                   manager().openWindow("guild_campaign_detail", params);
                               });
}

}  // namespace ozu
