/*
 * Runs a two-sided window over the red packet model: packet cells on the left, one row per packet
 * kind on the right. Cells live in `cells_`, oldest first, and the lazy left list borrows their
 * nodes, so a change of cells has to be followed by a reload. A tap finds its cell again by packet
 * id, then opens either the grab window or the record, and a first look-up is remembered in
 * `openedIds_` and the database. Model events enter through `updateEnvelopeList`,
 * `envelopeFinishRefresh` and `updateRightList`. Server replies hold a weak reference to `alive_`
 * and stop once the window object is destroyed.
 */
#include "app/social/windows/red_packet_window.h"

#include "app/social/windows/red_packet_labels.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/pictures/rich_text.h"
#include "app/storage/database.h"
#include "app/storage/red_packet_state.h"
#include "app/tables/app_tables.h"
#include "app/tables/red_packet_time_limit_tables.h"
#include "app/ui/city_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/scene/director.h"

namespace ozu {

namespace red_packet_labels {

void setLabel(const engine::NodePtr& root, const char* name, const std::string& text, fontType type) {
    // The cast also yields nothing for a node that has the name but is not a label, so such a node
    // is left untouched.
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name)))
        setStringByType(*label, text, wire(type));
}

std::string textOf(const nlohmann::json& record, const char* key) {
    const nlohmann::json& v = jsonField(record, key);
    // The type check comes first because `get<std::string>()` throws on a JSON value of another
    // type.
    return v.is_string() ? v.get<std::string>() : std::string();
}

}  // namespace red_packet_labels

RedPacketWindow::~RedPacketWindow() = default;

void RedPacketWindow::keepTouches(const engine::NodePtr& panel) {
    auto keep = std::make_shared<engine::TouchListener>();
    keep->swallowTouches = true;
    keep->onBegan = [](const engine::Touch&) { return true; };
    engine::Director::getInstance().getTouchDispatcher().addListener(panel, keep);
}

void RedPacketWindow::init() {
    BaseWindow::init();
    // Without an app both pointers stay null. The rest of the class allows for this: `selfId()`
    // gives 0, no packets are loaded and the right list has no rows.
    if (hasApp()) {
        player_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        model_ = app().models().load<RedEnvelope>(ModelType::RED_ENVELOPE);
    }
    left_ = makeLazyList(
        require("left_list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(cells_.size()); },
        [this](UIListView& list, int idx) {
            // Items are recycled, while each cell keeps its own node for as long as it is in
            // `cells_`. Scrolling therefore only moves nodes between items.
            UIListViewItemPtr item = list.dequeueItem();
            if (!item) item = list.newItem();
            // The list counts positions from 1 and `cells_` from 0, so idx 1 is the oldest packet.
            Cell& cell = cells_[static_cast<std::size_t>(idx - 1)];
            // The node may still hang in the item that showed it before, and it has to leave that
            // parent before it is added to another.
            if (cell.node->getParent()) cell.node->removeFromParent(false);
            item->addContent(cell.node);
            // `addCell` picks the look from the packet's grab data alone, so the remembered opened
            // flag first shows here. The finished look has to come second, because `setLook`
            // lowers the body and removes the finish line.
            if (cell.opened == 1) setLook(cell, Look::OPENED);
            if (countsOpened(cell) && model_ &&
                model_->getFinishLogByPacketId(jsonField(cell.packet, "packet_id")))
                setFinishedLook(cell);
            engine::NodePtr bg = engine::findNodeByName(cell.node, "background");
            const engine::Size size = bg ? bg->getContentSize() : cell.node->getContentSize();
            // The extra 6 is the gap between neighbouring cells; the right list uses the same
            // value.
            item->setItemSize(size.width, size.height + 6);
            return item;
        });
    left_->setName("packet_cells");
    left_->setBounceable(true);
    right_ = makeListIn(require("right_list"), UIScrollView::DIRECTION_VERTICAL,
                        UIListView::ALIGNMENT_HCENTER, "kind_rows");
    // This has to run before the cells are added below, since `addCell` looks each packet id up in
    // `openedIds_`. The ids are stored per player and activity count, so another count has its own
    // set.
    if (hasApp() && model_ && player_) {
        if (RedPacketState* state = app().db().redPacketState())
            openedIds_ = state->getAll(selfId(), model_->getActCount().value_or(0));
    }
    if (model_)
        for (const nlohmann::json& packet : model_->getRedEnvelopeList()) addCell(packet);
}

void RedPacketWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // A missing window gives a null pointer, and so does a window that is no `CounterBarHost`; in
    // both cases the bar step is skipped. `willClose` undoes this change with `restorePositions`.
    if (auto* bar = dynamic_cast<CounterBarHost*>(manager().getWindow("main_top_right").get()))
        bar->showOnlyCrystal();
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    setStringByType(*require<engine::Label>("detail_text"), tr("RED_PACKET_DETAIL"),
                    wire(fontType::BLACK_TEXT));
    setStringByType(*require<engine::Label>("call_text"), tr("RED_PACKET_CALL"), wire(fontType::BLACK_TEXT));
}

void RedPacketWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
    keepTouches(require("background"));
    updateRightList();
    // The cells were added in `init`, but the list shows them only after this reload. Scrolling
    // comes last because it needs the list's measured height.
    left_->reload();
    scrollLeftToEnd();
}

void RedPacketWindow::willClose(const nlohmann::json& params) {
    *alive_ = false;
    if (auto* bar = dynamic_cast<CounterBarHost*>(manager().getWindow("main_top_right").get()))
        bar->restorePositions();
    // The city's red point is brought up to date on closing, as rights may have been used up while
    // the window was open. Without a model it is turned off.
    if (auto* city = dynamic_cast<CityHost*>(manager().getWindow("main_building_main").get()))
        city->showRedPacketPoint(model_ && model_->anySendRight());
    BaseWindow::willClose(params);
}

long long RedPacketWindow::selfId() const {
    return player_ ? player_->playerID.value_or(0) : 0;
}

void RedPacketWindow::addCell(const nlohmann::json& packet) {
    const long long limit = model_ ? model_->disMessage() : RedEnvelope::DEFAULT_DIS_MESSAGE;
    // Room is made before adding, so the list never grows past the limit: with a limit of 3 and 3
    // cells, the oldest goes and the new one makes 3 again. With a limit of 0 or less the list is
    // emptied and still receives the new packet. Dropping the front shifts the position of each
    // remaining cell down by one.
    while (!cells_.empty() && static_cast<long long>(cells_.size()) >= limit) {
        if (cells_.front().node->getParent()) cells_.front().node->removeFromParent();
        cells_.erase(cells_.begin());
    }
    Cell cell;
    cell.packet = packet;
    const std::optional<long long> id = wholeNumber(jsonField(packet, "packet_id"));
    // The condition covers the whole `id && find` test, so a packet without a readable id counts
    // as not opened.
    cell.opened = id && std::find(openedIds_.begin(), openedIds_.end(), *id) != openedIds_.end() ? 1 : 0;
    cell.node = buildCell(packet);
    cells_.push_back(std::move(cell));
    Cell& added = cells_.back();
    // The look is set on the stored cell, after the move into the vector, and depends on whether
    // the player is among the packet's grabbers, not on the opened flag.
    setLook(added, RedEnvelope::grabbedBy(packet, selfId()) ? Look::OPENED : Look::CLOSED);
}

engine::NodePtr RedPacketWindow::buildCell(const nlohmann::json& packet) {
    engine::NodePtr node = manager().assets().loadNodeFromJson(CELL_LAYOUT);
    node->setName("packet_" + std::to_string(readWholeField(packet, "packet_id").value_or(0)));
    if (engine::NodePtr avatar = engine::findNodeByName(node, "avatar"))
        setPlayerAvatar(readWholeField(packet, "avatar_id"), readWholeField(packet, "avatar_frame_id"),
                        AVATAR_SCALE, avatar, installedPictureSources());
    red_packet_labels::setLabel(node, "name", red_packet_labels::textOf(packet, "player_name"),
                                fontType::YELLOW_LIGHT);
    red_packet_labels::setLabel(node, "content", red_packet_labels::textOf(packet, "content"),
                                fontType::RED_DARK);
    red_packet_labels::setLabel(node, "btn_text", manager().hooks().translate("GRAB_RED_PACKET"),
                                fontType::RED_DARK);
    // The tap keeps the packet id and not the cell's position, because positions shift when
    // `addCell` drops old cells.
    const nlohmann::json packetId = jsonField(packet, "packet_id");
    if (engine::NodePtr btn = engine::findNodeByName(node, "btn")) {
        std::weak_ptr<bool> alive = alive_;
        addListTapWithin(btn, TAP_DISTANCE, [this, alive, packetId] {
            if (alive.expired()) return;
            manager().hooks().playButtonSound();
            onCellTap(packetId);
        });
    }
    return node;
}

// Can be called repeatedly on one cell: each part is set outright, and the grab effect is added
// only when absent. Both looks leave the body lowered and without a finish line, so
// `setFinishedLook` has to apply its own changes afterwards.
void RedPacketWindow::setLook(Cell& cell, Look look) {
    const engine::NodePtr& node = cell.node;
    const bool opened = look == Look::OPENED;
    if (engine::NodePtr dark = engine::findNodeByName(node, "dark_bg")) dark->setVisible(opened);
    if (engine::NodePtr closed = engine::findNodeByName(node, "packet_closed")) closed->setVisible(!opened);
    if (engine::NodePtr open = engine::findNodeByName(node, "packet_open")) open->setVisible(opened);
    auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(node, "btn_text"));
    if (label) {
        setStringByType(*label, manager().hooks().translate(opened ? "VIEW_RED_PACKET" : "GRAB_RED_PACKET"),
                        wire(fontType::RED_DARK));
        // A closed cell hides the text, and the looping effect plays in its place. The label still
        // has to exist, as it supplies the effect's parent, position and draw order.
        label->setVisible(opened);
    }
    engine::NodePtr fx = engine::findNodeByName(node, "grab_fx");
    if (opened && fx) fx->removeFromParent();
    if (!opened && !fx && label && label->getParent()) {
        auto anim =
            engine::SkeletonNode::create(std::string(GRAB_FX) + ".json", std::string(GRAB_FX) + ".atlas", 1);
        anim->setName("grab_fx");
        anim->setPosition(label->getPosition());
        anim->setAnimation(0, "texiao01", true);
        label->getParent()->addChild(anim, label->getLocalZOrder() + 1);
    }
    // Until grabbed out the packet and the avatar (the cell's "body") sit lower than their places.
    if (engine::NodePtr body = engine::findNodeByName(node, "body")) body->setPosition(0, -LOWERED);
    if (engine::NodePtr line = engine::findNodeByName(node, "finish_line")) line->removeFromParent();
}

void RedPacketWindow::setFinishedLook(Cell& cell) {
    // Starting from the plain opened look removes an earlier finish line, so a repeated call does
    // not stack a second one.
    setLook(cell, Look::OPENED);
    const engine::NodePtr& node = cell.node;
    if (engine::NodePtr body = engine::findNodeByName(node, "body")) body->setPosition(0, 0);
    const nlohmann::json* finish =
        model_ ? model_->getFinishLogByPacketId(jsonField(cell.packet, "packet_id")) : nullptr;
    if (!finish) return;
    const std::string lucky = red_packet_labels::textOf(*finish, "lucky_player");
    // Without a lucky player's name, the cell keeps the raised body and gets no line.
    if (lucky.empty()) return;
    engine::NodePtr place = engine::findNodeByName(node, "finish_place");
    if (!place) return;
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    LabelOptions options;
    options.size = FINISH_LINE_SIZE;
    const long long minutes = RedEnvelope::minutesOf(readWholeField(*finish, "offset_time").value_or(0));
    // Texts and colours pair up by position, six of each, so a part added to or removed from one
    // list needs the same change in the other.
    auto line = createColorLabel(
        manager().assets(), options,
        {red_packet_labels::textOf(cell.packet, "player_name"), tr("WHOSE_RED_PACKET_ALREADY"),
         std::to_string(minutes) + tr("UNIT_MINUTE"), tr("BE_GRAB_OUT"), lucky, tr("IS_MAX_LUCK")},
        std::vector<engine::Color3B>{
            red_packet_labels::rgb(color::YELLOW), red_packet_labels::rgb(color::WHITE),
            red_packet_labels::rgb(color::YELLOW_NAME), red_packet_labels::rgb(color::WHITE),
            red_packet_labels::rgb(color::YELLOW_NAME), red_packet_labels::rgb(color::WHITE)});
    line->setName("finish_line");
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(place->getPosition());
    place->getParent()->addChild(line);
}

// Either source is enough: the flag covers packets looked up in this window, including expired
// ones the player never grabbed, and the packet's own data covers those grabbed.
bool RedPacketWindow::countsOpened(const Cell& cell) const {
    return cell.opened == 1 || RedEnvelope::grabbedBy(cell.packet, selfId());
}

std::optional<std::size_t> RedPacketWindow::cellOf(const nlohmann::json& packetId) const {
    const std::optional<long long> want = wholeNumber(packetId);
    // The test of `want` matters: two empty optionals compare equal, so without it an unreadable
    // id would match the first cell that has no readable id either.
    for (std::size_t i = 0; want && i < cells_.size(); ++i)
        if (wholeNumber(jsonField(cells_[i].packet, "packet_id")) == want) return i;
    return std::nullopt;
}

void RedPacketWindow::onCellTap(const nlohmann::json& packetId) {
    const std::optional<std::size_t> idx = cellOf(packetId);
    if (!idx) return;
    const Cell& cell = cells_[*idx];
    const long long now = hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
    const bool expired = RedEnvelope::isExpired(cell.packet, now, model_ ? model_->grabSeconds() : 0);
    const bool opened = countsOpened(cell);
    // Only a packet that is neither opened nor expired can be grabbed. The others lead to the
    // record: an expired, unopened one shows a toast first and is then marked opened, so the next
    // tap goes to the record without the toast.
    if (!opened && !expired) {
        manager().openWindow(
            "grab_red_packet",
            {{"packet_id", packetId}, {"redEnvelope", cell.packet}, {"idx", static_cast<long long>(*idx)}});
        return;
    }
    // `cell` refers into `cells_`; the copy does not depend on what the calls below do to that
    // vector.
    const nlohmann::json packet = cell.packet;
    if (expired && !opened) ToastWindow::open(manager(), manager().hooks().translate("RED_PACKET_EXPIRED"));
    updateLeftRedEnvelope(*idx);
    openRecord(packet);
}

void RedPacketWindow::openRecord(const nlohmann::json& packet) {
    if (!model_) return;
    std::weak_ptr<bool> alive = alive_;
    WindowManager* windows = &manager();
    // The reply captures the window manager and a packet copy instead of `this`, and opens nothing
    // once this window object is gone.
    model_->loadEnvelopRecord({{"packet_id", jsonField(packet, "packet_id")}},
                              [alive, windows, packet](error err, const nlohmann::json& answer) {
                                  // A refused record has no list to show.
                                  if (alive.expired() || !succeeded(err, answer)) return;
                                  windows->openWindow(
                                      "red_packet_record",
                                      {{"players", jsonField(answer, "log_list")}, {"redEnvelope", packet}});
                              });
}

void RedPacketWindow::updateLeftRedEnvelope(std::size_t idx) {
    if (idx >= cells_.size()) return;
    Cell& cell = cells_[idx];
    // The look is redrawn even for a cell already opened, which is how `envelopeFinishRefresh`
    // gets the finish line onto it.
    if (model_ && model_->getFinishLogByPacketId(jsonField(cell.packet, "packet_id")))
        setFinishedLook(cell);
    else
        setLook(cell, Look::OPENED);
    // Only the first opening goes past this point, so an id is not appended and stored again on
    // later redraws.
    if (cell.opened == 1) return;
    cell.opened = 1;
    const std::optional<long long> id = wholeNumber(jsonField(cell.packet, "packet_id"));
    // Keeping the id in memory as well lets `addCell` recognise the packet without reading the
    // database again.
    if (id) openedIds_.push_back(*id);
    if (hasApp() && id && model_)
        if (RedPacketState* state = app().db().redPacketState())
            state->add(selfId(), *id, model_->getActCount().value_or(0));
}

void RedPacketWindow::updateEnvelopeList(const nlohmann::json& packet) {
    addCell(packet);
    left_->reload();
    scrollLeftToEnd();
    // A packet sent by the player can change the rights and the last packet shown on the right, so
    // the rows are rebuilt. A missing sender id is an empty optional and never equals the player's
    // id.
    if (wholeNumber(jsonField(packet, "player_id")) == selfId()) updateRightList();
}

void RedPacketWindow::envelopeFinishRefresh(const nlohmann::json& finish) {
    const std::optional<std::size_t> idx = cellOf(jsonField(finish, "packet_id"));
    // Only the packet id is taken from `finish`. The line's text comes from the model's finish
    // log, so the model has to hold that log before this call.
    if (idx && cells_[*idx].opened == 1) updateLeftRedEnvelope(*idx);
}

void RedPacketWindow::scrollLeftToEnd() {
    const float total = left_->getListEndPosAndHeight();
    // With a total of 900 and a view of 600, a scroll of 600 shows the top and 900 moves the
    // content on by 300, which brings the last cell to the bottom edge. A list that fits in the
    // view stays at its top.
    const float view = left_->getViewRect().size.height;
    // After a reload the list's top sits at the view's top (a scroll of the view's height).
    if (total > view) left_->scrollTo(0, total);
}

void RedPacketWindow::updateRightList() {
    right_->removeAllItems();
    // Kinds are numbered from 1. Without an app there are none, which keeps `buildRow` from being
    // called when there are no tables to read.
    const std::size_t kinds = hasApp() ? app().tables().redEnvelope->getItemMaxNum() : 0;
    for (std::size_t k = 1; k <= kinds; ++k) {
        engine::NodePtr row = buildRow(static_cast<long long>(k));
        engine::NodePtr bg = engine::findNodeByName(row, "background");
        const engine::Size size = bg ? bg->getContentSize() : row->getContentSize();
        auto item = right_->newItem(row);
        item->setItemSize(size.width, size.height + 6);
        right_->addItem(item);
    }
    right_->reload();
}

engine::NodePtr RedPacketWindow::buildRow(long long kind) {
    engine::NodePtr row = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    row->setName("kind_" + std::to_string(kind));
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    const ActivityRedPacketTable& table = *app().tables().redEnvelope;
    // `n` is how many packets of this kind the player may still send; `p` is the id of the last
    // packet of the kind, with 0 standing for none. Both are fixed when the row is built, so a
    // change shows only after `updateRightList`.
    const long long n = model_ ? RedEnvelope::ofKind(model_->getSelfState(), kind) : 0;
    const long long p = model_ ? RedEnvelope::ofKind(model_->getLastPacketList(), kind) : 0;
    const long long amount = static_cast<long long>(table.amount(kind));

    auto desc = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(row, "desc"));
    if (desc) {
        setStringByType(
            *desc,
            formatText(tr("RED_PACKET_AMOUNT_MONEY"), static_cast<long long>(table.packetAmount(kind)),
                       static_cast<long long>(table.packetMoney(kind))),
            wire(fontType::BROWN_DESC));
        // Puts the icon directly right of the text, so the text has to be set first. With the
        // label at x 100, width 80, anchor 0.5 and an icon 20 wide, the text ends at 140 and the
        // icon is placed at 150.
        if (engine::NodePtr icon = engine::findNodeByName(row, "crystal_icon"))
            icon->setPosition(desc->getPosition().x +
                                  desc->getContentSize().width * (1 - desc->getAnchorPoint().x) +
                                  icon->getContentSize().width / 2,
                              desc->getPosition().y);
    }
    std::string hint, label;
    fontType labelType = fontType::WHITE_BUTTON;
    // Sending rights take precedence over an earlier packet: with n = 2 and p set, the row offers
    // sending, and the charge-again wording appears only at n = 0.
    if (n > 0) {
        hint = formatText(tr("CAN_SEND_TIMES"), n);
        label = tr("SEND_RED_PACKET");
    } else if (p > 0) {
        hint = formatText(tr("CHARGE_SEND_AGAIN"), amount);
        label = tr("SEND_AGAIN");
        labelType = fontType::BROWN_DESC;
    } else {
        hint = formatText(tr("CHARGE_SEND"), amount);
        label = tr("CHARGE_NOW");
    }
    red_packet_labels::setLabel(row, "hint", hint, fontType::BROWN_DESC);
    red_packet_labels::setLabel(row, "send_text", label, labelType);
    if (engine::NodePtr point = engine::findNodeByName(row, "red_point")) point->setVisible(n > 0);
    std::weak_ptr<bool> alive = alive_;
    if (engine::NodePtr send = engine::findNodeByName(row, "send_btn"))
        addListTapWithin(send, TAP_DISTANCE, [this, alive, kind, n] {
            if (alive.expired()) return;
            manager().hooks().playButtonSound();
            // `n` also goes along as the dialog's upper limit for the count. With no rights left,
            // the button leads to the "vip" window instead.
            if (n > 0)
                manager().openWindow("red_packet_dialog", {{"idx", kind}, {"dialog_type", 1}, {"maxNum", n}});
            else
                manager().openWindow("vip");
        });
    engine::NodePtr record = engine::findNodeByName(row, "record_btn");
    if (record) {
        record->setVisible(p > 0);
        red_packet_labels::setLabel(row, "record_text", tr("VIEW_RECORD"), fontType::BROWN_DESC);
        // The tap is attached only when there is a packet to look up; otherwise the button is
        // hidden as well.
        if (p > 0)
            addListTapWithin(record, TAP_DISTANCE, [this, alive, p] {
                if (alive.expired() || !model_) return;
                manager().hooks().playButtonSound();
                std::weak_ptr<bool> still = alive_;
                WindowManager* windows = &manager();
                RedEnvelope* model = model_;
                model_->loadEnvelopRecord(
                    {{"packet_id", p}}, [still, windows, model, p](error err, const nlohmann::json& answer) {
                        if (still.expired() || !succeeded(err, answer)) return;
                        // The packet is looked up when the reply arrives, not at the tap. If the
                        // model no longer has it, no record opens.
                        const nlohmann::json* packet = model->getRedEnvelopeById(p);
                        if (!packet) return;
                        windows->openWindow("red_packet_record", {{"players", jsonField(answer, "log_list")},
                                                                  {"redEnvelope", *packet}});
                    });
            });
    }
    return row;
}

}  // namespace ozu
