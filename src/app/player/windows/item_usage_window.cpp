/*
 * Lists what an item can be composed into and which stages drop it, and leads from a stage card to
 * the campaign map. usageRows turns the tables into plain rows, which the lazy list asks buildRow
 * and card to draw. A tap runs through enterStage, which fetches the campaign progress and keeps
 * it, and then judge, which shows why the stage is locked or opens the map. drag_ keeps a scroll
 * from counting as a tap, and entering_ turns taps away while an entry is under way. Late answers
 * are dropped through a weak pointer once the window is gone.
 */
#include "app/player/windows/item_usage_window.h"

#include "app/app_context.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/window_openers.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/item_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/campaign_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// The campaign type stageLock judges by the super progress; judge passes it on as
// CampaignType::SUPER.
constexpr int ELITE = 3;
// Stands between the two cards of a row and is also added to the row's height.
constexpr float CARD_GAP = 10;

// Items of these types get no section of things to make, not even the line saying there are none.
bool fragmentType(double type) {
    return type == 3 || type == 5 || type == 6;
}

// Progress that cannot be read counts as 0, which locks every stage that has a chapter above 0.
long long whole(const nlohmann::json& v) {
    return wholeNumber(v).value_or(0);
}

// Null both when the node is missing and when it is not a label, so callers test the result before
// writing.
engine::LabelPtr label(const engine::NodePtr& root, std::string_view name) {
    return std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name));
}

}  // namespace

// Works on the table alone and touches no nodes. The array index plus one is the section number: 0
// holds what can be made, 1 receives no entries and 2 holds the stages. An item with three things
// to make and no stages gives six rows: title, two cards, one card, a hidden title, title, text
// line.
std::vector<UsageRow> usageRows(const ItemTable& items, std::int64_t id) {
    std::vector<UsageEntry> sections[3];
    if (!fragmentType(items.type(id).value_or(0))) {
        // A 0 in the table stands for no item and is skipped; the stages below are treated the
        // same way.
        for (std::int64_t made : items.canCompose(id))
            if (made != 0) sections[0].push_back({UsageEntry::ITEM, 1, {}, made, true});
        // Set inside the type check, so for the types left out the section stays empty and its
        // title is hidden.
        if (sections[0].empty()) sections[0].push_back({UsageEntry::TEXT, 1, "NO_COMPOSE_ITEM", 0, true});
    }
    for (double stage : items.map(id))
        if (stage != 0)
            sections[2].push_back({UsageEntry::STAGE, 3, {}, static_cast<std::int64_t>(stage), true});
    if (sections[2].empty()) sections[2].push_back({UsageEntry::TEXT, 3, "ITEM_NO_MAP", 0, true});

    const char* titles[3] = {"MAKABLE_ITEM", "USABLE_HERO", "ITEM_SOURCE"};
    std::vector<UsageRow> rows;
    for (int s = 0; s < 3; ++s) {
        // A title always stands on a row of its own, shown only over entries.
        rows.push_back({{UsageEntry::TITLE, s + 1, titles[s], 0, !sections[s].empty()}});
        UsageRow pair;
        for (const UsageEntry& entry : sections[s]) {
            // Sections hold either a single text line or cards, so no half-filled pair is waiting
            // when a line is pushed.
            if (entry.kind == UsageEntry::TEXT) {
                rows.push_back({entry});
                continue;
            }
            pair.push_back(entry);
            // The exchange hands over the full pair and leaves an empty one for the next two
            // cards.
            if (pair.size() == 2) rows.push_back(std::exchange(pair, {}));
        }
        // With an odd number of cards the last one gets a row to itself.
        if (!pair.empty()) rows.push_back(pair);
    }
    return rows;
}

std::optional<std::string_view> stageLock(long long stage, double chapter, double type, double related,
                                          const CampaignProgress& p) {
    // Types other than ELITE depend on the normal progress alone. Stage ids are compared as
    // numbers, so a larger id counts as further on.
    if (type != ELITE) {
        if (chapter > static_cast<double>(p.normalChapter) || stage > p.normalStage) return "CAMPAIGN_LOCKED";
        return std::nullopt;
    }
    if (chapter > static_cast<double>(p.superChapter) || stage > p.superStage) return "CAMPAIGN_LOCKED";
    const long long normal = static_cast<long long>(related);
    auto star = p.stars.find(normal);
    // A stage without a record and one recorded with no stars are treated alike, as not passed.
    const bool noStar = star == p.stars.end() || star->second <= 0;
    // The related normal stage must be passed as well. With normalStage at 100305, a related stage
    // 100304 lies behind it and needs no star, 100305 needs at least one, and 100306 is refused.
    if (chapter > static_cast<double>(p.normalChapter) || normal > p.normalStage ||
        (normal == p.normalStage && noStar))
        return "NOT_PASS_NORMAL_CAMPAIGN";
    return std::nullopt;
}

void ItemUsageWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    // A missing id becomes 0, and the window goes on with that.
    itemID_ = wholeNumber(openParams().value("id", nlohmann::json())).value_or(0);
    engine::NodePtr icon = require("item_icon");
    icon->removeAllChildren();
    setItemBorder(icon, itemID_, installedPictureSources());
    // Must be filled before reload, since the list's callbacks read the row count and the rows
    // from here.
    rows_ = usageRows(*app().tables().item, itemID_);

    list_ = makeLazyList(
        require("usage_list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(rows_.size()); },
        [this](UIListView& list, int row) { return buildRow(list, row); });
    list_->setName("usage_rows");
    // The list's own scroll events feed the mark that the stage cards consult when a touch ends.
    list_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") drag_.began(e.y);
        if (e.name == "moved") drag_.moved(e.y);
    });
    list_->reload();
}

// The list counts rows from 1, rows_ from 0. A used item is taken back when the list has one to
// spare, otherwise a new one is made.
UIListViewItemPtr ItemUsageWindow::buildRow(UIListView& list, int row) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    const UsageRow& entries = rows_[static_cast<std::size_t>(row - 1)];
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    auto holder = engine::Node::create();
    holder->setName("usage_row_" + std::to_string(row));
    const float width = list.getViewRect().size.width;
    // The first entry decides for the whole row: usageRows makes no empty row and does not mix
    // cards with titles or lines.
    const UsageEntry& first = entries.front();
    if (first.kind == UsageEntry::TITLE || first.kind == UsageEntry::TEXT) {
        engine::NodePtr node =
            app().assets().loadNodeFromJson(first.kind == UsageEntry::TITLE ? TITLE_LAYOUT : TEXT_LAYOUT);
        holder->setContentSize({width, node->getContentSize().height});
        if (auto text = label(node, "text")) text->setString(first.shown ? tr(first.text) : "");
        if (first.kind == UsageEntry::TITLE) {
            // A hidden title still gives the holder its height, so an empty section leaves a gap
            // of one title.
            node->setVisible(first.shown);
            node->setName(first.shown ? "title_" + std::to_string(first.section) : "empty_title");
        }
        holder->addChild(node);
    } else {
        // Cards run from left to right: two cards 200 wide stand at 0 and 210. The row takes its
        // height from the last card placed.
        float x = 0;
        for (const UsageEntry& entry : entries) {
            engine::NodePtr node = card(entry);
            node->setPosition(x, 0);
            x += node->getContentSize().width + CARD_GAP;
            holder->setContentSize({width, node->getContentSize().height + CARD_GAP});
            holder->addChild(node);
        }
    }
    item->addContent(holder);
    // Sized only now, because the holder gets its size while the entries are laid.
    item->setItemSize(holder->getContentSize());
    return item;
}

engine::NodePtr ItemUsageWindow::card(const UsageEntry& entry) {
    const AppTables& tables = app().tables();
    engine::NodePtr node = app().assets().loadNodeFromJson(CARD_LAYOUT);
    engine::NodePtr icon = engine::findNodeByName(node, "icon");
    engine::NodePtr source = engine::findNodeByName(node, "source_mark");
    engine::NodePtr elite = engine::findNodeByName(node, "elite_mark");
    // Hidden for every card first; only an elite stage shows it again further down.
    if (elite) elite->setVisible(false);
    if (entry.kind == UsageEntry::ITEM) {
        node->setName("item_card_" + std::to_string(entry.id));
        if (source) source->setVisible(false);
        if (icon) {
            icon->removeAllChildren();
            setItemBorder(icon, entry.id, installedPictureSources());
        }
        if (auto name = label(node, "name")) name->setString(tables.item->name(entry.id));
        // Item cards leave here without a tap listener; only stage cards lead anywhere.
        return node;
    }
    node->setName("stage_card_" + std::to_string(entry.id));
    if (icon) icon->setVisible(false);
    if (auto mark = label(node, "source_text")) mark->setString(manager().hooks().translate("CHAPTER"));
    const long long stage = entry.id;
    // The chapter comes from the digits above the last five and the stage from the last two:
    // 100305 is shown as "1-5." followed by its name.
    const std::string shown = std::to_string(stage / 100000) + "-" + std::to_string(stage % 100) + "." +
                              tables.campaign->campaignName(stage);
    if (auto name = label(node, "name")) name->setString(shown);
    if (elite) elite->setVisible(tables.campaign->campaignType(stage) == ELITE);
    addListTap(
        node, [this] { return drag_.isMoved(); }, [this, stage] { enterStage(stage); });
    return node;
}

void ItemUsageWindow::enterStage(long long stage) {
    // Without this a second tap would start another entry before the map has opened.
    if (entering_ || !hasApp()) return;
    // A stage the table gives no positive chapter is ignored without a message.
    if (app().tables().campaign->chapter(stage) <= 0) return;
    // The progress is loaded once and kept for the life of the window, so later taps are judged at
    // once. After a failed load it stays empty, and the next tap asks again.
    if (progress_) {
        judge(stage);
        return;
    }
    SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self) return;
    // The answer may come after the window has closed; the weak pointer shows that without keeping
    // the window alive.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self->loadWorldMap([this, alive, self, stage](error err) {
        if (alive.expired() || err != error::OK) return;
        CampaignProgress p;
        p.normalChapter = whole(self->normal_chapter_id);
        p.normalStage = whole(self->normal_campaign_id);
        p.superChapter = whole(self->super_chapter_id);
        p.superStage = whole(self->super_campaign_id);
        if (self->worldMaps_)
            for (const auto& [id, record] : *self->worldMaps_) p.stars[id] = record.star.value_or(0);
        progress_ = p;
        judge(stage);
    });
}

// Needs progress_ to be set, as it is read without a test; both calls in enterStage see to that.
void ItemUsageWindow::judge(long long stage) {
    const CampaignTable& campaign = *app().tables().campaign;
    const double type = campaign.campaignType(stage);
    if (auto lock =
            stageLock(stage, campaign.chapter(stage), type, campaign.relateCampaign(stage), *progress_)) {
        ToastWindow::open(manager(), manager().hooks().translate(*lock));
        return;
    }
    // Set only after the lock test, so a refused stage leaves the other cards open to taps.
    entering_ = true;
    SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // A failed load leaves the entry under way: this window takes no more taps.
    self->loadWorldMap([this, alive, stage, type](error err) {
        if (alive.expired() || err != error::OK) return;
        const CampaignType kind = type == ELITE ? CampaignType::SUPER : CampaignType::NORMAL;
        openChapterWindowAsync({{"campaign_type", static_cast<int>(kind)}}, [this, alive, stage] {
            // Checked a second time, since the window may also close while the chapter window is
            // being opened.
            if (alive.expired()) return;
            entering_ = false;
            WindowPtr map = manager().getWindow("campaign_map");
            // The cast gives null both when no map is open and when the open one cannot go to a
            // stage.
            if (auto* host = dynamic_cast<CampaignStageHost*>(map.get())) {
                host->goToCampaign(stage, true);
                return;
            }
            // The map cannot go to a stage yet; this window still gives way to it.
            manager().closeWindow(this);
        });
    });
}

void ItemUsageWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Laid once the window stands in its place, so it covers the whole stage.
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
