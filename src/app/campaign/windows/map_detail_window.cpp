#include "app/campaign/windows/map_detail_window.h"

#include "app/app_context.h"
#include "app/app_tables.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/common/enum_value.h"
#include "app/common/enums/campaign_type.h"
#include "app/common/enums/select_team_type.h"
#include "app/common/font_type.h"
#include "app/common/json_number.h"
#include "app/common/pictures/borders.h"
#include "app/common/pictures/picture_sources.h"
#include "app/common/shared/prompts.h"
#include "app/common/ui/toast_window.h"
#include "app/common/ui/window_manager.h"
#include "app/model/model_manager.h"
#include "engine/nodes/label.h"
#include "framework/node_text.h"

namespace ozu {
namespace {

std::string colonText(const BaseWindow& w, std::string_view key) {
    return w.manager().hooks().translate(key) + w.manager().hooks().translate("COLON");
}

long long field(const nlohmann::json& record, const char* key, long long fallback) {
    if (!record.is_object() || !record.contains(key)) return fallback;
    return wholeNumber(record[key]).value_or(fallback);
}

}  // namespace

void MapDetailWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const nlohmann::json& p = openParams();
    campaignId_ = wholeNumber(p.value("campaign_id", nlohmann::json())).value_or(0);
    campaignType_ = static_cast<int>(
        wholeNumber(p.value("campaign_type", nlohmann::json())).value_or(wire(CampaignType::NORMAL)));
    if (p.contains("campaign_info") && p["campaign_info"].is_object()) record_ = p["campaign_info"];
    updateLayer();
    if (auto caption = nodeAs<engine::Label>("start_txt"))
        caption->setString(manager().hooks().translate("FIGHT_PREPARE"));
    onRelease(require("start_btn"), [this] {
        manager().hooks().playButtonSound();
        startBattle();
    });
    if (hasApp()) {
        setTexts();
        setEnemies();
        setDrops();
    }
    // The map behind stays undimmed but takes no touches.
    addBlockLayer(engine::Color4B{0, 0, 0, 1});
}

long long MapDetailWindow::star() const {
    return field(record_, "star", 0);
}

long long MapDetailWindow::getDailyLimit() const {
    const double tableLimit = hasApp() ? app().tables().campaign->dailyLimit(campaignId_) : 0;
    if (tableLimit > 0) return field(record_, "dailyLimit", 0);
    return -1;
}

void MapDetailWindow::updateLayer() {
    const long long left = getDailyLimit();
    sweepNum_ = left >= 0 ? static_cast<int>(std::min<long long>(10, left)) : 10;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("sweep_txt"), tr("PASS_CHECK"), wire(fontType::BROWN_DESC));
    // The backpack comes with the items; until then no sweep ticket is counted.
    setStringByType(*require<engine::Label>("sweep_num"), 0.0, wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("sweep_one_txt"), tr("SWEEP"), wire(fontType::TEXT));
    setStringByType(
        *require<engine::Label>("sweep_ten_txt"),
        sweepNum_ > 0 ? tr("SWEEP") + std::to_string(sweepNum_) + tr("SECOND") : tr("CAN_NOT_SWEEP"),
        wire(fontType::TEXT));

    const double limit = hasApp() ? app().tables().campaign->dailyLimit(campaignId_) : 0;
    const bool limitLine = limit > 0;
    for (const char* name : {"left_time_txt", "left_time_num"}) require(name)->setVisible(limitLine);
    if (limitLine) {
        setStringByType(*require<engine::Label>("left_time_txt"), colonText(*this, "LEFT_COUNT"),
                        wire(fontType::BROWN_DESC));
        setStringByType(*require<engine::Label>("left_time_num"),
                        std::to_string(field(record_, "dailyLimit", 0)) + "/" +
                            std::to_string(static_cast<long long>(limit)),
                        wire(fontType::TEXT));
    }
    require("add_count_btn")
        ->setVisible(limitLine && campaignType_ == wire(CampaignType::SUPER) &&
                     field(record_, "dailyLimit", 0) <= 0);

    const long long stars = star();
    for (int i = 1; i <= 3; ++i) {
        require("star_bright" + std::to_string(i))->setVisible(i <= stars);
        require("star_gray" + std::to_string(i))->setVisible(stars >= 1);
    }
    require("sweep_node")->setVisible(stars >= 3);
}

void MapDetailWindow::setTexts() {
    const CampaignTable& table = *app().tables().campaign;
    const nlohmann::json& p = openParams();
    const std::string title = p.value("campaign_title", nlohmann::json()).is_string()
                                  ? p["campaign_title"].get<std::string>()
                                  : table.campaignName(campaignId_);
    const std::string desc = p.value("campaign_desc", nlohmann::json()).is_string()
                                 ? p["campaign_desc"].get<std::string>()
                                 : table.campaignDesc(campaignId_);
    setStringByType(*require<engine::Label>("campaign_title"), title, wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("des_txt"), desc, wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("consume_txt"), colonText(*this, "CONSUME_GAS"),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("consume_num"), table.energyCost(campaignId_),
                    wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("enemy_txt"), colonText(*this, "ENEMY_ARRAY"),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("item_txt"), colonText(*this, "PROBABLY_OBTAIN"),
                    wire(fontType::BROWN_DESC));
}

void MapDetailWindow::setEnemies() {
    const CampaignTable& table = *app().tables().campaign;
    const std::vector<double>& monsters = table.monsterDisplay(campaignId_);
    const std::vector<double>& quality = table.monsterQuality(campaignId_);
    const std::vector<double>& stars = table.monsterStar(campaignId_);
    engine::NodePtr contain = require("enemy_contain");
    contain->removeAllChildren();
    const PictureSources sources = PictureSources::installed();
    float x = 0;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        const bool boss = i + 1 == monsters.size();
        const float size = boss ? BOSS_SIZE : ENEMY_SIZE;
        auto holder = engine::Node::create();
        holder->setName("enemy" + std::to_string(i + 1));
        holder->setContentSize({size, size});
        holder->setPosition({x, (BOSS_SIZE - size) / 2});
        contain->addChild(holder);
        AvatarBorderParams params;
        params.container = holder;
        params.hero = static_cast<int>(monsters[i]);
        if (i < quality.size()) params.color = quality[i];
        if (i < stars.size()) params.star = static_cast<int>(stars[i]);
        params.showLevel = false;
        setAvatarBorderWithTips(params, sources);
        if (boss) {
            auto tag = engine::Sprite::create("windows/main_building/campaign_map/leader_tag.png");
            tag->setName("leader_tag");
            tag->setPosition({size / 2, size});
            holder->addChild(tag, 100);
        }
        x += size + ENEMY_GAP;
    }
}

void MapDetailWindow::setDrops() {
    const std::vector<double>& items = app().tables().campaign->itemDisplay(campaignId_);
    engine::NodePtr contain = require("item_contain");
    contain->removeAllChildren();
    const PictureSources sources = PictureSources::installed();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto holder = engine::Node::create();
        holder->setName("item" + std::to_string(i + 1));
        holder->setContentSize({100, 100});
        holder->setPosition({i * ITEM_CELL, 0});
        contain->addChild(holder);
        setItemBorder(holder, static_cast<int64_t>(items[i]), sources);
    }
}

void MapDetailWindow::startBattle() {
    if (getDailyLimit() == 0) {
        ToastWindow::open(manager(), manager().hooks().translate("NOT_ENOUGH_SWEEP_TIME"));
        return;
    }
    if (selfPlayer_ && hasApp() &&
        app().tables().campaign->energyCost(campaignId_) > selfPlayer_->getEnergy()) {
        showNotEnoughEnergy();
        return;
    }
    // The guild's hired heroes come with the guild; until then the plain team window opens.
    // The detail's layer takes every touch below it, the team window's included: it gives way.
    if (manager().openWindow("select_team", {{"type", wire(SelectTeamType::CAMPAIGN)},
                                             {"campaignType", campaignType_},
                                             {"campaignID", campaignId_}}))
        manager().closeWindow(this);
}

void MapDetailWindow::willClose(const nlohmann::json& params) {
    if (campaignType_ == wire(CampaignType::NORMAL) || campaignType_ == wire(CampaignType::SUPER)) {
        if (auto map = std::dynamic_pointer_cast<CampaignMapWindow>(manager().getWindow("campaign_map"))) {
            map->hideTopSprite(false);
            map->hideTypeChangeBtn(false);
        }
    }
    BaseWindow::willClose(params);
}

}  // namespace ozu
