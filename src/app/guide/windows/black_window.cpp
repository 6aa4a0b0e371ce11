/*
 * Types a translated text on a timer and then closes the window. Opening splits the text at "/",
 * resets the count and starts the timer; a tick appends one piece while some are left, and the
 * tick count alone decides the closing.
 */
#include "app/guide/windows/black_window.h"

#include "app/app_context.h"
#include "app/core/cell_functions.h"
#include "app/helpers/sounds.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/ui/window_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr const char* WORD_TIMER = "timer";
constexpr const char* TYPING_SOUND = "ui_qiaojianpan";

double blackMisc(const char* key) {
    return hasApp() && app().tables().misc ? app().tables().misc->getNumber(key).value_or(0) : 0;
}

}  // namespace

int BlackWindow::closingTick() {
    // Read on the first call and kept, so later table values have no effect.
    static const int times = static_cast<int>(blackMisc("black_guide_show_words_times"));
    return times;
}

void BlackWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    pieces_ = split(manager().hooks().translate("BLACK_TIP"), "/");
    shown_.clear();
    ticks_ = 0;
    require<engine::Label>("text")->setString("");
    engine::audio().stopAllEffects();
    playSound(TYPING_SOUND);
    createScheduler(WORD_TIMER, static_cast<float>(blackMisc("black_guide_show_word_time")),
                    [](BaseWindow& w) { static_cast<BlackWindow&>(w).tick(); });
}

void BlackWindow::tick() {
    ++ticks_;
    // With 3 pieces and a closing tick of 5, ticks 1 to 3 add text, 4 adds none and 5 closes.
    if (ticks_ <= static_cast<int>(pieces_.size())) {
        shown_ += pieces_[static_cast<std::size_t>(ticks_ - 1)];
        require<engine::Label>("text")->setString(shown_);
    }
    if (ticks_ >= closingTick()) {
        unschedule(WORD_TIMER);
        manager().closeWindow(this);
    }
}

}  // namespace ozu
