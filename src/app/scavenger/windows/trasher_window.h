#pragma once

#include <array>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scavenger/models/camp_cards.h"
#include "app/scavenger/models/camp_rules.h"
#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;
class Treasure;

// "trasher": the scavenger camp. A card per open location, idle, running or finished; from a card
// the location window, the running team's tip or the collection; all at once by the one-key
// buttons; the rules and the diary.
class TrasherWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 12> REQUIRED_NODES{
        "title",     "close_btn",  "ice_num",        "card_list",    "rule_btn",     "rule_text",
        "diary_btn", "diary_text", "onekey_receive", "receive_text", "onekey_start", "start_text"};
    static constexpr const char* TIMER = "timer";
    // A touch that moved this far sideways scrolled the cards; a held card shrinks a little.
    static constexpr float CARD_DRAG = 20;
    static constexpr float CARD_PRESSED_SCALE = 0.97f;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;
    void willClose(const nlohmann::json& params) override;

    // A team was sent from here or from the location window.
    void addStatus2(long long location);
    // The supply figure after a send: the held supply plus k, never above 50, out of the limit.
    void updateIceNum(long long k);
    // What updateIceNum adds after a send's answer: nothing when the model took the server's figure.
    long long iceBackAfter(const nlohmann::json& answer, const std::vector<long long>& team) const;

    void getItemData();
    void reloadCards();
    void updateTime();
    void sendOneTeam(long long location);
    void onekeyStart();
    void onekeyReceive();
    void tapCard(long long location);

    const std::vector<OpenLocation>& locations() const { return locations_; }
    CampCardState cardState(long long location) const;
    bool hasSentMark(long long location) const { return sent_.count(location) > 0; }

private:
    void drawCard(const OpenLocation& loc, std::size_t index);
    void showFinished(const engine::NodePtr& card, long long location);
    void showRunning(const engine::NodePtr& card, const CampCard& state);
    void collect(long long location);
    void showAwards(const nlohmann::json& entries);
    void toast(std::string_view key);
    void showIce(long long shown);
    std::string tr(std::string_view key) const;

    Treasure* camp_ = nullptr;
    SelfPlayer* self_ = nullptr;
    nlohmann::json openTeams_ = nlohmann::json::array();
    std::vector<OpenLocation> locations_;
    std::map<long long, CampCardState> states_;
    std::map<long long, engine::NodePtr> cards_;
    std::set<long long> sent_;
    bool atlasReady_ = false;
};

}  // namespace ozu
