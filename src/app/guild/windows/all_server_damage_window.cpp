/*
 * Shows the server-wide records for one campaign as a vertical list of blocks. Opening stores the
 * chapter and campaign ids and makes the list; layout() then reads the records from the SelfGuild
 * model and builds the blocks from top to bottom: fastest guild, campaign heading, first kill and
 * damage ranking. Each block goes through addBlock, which loads its layout and appends it to the
 * list, and is filled afterwards by looking up child nodes by name. Sections without data are left
 * out, but the campaign heading always stays.
 */
#include "app/guild/windows/all_server_damage_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/guild/guild_campaign_texts.h"
#include "app/guild/guild_fields.h"
#include "app/guild/guild_rank_mark.h"
#include "app/guild/models/self_guild.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/team_campaign_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

using guild_fields::text;
using guild_fields::whole;

void AllServerDamageWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Both ids have to be set before layout() runs, as it looks up the chapter and campaign names
    // with them.
    chapter_ = whole(params, "chapter_id");
    campaignID_ = whole(params, "campaignID");
    setStringByType(*require<engine::Label>("title"), manager().hooks().translate("SERVER_RANK"),
                    wire(fontType::WHITE_TITLE));
    // layout() uses view_ without a null check, so the list has to exist first.
    view_ = makeListIn(require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_HCENTER,
                       "record_list");
    layout();
}

void AllServerDamageWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// Loads the named layout, appends it as a list item and returns its root for the caller to fill.
// The root is named after the layout, so rows of the same kind share a name and have to be reached
// through the returned node.
engine::NodePtr AllServerDamageWindow::addBlock(const std::string& layout) {
    engine::NodePtr block = manager().assets().loadNodeFromJson(std::string(FOLDER) + layout + ".csb");
    block->setName(layout);
    // Records the layouts in display order, one entry per block, so two ranking rows put
    // "highest_damage_item" in twice.
    blocks_.push_back(layout);
    engine::NodePtr container = engine::findNodeByName(block, "container");
    auto item = view_->newItem(block);
    // The item takes the size of the "container" child if the layout has one, otherwise that of
    // the root.
    item->setItemSize(container ? container->getContentSize() : block->getContentSize());
    view_->addItem(item);
    return block;
}

// Rebuilds the whole list from the model's current data. The old items and their recorded names
// are cleared together, so that blocks_ keeps matching what the list holds.
void AllServerDamageWindow::layout() {
    view_->removeAllItems();
    blocks_.clear();
    SelfGuild* guild = hasApp() ? app().models().load<SelfGuild>(ModelType::SELF_GUILD) : nullptr;
    // Stands in for each record when there is no app or model. A null JSON value is neither object
    // nor array, so the checks below skip those sections without testing guild again.
    const nlohmann::json none;
    const nlohmann::json& fast = guild ? guild->getAllFastKillerInfo() : none;
    const nlohmann::json& killer = guild ? guild->getBossKillerInfo() : none;
    const nlohmann::json& ranks = guild ? guild->getAllDamageRankList() : none;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const TeamDungeonSelectTable* chapters = hasApp() ? app().tables().teamDungeonSelect.get() : nullptr;
    const TeamCampaignTable* copies = hasApp() ? app().tables().teamCampaign.get() : nullptr;
    // Without the tables the names are empty strings, and the headings are still built from the
    // remaining parts.
    const std::string chapterName = chapters ? chapters->chapterName(chapter_) : std::string();
    // The search starts at the given block, so names such as "guild_name" can recur in several
    // blocks. A node that is missing or isn't a label is passed over.
    auto set = [](const engine::NodePtr& root, const char* name, const std::string& value, fontType type) {
        if (auto l = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name)))
            setStringByType(*l, value, wire(type));
    };
    auto avatar = [&](const engine::NodePtr& root, const nlohmann::json& record) {
        if (engine::NodePtr box = engine::findNodeByName(root, "avatar"); box && hasApp())
            setPlayerAvatar(whole(record, "avatar_id"), whole(record, "avatar_frame_id"), std::nullopt, box,
                            installedPictureSources());
    };
    if (fast.is_object()) {
        engine::NodePtr block = addBlock("fast_guild_item");
        set(block, "fast_title", tr("FAST_DONE_SHETUAN"), fontType::YELLOW_LIGHT);
        set(block, "name_label", tr("SERVER_RANK_SHETUAN_NAME"), fontType::BROWN_DESC);
        set(block, "id_label", tr("GUILD_ID_DESC"), fontType::BROWN_DESC);
        set(block, "time_label", tr("TONGGUAN_TIME_DESC"), fontType::BROWN_DESC);
        set(block, "heading", chapterName + tr("GUILD_ALL_SERVER_TITLE"), fontType::WHITE_TITLE);
        set(block, "guild_name", text(fast, "name"), fontType::WHITE_TEXT);
        set(block, "guild_id", std::to_string(whole(fast, "guild_id")), fontType::WHITE_TEXT);
        set(block, "clear_time", guild_campaign::clearTime(whole(fast, "cost_time"), tr),
            fontType::WHITE_TEXT);
        if (engine::NodePtr emblem = engine::findNodeByName(block, "emblem"); emblem && hasApp())
            setTeamBorder(static_cast<int>(whole(fast, "icon")), emblem, installedPictureSources());
    }
    // Added outside any data check, so with no records at all this is the list's only block.
    engine::NodePtr title = addBlock("campaign_name_item");
    set(title, "text",
        chapterName + "·" + (copies ? copies->campaignName(campaignID_) : std::string()) +
            tr("GUILD_ALL_SERVER_TITLE"),
        fontType::YELLOW_LIGHT);
    if (killer.is_object()) {
        engine::NodePtr block = addBlock("first_killed_item");
        set(block, "kill_title", tr("FIRST_KILL_TITLE"), fontType::YELLOW_LIGHT);
        set(block, "time_label", tr("KILL_TIME_DESC"), fontType::BROWN_DESC);
        set(block, "from_label", tr("LAI_ZI"), fontType::BROWN_DESC);
        set(block, "player_name", text(killer, "player_name"), fontType::YELLOW_NAME);
        set(block, "guild_name", text(killer, "guild_name"), fontType::WHITE_TEXT);
        set(block, "lev", tr("LV") + std::to_string(whole(killer, "lev")), fontType::WHITE_TEXT);
        set(block, "kill_date", guild_campaign::killDate(whole(killer, "time"), tr), fontType::WHITE_TEXT);
        avatar(block, killer);
    }
    // An empty ranking is tested for here so that its heading doesn't appear with no rows beneath
    // it.
    if (ranks.is_array() && !ranks.empty()) {
        engine::NodePtr heading = addBlock("highest_damage_title");
        set(heading, "text", tr("ALL_SERVER_HIGHEST_RECORD"), fontType::YELLOW_LIGHT);
        for (const nlohmann::json& record : ranks) {
            engine::NodePtr row = addBlock("highest_damage_item");
            set(row, "damage_label", tr("ONE_TIME_DAMAGE"), fontType::BROWN_DESC);
            set(row, "from_label", tr("LAI_ZI"), fontType::BROWN_DESC);
            set(row, "player_name", text(record, "player_name"), fontType::YELLOW_NAME);
            set(row, "lev", tr("LV") + std::to_string(whole(record, "lev")), fontType::WHITE_TEXT);
            set(row, "guild_name", text(record, "guild_name"), fontType::WHITE_TEXT);
            // The bare whole number, where the chapter rank writes dots.
            set(row, "damage_num", std::to_string(whole(record, "damage")), fontType::WHITE_TEXT);
            // The rank shown is the record's own field, not its position in the array; the rows
            // keep the array's order.
            showRankMark(manager().assets(), engine::findNodeByName(row, "rank_pic"),
                         engine::findNodeByName(row, "rank_num"), whole(record, "rank"));
            avatar(row, record);
            const nlohmann::json& partners = record.value("partners", nlohmann::json::array());
            int slot = 0;
            // Partners that aren't an array count as none, and the row is still shown without
            // heroes.
            for (const nlohmann::json& hero : partners.is_array() ? partners : nlohmann::json::array()) {
                // A sixth hero has no slot to stand in.
                if (++slot > HERO_SLOTS) break;
                // Slots are numbered from 1, as the counter goes up before the lookup: the first
                // partner goes to "hero_1". It also moves on when a box is missing, so later
                // heroes keep their own places.
                engine::NodePtr box = engine::findNodeByName(row, "hero_" + std::to_string(slot));
                if (!box || !hasApp()) continue;
                AvatarBorderParams p;
                p.container = box;
                p.hero = static_cast<int>(whole(hero, "table_id"));
                p.color = static_cast<double>(whole(hero, "color", 1));
                p.star = static_cast<int>(whole(hero, "star"));
                // No level is filled in for a partner here, so its display is switched off.
                p.showLevel = false;
                setAvatarBorder(p, installedPictureSources());
            }
        }
    }
    // Reloaded once, after all blocks have been added and filled, not after each one.
    view_->reload();
}

}  // namespace ozu
