/*
 * Lists the players waiting to enter the guild and sends the officer's answer on each. Opening
 * copies the applicants and the member count out of the guild model and gives the list two
 * callbacks, one that counts the rows and one that builds a row from applicants_. A tap on a row's
 * button goes to decide, whose reply handler copies the model's applicants again, writes the count
 * anew and reloads the list, so the screen changes only after a successful answer.
 */
#include "app/guild/windows/guild_join_window.h"

#include "app/app_context.h"
#include "app/core/text_format.h"
#include "app/guild/guild_fields.h"
#include "app/guild/guild_misc.h"
#include "app/guild/member_rows.h"
#include "app/guild/models/self_guild.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

using guild_fields::text;
using guild_fields::whole;

namespace {

// A node that is missing or is not a label is passed over, so a row layout lacking one of the
// texts still gives a usable row.
void setJoinText(const engine::NodePtr& root, const std::string& name, const std::string& value) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name)))
        label->setString(value);
}

}  // namespace

std::string GuildJoinWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void GuildJoinWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    if (guild_) {
        // Anything but an array becomes an empty one, so the row count is 0 and buildCell is not
        // asked for an entry that cannot be indexed.
        applicants_ = guild_->apply_players.is_array() ? guild_->apply_players : nlohmann::json::array();
        count_ = guild_->member_nums;
    }
    require<engine::Label>("title")->setString(tr("JOIN_TITLE"));
    showCount();
    list_ = makeLazyList(
        require("list_area"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(applicants_.size()); },
        [this](UIListView& list, int idx) { return buildCell(list, idx); });
    list_->setName("apply_list");
    list_->reload();
}

void GuildJoinWindow::showCount() {
    require<engine::Label>("member_num")
        ->setString(tr("GUILD_MEMBER_NUM") + tr("COLON") + std::to_string(count_) + "/" +
                    std::to_string(guildMisc("guild_people_limit", 30)));
}

UIListViewItemPtr GuildJoinWindow::buildCell(UIListView& list, int idx) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    // Rows count from 1 and the array from 0, so row 1 shows applicants_[0]. The entry is copied
    // because the tap handlers keep it after a reload has replaced applicants_.
    const nlohmann::json applicant = applicants_[static_cast<std::size_t>(idx - 1)];
    engine::NodePtr row = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    row->setName("apply_row_" + std::to_string(idx));
    setJoinText(row, "name", text(applicant, "name"));
    setJoinText(row, "lev", formatText(tr("REGION_LEV"), whole(applicant, "lev")));
    setJoinText(row, "agree_words", tr("AGREE"));
    setJoinText(row, "reject_words", tr("REJECT"));
    showMemberAvatar(row, applicant);
    // Held weakly: a strong pointer in the row's handlers would let the window's own rows keep it
    // alive.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    for (auto [node, accept] : {std::pair{"agree_btn", true}, std::pair{"reject_btn", false}})
        if (engine::NodePtr button = engine::findNodeByName(row, node))
            addListTapWithin(button, DRAG_DISTANCE, [this, alive, applicant, accept] {
                if (alive.expired()) return;
                manager().hooks().playButtonSound();
                decide(applicant, accept);
            });
    item->addContent(row);
    item->setItemSize(list.getViewRect().size.width, ROW_HEIGHT);
    return item;
}

void GuildJoinWindow::decide(const nlohmann::json& applicant, bool accept) {
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    auto done = [this, alive, accept](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        // Only an acceptance changes the number: 12 becomes 13, while a rejection leaves 12.
        if (accept) ++count_;
        // Taken whole from the model instead of erasing one entry here, so the rows are those the
        // model holds when the answer arrives. It must come before the reload, which reads
        // applicants_.
        applicants_ = guild_->apply_players;
        showCount();
        if (list_) list_->reload();
    };
    const nlohmann::json params = {{"apply_player_id", applicant.value("player_id", nlohmann::json())}};
    if (accept)
        guild_->acceptApply(params, done);
    else
        guild_->refuseApply(params, done);
}

}  // namespace ozu
