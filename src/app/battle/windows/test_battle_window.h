#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/ui/base_window.h"

namespace engine {
class ProgressTimer;
}

namespace ozu {

class Hero;

// A developer's row of hero avatars to lay over a battle: energy circles and hp bars that whoever
// opens it drives. No window row names it; its maker adds it where it wants it.
class TestBattleWindow : public BaseWindow {
public:
    static constexpr const char* LAYOUT = "windows/main_bottom/the_world/battle_window/test_battle_window";
    static constexpr const char* AVATAR_LAYOUT = "windows/main_bottom/the_world/battle_window/battle_avatar";
    static constexpr const char* HP_PICTURE = "windows/battle_window/hp.png";
    static constexpr const char* AVATAR_MASK = "images/icon_mask/avatar_circle.png";
    static constexpr float AVATAR_STEP = 150;
    static constexpr float CIRCLE_FADE = 0.8f;
    static constexpr float CIRCLE_SCALE = 1.05f;
    static constexpr float PORTRAIT_SCALE = 0.98f;
    static constexpr engine::Vec2 PORTRAIT_SHIFT{3, 3};

    // One hero of the row.
    class Entry {
    public:
        virtual ~Entry() = default;
        virtual const Hero& getHero() const = 0;
        virtual void clickAvatar() = 0;
    };
    using Heros = std::vector<std::shared_ptr<Entry>>;

    TestBattleWindow(WindowManager& manager, Heros heros);
    void init() override;

    // Indexes count from 1, as the row does.
    void setHpBar(int index, float percentage, bool animated);
    engine::NodePtr getMpBarByIndex(int index) const;
    void lightEnergyCircle(int index);
    void unlighteEnergyCirle(int index);

    engine::NodePtr avatarAt(int index) const;
    std::shared_ptr<engine::ProgressTimer> hpProgressAt(int index) const;

private:
    void setupAvatar(const engine::NodePtr& avatar, const std::shared_ptr<Entry>& entry);
    engine::NodePtr avatarPart(int index, const char* name) const;

    Heros heros_;
    std::vector<engine::NodePtr> heroAvartar_;
    std::vector<std::shared_ptr<engine::ProgressTimer>> hpProgress_;
};

}  // namespace ozu
