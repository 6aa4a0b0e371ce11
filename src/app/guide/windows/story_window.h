#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/tables/story_data_table.h"
#include "app/ui/base_window.h"

namespace ozu {

// "story": plays one story script as a dialogue over whatever is on screen, one line per tap. At
// the end (or on the skip) the script is recorded as seen, the window closes and the opener's
// callback runs, exactly once.
class StoryWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 11> REQUIRED_NODES{
        "new_container", "new_node1", "new_node2", "new_name1", "new_name2", "new_text",
        "new_text_bg",   "new_arrow", "node1",     "node2",     "bottom"};
    static constexpr std::string_view DEFAULT_PORTRAIT = "images/story/ruike.png";
    static constexpr std::string_view SKIP_IMAGE = "images/picture_text/login_in/skip.png";
    static constexpr std::string_view PLAYER_NAME_TOKEN = "=playername=";

    struct Options {
        long long storyState = 0;
        bool hideSkip = false;
        std::optional<long long> battleID = std::nullopt;
    };
    // Opens "story"; the callback runs once the window starts closing.
    static WindowPtr open(WindowManager& manager, long long storyID, std::function<void()> callback,
                          const Options& options);
    static WindowPtr open(WindowManager& manager, long long storyID, std::function<void()> callback) {
        return open(manager, storyID, std::move(callback), Options{});
    }

    StoryWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);

    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    void didClose(const nlohmann::json& params) override;

    void nextPlayNew();
    void skipButtonClick();
    void onEnded();
    // Parts for a story told across a battle and for a player without a name; nothing calls them.
    void editPlayerName();
    void enterStoryPoint();
    void resumeBattleStory();
    void endBattleStory();

    long long storyID() const { return storyID_; }
    long long playIndex() const { return playIndex_; }
    bool ended() const { return ended_; }
    const StoryDataTable* script() const { return script_.get(); }
    const engine::NodePtr& portrait(int side) const { return side == 1 ? portrait1_ : portrait2_; }
    const engine::NodePtr& skipButton() const { return skip_; }

    // The name in place of every token, in one pass: a name holding the token stays as it is.
    static std::string replacePlayerName(const std::string& text, const std::string& name);
    // A portrait path taken as it stands only when it is a relative path under images/.
    static bool portraitPathAllowed(const std::string& path);

private:
    void layoutNew();
    void updateNew();
    void iconFilterNew(int side);
    void addSkipButton();
    std::string getPlayerName() const;

    long long storyID_ = 0;
    long long storyState_ = 0;
    bool hideSkip_ = false;
    std::unique_ptr<StoryDataTable> script_;
    long long playIndex_ = 0;
    engine::NodePtr portrait1_, portrait2_;
    double functionCode_ = 0;
    bool arrowStarted_ = false;
    bool ended_ = false;
    long long storyPoint_ = 0;
    bool tapsAllowed_ = true;
    bool battleStoryEnded_ = false;
    engine::NodePtr skip_;
    std::shared_ptr<engine::TouchListener> tapListener_;
};

}  // namespace ozu
