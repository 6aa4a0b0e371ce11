/*
 * Runs three popups around a red packet: grabbing one, writing the wish or thanks that goes with
 * it, and listing who got how much. The grab window moves through the stages waiting, grabbing,
 * opening and result, then leads on to the thanks dialog, or to the record when the packet is the
 * player's own. The packet's JSON is handed from window to window under the key "redEnvelope".
 * Requests go through the RedEnvelope model, and their callbacks test a weak pointer to alive_
 * before touching the window. The record window sends nothing and only shows the list it was
 * opened with.
 */
#include "app/social/windows/red_packet_dialogs.h"

#include "app/app_context.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/core/text_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/pictures/rich_text.h"
#include "app/social/models/red_envelope.h"
#include "app/social/windows/red_packet_labels.h"
#include "app/social/windows/red_packet_window.h"
#include "app/ui/alert_window.h"
#include "app/ui/text_field_box.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/skeleton_node.h"

namespace ozu {

namespace {

// Black with an alpha of 128 out of 255, about half opaque.
constexpr engine::Color4B DIM{0, 0, 0, 128};
// The same black at 200 out of 255, about 78 percent opaque.
constexpr engine::Color4B DARK{0, 0, 0, 200};

// A line of coloured pieces in place of a layout's placeholder node.
void colorLine(AssetLoader& assets, const engine::NodePtr& place, float size,
               const std::vector<std::string>& texts, const std::vector<engine::Color3B>& colors) {
    // The previous line goes first, since drawCount calls this again on every change of the count
    // and the texts would otherwise pile up.
    if (engine::NodePtr old = engine::findNodeByName(place, "line")) old->removeFromParent();
    LabelOptions options;
    options.size = size;
    // Texts and colours are matched by position, so both lists need the same length.
    auto line = createColorLabel(assets, options, texts, colors);
    line->setName("line");
    line->setAnchorPoint({0.5f, 0.5f});
    // Together with the 0.5 anchor this centres the line: a place 200 wide and 40 high puts it at
    // (100, 20).
    line->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
    place->addChild(line);
}

// Null without an app, so callers test the pointer before sending anything.
RedEnvelope* redEnvelope() {
    return hasApp() ? app().models().load<RedEnvelope>(ModelType::RED_ENVELOPE) : nullptr;
}

// Gives 0 when there is no app, no player model or no id yet.
long long ownId() {
    SelfPlayer* p = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    return p ? p->playerID.value_or(0) : 0;
}

}  // namespace

// ---- the grab window

void GrabRedPacketWindow::init() {
    BaseWindow::init();
    model_ = redEnvelope();
    // A missing key gives an empty object, so the later lookups of single fields still have an
    // object to read.
    packet_ = openParams().value("redEnvelope", nlohmann::json::object());
    red_packet_labels::setLabel(contentView(), "content", red_packet_labels::textOf(packet_, "content"),
                                fontType::TEXT);
    red_packet_labels::setLabel(contentView(), "name", red_packet_labels::textOf(packet_, "player_name"),
                                fontType::YELLOW_NAME);
    red_packet_labels::setLabel(contentView(), "detail", manager().hooks().translate("CLICK_TO_VIEW"),
                                fontType::TEXT);
    red_packet_labels::setLabel(contentView(), "empty_note", manager().hooks().translate("RED_PACKET_EMPTY"),
                                fontType::TEXT);
    // Hidden until showResult, which is the only place here that shows it.
    require("result")->setVisible(false);
    engine::NodePtr bg = require("background");
    auto opening =
        engine::SkeletonNode::create(std::string(OPENING) + ".json", std::string(OPENING) + ".atlas", 1);
    // grab() finds the animation again by this name, so the two must agree.
    opening->setName("opening");
    opening->setPosition(bg->getContentSize().width / 2,
                         bg->getContentSize().height / 2 - OPENING_BELOW_MIDDLE);
    opening->setVisible(false);
    engine::NodePtr packet = require("packet_btn");
    // One step below the button, so the animation is drawn behind it: a button at order 5 puts it
    // at 4.
    bg->addChild(opening, packet->getLocalZOrder() - 1);
    onRelease(packet, [this] {
        manager().hooks().playButtonSound();
        grab();
    });
}

void GrabRedPacketWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithTouchEvent(DIM, [this] { close(); });
    RedPacketWindow::keepTouches(require("background"));
}

void GrabRedPacketWindow::close() {
    *alive_ = false;
    manager().closeWindow(this);
}

void GrabRedPacketWindow::grab() {
    // A second tap does nothing: the stage leaves WAITING with the first grab, and none of these
    // methods sets it back.
    if (stage_ != Stage::WAITING) return;
    // Grabs are sent only from the red packet screen.
    if (!model_ || !manager().isWindowOpen("red_packet")) return close();
    // Set before the request goes out, so that a tap arriving while the answer is pending is
    // already turned away.
    stage_ = Stage::GRABBING;
    // The layer from didOpen closes the window when touched. It is swapped for one without a
    // handler, so a stray tap cannot close the window while the grab is under way.
    removeBlockLayer();
    addBlockLayerWithNoTouchEvent(DARK);
    require("packet_btn")->setVisible(false);
    // Weak on purpose: a shared pointer inside the callback would keep the flag alive itself, and
    // expired() could never become true.
    std::weak_ptr<bool> alive = alive_;
    // This id comes from the top level of the open parameters, while showResult reads the one
    // inside the packet, so the opener has to supply both.
    model_->grabEnvelope({{"packet_id", openParams().value("packet_id", nlohmann::json())}},
                         [this, alive](error err, const nlohmann::json& answer) {
                             if (alive.expired()) return;
                             // A refusal opens nothing and leaves the packet closed.
                             if (!succeeded(err, answer)) return close();
                             stage_ = Stage::OPENING;
                             // If the node is missing or of another type the pointer is null and
                             // only the animation is skipped; the result still follows after the
                             // delay.
                             if (auto opening = std::dynamic_pointer_cast<engine::SkeletonNode>(
                                     engine::findNodeByName(require("background"), "opening"))) {
                                 opening->setVisible(true);
                                 opening->setAnimation(0, "texiao02", false);
                             }
                             // The delay is an action of the window: closing it cancels the result.
                             performWithDelay(
                                 [this, alive, answer] {
                                     // The lambda holds its own copy of the answer, because the
                                     // reference given to the outer callback need not last until
                                     // the delay is over.
                                     if (!alive.expired()) showResult(answer);
                                 },
                                 OPENING_SECONDS);
                         });
}

void GrabRedPacketWindow::showResult(const nlohmann::json& answer) {
    stage_ = Stage::RESULT;
    require("result")->setVisible(true);
    // The layer that ignored touches is replaced, so from here on a tap outside closes the window
    // again.
    removeBlockLayer();
    addBlockLayerWithTouchEvent(DARK, [this] { close(); });
    // A copy rather than a reference, since the tap handler below keeps it beyond this call.
    const nlohmann::json packetId = jsonField(packet_, "packet_id");
    // The list is touched only if the red packet screen is open and still has a cell for this
    // packet.
    if (auto screen = std::dynamic_pointer_cast<RedPacketWindow>(manager().getWindow("red_packet")))
        if (const auto idx = screen->cellOf(packetId)) screen->updateLeftRedEnvelope(*idx);
    const long long money = readWholeField(answer, "award_money").value_or(0);
    // Nothing won: the window stays on its result with empty_note left as it is, and no award or
    // follow-up window opens.
    if (money <= 0) return;
    // The amount goes in twice: winning 30 sends one award with crystal 30 and item_num 30.
    manager().openWindow(
        "award",
        {{"awards", nlohmann::json::array({{{"table_id", -1}, {"crystal", money}, {"item_num", money}}})}});
    require("empty_note")->setVisible(false);
    // The player's own packet leads to its record after a tap; for somebody else's the thanks
    // dialog opens at once.
    if (wholeNumber(jsonField(packet_, "player_id")) == ownId()) {
        std::weak_ptr<bool> alive = alive_;
        onRelease(require("result_tap"), [this, alive, packetId] {
            if (alive.expired() || !model_) return;
            manager().hooks().playButtonSound();
            model_->loadEnvelopRecord(
                {{"packet_id", packetId}}, [this, alive](error err, const nlohmann::json& log) {
                    if (alive.expired()) return;
                    if (succeeded(err, log))
                        manager().openWindow("red_packet_record", {{"players", jsonField(log, "log_list")},
                                                                   {"redEnvelope", packet_}});
                    // Reached for a refused log as well, so the tap ends this window with or
                    // without a record to show.
                    close();
                });
        });
        return;
    }
    // The 2 is what RedPacketDialogWindow::init tests for to choose the thanks form.
    manager().openWindow("red_packet_dialog", {{"dialog_type", 2}, {"redEnvelope", packet_}});
    close();
}

// ---- the wish and thanks dialog

void RedPacketDialogWindow::init() {
    BaseWindow::init();
    model_ = redEnvelope();
    const nlohmann::json& p = openParams();
    // Only 2 means thanks; a missing or different type gives the wish form.
    wish_ = readWholeField(p, "dialog_type").value_or(1) != 2;
    kind_ = readWholeField(p, "idx").value_or(0);
    // Never below 1, because changeCount clamps between 1 and this value and std::clamp is
    // undefined when the upper bound is the smaller one. A maxNum of 0 becomes 1.
    maxNum_ = std::max(1LL, readWholeField(p, "maxNum").value_or(1));
    packet_ = p.value("redEnvelope", nlohmann::json::object());
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    red_packet_labels::setLabel(contentView(), "send_text", tr("SEND_2"), fontType::TEXT);
    engine::NodePtr title = require("title_place");
    engine::NodePtr area = require("input_area");
    if (wish_) {
        colorLine(manager().assets(), title, TITLE_SIZE, {tr("RED_PACKET_WISH_TITLE")},
                  {red_packet_labels::rgb(color::WHITE)});
        // The placeholder is written into the same label that later holds the player's text, which
        // is why the code compares against it.
        red_packet_labels::setLabel(contentView(), "input_text", placeholder(), fontType::TEXT);
        red_packet_labels::setLabel(contentView(), "max_text", tr("MAX"), fontType::TEXT);
        drawCount();
    } else {
        colorLine(manager().assets(), title, TITLE_SIZE,
                  {tr("RED_PACKET_THANKS_TITLE_1"), red_packet_labels::textOf(packet_, "player_name"),
                   tr("RED_PACKET_THANKS_TITLE_2")},
                  {red_packet_labels::rgb(color::WHITE), red_packet_labels::rgb(color::BROWN),
                   red_packet_labels::rgb(color::WHITE)});
        red_packet_labels::setLabel(contentView(), "input_text", placeholder(), fontType::BROWN_DESC);
        // Thanks carry no number, so the count controls are hidden; their handlers are still
        // attached below.
        require("count_node")->setVisible(false);
        // The old size is copied before the area grows, and both lines below add the same extra to
        // it, which keeps the text at mid-height. A height of 60 with an extra of 40 would give an
        // area of 100 and a y of 50.
        const engine::Size s = area->getContentSize();
        area->setContentSize({s.width, s.height + THANKS_EXTRA_HEIGHT});
        engine::NodePtr line = require("input_text");
        line->setPosition(line->getPosition().x, (s.height + THANKS_EXTRA_HEIGHT) / 2);
    }
    // The buttons pass on the wanted count unchecked; changeCount brings it back into range.
    onRelease(require("minus_btn"), [this] {
        manager().hooks().playButtonSound();
        changeCount(count_ - 1);
    });
    onRelease(require("plus_btn"), [this] {
        manager().hooks().playButtonSound();
        changeCount(count_ + 1);
    });
    onRelease(require("max_btn"), [this] {
        manager().hooks().playButtonSound();
        changeCount(maxNum_);
    });
    onRelease(require("send_btn"), [this] {
        manager().hooks().playButtonSound();
        send();
    });
    // Added after the thanks branch has enlarged the area, so the field is created in a box of the
    // final size.
    field_ = addTextFieldToBox(*area, "input_field", 22);
    field_->setPlaceHolder("");
    std::weak_ptr<bool> alive = alive_;
    field_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        if (alive.expired()) return;
        // The label shows the text at rest and the field holds it during editing. Attaching moves
        // it from label to field, detaching moves it back through endEditing.
        auto line = require<engine::Label>("input_text");
        if (type == engine::TextField::EventType::ATTACH_WITH_IME) {
            // The placeholder is no text of the player's: counted against the limit it would
            // leave a wish three characters.
            field.setString(line->getString() == placeholder() ? std::string() : line->getString());
            // Emptied while the field is in use, otherwise the old text would show together with
            // the typed one.
            line->setString("");
        } else if (type == engine::TextField::EventType::DETACH_WITH_IME) {
            // Read before the next line clears the field.
            const std::string text = field.getString();
            field.setString("");
            endEditing(text);
        }
    });
}

void RedPacketDialogWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithTouchEvent(DIM, [this] {
        *alive_ = false;
        manager().closeWindow(this);
    });
    RedPacketWindow::keepTouches(require("background"));
}

// Depends on wish_, so init sets that before it first asks for this text.
std::string RedPacketDialogWindow::placeholder() const {
    return manager().hooks().translate(wish_ ? "RED_PACKET_WISH_PLACEHOLDER"
                                             : "RED_PACKET_THANKS_PLACEHOLDER");
}

// Returns the placeholder's wording when the player typed nothing, and send() passes on whatever
// stands here.
std::string RedPacketDialogWindow::inputText() const {
    return require<engine::Label>("input_text")->getString();
}

void RedPacketDialogWindow::endEditing(const std::string& text) {
    auto line = require<engine::Label>("input_text");
    // Text of exactly the limit is accepted. Longer text is dropped whole, not cut, and an alert
    // names the limit.
    if (utf8len(text) <= limit()) {
        setStringByType(*line, text, wire(fontType::BROWN_DESC));
    } else {
        line->setString("");
        AlertWindow::open(manager(), AlertType::CONFIRM,
                          {formatText(manager().hooks().translate("RED_PACKET_CONTENT_LIMIT"),
                                      static_cast<long long>(limit()))});
    }
    // Serves both branches: an empty entry and a rejected one end with the placeholder back in the
    // label.
    showPlaceholderIfEmpty();
    if (field_) field_->setString("");
}

void RedPacketDialogWindow::showPlaceholderIfEmpty() {
    auto line = require<engine::Label>("input_text");
    if (line->getString().empty()) setStringByType(*line, placeholder(), wire(fontType::BROWN_DESC));
}

void RedPacketDialogWindow::changeCount(long long to) {
    // With a maximum of 5, minus at 1 asks for 0 and stays at 1, and plus at 5 asks for 6 and
    // stays at 5.
    count_ = std::clamp(to, 1LL, maxNum_);
    drawCount();
}

void RedPacketDialogWindow::drawCount() {
    // Looked up without require, so a layout that lacks this node simply shows no count.
    engine::NodePtr place = engine::findNodeByName(contentView(), "count_place");
    if (!place) return;
    // A count of 2 out of 5 reads "2/5", with the 2 in brown and the "/5" in white.
    colorLine(manager().assets(), place, TITLE_SIZE, {std::to_string(count_), "/" + std::to_string(maxNum_)},
              {red_packet_labels::rgb(color::BROWN), red_packet_labels::rgb(color::WHITE)});
}

void RedPacketDialogWindow::send() {
    if (!model_) return;
    std::weak_ptr<bool> alive = alive_;
    WindowManager* windows = &manager();
    if (!wish_) {
        // The answer is not looked at: the dialog closes whether or not the message was accepted.
        model_->leaveMsg({{"packet_id", jsonField(packet_, "packet_id")}, {"msg", inputText()}},
                         [this, alive](error, const nlohmann::json&) {
                             if (alive.expired()) return;
                             *alive_ = false;
                             manager().closeWindow(this);
                         });
        return;
    }
    // Copied so that the callback works with the kind and number that were sent, whatever the
    // members hold by then.
    const long long kind = kind_, num = count_;
    RedEnvelope* model = model_;
    model_->sendEnvelope(
        {{"id", kind}, {"num", num}, {"content", inputText()}},
        [this, alive, windows, model, kind, num](error err, const nlohmann::json& answer) {
            if (alive.expired()) return;
            // A refused send keeps every right.
            if (succeeded(err, answer)) {
                // Remembers the new packet's id under its kind, or 0 when the answer carries none.
                RedEnvelope::setOfKind(model->lastPacketList, kind,
                                       readWholeField(answer, "packet_id").value_or(0));
                if (auto screen =
                        std::dynamic_pointer_cast<RedPacketWindow>(windows->getWindow("red_packet"))) {
                    // Lowered before updateRightList, so the list is redrawn from the new figure:
                    // 3 rights less 2 sent leaves 1.
                    RedEnvelope::setOfKind(model->selfState, kind,
                                           RedEnvelope::ofKind(model->selfState, kind) - num);
                    screen->updateRightList();
                }
            }
            *alive_ = false;
            windows->closeWindow(this);
        });
}

// ---- the record window

std::optional<std::size_t> RedPacketRecordWindow::luckiest(const nlohmann::json& players) {
    // Stays empty for an empty list or a value that is no array, so the caller has to test the
    // result before using it as an index.
    std::optional<std::size_t> best;
    long long most = 0;
    for (std::size_t i = 0; players.is_array() && i < players.size(); ++i) {
        const long long money = readWholeField(players[i], "grab_money").value_or(0);
        // The first record is taken whatever it holds, even 0. After that only a larger sum wins,
        // so a tie goes to the earlier one: 5, 9, 9 gives index 1.
        if (!best || money > most) {
            best = i;
            most = money;
        }
    }
    return best;
}

void RedPacketRecordWindow::init() {
    BaseWindow::init();
    packet_ = openParams().value("redEnvelope", nlohmann::json::object());
    const nlohmann::json& players = jsonField(openParams(), "players");
    // Copied into a member because the list callbacks read it long after init. Anything but an
    // array becomes an empty one, which gives a list with no rows.
    players_ = players.is_array() ? players : nlohmann::json::array();
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    if (hasApp())
        setPlayerAvatar(readWholeField(packet_, "avatar_id"), readWholeField(packet_, "avatar_frame_id"),
                        AVATAR_SCALE, require("avatar"), installedPictureSources());
    colorLine(manager().assets(), require("title_place"), 20,
              {tr("FROM_PLAYER"), red_packet_labels::textOf(packet_, "player_name"), tr("WHOSE_RED_PACKET")},
              {red_packet_labels::rgb(color::BROWN), red_packet_labels::rgb(color::YELLOW),
               red_packet_labels::rgb(color::BROWN)});
    const std::string wish = red_packet_labels::textOf(packet_, "content");
    // A packet sent without a wish shows the placeholder's wording instead of a blank line.
    red_packet_labels::setLabel(
        contentView(), "wish", wish.empty() ? tr("RED_PACKET_WISH_PLACEHOLDER") : wish, fontType::BROWN_DESC);
    RedEnvelope* model = redEnvelope();
    // Without a finish log no lucky row appears, since a later grab could still beat the present
    // best.
    const bool finished = model && model->getFinishLogByPacketId(jsonField(packet_, "packet_id"));
    if (const auto best = luckiest(players_); finished && best) {
        // An extra row above the list's own: the same record also appears in the list, there
        // without the mark.
        engine::NodePtr row = buildRow(players_[*best], true);
        row->setName("lucky_row");
        require("lucky_place")->addChild(row);
    }
}

void RedPacketRecordWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithTouchEvent(DARK, [this] { manager().closeWindow(this); });
    RedPacketWindow::keepTouches(require("background"));
    list_ = makeLazyList(
        require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(players_.size()); },
        [this](UIListView& list, int idx) {
            // Takes an item the list has set aside for reuse and creates a new one only when there
            // is none.
            UIListViewItemPtr item = list.dequeueItem();
            if (!item) item = list.newItem();
            // The list counts its rows from 1 and the array from 0, so row 1 shows players_[0].
            engine::NodePtr row = buildRow(players_[static_cast<std::size_t>(idx - 1)], false);
            row->setName("record_" + std::to_string(idx));
            engine::NodePtr bg = engine::findNodeByName(row, "background");
            // The background gives the row's visible size; the root node's own size is only the
            // fallback.
            const engine::Size size = bg ? bg->getContentSize() : row->getContentSize();
            item->addContent(row);
            // The additions leave a gap between rows: a background of 300 by 80 makes an item of
            // 312 by 86.
            item->setItemSize(size.width + 12, size.height + 6);
            return item;
        });
    list_->setName("record_rows");
    list_->setBounceable(true);
    // Comes last, once the callbacks and settings it works with are in place.
    list_->reload();
}

// Used for the list rows and for the lucky row, which differ only in the mark. The caller names
// the returned node and attaches it.
engine::NodePtr RedPacketRecordWindow::buildRow(const nlohmann::json& record, bool lucky) {
    auto tr = [this](std::string_view k) { return manager().hooks().translate(k); };
    engine::NodePtr row = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    if (engine::NodePtr avatar = engine::findNodeByName(row, "avatar"))
        setPlayerAvatar(readWholeField(record, "avatar_id"), readWholeField(record, "avatar_frame_id"),
                        AVATAR_SCALE, avatar, installedPictureSources());
    // A record without a level reads "Lv.0", and one without a sum reads "x0" further down.
    red_packet_labels::setLabel(row, "lev", "Lv." + std::to_string(readWholeField(record, "lev").value_or(0)),
                                fontType::YELLOW_LIGHT);
    red_packet_labels::setLabel(row, "name", red_packet_labels::textOf(record, "player_name"),
                                fontType::YELLOW_LIGHT);
    red_packet_labels::setLabel(row, "gain", tr("GAIN_FROM_RED_PACKET"), fontType::BROWN_DESC);
    red_packet_labels::setLabel(row, "money",
                                "x" + std::to_string(readWholeField(record, "grab_money").value_or(0)),
                                fontType::YELLOW_LIGHT);
    const std::string thanks = red_packet_labels::textOf(record, "leave_msg");
    red_packet_labels::setLabel(row, "thanks", thanks.empty() ? tr("RED_PACKET_THANKS_PLACEHOLDER") : thanks,
                                fontType::BROWN_DESC);
    // Set both ways, so an ordinary row hides the mark even if the layout has it visible.
    if (engine::NodePtr mark = engine::findNodeByName(row, "lucky_mark")) mark->setVisible(lucky);
    return row;
}

}  // namespace ozu
