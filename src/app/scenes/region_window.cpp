/*
 * Builds the region picker from the opening parameters and turns a tap into a REGION_SELECTED
 * event. init copies the regions and characters, indexes the regions by id in regionMap_, resolves
 * the nodes and calls layout, which fills the left column and the character cards and selects the
 * first entry. After that selectEntry decides which pane shows, and updateMainContainer rebuilds
 * the region grid for the chosen entry. onTap tells taps from scrolling through one flag shared by
 * the window's listeners. Grid cells and character cards both end in chooseRegion, which closes
 * the window before it announces the choice.
 */
#include "app/scenes/region_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/script_error.h"
#include "app/core/text_format.h"
#include "app/scenes/login_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Zero stands for a record that is no object, a missing key or a value wholeNumber can't read, so
// callers treat region id 0 as no region.
long long idOf(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return 0;
    auto it = record.find(key);
    return it == record.end() ? 0 : wholeNumber(*it).value_or(0);
}

// Null when no node has the name or when that node is not a label; callers test before use.
engine::LabelPtr labelIn(const engine::NodePtr& root, std::string_view name) {
    return std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name));
}

engine::NodePtr nodeIn(const engine::NodePtr& root, std::string_view name) {
    return engine::findNodeByName(root, name);
}

engine::Color4B rgba(const Rgba& c) {
    return {c.r, c.g, c.b, c.a};
}

// Places nodes of one size in rows of `perRow` from the top of the list's inner container.
void fillGrid(engine::ScrollView& list, const std::vector<engine::NodePtr>& cells, int perRow) {
    list.getInnerContainer()->removeAllChildren();
    // front() below needs at least one cell, so an empty list only gets its inner container reset
    // to the size of the view.
    if (cells.empty()) {
        list.setInnerContainerSize(list.getContentSize());
        return;
    }
    // The first cell's size is used for the whole grid, so cells of mixed sizes would overlap or
    // leave holes.
    engine::Size cell = cells.front()->getContentSize();
    float width = list.getContentSize().width;
    // Rounds up so that a partly filled row counts: 7 cells at 3 per row give (7 + 2) / 3 = 3
    // rows.
    int rows = static_cast<int>((cells.size() + perRow - 1) / perRow);
    // Never lower than the view, so that a few rows start at its top edge and not at its bottom.
    float height = std::max(list.getContentSize().height, rows * cell.height);
    list.setInnerContainerSize({width, height});
    // Spare width is shared among the columns, half a gap at each outer edge. With width 620, two
    // cells of 300 get a gap of 10 and stand at x 5 and 315, which leaves 5 on the right.
    float gap = perRow > 1 ? std::max(0.0f, (width - perRow * cell.width) / perRow) : 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int row = static_cast<int>(i) / perRow;
        int col = static_cast<int>(i) % perRow;
        cells[i]->setAnchorPoint({0, 0});
        // Positions are bottom-left corners with y growing upwards: in a height of 400 with cells
        // of 100, row 0 lies at y 300 and row 1 at 200.
        cells[i]->setPosition(gap / 2 + col * (cell.width + gap), height - (row + 1) * cell.height);
        list.addItem(cells[i]);
    }
    list.jumpToTop();
}

}  // namespace

RegionWindow::RegionWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {}

// Cuts the ascending ids into pages and adds the last page first, so the highest ids lead. Ids 1
// to 23 give the characters, the recommended region, then 21 to 23, 11 to 20 and 1 to 10. Each
// page holds at least one id, which updateListView relies on when it takes front and back; with no
// ids there are no pages.
std::vector<RegionWindow::Entry> RegionWindow::columnEntries(std::vector<long long> ids,
                                                             long long recommended) {
    std::sort(ids.begin(), ids.end());
    std::vector<Entry> out;
    out.push_back({Entry::Kind::CHARACTERS, {}});
    out.push_back({Entry::Kind::NEW_SERVER, {recommended}});
    int pages = static_cast<int>((ids.size() + ROWSIZE - 1) / ROWSIZE);
    for (int p = pages; p >= 1; --p) {
        std::size_t from = static_cast<std::size_t>((p - 1) * ROWSIZE);
        std::size_t to = std::min(static_cast<std::size_t>(p * ROWSIZE), ids.size());
        std::vector<long long> page(ids.begin() + static_cast<long>(from),
                                    ids.begin() + static_cast<long>(to));
        out.push_back({Entry::Kind::PAGE, page});
    }
    return out;
}

void RegionWindow::init() {
    BaseWindow::init();
    const nlohmann::json& params = openParams();
    const nlohmann::json userRegions = params.value("userRegions", nlohmann::json::object());
    regions_ = userRegions.value("regions", nlohmann::json::array());
    // The default given to value covers a missing key but not a value of another type, hence the
    // separate test.
    if (!regions_.is_array()) regions_ = nlohmann::json::array();
    nlohmann::json players = userRegions.value("players", nlohmann::json::array());
    if (players.is_array())
        for (const auto& p : players) players_.push_back(p);
    // Highest level first, equal levels in the order received. updateMainContainer depends on this
    // order to find a region's best character.
    std::stable_sort(players_.begin(), players_.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return idOf(a, "lev") > idOf(b, "lev");
    });
    lastLogin_ = params.value("lastLogin", nlohmann::json());
    recommendRegion_ = params.value("recommendRegion", nlohmann::json());
    for (const auto& region : regions_) {
        if (!region.is_object() || !region.contains("region_id")) continue;
        // A region without a readable whole-number id gets no place in the map and so none in the
        // pages; of two with the same id, the later one wins.
        if (auto id = wholeNumber(region["region_id"])) regionMap_[*id] = region;
    }
    left_ = require<engine::ScrollView>("left_list");
    right_ = require<engine::ScrollView>("right_list");
    chars_ = require<engine::ScrollView>("char_list");
    select_ = require("select");
    heroKindBg_ = require("hero_kind_bg");
    myContainer_ = require("my_container");
    allCharText_ = require<engine::Label>("all_char_text");
    hideLev1Text_ = require<engine::Label>("hide_lev1_text");
    // Comes last because it uses the nodes, the sorted players and the region map prepared above.
    layout();
}

std::string RegionWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

// A character may belong to a region that isn't in the map; its line is then made from a record
// that holds the id alone.
std::string RegionWindow::regionTextOf(long long regionId) const {
    auto it = regionMap_.find(regionId);
    return LoginWindow::regionText(
        it != regionMap_.end() ? it->second : nlohmann::json{{"region_id", regionId}}, tr("REGION_QU_1"));
}

void RegionWindow::layout() {
    require<engine::Label>("last_in_txt")->setString(tr("LAST_LOGIN"));
    require<engine::Label>("area_text")->setString(tr("SELECT_SERVER"));
    require<engine::Label>("server_txt_1")->setString(tr("SERVER_TXT_1"));
    require<engine::Label>("server_txt_2")->setString(tr("SERVER_TXT_2"));
    auto mine1 = require<engine::Label>("my_server_txt_1");
    auto mine2 = require<engine::Label>("my_server_txt_2");
    mine1->setString(tr("SERVER_TXT_1"));
    mine2->setString(tr("SERVER_TXT_2"));
    // Both marks start hidden. A known last region then shows one of them: the second, with a
    // green line, if it is also the recommended region, otherwise the first, with a red line.
    mine1->setVisible(false);
    mine2->setVisible(false);
    allCharText_->setString(tr("ALL_CHARS"));
    hideLev1Text_->setString(tr("HIDE_ALL_ONE_LEV"));

    if (lastLogin_.is_object() && idOf(lastLogin_, "region_id") != 0) {
        auto line = require<engine::Label>("my_local_name");
        line->setString(LoginWindow::regionText(lastLogin_, tr("REGION_QU_1")));
        bool recommended = idOf(lastLogin_, "region_id") == idOf(recommendRegion_, "region_id");
        (recommended ? mine2 : mine1)->setVisible(true);
        line->setTextColor(rgba(recommended ? color::GREEN : color::RED));
    } else {
        myContainer_->setVisible(false);
    }
    updateListView();
    makeCharsList();
    select_->setVisible(false);
    onTap(heroKindBg_, [this] { toggleHideOneLev(); });
    // Needs the entries made by updateListView; called earlier, it would stop at its range check
    // and leave the panes unset.
    selectEntry(0);
}

void RegionWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// Each press clears scrollViewMoved_, a long enough vertical move raises it, and the release runs
// fn if it is still clear. The listener keeps the node through a handle it must lock, so a cell
// removed by a rebuild is noticed and ignored.
void RegionWindow::onTap(const engine::NodePtr& node, std::function<void()> fn, bool pressScale) {
    auto listener = std::make_shared<engine::TouchListener>();
    engine::NodeHandle handle = node;
    listener->onBegan = [this, handle, pressScale](const engine::Touch&) {
        // Cleared at the press, or the drag before it would swallow this tap.
        scrollViewMoved_ = false;
        if (auto n = handle.lock(); n && pressScale) n->setScale(0.98f);
        return true;
    };
    // Nothing here lowers the flag, so a finger that drags and comes back still counts as
    // dragging. From y 300, reaching 281 is 19 and stays a tap, while 280 is 20 and does not.
    listener->onMoved = [this, handle](const engine::Touch& touch) {
        // The lists scroll vertically: only movement along that axis makes a drag.
        if (std::fabs(touch.location.y - touch.startLocation.y) >= DRAG_THRESHOLD) scrollViewMoved_ = true;
        if (auto n = handle.lock()) n->setScale(1);
    };
    listener->onEnded = [this, handle, fn = std::move(fn)](const engine::Touch& touch) {
        // The locked pointer keeps the node alive while fn runs, even if fn closes the window.
        engine::NodePtr n = handle.lock();
        if (!n) return;
        n->setScale(1);
        if (scrollViewMoved_) return;
        const engine::Size s = n->getContentSize();
        const engine::Vec2 p = n->convertToNodeSpace(touch.location);
        // The test is made in the node's own coordinates, edges included, so a release beside the
        // node does nothing.
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) fn();
    };
    listener->onCancelled = [handle](const engine::Touch&) {
        if (auto n = handle.lock()) n->setScale(1);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

void RegionWindow::updateListView() {
    std::vector<long long> ids;
    for (const auto& [id, region] : regionMap_) ids.push_back(id);
    entries_ = columnEntries(ids, idOf(recommendRegion_, "region_id"));
    // entryNodes_ runs parallel to entries_, and the index captured by each tap addresses both. A
    // missing layout therefore throws; skipping the item would shift the two lists apart.
    entryNodes_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        engine::NodePtr item = manager().assets().loadNodeFromJson(std::string(LEFT_ITEM));
        if (!item) throw ScriptError("window region: no layout " + std::string(LEFT_ITEM));
        const Entry& entry = entries_[i];
        // A page is labelled with its lowest and highest id, so the page 11 to 20 passes 11 and 20
        // to the pattern.
        std::string text =
            entry.kind == Entry::Kind::CHARACTERS ? tr("MY_LOCAL")
            : entry.kind == Entry::Kind::NEW_SERVER
                ? tr("NEW_LOCAL")
                : formatText(tr("REGION_QU_2"), entry.regionIds.front(), entry.regionIds.back());
        if (auto label = labelIn(item, "label")) {
            setStringByType(*label, text, wire(fontType::YELLOW_LIGHT));
            label->enableOutline({0, 0, 0, 255}, 1);
        }
        onTap(item, [this, i] { selectEntry(i); });
        entryNodes_.push_back(item);
    }
    fillGrid(*left_, entryNodes_, 1);
}

void RegionWindow::selectEntry(std::size_t index) {
    // An index out of range leaves the present selection and panes as they are.
    if (index >= entries_.size()) return;
    selected_ = index;
    for (std::size_t i = 0; i < entryNodes_.size(); ++i) {
        if (auto bg = nodeIn(entryNodes_[i], "selected_bg")) bg->setVisible(i == index);
    }
    const Entry& entry = entries_[index];
    bool characters = entry.kind == Entry::Kind::CHARACTERS;
    // The casts give the labels and the list the one common type a braced list needs.
    for (const engine::NodePtr& n :
         {static_cast<engine::NodePtr>(allCharText_), static_cast<engine::NodePtr>(hideLev1Text_),
          heroKindBg_, static_cast<engine::NodePtr>(chars_)})
        n->setVisible(characters);
    right_->setVisible(!characters);
    // The character cards come from makeCharsList and aren't rebuilt here; gridRegions_ keeps the
    // ids of the last grid while they show.
    if (!characters) updateMainContainer(entry.regionIds);
}

void RegionWindow::updateMainContainer(const std::vector<long long>& regionIds) {
    gridRegions_.clear();
    std::vector<engine::NodePtr> cells;
    long long recommended = idOf(recommendRegion_, "region_id");
    for (long long id : regionIds) {
        // Without a recommended region the NEW_SERVER entry carries id 0, and the grid comes out
        // empty.
        if (id == 0) continue;
        gridRegions_.push_back(id);
        engine::NodePtr cell = manager().assets().loadNodeFromJson(std::string(MAIN_ITEM));
        if (!cell) throw ScriptError("window region: no layout " + std::string(MAIN_ITEM));
        if (auto name = labelIn(cell, "local_name")) name->setString(regionTextOf(id));
        if (auto mark = nodeIn(cell, "server_img_2")) mark->setVisible(id == recommended);
        if (auto mark = nodeIn(cell, "server_img_1")) mark->setVisible(id != recommended);
        // The highest character of the account on the region.
        const nlohmann::json* character = nullptr;
        // players_ is sorted by level, so the first match is the highest and the search can stop
        // there.
        for (const auto& p : players_) {
            if (idOf(p, "region") == id) {
                character = &p;
                break;
            }
        }
        auto lev = labelIn(cell, "lev_txt");
        auto nameTxt = labelIn(cell, "name_txt");
        if (character && lev && nameTxt) {
            setStringByType(*lev, formatText(tr("REGION_LEV"), idOf(*character, "lev")),
                            wire(fontType::BROWN_DESC));
            // Reading a value such as null as a string would throw, so its type is tested first;
            // anything but a string counts as an empty name.
            std::string name = character->value("name", nlohmann::json("")).is_string()
                                   ? character->value("name", std::string())
                                   : std::string();
            // An empty name is shown as it is, not wrapped in the REGION_NAME pattern.
            setStringByType(*nameTxt, name.empty() ? name : formatText(tr("REGION_NAME"), name),
                            wire(fontType::BROWN_DESC));
        } else {
            if (lev) lev->setVisible(false);
            if (nameTxt) nameTxt->setVisible(false);
        }
        onTap(cell, [this, id] { chooseRegion(id); });
        cells.push_back(cell);
    }
    fillGrid(*right_, cells, 2);
}

// Rebuilds shown_ and the cards from players_, which stays untouched, so lifting the filter brings
// the hidden characters back in the same order.
void RegionWindow::makeCharsList() {
    shown_.clear();
    std::vector<engine::NodePtr> cards;
    for (const auto& p : players_) {
        // With the filter on, level 1 and a level read as 0 are left out; level 2 stays.
        if (hideOneLev_ && idOf(p, "lev") <= 1) continue;
        shown_.push_back(p);
        engine::NodePtr card = manager().assets().loadNodeFromJson(std::string(CHAR_ITEM));
        if (!card) throw ScriptError("window region: no layout " + std::string(CHAR_ITEM));
        long long region = idOf(p, "region");
        if (auto name = labelIn(card, "name"))
            setStringByType(
                *name, p.value("name", nlohmann::json("")).is_string() ? p.value("name", std::string()) : "",
                wire(fontType::YELLOW_LIGHT));
        if (auto server = labelIn(card, "server_text")) server->setString(regionTextOf(region));
        if (auto lev = labelIn(card, "lev_txt")) lev->setString(std::to_string(idOf(p, "lev")));
        if (auto icon = nodeIn(card, "icon")) {
            // An avatar_id that is missing, zero or negative falls back to one fixed image number.
            long long avatar = idOf(p, "avatar_id");
            auto sprite = manager().assets().loadSprite(
                "images/icon/avatar/" + std::to_string(avatar > 0 ? avatar : 10001001) + ".png");
            if (sprite) {
                sprite->setContentSize(icon->getContentSize());
                sprite->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
                icon->addChild(sprite);
            }
        }
        // A character on a region the server no longer lists cannot be entered.
        if (regionMap_.count(region))
            onTap(
                card,
                [this, region] {
                    manager().hooks().playButtonSound();
                    chooseRegion(region);
                },
                true);
        cards.push_back(card);
    }
    fillGrid(*chars_, cards, 3);
}

void RegionWindow::toggleHideOneLev() {
    // Flipped first, because makeCharsList reads the flag and the check mark must agree with it.
    hideOneLev_ = !hideOneLev_;
    select_->setVisible(hideOneLev_);
    makeCharsList();
}

void RegionWindow::chooseRegion(long long regionId) {
    auto it = regionMap_.find(regionId);
    // For an id outside the map, listeners still get a record with region_id and an empty name.
    nlohmann::json region =
        it != regionMap_.end() ? it->second : nlohmann::json{{"region_id", regionId}, {"name", ""}};
    // Fetched before the close, which may release this window; after it the code uses locals and
    // no members.
    EventDispatcher& bus = manager().dispatcher();
    // Closed first, then announced.
    manager().closeWindow(this);
    Event e(event::REGION_SELECTED, {{"region", region}});
    bus.dispatchEvent(e);
}

}  // namespace ozu
