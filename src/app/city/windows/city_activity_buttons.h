#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/city/models/activity_rows.h"
#include "app/city/models/crystal_watch.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "engine/scene/node.h"

namespace ozu {

class BaseWindow;
class SelfPlayer;
class TimeLimitTable;

// The city's two rows of activity buttons and the mail button: which show is asked of the server
// in one nine-activity load, and each button opens its activity's window, mostly after loading
// the activity's record.
class CityActivityButtons {
public:
    static constexpr const char* LAYOUT = "windows/main_building/main/activity_buttons.csb";
    static constexpr const char* STRIP_IMAGE = "images/common/bg_mainscene_icon.png";
    static constexpr float CAPTION_SIZE = 14;

    struct Entry {
        std::string nodeName, windowName;
    };

    CityActivityButtons(BaseWindow& city, SelfPlayer* self);

    // Loads the buttons' layout into the city window and installs their handlers.
    void attach(int z);
    void onSetEventProxy();

    // Asks for the nine activities, then lays the rows out.
    void checkButtonOpen(bool hideAll);
    void checkButtonCore(bool hideAll);
    // Shows or hides the laid-out buttons, the strips in use and the mail button with the city's
    // bars; the layout stays as it was, so showing them again brings back exactly what was shown.
    void setShown(bool shown);
    // Hides the first-charge button (its reward was taken).
    void showFirstCharge(bool close);

    const std::vector<Entry>& buttons() const { return buttons_; }
    const nlohmann::json& actResponse() const { return actResponse_; }
    bool stripShown(int row) const { return stripShow_[row == 1 ? 0 : 1]; }
    bool stripVisible(int row) const {
        const auto& strip = strips_[row == 1 ? 0 : 1];
        return strip && strip->isVisible();
    }
    engine::NodePtr node(const std::string& name) const;
    bool isClickFunctionBtn() const { return isClickFunctionBtn_; }
    // The crystal watch: starts from the activity list, then lights the activities point.
    void startCrystalWatch();
    void checkCrystalChange(long long crystal);
    const CrystalWatch& crystalWatch() const { return crystalWatch_; }
    // Whether the world-boss button is due; the city window answers it.
    std::function<bool()> worldBossShowing;

    // The offer's hero head on its button, "windows/main_building/main/" + hero id + ".png".
    static constexpr const char* HERO_HEAD_PATH = "windows/main_building/main/";
    // The head of a time-limited offer record: the hero of the offer table's row for the record's
    // charge id; empty when no row names it.
    static std::string heroHeadPath(const TimeLimitTable& table, const nlohmann::json& record);

private:
    void drawHeroHead(const engine::NodePtr& holder);
    void placeRow(int row, const std::vector<std::string>& all, const std::vector<std::string>& shown,
                  bool hideAll);
    void installButton(const std::string& name);
    void clickBtn(const std::string& name);
    void setPressed(const std::string& name, bool pressed);
    void openAfterLoad(int activity, const std::string& window, bool needOpen, bool wrapActivity = false);
    void openFirstCharge();
    void openRank();
    void openWorldBoss();

    BaseWindow& city_;
    SelfPlayer* self_;
    engine::NodePtr root_, container_;
    std::map<std::string, engine::NodePtr> nodes_;
    engine::NineSliceSpritePtr strips_[2];
    bool stripShow_[2] = {false, false};
    std::vector<Entry> buttons_;
    nlohmann::json actResponse_ = nlohmann::json::object();
    std::string headPath_;
    bool isClickFunctionBtn_ = false;
    CrystalWatch crystalWatch_;
    // Answers that come after the city window has gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The window a button of the rows opens.
const std::string& activityButtonWindow(const std::string& nodeName);

}  // namespace ozu
