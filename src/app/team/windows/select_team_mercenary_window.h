#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/team/windows/select_team_window.h"

namespace ozu {

// "select_team_mercenary": the team window with a second hero list, the heroes the player's guild
// members post for hire, of which at most one may join the team.
class SelectTeamMercenaryWindow : public SelectTeamWindow {
public:
    static constexpr std::array<std::string_view, 22> REQUIRED_NODES{"container",
                                                                     "bottom",
                                                                     "hero_list",
                                                                     "btn_start",
                                                                     "btn_select",
                                                                     "btn_list",
                                                                     "btn_qianpai",
                                                                     "btn_zhongpai",
                                                                     "btn_houpai",
                                                                     "btn_all",
                                                                     "pre_bg",
                                                                     "pre_btn",
                                                                     "force_num",
                                                                     "force_text",
                                                                     "judge_text",
                                                                     "close",
                                                                     "btn_mercenary",
                                                                     "btn_mercenary_text",
                                                                     "recommend_team_bg",
                                                                     "recommand_text",
                                                                     "recommand_team_container",
                                                                     "judge_pic"};
    enum class MenuType { SelfHero = 1, Mercenary = 2 };

    // A guild copy's team must be chosen within this time.
    static constexpr float GUILD_TIME_LIMIT = 60;

    using SelectTeamWindow::SelectTeamWindow;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    MenuType menuType() const { return menuType_; }
    const std::vector<HeroPtr>& allTeamHeros() const { return allTeamHeros_; }
    void switchMenu();
    bool confirmed() const { return confirm_; }
    // What "confirm_rent" calls on OK: the start goes on without asking again.
    void confirmRent();
    // The owner's name and fee of a hire offered in this window; none for an own hero.
    std::optional<std::string> ownerName(const Hero& hero) const;
    std::optional<long long> fee(const Hero& hero) const;

protected:
    const std::vector<StripEntry>& shownList() const override;
    void clickCellFunc(const HeroStripCardPtr& card) override;
    bool holdStart() override;
    HeroStripCardPtr makeCard(const HeroPtr& hero) override;

private:
    struct Rent {
        std::string playerName;
        long long needMana = 0;
        bool canRent = true;
        bool haveRent = false;
    };
    void initMercenaryHeros();
    void addTimerEvent();

    MenuType menuType_ = MenuType::SelfHero;
    std::vector<HeroPtr> allTeamHeros_;
    std::map<const Hero*, Rent> rents_;
    std::array<std::vector<StripEntry>, 5> mercenaryHeros_;
    bool confirm_ = false;
};

}  // namespace ozu
