/*
 * Sends the golden hand's requests and keeps the figures of the last use. The two halves work
 * apart: a request's callback only tells its caller how the call went, while the fields are filled
 * by the handlers that onRegister ties to the answer events. Without that registration a use would
 * still report its outcome, but the figures would stay as they were.
 */
#include "app/shop/models/golden_hand.h"

#include "app/core/enum_value.h"
#include "app/core/enums/daily_consume_type.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

namespace {

// Folds a failed call and a refused answer into the one ERROR, so callers learn only whether it
// worked.
error outcome(error err, const nlohmann::json& answer) {
    return succeeded(err, answer) ? error::OK : error::ERROR;
}

}  // namespace

void GoldenHand::onRegister() {
    registerEvent(event::USE_GOLDEN_HAND, &GoldenHand::onUseGoldenHand_);
    registerEvent(event::TENFOLD_GOLDEN_HAND, &GoldenHand::onUseTenfoldGoldenHand_);
}

void GoldenHand::onUseGoldenHand_(Event& e) {
    const nlohmann::json& a = e.params;
    if (!a.is_object() || isRefusal(a)) return;
    // A field the answer lacks keeps its value from the use before, so the figures can mix two
    // answers.
    coinNum = readWholeField(a, "mana").value_or(coinNum);
    crit = readNumberField(a, "crit").value_or(crit);
    diamond = readWholeField(a, "cost").value_or(diamond);
    if (auto times = readWholeField(a, "buy_mana_times")) {
        buyManaTimes = *times;
        // The player's count follows every use, also one whose window has closed meanwhile.
        if (auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
            self->buyManaTimes = *times;
    }
}

void GoldenHand::onUseTenfoldGoldenHand_(Event& e) {
    const nlohmann::json& a = e.params;
    if (!a.is_object() || isRefusal(a)) return;
    // The same message buys the enchanting's instant points; those answers are not ours.
    if (readWholeField(a, "consume_id") != wire(DailyConsumeType::Gold)) return;
    // Unlike a single use, this leaves buyManaTimes and the player's count alone.
    coinNum = readWholeField(a, "mana").value_or(coinNum);
    crit = readNumberField(a, "crit").value_or(crit);
    diamond = readWholeField(a, "cost").value_or(diamond);
}

void GoldenHand::useGoldenHand(Callback callback) {
    request(mid::USE_GOLDEN_HAND, nlohmann::json::object(),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(outcome(err, answer));
            });
}

void GoldenHand::useTenfoldGoldenHand(Callback callback) {
    request(mid::DAILY_CONSUNME, {{"consume_id", wire(DailyConsumeType::Gold)}},
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(outcome(err, answer));
            });
}

// On failure the callback is not called at all, so a caller must not wait for it.
void GoldenHand::checkTenfoldUseTimes(std::function<void(const nlohmann::json&)> callback) {
    request(mid::DAILY_CONSUNME_LOAD, nlohmann::json::object(),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback && succeeded(err, answer)) callback(answer);
            });
}

}  // namespace ozu
