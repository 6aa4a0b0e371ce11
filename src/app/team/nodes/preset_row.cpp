/*
 * Builds what the preset windows share: group tabs, rows with avatars, the list's layout and the
 * row buttons. A window sets up the tabs once; for a shown group it fetches the teams with
 * showPresetGroup, sizes the list with layoutPresetList and passes the returned height to
 * addPresetRow for its presets. No state is kept here: the window holds the shown group and
 * attaches its own handlers to the buttons it gets back.
 */
#include "app/team/nodes/preset_row.h"

#include <algorithm>

#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr float AVATAR_STEP = 95;
constexpr engine::Size BUTTON{140, 60};

}  // namespace

// The handlers hold copies of both callbacks but only a reference to the window. shown is asked at
// the moment of the tap, so the check follows the current group.
void setUpPresetTabs(BaseWindow& window, std::function<long long()> shown,
                     std::function<void(long long)> show) {
    for (int group = 1; group <= PRESET_GROUPS; ++group) {
        window.require<engine::Label>("tab_text_" + std::to_string(group))
            ->setString(window.manager().hooks().translate("PRESET_GROUP_NAME_" + std::to_string(group)));
        onRelease(window.require("tab_" + std::to_string(group)), [&window, shown, show, group] {
            if (group == shown()) return;
            window.manager().hooks().playButtonSound();
            show(group);
        });
    }
}

// Returns a copy, so later changes to saveTeam reach the caller only when it asks again. No
// player, or a group without an entry, gives an empty list.
std::vector<SavedTeam> showPresetGroup(const BaseWindow& window, const SelfPlayer* self, long long group) {
    for (int tab = 1; tab <= PRESET_GROUPS; ++tab)
        window.require("tab_text_" + std::to_string(tab))
            ->setColor(tab == group ? PRESET_TAB_CHOSEN : PRESET_TAB_PLAIN);
    if (!self) return {};
    auto found = self->saveTeam.find(std::to_string(group));
    return found != self->saveTeam.end() ? found->second : std::vector<SavedTeam>{};
}

// A skipped piece leaves no gap in the result, and an id that occurs twice stays in it twice.
std::vector<long long> presetHeroIds(const std::string& team) {
    std::vector<long long> ids;
    for (const std::string& piece : splitByPattern(team, '|'))
        if (auto id = wholeNumber(nlohmann::json(piece))) ids.push_back(*id);
    return ids;
}

PresetRow makePresetRow(const SavedTeam& preset, const SelfPlayer* self, float width, float height) {
    PresetRow row;
    row.item = engine::LayerColor::create({222, 206, 172, 255}, width, height);
    auto name = engine::Label::createWithTTF(preset.team_name_str.value_or(""), "", 24);
    name->setName("preset_name");
    name->setTextColor({96, 64, 36, 255});
    name->setAnchorPoint({0, 0.5f});
    name->setPosition({20, height - 20});
    row.item->addChild(name);

    // Heroes the player no longer owns are left out.
    nlohmann::json ids = nlohmann::json::array();
    for (long long id : presetHeroIds(preset.team_str)) ids.push_back(id);
    if (self) row.heroes = self->getHerosByHeroIDs(ids);
    for (const HeroPtr& hero : row.heroes) {
        HeroAvatarParams look;
        look.color = static_cast<double>(hero->getColor());
        look.star = static_cast<int>(hero->getStar());
        look.level = static_cast<int>(hero->getLevel());
        look.width = PRESET_AVATAR;
        look.height = PRESET_AVATAR;
        engine::NodePtr avatar =
            setHeroAvatar(static_cast<int>(hero->getTableID()), look, installedPictureSources());
        // An empty node stands in for a missing picture, so that avatars[k] still belongs to
        // heroes[k]; the chooser indexes both lists together.
        if (!avatar) avatar = engine::Node::create();
        // The size is read before the push, so the first avatar is "avatar_1" at x 20 and the
        // second "avatar_2" at x 115.
        avatar->setName("avatar_" + std::to_string(row.avatars.size() + 1));
        avatar->setPosition({20 + row.avatars.size() * AVATAR_STEP, 8});
        row.item->addChild(avatar);
        row.avatars.push_back(avatar);
    }
    return row;
}

float layoutPresetList(engine::ScrollView& list, std::size_t rows, std::size_t scrollFrom) {
    list.getInnerContainer()->removeAllChildren();
    const engine::Size view = list.getContentSize();
    // At least the view's height, so that a few rows still start at its top. Five rows need 5 *
    // 142 = 710.
    const float height = std::max(view.height, rows * (PRESET_ROW_H + PRESET_ROW_GAP));
    list.setInnerContainerSize({view.width, height});
    list.setDirection(rows >= scrollFrom ? engine::ScrollView::Direction::VERTICAL
                                         : engine::ScrollView::Direction::NONE);
    return height;
}

// index must lie between 1 and presets.size(), and height must come from layoutPresetList for the
// same number of rows.
PresetRow addPresetRow(engine::ScrollView& list, float height, const std::vector<SavedTeam>& presets,
                       std::size_t index, const SelfPlayer* self) {
    PresetRow row = makePresetRow(presets[index - 1], self, list.getContentSize().width, PRESET_ROW_H);
    row.item->setName("preset_" + std::to_string(index));
    const std::size_t place = presets.size() - index;
    // Positions count from the bottom. With three presets and a height of 500, index 3 has place 0
    // and y 358, while index 1 has place 2 and y 74.
    row.item->setPosition({0, height - (place + 1) * (PRESET_ROW_H + PRESET_ROW_GAP)});
    list.addItem(row.item);
    return row;
}

engine::LayerColorPtr addPresetButton(const engine::NodePtr& row, const std::string& name,
                                      const std::string& text, float right) {
    auto button = engine::LayerColor::create({232, 178, 60, 255}, BUTTON.width, BUTTON.height);
    button->setName(name);
    const engine::Size s = row->getContentSize();
    // In a row 600 wide and 136 high, a right of 20 puts the button at x 440 and y 38, centred
    // vertically.
    button->setPosition({s.width - right - BUTTON.width, (s.height - BUTTON.height) / 2});
    auto label = engine::Label::createWithTTF(text, "", 26);
    label->setName(name + "_text");
    label->setTextColor({90, 58, 29, 255});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({BUTTON.width / 2, BUTTON.height / 2});
    button->addChild(label);
    row->addChild(button);
    return button;
}

}  // namespace ozu
