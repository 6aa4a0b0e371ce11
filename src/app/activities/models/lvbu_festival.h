#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/activities/models/festival_model.h"
#include "app/model/hero.h"

namespace ozu {

// The Lvbu festival: a team of heroes the player does not own, drawn in groups and set at one fixed
// strength, walked through the festival's campaign, with summons, repairs, exchanges and matches.
class LvbuFestival : public FestivalModel {
public:
    static constexpr const char* SELECT_WINDOW = "lvbu_select_hero";

    // What the group change shows: the selection window, a yes/no prompt, the recharge screen.
    // A models-only client (or a test) puts its own in; by default they go to the window manager.
    struct Screens {
        std::function<void(const nlohmann::json& params)> openSelection;
        std::function<void(const std::string& text, std::function<void()> yes)> confirm;
        std::function<void()> openRecharge;
    };

    explicit LvbuFestival(ModelContext& context);

    void loadInfo(const nlohmann::json& fields, Callback callback);
    void getRandomTeam(const nlohmann::json& fields, Callback callback);
    void setTeam(const nlohmann::json& fields, Callback callback);
    void goForward(const nlohmann::json& fields, Callback callback);
    void buyWalk(const nlohmann::json& fields, Callback callback);
    void summon(const nlohmann::json& fields, Callback callback);
    void repair(const nlohmann::json& fields, Callback callback);
    void exchangeItems(const nlohmann::json& fields, Callback callback);
    void battle(const nlohmann::json& fields, Callback callback);
    void getRecordList(const nlohmann::json& fields, Callback callback);
    void getBattleReport(const nlohmann::json& fields, Callback callback);
    void setCurrentHero(const nlohmann::json& fields, Callback callback);
    void giveUp(const nlohmann::json& fields, Callback callback);

    // A pending group reopens; else a draw, free or after the player agrees to its price.
    void playChangeTeam();
    void selectLastTeam();
    void buyAndSelectTeam();
    // Team heroes at the festival strength; none given: the ids of `partner_ids`.
    std::vector<HeroPtr> initialTeam(std::optional<std::vector<long long>> tableIds = std::nullopt) const;
    void initialLastGoupInfos();
    bool isHaveLvbu() const;
    bool isInSecondStage() const;

    void setScreens(Screens screens) { screens_ = std::move(screens); }
    const nlohmann::json& activity() const { return activity_; }
    // Null until a load has succeeded.
    const nlohmann::json& details() const { return details_; }
    const nlohmann::json& freeSummonTimes() const { return freeSummonTimes_; }
    const std::vector<HeroPtr>& teamHeros() const { return teamHeros_; }
    const std::vector<long long>& lastGroupIds() const { return lastGroupIds_; }
    const std::vector<long long>& currentSelectedIds() const { return currentSelectedIds_; }
    const std::vector<long long>& isAwards() const { return isAwards_; }
    const nlohmann::json& records() const { return records_; }

private:
    std::optional<long long> setting(const char* key) const;
    void renewHeroInfo(Hero& hero) const;
    void takeGroups(const nlohmann::json& answer);
    void dispatch(std::string_view name) const;
    void takeOneItem(const char* setting) const;
    // The answer's keys into the details, when there are details to patch.
    void patch(const nlohmann::json& answer, std::initializer_list<const char*> keys);

    nlohmann::json activity_;
    nlohmann::json details_;
    nlohmann::json freeSummonTimes_;
    std::vector<HeroPtr> teamHeros_;
    std::vector<long long> lastGroupIds_;
    std::vector<long long> currentSelectedIds_;
    std::vector<long long> isAwards_;
    nlohmann::json records_;
    Screens screens_;
};

}  // namespace ozu
