/*
 * Lists the campaign stages and special ways that yield one item, and takes the player to the one
 * tapped. willOpen hides the nodes and gathers stages_ and ways_, then build fills the window once
 * the world map has loaded. reloadList makes the rows anew from those lists and from progress_, so
 * progress_ has to be refreshed before it, as build and update do. A tapped stage goes through
 * enterCampaign, which checks entry, loads the map again and opens the chapter window, with
 * entering_ holding off further taps meanwhile.
 */
#include "app/heroes/windows/hero_honor_window.h"

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/heroes/nodes/source_list.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/item_table.h"
#include "app/tables/rank_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/campaign_host.h"
#include "app/ui/label_options.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

constexpr engine::Color4B HONOR_ROW_GROUND{80, 66, 52, 255};
constexpr engine::Color4B HONOR_PLAIN{230, 230, 230, 255};
constexpr engine::Color4B HONOR_GREEN{90, 230, 90, 255};
constexpr engine::Color4B HONOR_BLUE{90, 160, 250, 255};
constexpr engine::Color4B HONOR_RED{240, 90, 80, 255};
constexpr float HONOR_ROW_WIDTH = 520;

// The anchor is the middle of the left edge, so x is where the text starts and longer text grows
// to the right.
engine::LabelPtr rowLabel(const std::string& text, float x, float y, engine::Color4B color = HONOR_PLAIN) {
    engine::LabelPtr l = app().assets().loadLabel(labelOptions(text, 20, color));
    l->setAnchorPoint({0, 0.5f});
    l->setPosition({x, y});
    return l;
}

// Every stage of the list but its entries 0: counting rows from the front would drop a stage
// that stands after a 0.
std::vector<long long> wholeList(const std::vector<double>& list) {
    // For example {101, 0, 103} gives {101, 103}, in the same order; an empty list gives an empty
    // one.
    std::vector<long long> out;
    for (double v : list)
        if (v != 0) out.push_back(static_cast<long long>(v));
    return out;
}

}  // namespace

void HeroHonorWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    addBlockLayerWithTouchEvent(engine::Color4B{0, 0, 0, 200}, [] {});
    // Hidden until build() has real values for them, so a slow or failed map load shows no
    // half-filled window.
    for (const char* node : {"icon", "name", "own_txt", "own_num", "title", "list"})
        require(node)->setVisible(false);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self_) return;
    itemId_ = readWholeField(params, "itemId").value_or(0);
    forceGo_ = params.value("force_go", false);
    const AppTables& tables = app().tables();
    // An array here replaces the table's stages altogether, even when it is empty; a missing value
    // or one of another type falls back to the table.
    if (const auto it = params.find("fake_map"); it != params.end() && it->is_array()) {
        for (const auto& id : *it)
            if (auto v = readWhole(id, "stage id"); v && *v != 0) stages_.push_back(*v);
    } else {
        stages_ = wholeList(tables.item->map(itemId_));
    }
    // The ways come from the table in both cases: fake_map replaces stages only.
    ways_ = wholeList(tables.item->specialDrops(itemId_));
    // The reply can come after the window has gone, so the callback tests this weak pointer before
    // it touches any member.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self_->loadWorldMap([this, alive](error err) {
        // Without the map the window stays empty: the connection has offered its retry already.
        if (alive.expired() || err != error::OK) return;
        build();
    });
}

void HeroHonorWindow::build() {
    const AppTables& tables = app().tables();
    progress_ = StageProgress::of(*self_);
    // The picture and name may belong to another id than the count and sources: with itemId 500
    // and an item whose table_id is 12, the window shows 12 but counts and lists the sources of
    // 500.
    const nlohmann::json& item = openParams().contains("item") ? openParams()["item"] : nlohmann::json();
    const long long shownId = readWholeField(item, "table_id").value_or(itemId_);
    engine::NodePtr icon = require("icon");
    icon->removeAllChildren();
    setItemBorder(icon, shownId, installedPictureSources());
    require<engine::Label>("name")->setString(tables.item->name(shownId));
    require<engine::Label>("own_txt")->setString(tr("OWN"));
    require<engine::Label>("title")->setString(tr("GET_WAY"));
    for (const char* node : {"icon", "name", "own_txt", "own_num", "title", "list"})
        require(node)->setVisible(true);
    // Opens the way for update(), which until now returned at once, so a battle closing before the
    // map is loaded draws nothing.
    laidOut_ = true;
    reloadList();
}

void HeroHonorWindow::update() {
    if (!laidOut_ || !self_) return;
    progress_ = StageProgress::of(*self_);
    reloadList();
}

void HeroHonorWindow::reloadList() {
    const AppTables& tables = app().tables();
    const Backpack* bag = self_->getBackpack();
    require<engine::Label>("own_num")->setString(std::to_string(bag ? bag->getItemNumByID(itemId_) : 0));
    std::vector<engine::NodePtr> rows;
    // A finger that moved 20 points up or down scrolled the list: its release taps nothing.
    constexpr SourceTapRule tapRule{.upDownOnly = true};
    // `fill` runs at once, so it may capture locals by reference. `tap` runs after reloadList has
    // returned, so it must capture by value.
    auto addRow = [&](std::function<void(engine::NodePtr&)> fill, std::function<void()> tap) {
        engine::NodePtr row = engine::LayerColor::create(HONOR_ROW_GROUND, HONOR_ROW_WIDTH, ROW_HEIGHT - 6);
        fill(row);
        rows.push_back(row);
        onSourceTap(row, tapRule, std::move(tap));
    };
    for (long long stage : stages_) {
        addRow(
            [&](engine::NodePtr& row) {
                const auto chapter = static_cast<long long>(tables.campaign->chapter(stage));
                const auto type = static_cast<long long>(tables.campaign->campaignType(stage));
                row->addChild(rowLabel(formatText(tr("CHAPTER_NUMBER"), chapter), 16, 56));
                // A type other than 1, 2 or 3 leaves kind null and its row without this label.
                // That is also why the last colour below needs no test: only type 3 gets that far.
                const char* kind = type == 1   ? "CAMPAIGN"
                                   : type == 2 ? "CAM_LEV2"
                                   : type == 3 ? "CAM_LEV3"
                                               : nullptr;
                if (kind)
                    row->addChild(rowLabel(tr(kind), 150, 56,
                                           type == 1   ? HONOR_GREEN
                                           : type == 2 ? HONOR_BLUE
                                                       : HONOR_RED));
                row->addChild(rowLabel(tr("CHAPTER") + " " + tables.campaign->campaignName(stage), 16, 22));
                auto tries =
                    rowLabel(formatText(tr("TIMES_AND_TIMES"), progress_.dailyLeft(stage), 3LL), 330, 22);
                tries->setName("tries");
                row->addChild(tries);
                row->setName("stage_" + std::to_string(stage));
            },
            [this, stage] {
                manager().hooks().playButtonSound();
                enterCampaign(stage);
            });
    }
    for (long long way : ways_) {
        addRow(
            [&](engine::NodePtr& row) {
                // A way without a picture keeps its row; the text stays at x 100, so the rows
                // still line up.
                if (engine::SpritePtr picture = app().assets().loadSprite(tables.heroGetWay->getIcon(way))) {
                    // Scales to a height of 60: a picture 120 high gets 0.5. The max keeps a
                    // height of 0 from dividing by zero.
                    picture->setScale(60 / std::max(1.0f, picture->getContentSize().height));
                    // The row is 84 - 6 = 78 high, so 84 / 2 - 3 = 39 is its middle.
                    picture->setPosition({50, ROW_HEIGHT / 2 - 3});
                    row->addChild(picture);
                }
                row->addChild(rowLabel(tables.heroGetWay->getTranslation(way), 100, ROW_HEIGHT / 2 - 3));
            },
            [this, way] {
                manager().hooks().playButtonSound();
                navigateToHeroGetWay(static_cast<int>(way));
            });
    }
    fillSourceList(require("list"), rows, ROW_HEIGHT, 6);
}

void HeroHonorWindow::enterCampaign(long long stage) {
    const AppTables& tables = app().tables();
    // A second tap while the first is still loading ends here, as does a stage without a chapter
    // above 0.
    if (entering_ || tables.campaign->chapter(stage) <= 0 || !self_) return;
    // force_go skips this check, and the flag is handed on inverted to goToCampaign at the end.
    if (!forceGo_)
        if (auto refusal = stageEntryRefusal(stage, progress_, *tables.campaign)) {
            ToastWindow::open(manager(), tr(*refusal));
            return;
        }
    const auto type = static_cast<long long>(tables.campaign->campaignType(stage));
    // Types 1 and 2 share chapter window kind 1; any other type opens kind 3.
    const int kind = type == 1 || type == 2 ? 1 : 3;
    // Set before the load, since the reply comes later. Each way out with the window still alive
    // must clear it, or no stage could be tapped again.
    entering_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self_->loadWorldMap([this, alive, stage, kind](error err) {
        if (alive.expired()) return;
        if (err != error::OK) {
            entering_ = false;
            return;
        }
        // The chapter window opens asynchronously too, so the window's life is tested a second
        // time.
        openChapterWindowAsync({{"campaign_type", kind}}, [this, alive, stage] {
            if (alive.expired()) return;
            entering_ = false;
            // If the map window isn't there or isn't a CampaignStageHost, the cast gives null and
            // the jump is skipped.
            if (auto map = std::dynamic_pointer_cast<CampaignStageHost>(manager().getWindow("campaign_map")))
                map->goToCampaign(stage, !forceGo_);
        });
    });
}

}  // namespace ozu
