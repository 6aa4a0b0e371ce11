/*
 * Asks the player to confirm a hire. willOpen takes the names and the fee from the parameters and
 * lays out two tips, which pieces cuts up and layTip centres on their anchors. The hire itself
 * stays with the mercenary team window, which confirm looks up and calls after closing this one.
 */
#include "app/team/windows/confirm_rent_window.h"

#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/team/windows/select_team_mercenary_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr engine::Color3B MARKED{255, 135, 29};
constexpr engine::Color3B PLAIN{255, 255, 255};

}  // namespace

std::vector<ConfirmRentWindow::Piece> ConfirmRentWindow::pieces(const std::string& text,
                                                                const std::string& player,
                                                                const std::string& hero) {
    // "Borrow @hero@ from @player@" gives "Borrow ", the marked hero name, " from " and the marked
    // player name. Names go in after the cut, so an "@" inside a name splits nothing.
    std::vector<Piece> out;
    for (const std::string& piece : splitByPattern(text, '@')) {
        if (piece == "player")
            out.push_back({player, true});
        else if (piece == "hero")
            out.push_back({hero, true});
        else if (!piece.empty())
            out.push_back({piece, false});
    }
    return out;
}

void ConfirmRentWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // Falls back to an empty object because value() throws on other JSON types. The names are read
    // before layTip, which needs them.
    const nlohmann::json& p = params.is_object() ? params : nlohmann::json::object();
    player_ = p.value("player_name", std::string());
    hero_ = p.value("hero_name", std::string());
    require<engine::Label>("title")->setString(tr("CONFIRM_TO_BORROW"));
    require<engine::Label>("cost")->setString(
        std::to_string(readWholeField(p, "rent_need_mana").value_or(0)));
    auto ok = require<engine::Button>("ok_btn");
    ok->setTitleText(tr("OK"));
    onRelease(ok, [this] { confirm(); });
    auto cancel = require<engine::Button>("cancel_btn");
    cancel->setTitleText(tr("CANCEL"));
    onRelease(cancel, [this] { manager().closeWindow(this); });
    layTip("desc_pos_1", tr("MERCENARY_CONFIRM_TIP1"));
    layTip("desc_pos_2", tr("MERCENARY_CONFIRM_TIP2"));
}

void ConfirmRentWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

void ConfirmRentWindow::layTip(std::string_view anchor, const std::string& text) {
    engine::NodePtr at = require(anchor);
    at->removeAllChildren();
    std::vector<engine::NodePtr> labels;
    // The first pass only measures, since the start depends on the total width. Labels 100, 40 and
    // 60 wide total 204 with gaps and stand at -102, 0 and 42.
    float width = 0;
    for (const Piece& piece : pieces(text, player_, hero_)) {
        auto label = engine::Label::createWithTTF(piece.text, "", PIECE_SIZE);
        label->setColor(piece.marked ? MARKED : PLAIN);
        label->setAnchorPoint({0, 0.5f});
        width += label->getContentSize().width + (labels.empty() ? 0 : PIECE_GAP);
        labels.push_back(label);
    }
    float x = -width / 2;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        labels[k]->setName(std::string(anchor) + "_piece_" + std::to_string(k + 1));
        labels[k]->setPosition({x, 0});
        x += labels[k]->getContentSize().width + PIECE_GAP;
        at->addChild(labels[k]);
    }
}

void ConfirmRentWindow::confirm() {
    // The manager and the team window are fetched first, so that nothing of this window is used
    // after it closes. Without a matching team window, confirm only closes.
    WindowManager& windows = manager();
    auto team =
        std::dynamic_pointer_cast<SelectTeamMercenaryWindow>(windows.getWindow("select_team_mercenary"));
    windows.closeWindow(this);
    if (team) team->confirmRent();
}

}  // namespace ozu
