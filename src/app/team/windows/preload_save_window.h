#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"
#include "engine/nodes/text_field.h"

namespace ozu {

class Preload;

// The name a preset keeps of what was typed: at most 8 display units (a wide character counts 1,
// any other half).
std::string presetNameShown(const std::string& typed);
// The toast key that refuses a name, none for a good one. Space and "|" would break the server's
// joined form of the names.
std::optional<std::string_view> presetNameRefusal(const std::string& name);

// "preload_save": names the team of the preset team window and puts it in a group.
class PreloadSaveWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "name_title_text", "input_box", "name_label", "save_into_text",
        "group_list",      "save_btn",  "save_text"};
    static constexpr double MAX_WORDS_SHOW = 8;
    static constexpr int CELLS_PER_ROW = 3;
    static constexpr int SCROLL_FROM = 7;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    long long selectedGroup() const { return group_; }
    std::string shownName() const;
    const engine::TextFieldPtr& inputField() const { return field_; }
    void selectGroup(long long group);
    void save();

private:
    void setupInput();
    void buildGroups();
    void markGroup();

    Preload* model_ = nullptr;
    std::string heros_;
    bool isAdjust_ = false;
    long long group_ = 1;
    long long index_ = 0;
    engine::TextFieldPtr field_;
};

}  // namespace ozu
