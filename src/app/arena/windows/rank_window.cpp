/*
 * Runs a leaderboard window with two lists, one of expandable categories holding boards and one of
 * the chosen board's entries, plus a row for the player's own standing. Opening fills boards_ from
 * the handed-in reply and the cache before the lists are built, because their delegates read that
 * state. A tap on a board sets the title and lights, then changes rankType_, and the board is
 * shown from boards_ or requested from the backend. A table row id is ROW_BASE plus the rank type,
 * and selectedBoard_ holds the id while rankType_ holds the plain type. Late replies and touches
 * test alive_ before they use the window.
 */
#include "app/arena/windows/rank_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/arena/models/rank_list.h"
#include "app/arena/nodes/arena_text.h"
#include "app/arena/nodes/defence_avatar.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/rank_type.h"
#include "app/core/enums/rank_type_inner.h"
#include "app/core/json_number.h"
#include "app/core/script_error.h"
#include "app/guild/models/self_guild.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/rank_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/loading_bar.h"
#include "engine/scene/director.h"

namespace ozu {

namespace rank_window {
namespace {

// The categories the window lists, in order; 3 and 6 are never listed, 7 only while the new-year
// monster activity is open.
constexpr int LISTED[] = {1, 2, 4, 5};
// Kept apart from LISTED because whether it is open is known only after a reply, so
// checkNewYearCategory appends it later.
constexpr int NEW_YEAR_CATEGORY = 7;

// Throws instead of returning null, so callers can use the node straight away and a layout that
// lacks a part names it in the error.
engine::NodePtr rankPart(const engine::NodePtr& cell, const char* name) {
    engine::NodePtr found = engine::findNodeByName(cell, name);
    if (!found) throw ScriptError(std::string("rank_window cell: layout has no node ") + name);
    return found;
}

// Lets a field arrive as text or number: "57" and 57 both give 57 as text. A value that is neither
// a string nor a whole number gives an empty string, so the label is blank.
std::string rankText(const nlohmann::json& record, const char* key) {
    const nlohmann::json& value = jsonField(record, key);
    if (value.is_string()) return value.get<std::string>();
    if (auto n = wholeNumber(value)) return std::to_string(*n);
    return {};
}

// Null without a running app, so callers test the pointer before use.
SelfPlayer* rankSelf() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

RankList* rankCache() {
    return hasApp() ? app().models().load<RankList>(ModelType::RANK_LIST) : nullptr;
}

// The touch lands inside the node's box, the node being shown.
bool touchInside(const engine::NodeHandle& handle, const engine::Touch& touch) {
    // The handle does not keep the node alive. A list reload can drop the cell between touch-down
    // and touch-up, and the touch then counts as outside.
    engine::NodePtr target = handle.lock();
    if (!target || !target->isVisible()) return false;
    // The touch is moved into the node's own space, so the test against its size holds wherever
    // the list has scrolled. The edges count as inside.
    const engine::Vec2 p = target->convertToNodeSpace(touch.location);
    const engine::Size s = target->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

// A guild emblem in its frame, centred on the avatar place.
void putEmblem(const engine::NodePtr& avatar, long long icon, float size) {
    auto frame = engine::Node::create();
    frame->setContentSize({size, size});
    // With the anchor in the middle, half the avatar place's width and height puts the frame's
    // centre on the place's centre.
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition({avatar->getContentSize().width / 2, avatar->getContentSize().height / 2});
    avatar->addChild(frame);
    setTeamBorder(static_cast<int>(icon), frame, installedPictureSources());
}

// A name shrinks, whole, to end before the row's heroes begin: every board's names keep that column.
void fitName(const engine::NodePtr& name, const engine::NodePtr& heroArea) {
    // The own row reuses its name node from board to board, so a shrink left from a longer name
    // has to go before the new one is judged.
    name->setScale(1);
    const float room =
        heroArea->getPositionX() + RankWindow::HERO_X - RankWindow::NAME_GAP - name->getPositionX();
    // With 150 of room and a name 200 wide the scale becomes 0.75, and a name of 120 stays at 1.
    // Room of zero or less leaves the name unscaled, since the ratio would vanish or flip it.
    const float width = name->getContentSize().width;
    if (width > room && room > 0) name->setScale(room / width);
}

// A place of -1, or one that does not read as a whole number, counts as unranked, and the own row
// then shows the NOTIN_RANK text.
bool isRankPlace(const nlohmann::json& value) {
    const std::optional<long long> n = wholeNumber(value);
    return n && *n != -1;
}

}  // namespace
}  // namespace rank_window

// The first entry's score is what a full bar stands for. A list that is empty or no array, or a
// first score that is missing or zero, gives 1, so barPercent can divide by the result.
double RankWindow::damageBase(const nlohmann::json& list) {
    if (!list.is_array() || list.empty()) return 1;
    const std::optional<double> first = readNumberField(list.front(), "my_score");
    // A zero base would divide every bar by nothing.
    return first && *first != 0 ? *first : 1;
}

// Rounds up, so a small positive score still shows: against a base of 5000, 1234 is 24.68 and
// gives 25, while 1 is 0.02 and gives 1. The result passes 100 when the score is above the base;
// showDamage clamps it. The base must not be zero.
long long RankWindow::barPercent(double score, double base) {
    return static_cast<long long>(std::ceil(score / base * 100));
}

// Picks the translation key for the caption beside a board's value, used by both the own row and
// the entry cells. Types without a case, and numbers outside the enum, get the general force
// caption.
const char* RankWindow::valueLabelKey(int rankType) {
    switch (static_cast<RankType>(rankType)) {
        case RankType::ALL_FORCE:
            return "ALL_MEMBER_FORCE";
        case RankType::SINCITY:
            return "SIN_CITY_FORCE";
        case RankType::SINCITY_SCORE:
            return "SIN_CITY_SCORE";
        case RankType::GUILD_HUOYUE:
            return "GUILD_RANK_HUOYUE";
        case RankType::GUILD_FORCE:
            return "GUILD_POWER";
        case RankType::MILITARY_FORCE:
            return "HIGHEST_FIVE_HEROES_FORCE";
        case RankType::NEWYEARMONSTER_DAMAGE:
            return "SINGE_DAMAGE_1";
        case RankType::NEWYEARMONSTER_CURE:
            return "SINGE_DAMAGE_2";
        default:
            return "ARENA_FORCE";
    }
}

// Guild boards show an emblem and guild name instead of an avatar, player name and level, and they
// hide the own row from a player without a guild.
bool RankWindow::isGuildBoard(int rankType) {
    return rankType == wire(RankType::GUILD_HUOYUE) || rankType == wire(RankType::GUILD_FORCE);
}

// These boards draw a damage bar, so damageBase_ must be taken from their list before their cells
// are made.
bool RankWindow::isWorldBossBoard(int rankType) {
    return rankType == wire(RankType::NOON_WORLD_BOSS) || rankType == wire(RankType::NIGHT_WORLD_BOSS);
}

// Entries of these boards carry their value in my_score, where the other force-style boards use
// info_val.
bool RankWindow::isNewYearBoard(int rankType) {
    return rankType == wire(RankType::NEWYEARMONSTER_DAMAGE) ||
           rankType == wire(RankType::NEWYEARMONSTER_CURE);
}

// A header lets touches through to the list, so a scroll can begin and end on it. Movement is
// measured along y, the list's scroll direction, and a distance of exactly DRAG_LIMIT is already a
// drag.
bool RankWindow::isHeaderTap(float startY, float endY) {
    return std::abs(endY - startY) < DRAG_LIMIT;
}

// The order matters: rankType_ comes first because the steps after it read it, and categories_,
// boards_ and damageBase_ must be ready before buildLists, whose reloads ask the delegates for
// counts and cells.
void RankWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    addBlockLayerWithNoTouchEvent();
    const nlohmann::json& p = openParams();
    // A missing or unreadable rank type opens the military force board.
    rankType_ = static_cast<int>(
        wholeNumber(p.value("rankType", nlohmann::json())).value_or(wire(RankType::MILITARY_FORCE)));
    const nlohmann::json& given = jsonField(p, "response");
    if (given.is_object()) {
        Board& b = boards_[rankType_];
        const nlohmann::json& list = jsonField(given, "rank_list");
        // Anything but an array becomes an empty one. The delegate takes its row count from
        // size(), which for a JSON object would be its number of members.
        b.list = list.is_array() ? list : nlohmann::json::array();
        b.own = jsonField(given, "my_rank").is_object() ? given["my_rank"] : nlohmann::json::object();
    }
    initRankTypeData();
    if (hasApp() && app().tables().rank) {
        const int64_t row = ROW_BASE + rankType_;
        const std::string* name = app().tables().rank->name(row);
        setArenaText(require("title"), name ? *name : std::string(), fontType::YELLOW_LIGHT);
        // Set only when the table is there. This id decides which board row is lit when the
        // category cells are built.
        selectedBoard_ = row;
    }
    // A cached reply stands over a handed-in one of the same type.
    if (RankList* cache = rank_window::rankCache())
        for (int type = 1; type <= RANK_TYPES; ++type)
            if (const nlohmann::json* kept = cache->getRankInfoByType(type)) {
                Board& b = boards_[type];
                const nlohmann::json& list = jsonField(*kept, "rank_list");
                b.list = list.is_array() ? list : nlohmann::json::array();
                const nlohmann::json& own = jsonField(*kept, "my_rank");
                b.own = own.is_object() ? own : nlohmann::json::object();
            }
    if (isWorldBossBoard(rankType_)) takeDamageBase();
    buildLists();
    setArenaText(require("self_rank_label"), tr("MY_RANK"), fontType::YELLOW_LIGHT);
    setArenaText(require("self_star_label"), tr("TOTAL_STAR", true), fontType::YELLOW_LIGHT);
    setValueLabel();
    resetSelfInfo();
    // Comes after buildLists because the reply appends to categories_ and reloads the category
    // list.
    checkNewYearCategory();
}

// Once boards_ is cleared, the entry delegate finds no board and reports 0 rows, so a reload after
// closing has nothing to build.
void RankWindow::didClose(const nlohmann::json& params) {
    boards_.clear();
    if (entryList_) entryList_->removeAllItems();
    if (categoryList_) categoryList_->removeAllItems();
    BaseWindow::didClose(params);
}

// Collects the shown table rows whose rank type equals the number, in the order the table gives
// its ids. Without a table the category keeps its heading and has no boards. Rows with no rank
// type read as 0, which matches none of the numbers used here.
RankWindow::Category RankWindow::makeCategory(int number) const {
    Category c;
    c.number = number;
    c.name = tr("RANK_TYPE_" + std::to_string(number));
    if (const RankTable* table = hasApp() ? app().tables().rank.get() : nullptr)
        for (int64_t id : table->getIds())
            if (table->isShow(id) && table->rankType(id).value_or(0) == number) c.boards.push_back(id);
    // The space the open category adds under its header: three boards give 3 * BOARD_ROW +
    // EXPANSION_EXTRA.
    c.height = static_cast<float>(c.boards.size()) * BOARD_ROW + EXPANSION_EXTRA;
    return c;
}

// Rebuilds the categories with the one that holds the current board open and lit, so rankType_ has
// to be set before the call.
void RankWindow::initRankTypeData() {
    categories_.clear();
    expansion_ = 0;
    const RankTable* table = hasApp() ? app().tables().rank.get() : nullptr;
    // 0 means no category was found, either without a table or for a row without a rank type; all
    // categories then start closed.
    const int selectedCategory =
        table ? static_cast<int>(table->rankType(ROW_BASE + rankType_).value_or(0)) : 0;
    for (int number : rank_window::LISTED) {
        Category c = makeCategory(number);
        if (number == selectedCategory) {
            c.expanded = c.highlighted = true;
            expansion_ = c.height;
        }
        // Marks the categories that stand below the open one: with 2 selected, 4 and 5 are shifted
        // and 1 is not.
        c.shifted = selectedCategory != 0 && number > selectedCategory;
        categories_.push_back(std::move(c));
    }
}

// Category 7 joins at the end while the new-year monster activity is open.
void RankWindow::checkNewYearCategory() {
    auto* activities = modelAccess<ActivityAccess>(ModelType::ACTIVITIES);
    if (!activities) return;
    // The reply may come after the window is gone, so the callback holds this weak flag and tests
    // it before touching any member.
    std::weak_ptr<bool> alive = alive_;
    activities->loadSingleActivity({{"activity_id", wire(Activities::NewYearMonster)}},
                                   [this, alive](error err, const nlohmann::json& answer) {
                                       if (alive.expired() || !succeeded(err, answer)) return;
                                       if (readWholeField(answer, "is_open").value_or(0) != 1) return;
                                       // Guards against a second reply adding the category twice.
                                       for (const Category& c : categories_)
                                           if (c.number == rank_window::NEW_YEAR_CATEGORY) return;
                                       Category c = makeCategory(rank_window::NEW_YEAR_CATEGORY);
                                       // When the window opened on a new-year board,
                                       // initRankTypeData had no such category to open, so that is
                                       // made up for here. rankType_ is read when the reply comes,
                                       // so a board chosen meanwhile counts.
                                       if (isNewYearBoard(rankType_)) {
                                           c.expanded = c.highlighted = true;
                                           expansion_ = c.height;
                                       }
                                       categories_.push_back(std::move(c));
                                       reloadCategories();
                                   });
}

void RankWindow::buildLists() {
    // Makes a vertical list that fills the given layout area and becomes its child; both lists
    // share these settings.
    auto make = [](const engine::NodePtr& area, const char* name) {
        const engine::Size size = area->getContentSize();
        ListViewParams view;
        view.viewRect = engine::Rect{0, 0, size.width, size.height};
        view.direction = UIScrollView::DIRECTION_VERTICAL;
        view.alignment = UIListView::ALIGNMENT_LEFT;
        view.async = true;
        UIListViewPtr list = UIListView::create(view);
        list->setName(name);
        list->setBounceable(true);
        area->addChild(list);
        return list;
    };
    categoryList_ = make(require("type_list"), "category_list");
    auto categories = std::make_shared<FunctionListDelegate>();
    categories->onCount = [this](UIListView&) { return static_cast<int>(categories_.size()); };
    categories->onCell = [this](UIListView& list, int idx) {
        // List positions count from 1 and the vector from 0, so position 1 reads categories_[0].
        const Category& c = categories_[static_cast<std::size_t>(idx - 1)];
        engine::NodePtr cell = makeCategoryCell(c);
        UIListViewItemPtr item = list.newItem(cell);
        // The item takes the cell's full height, so an open category claims the space of its board
        // rows and the categories after it move down.
        item->setItemSize({list.getViewRect().size.width, cell->getContentSize().height});
        return item;
    };
    categoryList_->setDelegate(categories);
    categoryList_->reload();

    entryList_ = make(require("rank_list"), "entry_list");
    auto entries = std::make_shared<FunctionListDelegate>();
    entries->onCount = [this](UIListView&) {
        // Uses find, not [], because [] would create an empty board, and resetRankList takes any
        // board present in boards_ as loaded.
        auto it = boards_.find(rankType_);
        return it == boards_.end() ? 0 : static_cast<int>(it->second.list.size());
    };
    entries->onCell = [this](UIListView& list, int idx) {
        const nlohmann::json& entry = boards_[rankType_].list[static_cast<std::size_t>(idx - 1)];
        // The position doubles as the entry's place, which decides its badge, medal or number.
        engine::NodePtr cell = makeEntryCell(entry, idx);
        UIListViewItemPtr item = list.newItem(cell);
        item->setItemSize({list.getViewRect().size.width, cell->getContentSize().height});
        return item;
    };
    entryList_->setDelegate(entries);
    entryList_->reload();
}

void RankWindow::reloadCategories() {
    if (categoryList_) categoryList_->reload();
}

void RankWindow::reloadEntries() {
    // The base must belong to the current list before the reload builds cells that divide by it.
    if (isWorldBossBoard(rankType_)) takeDamageBase();
    if (entryList_) entryList_->reload();
}

void RankWindow::takeDamageBase() {
    auto it = boards_.find(rankType_);
    damageBase_ = damageBase(it == boards_.end() ? nlohmann::json::array() : it->second.list);
}

// Builds one list item: the header on top and, when the category is open, its board rows beneath.
// Touch handlers are attached here, so every reload makes new ones for the new nodes.
engine::NodePtr RankWindow::makeCategoryCell(const Category& c) {
    engine::NodePtr header = manager().assets().loadNodeFromJson(HEADER_CELL);
    if (!header) throw ScriptError(std::string("rank_window: no layout ") + HEADER_CELL);
    const float headerHeight = header->getContentSize().height;
    const float width = header->getContentSize().width;
    auto cell = engine::Node::create();
    cell->setName("category_" + std::to_string(c.number));
    // A closed category adds no height. Since y grows upward, placing the header at this value
    // leaves the room for the rows under it.
    const float below = c.expanded ? c.height : 0;
    cell->setContentSize({width, headerHeight + below});
    header->setName("header");
    header->setPosition({0, below});
    cell->addChild(header);
    setArenaText(rank_window::rankPart(header, "header_name"), c.name, fontType::WHITE_TITLE);
    // Lit and open are separate flags: a category closed by a tap on its header keeps its light.
    rank_window::rankPart(header, "header_light")->setVisible(c.highlighted);
    rank_window::rankPart(header, "arrow_open")->setVisible(c.expanded);
    rank_window::rankPart(header, "arrow_closed")->setVisible(!c.expanded);
    auto listener = std::make_shared<engine::TouchListener>();
    // Left unswallowed so that a drag beginning on a header can reach the list as well;
    // isHeaderTap then sorts taps from drags.
    listener->swallowTouches = false;
    engine::NodeHandle handle = header;
    listener->onBegan = [handle](const engine::Touch& touch) {
        return rank_window::touchInside(handle, touch);
    };
    // Copied out because c refers into categories_, which may be refilled or grow before the touch
    // ends.
    const int number = c.number;
    std::weak_ptr<bool> alive = alive_;
    listener->onEnded = [this, alive, handle, number](const engine::Touch& touch) {
        if (alive.expired() || !handle.lock()) return;
        if (!isHeaderTap(touch.startLocation.y, touch.location.y)) return;
        // Comes last, as it reloads the list this header belongs to.
        tapCategory(number);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(header, listener);

    if (!c.expanded) return cell;
    // Rows stack downward from here, and the extra space stays between header and first row. With
    // three boards y starts at 3 * BOARD_ROW, and the rows land at 2 * BOARD_ROW, BOARD_ROW and 0,
    // the bottom of the cell.
    float y = below - EXPANSION_EXTRA;
    for (int64_t id : c.boards) {
        engine::NodePtr row = manager().assets().loadNodeFromJson(BOARD_CELL);
        if (!row) throw ScriptError(std::string("rank_window: no layout ") + BOARD_CELL);
        row->setName("board_" + std::to_string(id));
        y -= BOARD_ROW;
        row->setPosition({0, y});
        const std::string* name = hasApp() && app().tables().rank ? app().tables().rank->name(id) : nullptr;
        setArenaText(rank_window::rankPart(row, "item_name"), name ? *name : std::string(), fontType::TEXT);
        rank_window::rankPart(row, "item_light")->setVisible(id == selectedBoard_);
        engine::NodePtr light = rank_window::rankPart(row, "item_light");
        auto press = std::make_shared<engine::TouchListener>();
        press->swallowTouches = true;
        engine::NodeHandle rowHandle = row;
        engine::NodeHandle lightHandle = light;
        // The row lights up on touch-down, before anything is chosen, so each way the touch can
        // end must either choose the board or restore the light.
        press->onBegan = [rowHandle, lightHandle](const engine::Touch& touch) {
            if (!rank_window::touchInside(rowHandle, touch)) return false;
            if (engine::NodePtr l = lightHandle.lock()) l->setVisible(true);
            return true;
        };
        // A touch that slid off its row, or that a drag took away, leaves the light as the
        // chosen board has it.
        auto unlight = [this, alive, lightHandle, id] {
            if (alive.expired()) return;
            if (engine::NodePtr l = lightHandle.lock()) l->setVisible(id == selectedBoard_);
        };
        press->onEnded = [this, alive, rowHandle, unlight, id](const engine::Touch& touch) {
            if (alive.expired()) return;
            if (!rank_window::touchInside(rowHandle, touch)) return unlight();
            manager().hooks().playButtonSound();
            tapBoard(id);
        };
        press->onCancelled = [unlight](const engine::Touch&) { unlight(); };
        engine::Director::getInstance().getTouchDispatcher().addListener(row, press);
        cell->addChild(row);
    }
    return cell;
}

// Does nothing when there is no player model to record the click on.
void RankWindow::clickStatistic(int buttonId) {
    if (SelfPlayer* s = rank_window::rankSelf()) s->saveClickButtonInfo(buttonId);
}

void RankWindow::tapCategory(int number) {
    if (number == 1) clickStatistic(wire(ButtonFunctionId::RANK_1));
    if (number == 2) clickStatistic(wire(ButtonFunctionId::RANK_5));
    if (number == 3) clickStatistic(wire(ButtonFunctionId::RANK_8));
    auto tapped = std::find_if(categories_.begin(), categories_.end(),
                               [number](const Category& c) { return c.number == number; });
    if (tapped == categories_.end()) return;
    // Tapping the open category closes it, and with none open no category is shifted. The shown
    // board does not change.
    if (tapped->expanded) {
        // Its highlight stays.
        tapped->expanded = false;
        expansion_ = 0;
        for (Category& c : categories_) c.shifted = false;
    } else {
        // One category is open at a time. The loop clears the flags of all of them, the tapped one
        // included, so that one is set again after it.
        for (Category& c : categories_) {
            c.expanded = c.highlighted = false;
            c.shifted = c.number > number;
        }
        tapped->expanded = tapped->highlighted = true;
        expansion_ = tapped->height;
    }
    // Open and closed cells differ in height and content, so the cells are built anew.
    reloadCategories();
}

// Switches the lights on the existing row nodes without a reload. Rows of a closed category do not
// exist; when it opens again, makeCategoryCell reads selectedBoard_ for them.
void RankWindow::setRowHighlight(int64_t rowId) {
    selectedBoard_ = rowId;
    for (const Category& c : categories_) {
        if (std::find(c.boards.begin(), c.boards.end(), rowId) == c.boards.end()) continue;
        // Goes over all rows of the category, so the old light goes out as the new one comes on.
        // Both lookups may find nothing, and such a row is passed over.
        for (int64_t id : c.boards)
            if (engine::NodePtr row = engine::findNodeByName(categoryList_, "board_" + std::to_string(id)))
                if (engine::NodePtr light = engine::findNodeByName(row, "item_light"))
                    light->setVisible(id == rowId);
    }
}

void RankWindow::tapBoard(int64_t rowId) {
    if (hasApp() && app().tables().rank) {
        const std::string* name = app().tables().rank->name(rowId);
        setArenaText(require("title"), name ? *name : std::string(), fontType::YELLOW_LIGHT);
    }
    // Pairs board rows with the button ids to record. The first of each pair is compared with the
    // table row id, not with the plain rank type; a board that is not listed records nothing.
    static const std::pair<RankTypeInner, ButtonFunctionId> STATISTICS[] = {
        {RankTypeInner::ARENA, ButtonFunctionId::RANK_2},
        {RankTypeInner::ARENA_POWER, ButtonFunctionId::RANK_3},
        {RankTypeInner::ALL_POWER, ButtonFunctionId::RANK_4},
        {RankTypeInner::ALL_STAR, ButtonFunctionId::RANK_6},
        {RankTypeInner::ARENA_ZHENRONG, ButtonFunctionId::RANK_7}};
    for (const auto& [inner, button] : STATISTICS)
        if (rowId == wire(inner)) clickStatistic(wire(button));
    setRowHighlight(rowId);
    // Turns the row id back into a rank type: ROW_BASE + 4 gives 4.
    changeRankType(static_cast<int>(rowId - ROW_BASE));
}

// rankType_ is set first because the caption and the list both read it. selectedBoard_ is set here
// too, but the title and the lights are left to tapBoard.
void RankWindow::changeRankType(int rankType) {
    rankType_ = rankType;
    selectedBoard_ = ROW_BASE + rankType;
    setValueLabel();
    resetRankList();
}

void RankWindow::resetRankList() {
    // Boards marked realtime in the table are requested on every selection; the others are
    // requested only while boards_ has nothing for them.
    const bool realtime =
        hasApp() && app().tables().rank && app().tables().rank->isRealtime(ROW_BASE + rankType_);
    // Presence is what counts, not content: a board that came back with an empty list is not asked
    // for again.
    if (boards_.count(rankType_) && !realtime) {
        resetSelfInfo();
        reloadEntries();
        return;
    }
    // Emptied while the board is on its way; a failed request leaves it empty and the own row
    // as it was.
    boards_.erase(rankType_);
    if (entryList_) entryList_->removeAllItems();
    reloadEntries();
    if (!hasApp()) return;
    // The player may pick another board before the reply comes, so the callback keeps the type it
    // was sent for.
    const int type = rankType_;
    std::weak_ptr<bool> alive = alive_;
    // The request carries the table row id, ROW_BASE plus the type, while boards_ and the cache
    // are keyed by the plain type.
    app().backend().request(
        mid::LOAD_ARENA_RANK, {{"rank_type", ROW_BASE + type}},
        [this, alive, type](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (alive.expired() || !succeeded(err, answer)) return;
            // Stored even if another board is on screen by now, so that a later return to this one
            // can find it.
            Board& b = boards_[type];
            const nlohmann::json& list = jsonField(answer, "rank_list");
            b.list = list.is_array() ? list : nlohmann::json::array();
            const nlohmann::json& own = jsonField(answer, "my_rank");
            b.own = own.is_object() ? own : nlohmann::json::object();
            // The whole reply goes into the shared cache, from which willOpen fills boards_ the
            // next time the window opens.
            if (RankList* cache = rank_window::rankCache()) cache->setRankInfoByType(type, answer);
            // A late reply for a board no longer chosen must not redraw the lists.
            if (type != rankType_) return;
            // Entries come before the own row here: on a world-boss board this call takes the new
            // damageBase_, by which the own bar is then measured.
            reloadEntries();
            resetSelfInfo();
        });
}

void RankWindow::setValueLabel() {
    const std::string text = tr(valueLabelKey(rankType_), true);
    setArenaText(require("self_force_label"), text, fontType::YELLOW_LIGHT);
}

// Clears the area first, since the own row uses the same node for every refresh and icons would
// pile up. A value that is no array leaves the area empty. Icons run rightward from HERO_X, so the
// third stands at HERO_X + 2 * HERO_STEP.
void RankWindow::showHeroes(const engine::NodePtr& area, const nlohmann::json& heroes) {
    area->removeAllChildren();
    if (!heroes.is_array()) return;
    for (std::size_t k = 0; k < heroes.size(); ++k) {
        engine::NodePtr icon = defenceAvatar(heroes[k], HERO_SIZE, "hero_" + std::to_string(k + 1));
        icon->setPosition({HERO_X + static_cast<float>(k) * HERO_STEP, 0});
        area->addChild(icon);
    }
}

void RankWindow::showDamage(const engine::NodePtr& bar, const engine::NodePtr& text,
                            const nlohmann::json& score) {
    // A score that does not read as a whole number is drawn as 0.
    const double value = wholeNumber(score).value_or(0);
    const long long percent = barPercent(value, damageBase_);
    // A score above the base would overfill the bar: 6000 against 5000 is 120 and is held at 100.
    // If the node is no loading bar, only the text is set; the text shows the score itself, not
    // the percentage.
    if (auto loading = std::dynamic_pointer_cast<engine::LoadingBar>(bar))
        loading->setPercent(static_cast<float>(std::clamp<long long>(percent, 0, 100)));
    setArenaText(text, std::to_string(static_cast<long long>(value)), fontType::WHITE_TEXT);
}

// Builds one row for the current board, so the same entry data gives a different cell once
// rankType_ changes. The place comes from the list position, not from a field of the entry.
engine::NodePtr RankWindow::makeEntryCell(const nlohmann::json& entry, int place) {
    engine::NodePtr cell = manager().assets().loadNodeFromJson(ENTRY_CELL);
    if (!cell) throw ScriptError(std::string("rank_window: no layout ") + ENTRY_CELL);
    cell->setName("entry_" + std::to_string(place));
    // The place is the position in the list.
    rank_window::rankPart(cell, "first_badge")->setVisible(place == 1);
    engine::NodePtr medal = rank_window::rankPart(cell, "rank_img");
    // Place 1 has its own badge, 2 and 3 load a medal picture named after the place, and from 4 on
    // the number is written out.
    medal->setVisible(place == 2 || place == 3);
    if (place == 2 || place == 3) {
        medal->removeAllChildren();
        engine::SpritePtr picture =
            manager().assets().loadSprite("images/common/rank_" + std::to_string(place) + ".png");
        picture->setPosition({medal->getContentSize().width / 2, medal->getContentSize().height / 2});
        medal->addChild(picture);
    }
    engine::NodePtr number = rank_window::rankPart(cell, "rank_num_node");
    number->removeAllChildren();
    if (place > 3) {
        engine::LabelPtr label = manager().assets().loadLabel({}, std::string("rank_num"));
        label->setString(std::to_string(place));
        label->setPosition({number->getContentSize().width / 2, number->getContentSize().height / 2});
        number->addChild(label);
    }
    engine::NodePtr avatar = rank_window::rankPart(cell, "avatar");
    avatar->removeAllChildren();
    const bool guild = isGuildBoard(rankType_);
    if (guild) {
        setArenaText(rank_window::rankPart(cell, "level"), "");
        rank_window::rankPart(cell, "level_bg")->setVisible(false);
        rank_window::putEmblem(avatar, readWholeField(entry, "icon").value_or(0), GUILD_ICON);
        setArenaText(rank_window::rankPart(cell, "name"), rank_window::rankText(entry, "name"),
                     fontType::YELLOW_LIGHT);
        // The activity board shows its value without the backing picture; the other guild board
        // keeps it.
        rank_window::rankPart(cell, "force_bg")->setVisible(rankType_ != wire(RankType::GUILD_HUOYUE));
    } else {
        setArenaText(rank_window::rankPart(cell, "level"), rank_window::rankText(entry, "level"),
                     fontType::WHITE_TEXT);
        setPlayerAvatar(readWholeField(entry, "avatar_id"), readWholeField(entry, "avatar_frame_id"),
                        AVATAR_SCALE, avatar, installedPictureSources());
        setArenaText(rank_window::rankPart(cell, "name"), rank_window::rankText(entry, "player_name"),
                     fontType::YELLOW_LIGHT);
    }
    // Has to follow the name's text, because the fit is measured from the label's width.
    rank_window::fitName(rank_window::rankPart(cell, "name"), rank_window::rankPart(cell, "hero_area"));
    engine::NodePtr heroArea = rank_window::rankPart(cell, "hero_area"),
                    starArea = rank_window::rankPart(cell, "star_area"),
                    damageArea = rank_window::rankPart(cell, "damage_area"),
                    forceArea = rank_window::rankPart(cell, "force_area");
    // All four value areas are hidden first and one is shown below, so a cell has a single kind of
    // value whatever the layout's defaults are.
    heroArea->setVisible(false);
    starArea->setVisible(false);
    damageArea->setVisible(false);
    forceArea->setVisible(false);
    if (rankType_ == wire(RankType::MILITARY)) {
        heroArea->setVisible(true);
        showHeroes(heroArea, jsonField(entry, "heros_info"));
    } else if (rankType_ == wire(RankType::STAR)) {
        starArea->setVisible(true);
        setArenaText(rank_window::rankPart(cell, "star_num"), rank_window::rankText(entry, "info_val"),
                     fontType::WHITE_TEXT);
    } else if (isWorldBossBoard(rankType_)) {
        damageArea->setVisible(true);
        showDamage(rank_window::rankPart(cell, "damage_bar"), rank_window::rankPart(cell, "damage_num"),
                   jsonField(entry, "my_score"));
    } else {
        forceArea->setVisible(true);
        setArenaText(rank_window::rankPart(cell, "force_label"), tr(valueLabelKey(rankType_), true),
                     fontType::YELLOW_LIGHT);
        setArenaText(rank_window::rankPart(cell, "force_num"),
                     rank_window::rankText(entry, isNewYearBoard(rankType_) ? "my_score" : "info_val"),
                     fontType::WHITE_TEXT);
    }
    return cell;
}

// Refills the own row for the current board. Its nodes live as long as the layout and are reused,
// so anything an earlier board hid, scaled or added has to be undone here.
void RankWindow::resetSelfInfo() {
    // The count test keeps [] from creating an empty board, which resetRankList would then take
    // for a loaded one. The references taken below point into this copy, so it stays for the whole
    // method.
    const nlohmann::json own = boards_.count(rankType_) ? boards_[rankType_].own : nlohmann::json::object();
    const nlohmann::json& place = jsonField(own, "my_rank");
    engine::NodePtr rank = require("self_rank");
    setArenaText(rank,
                 rank_window::isRankPlace(place) ? std::to_string(*wholeNumber(place)) : tr("NOTIN_RANK"),
                 fontType::YELLOW_LIGHT);
    SelfPlayer* s = rank_window::rankSelf();
    const bool guild = isGuildBoard(rankType_);
    engine::NodePtr noGuild = require("no_guild_text");
    const std::vector<engine::NodePtr> rowParts = {
        require("self_force_area"), require("self_star_area"), require("self_damage_area"),
        require("self_hero_area"),  require("self_name_bg"),   rank,
        require("self_rank_label"), require("self_avatar"),    require("self_level_bg"),
        require("self_name"),       require("self_level")};
    // An earlier guild board may have hidden the whole row, so it is shown again before the
    // board's own rules apply.
    for (const engine::NodePtr& n : rowParts) n->setVisible(true);
    noGuild->setVisible(false);
    engine::NodePtr avatar = require("self_avatar");
    avatar->removeAllChildren();
    // On a guild board a missing player model is treated like a player without a guild: the row
    // gives way to a notice.
    if (guild && (!s || s->guildID == 0)) {
        for (const engine::NodePtr& n : rowParts) n->setVisible(false);
        noGuild->setVisible(true);
        setArenaText(noGuild, tr("GUILD_RANK_NO_GUILD"), fontType::YELLOW_LIGHT);
        return;
    }
    if (guild) {
        setArenaText(require("self_level"), "");
        require("self_level_bg")->setVisible(false);
        const nlohmann::json& mine = jsonField(own, "self_guild_info");
        const SelfGuild* g = hasApp() ? app().models().load<SelfGuild>(ModelType::SELF_GUILD) : nullptr;
        const std::optional<long long> icon = readWholeField(mine, "icon");
        // The reply's guild data comes first, then the local guild model, then 0; the name below
        // falls back the same way and ends as an empty string.
        rank_window::putEmblem(avatar, icon.value_or(g ? g->guild_icon : 0), GUILD_ICON);
        const nlohmann::json& name = jsonField(mine, "name");
        setArenaText(require("self_name"),
                     name.is_string() ? name.get<std::string>() : (g ? g->guild_name : std::string()),
                     fontType::YELLOW_LIGHT);
        require("self_force_bg")->setVisible(rankType_ != wire(RankType::GUILD_HUOYUE));
    } else {
        // Undoes the hiding done by the guild activity board, as the node is shared between
        // boards.
        require("self_force_bg")->setVisible(true);
        if (s) {
            setPlayerAvatar(s->avatarId, s->avatarFrame, AVATAR_SCALE, avatar, installedPictureSources());
            setArenaText(require("self_level"), std::to_string(s->lev), fontType::WHITE_TEXT);
            setArenaText(require("self_name"), s->playerName, fontType::YELLOW_LIGHT);
        }
    }
    rank_window::fitName(require("self_name"), require("self_hero_area"));
    engine::NodePtr heroArea = require("self_hero_area"), starArea = require("self_star_area"),
                    damageArea = require("self_damage_area"), forceArea = require("self_force_area");
    heroArea->setVisible(false);
    starArea->setVisible(false);
    damageArea->setVisible(false);
    forceArea->setVisible(false);
    const nlohmann::json& score = jsonField(own, "my_score");
    // The lineup board shows heroes and needs no score, so it is handled before the test for a
    // missing one.
    if (rankType_ == wire(RankType::MILITARY)) {
        heroArea->setVisible(true);
        showHeroes(heroArea, jsonField(own, "self_formation"));
        return;
    }
    // Without a score the four value areas stay hidden, while place, name and avatar remain.
    if (score.is_null()) return;
    // A whole number is printed as digits and other text as it stands; a value that is neither
    // gives an empty label.
    const std::string value =
        wholeNumber(score) ? std::to_string(*wholeNumber(score)) : rank_window::rankText(own, "my_score");
    if (rankType_ == wire(RankType::STAR)) {
        starArea->setVisible(true);
        setArenaText(require("self_star"), value, fontType::WHITE_TEXT);
    } else if (isWorldBossBoard(rankType_)) {
        damageArea->setVisible(true);
        // Passes the raw score because showDamage reads the number itself, and it uses the same
        // damageBase_ as the entries, so the own bar compares with theirs.
        showDamage(require("self_damage_bar"), require("self_damage"), score);
    } else {
        forceArea->setVisible(true);
        setArenaText(require("self_force"), value, fontType::WHITE_TEXT);
    }
}

}  // namespace ozu
