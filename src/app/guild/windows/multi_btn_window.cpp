/*
 * Offers two actions on one guild chapter, whose ID and progress arrive in the opening parameters.
 * Going there hands over to the chapter helper and closes this window from its callback. A reset
 * is a chain of answers: reload the guild, compare points with the cost, ask the player, send the
 * request, then refresh the windows and shop that show the chapter. Each callback first tests a
 * weak reference, because the window may be gone by then.
 */
#include "app/guild/windows/multi_btn_window.h"

#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/windows/guild_campaign_list_window.h"
#include "app/guild/windows/guild_main_window.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/shop/models/shop.h"
#include "app/tables/app_tables.h"
#include "app/tables/team_campaign_tables.h"
#include "app/ui/alert_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

std::string MultiBtnWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void MultiBtnWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    // The percent the list had when the action button was pressed.
    const nlohmann::json& percent = params.value("percent", nlohmann::json());
    // Kept as a fraction, so 0.25 means 25 percent; anything but a number counts as 0.
    percent_ = percent.is_number() ? percent.get<double>() : 0;
    chapterID_ = wholeNumber(params.value("chapterID", nlohmann::json())).value_or(0);
    setStringByType(*require<engine::Label>("reset_text"), tr("RESET_CAMPAIGN"),
                    wire(fontType::WHITE_BUTTON));
    setStringByType(*require<engine::Label>("go_text"), tr("GO_TO_CAMPAIGN"), wire(fontType::WHITE_BUTTON));
    onRelease(require("reset_btn"), [this] {
        manager().hooks().playButtonSound();
        reset();
    });
    onRelease(require("go_btn"), [this] {
        manager().hooks().playButtonSound();
        go();
    });
}

void MultiBtnWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

void MultiBtnWindow::go() {
    if (!guild_) return;
    // The callback holds the window weakly: it neither keeps a closed window alive nor touches one
    // that is gone.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    goToGuildChapter(manager(), *guild_, chapterID_, [this, alive] {
        if (!alive.expired()) manager().closeWindow(this);
    });
}

// Nothing is spent until the player says yes. A failed load, too few points, a refusal or a failed
// request each end the chain and leave this window open.
void MultiBtnWindow::reset() {
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Fresh points first: another officer may have spent them.
    guild_->loadSelfGuild([this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        const TeamDungeonSelectTable* chapters = hasApp() ? app().tables().teamDungeonSelect.get() : nullptr;
        // Without the chapter table the cost is 0.
        const auto cost = chapters ? static_cast<long long>(chapters->dungeonOpen(chapterID_)) : 0;
        const long long points = guild_->getGuildHuoyue();
        // Points equal to the cost are enough: at a cost of 500, 500 goes on to the question and
        // 499 gets the toast.
        if (points < cost) {
            ToastWindow::open(manager(), formatText(tr("OPEN_GUILD_CHAPTER_TIP2"), cost));
            return;
        }
        // The percent is rounded down, so a progress of 0.999 reads 99 and not a finished 100.
        const std::vector<std::string> lines = {
            tr("GUILD_RESET_CHAPTER_TIP1"),
            formatText(tr("GUILD_RESET_CHAPTER_TIP2"), static_cast<long long>(std::floor(percent_ * 100))),
            formatText(tr("GUILD_RESET_CHAPTER_TIP3"), cost),
            formatText(tr("GUILD_RESET_CHAPTER_TIP4"), points),
            " ",
            tr("GUILD_RESET_CHAPTER_TIP5")};
        AlertWindow::open(manager(), AlertType::YES_NO, lines, [this, alive](std::optional<bool> yes) {
            // An alert closed without an answer gives an empty optional, which counts as no.
            if (!yes.value_or(false) || alive.expired() || !guild_) return;
            guild_->resetGuildChapter({{"chapter_id", chapterID_}}, [this, alive](error err,
                                                                                  const nlohmann::json&) {
                if (err != error::OK || alive.expired()) return;
                // The list and the main guild window are refreshed only if open; the cast gives
                // null otherwise.
                if (auto list = std::dynamic_pointer_cast<GuildCampaignListWindow>(
                        manager().getWindow("guild_campaign_list"))) {
                    list->updateGuildCampaignList();
                    list->layout();
                }
                if (auto home = std::dynamic_pointer_cast<GuildMainWindow>(manager().getWindow("guild_main")))
                    home->updateGuildText();
                // The chapter's shop lists its goods anew for the new run.
                if (Shop* shop = hasApp() ? app().models().load<Shop>(ModelType::SHOP) : nullptr) {
                    const int type = shop->shopTypeByChapter(chapterID_);
                    // The old goods are marked unloaded before the new request goes out, and only
                    // if this shop type has a status.
                    if (shop->status(type)) shop->setUnloaded(type);
                    // The empty callback means nothing waits for the goods; the window closes
                    // right after the request.
                    shop->loadShopInfo({{"shop_type", type}}, {});
                }
                manager().closeWindow(this);
            });
        });
    });
}

}  // namespace ozu
