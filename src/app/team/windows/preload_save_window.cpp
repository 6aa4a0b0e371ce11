/*
 * Names a hero team and stores it as a preset in one of the groups, either as a new preset or in
 * the place of the one being adjusted. willOpen reads the team string, the adjust flag and the
 * preset's place from the open parameters, then sets up the name field and the group cells. While
 * the field is edited it holds the text; when editing ends the shortened name goes back to
 * name_label, which is what save reads. A successful save tells the open preset list which group
 * changed, then closes the team window and this one.
 */
#include "app/team/windows/preload_save_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/preset_list.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/model/model_manager.h"
#include "app/team/models/preload.h"
#include "app/team/windows/preload_window.h"
#include "app/ui/text_field_box.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/scroll_view.h"

namespace ozu {

namespace {

constexpr engine::Size CELL{160, 60};
constexpr float CELL_GAP = 15;

// Reads a string without throwing: a record that is no object, a missing key and a value of
// another type all give an empty string.
std::string textField(const nlohmann::json& record, const char* key) {
    auto it = record.is_object() ? record.find(key) : record.end();
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// With the limit of 8, sixteen narrow characters count 8 and pass unchanged, while nine wide ones
// count 9 and lose the last.
std::string presetNameShown(const std::string& typed) {
    if (getTextLen(typed) <= PreloadSaveWindow::MAX_WORDS_SHOW) return typed;
    return getTextstr(typed, 1, PreloadSaveWindow::MAX_WORDS_SHOW);
}

// save passes the label's text, which is already shortened, so a space typed beyond the limit is
// cut off before this test and does not refuse the name.
std::optional<std::string_view> presetNameRefusal(const std::string& name) {
    if (name.empty()) return "NAME_CANNOT_EMPTY";
    if (name.find_first_of(" |") != std::string::npos) return "EXIST_INVALID_CHARACTER";
    return std::nullopt;
}

void PreloadSaveWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    // Kept as it came and sent on unchanged as team_str.
    heros_ = textField(p, "heros");
    isAdjust_ = p.is_object() && p.value("is_adjust", false);
    // A missing record becomes an empty object, because value() throws on a null JSON value.
    const nlohmann::json info =
        p.is_object() ? p.value("preloadInfomation", nlohmann::json::object()) : nlohmann::json::object();
    // A new preset keeps the member defaults, group 1 and index 0. An adjusted one takes the group
    // and the 1-based position that PreloadWindow::adjustPreset put into the record.
    if (isAdjust_) {
        group_ = wholeNumber(info.value("team_type", nlohmann::json())).value_or(1);
        index_ = wholeNumber(info.value("team_index", nlohmann::json())).value_or(0);
    }
    // Without an app the model stays null; the window can still be shown, and save then stops
    // after checking the name.
    if (hasApp()) model_ = app().models().load<Preload>(ModelType::PRELOAD);

    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("save_into_text"), tr("SAVE_NEW_TEAM_INTO") + ":",
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("name_title_text"), tr("ADD_NEW_TEAM_NAME") + ":",
                    wire(fontType::BROWN_DESC));
    require<engine::Label>("save_text")->setString(tr("SAVE"));
    // An adjusted preset starts with its old name in the label, so saving without touching the
    // field keeps that name.
    require<engine::Label>("name_label")->setString(isAdjust_ ? textField(info, "team_name_str") : "");
    setupInput();
    // Must follow the reading of group_, since it ends by marking that group's cell.
    buildGroups();
    onRelease(require("save_btn"), [this] {
        manager().hooks().playButtonSound();
        save();
    });
}

void PreloadSaveWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // A tap beside the controls closes the window without saving.
    addBlockLayer();
}

void PreloadSaveWindow::setupInput() {
    field_ = addTextFieldToBox(*require("input_box"), "name_field", 24);
    field_->setPlaceHolder("");
    // The listener captures a plain this, so it tests this weak pointer before it touches the
    // window.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    field_->addEventListener([this, alive](engine::TextField& field, engine::TextField::EventType type) {
        if (alive.expired()) return;
        auto label = require<engine::Label>("name_label");
        switch (type) {
            case engine::TextField::EventType::ATTACH_WITH_IME:
                // The name moves from the label into the field, so editing goes on from the
                // present text and the two are not drawn over each other. Until editing ends the
                // label, and with it shownName, is empty.
                field.setString(label->getString());
                label->setString("");
                break;
            case engine::TextField::EventType::DETACH_WITH_IME:
                // The shortening happens here, once per edit, and not while typing. The field is
                // emptied afterwards because the label shows the name again.
                label->setString(presetNameShown(field.getString()));
                field.setString("");
                break;
            default:
                break;
        }
    });
}

std::string PreloadSaveWindow::shownName() const {
    return require<engine::Label>("name_label")->getString();
}

void PreloadSaveWindow::buildGroups() {
    auto list = require<engine::ScrollView>("group_list");
    const int total = wire(PresetList::Total);
    // Rounds up, so a partly filled row still gets its height: 7 groups at 3 per row give (7 + 2)
    // / 3 = 3 rows.
    const int rows = (total + CELLS_PER_ROW - 1) / CELLS_PER_ROW;
    const engine::Size view = list->getContentSize();
    // Each row takes 60 + 15 = 75, plus one more gap, so 3 rows need 240. The height is at least
    // that of the view, which keeps a short list at the top when positions are counted down from
    // height.
    const float height = std::max(view.height, rows * (CELL.height + CELL_GAP) + CELL_GAP);
    list->setInnerContainerSize({view.width, height});
    list->setDirection(total >= SCROLL_FROM ? engine::ScrollView::Direction::VERTICAL
                                            : engine::ScrollView::Direction::NONE);
    // Centres the columns: three cells and two gaps take 510, so a view 600 wide leaves 45 on the
    // left.
    const float left = (view.width - CELLS_PER_ROW * CELL.width - (CELLS_PER_ROW - 1) * CELL_GAP) / 2;
    for (int group = 1; group <= total; ++group) {
        // Groups count from 1 but rows and columns from 0: group 5 lands in row 1, column 1.
        const int row = (group - 1) / CELLS_PER_ROW, column = (group - 1) % CELLS_PER_ROW;
        auto cell = engine::LayerColor::create({150, 128, 96, 255}, CELL.width, CELL.height);
        // markGroup finds the cell by this name, and the mark in it by "pick"; change them
        // together.
        cell->setName("group_" + std::to_string(group));
        // y grows upwards and is the cell's lower edge. In a height of 240, row 0 sits at 165 and
        // row 2 at 15.
        cell->setPosition(
            {left + column * (CELL.width + CELL_GAP), height - (row + 1) * (CELL.height + CELL_GAP)});
        auto title = engine::Label::createWithTTF(
            manager().hooks().translate("PRESET_GROUP_NAME_" + std::to_string(group)), "", 22);
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition({CELL.width / 2, CELL.height / 2});
        cell->addChild(title);
        auto pick = engine::LayerColor::create({232, 178, 60, 255}, 18, 18);
        pick->setName("pick");
        pick->setPosition({CELL.width - 24, CELL.height - 24});
        cell->addChild(pick, 1);
        list->addItem(cell);
        onRelease(cell, [this, group] { selectGroup(group); });
    }
    list->jumpToTop();
    // Every cell is created with its mark showing, so this has to run once all of them are in the
    // list.
    markGroup();
}

// Shows the mark of group_ and hides the others, without rebuilding the cells. A cell or mark that
// is not found is skipped.
void PreloadSaveWindow::markGroup() {
    const engine::NodePtr inner = require<engine::ScrollView>("group_list")->getInnerContainer();
    for (int group = 1; group <= wire(PresetList::Total); ++group) {
        if (engine::NodePtr cell = inner->getChildByName("group_" + std::to_string(group)))
            if (engine::NodePtr pick = cell->getChildByName("pick")) pick->setVisible(group == group_);
    }
}

// An adjusted preset stays in its group.
void PreloadSaveWindow::selectGroup(long long group) {
    if (isAdjust_) {
        ToastWindow::open(manager(), manager().hooks().translate("UNABLED_CHANGE"));
        return;
    }
    group_ = group;
    markGroup();
}

void PreloadSaveWindow::save() {
    const std::string name = shownName();
    if (auto refusal = presetNameRefusal(name)) {
        ToastWindow::open(manager(), manager().hooks().translate(*refusal));
        return;
    }
    if (!model_) return;
    // Index 0 goes with a new preset, which has no position yet; an adjusted one sends its own.
    nlohmann::json fields = {{"team_type", group_},
                             {"team_index", isAdjust_ ? index_ : 0},
                             {"team_str", heros_},
                             {"team_name_str", name}};
    // The reply can come after the window is gone, hence the weak pointer. The group is copied
    // into the callback too, because another cell may be picked before the reply arrives.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Heard only when the server took it: a refused save leaves both windows open.
    auto done = [this, alive, group = group_](error, const nlohmann::json&) {
        if (alive.expired()) return;
        // The cast gives null when no preset list is open, and then there is nothing to redraw.
        if (auto* list = dynamic_cast<PreloadWindow*>(manager().getWindow("preload").get()))
            list->presetSaved(group);
        manager().closeWindow("select_team");
        // This window is closed last, since the calls before it still go through its manager().
        manager().closeWindow(this);
    };
    if (isAdjust_) {
        model_->resetPreloadTeam(fields, done);
    } else {
        model_->addPreloadTeam(fields, done);
    }
}

}  // namespace ozu
