/*
 * Lists the guild's campaign chapters and lets the player enter one, open the next one or reach
 * the action window. The chapter data is copied from the guild model into list_,
 * guild_campaign::chapterRow decides what each entry should show, and buildRow paints that
 * decision into a node loaded from the row layout. list_, rows_ and looks_ are read by the same
 * index, so the list has to be refreshed before the rows are laid out. Taps and server answers
 * arrive later and check that the window still exists before they use it.
 */
#include "app/guild/windows/guild_campaign_list_window.h"

#include "app/app_context.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/guild/guild_fields.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/windows/guild_main_window.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/team_campaign_tables.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/text_rule_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"

namespace ozu {

using guild_campaign::ChapterRow;
using guild_fields::whole;

namespace {

// Null without an app. Callers then fall back to an empty chapter name and to zero for the reward
// and the cost.
const TeamDungeonSelectTable* chapterRows() {
    return hasApp() ? app().tables().teamDungeonSelect.get() : nullptr;
}

// Without the table this gives 0, not the -1 that openChapter takes as a chapter that can't be
// opened, so a missing table alone never raises that message.
long long openLevOf(long long chapter) {
    const TeamCampaignTable* copies = hasApp() ? app().tables().teamCampaign.get() : nullptr;
    return copies ? static_cast<long long>(copies->openLevByChapter(chapter)) : 0;
}

// Gives 0 both without an app and while the server time is not known yet.
long long serverNow() {
    if (!hasApp()) return 0;
    return app().serverTime().getServerTime().value_or(0);
}

// Null when the node is missing or is of another type, so each caller tests the result before
// using it.
template <typename T>
std::shared_ptr<T> child(const engine::NodePtr& root, const std::string& name) {
    return std::dynamic_pointer_cast<T>(engine::findNodeByName(root, name));
}

void setText(const engine::NodePtr& root, const std::string& name, const std::string& text, fontType type) {
    if (auto label = child<engine::Label>(root, name)) setStringByType(*label, text, wire(type));
}

}  // namespace

// A refusal shows its toast and sends nothing. After a failed map load nothing opens and done is
// not called. The load callback holds only the chapter and done, not the window or the guild, so
// it can still run after the calling window has closed.
void goToGuildChapter(WindowManager& windows, SelfGuild& guild, long long chapter,
                      std::function<void()> done) {
    auto tr = [&windows](std::string_view key) { return windows.hooks().translate(key); };
    SelfPlayer* self = selfPlayer();
    // A missing player, or a progress value that isn't a whole number, counts as chapter 1; a
    // missing player also counts as level 1.
    const long long normal = self ? wholeNumber(self->normal_chapter_id).value_or(1) : 1;
    const long long level = self ? self->lev : 1;
    if (auto refusal = guild_campaign::goRefusal(normal, level, chapter, openLevOf(chapter))) {
        ToastWindow::open(windows, tr(*refusal));
        return;
    }
    guild.loadGuildMap([chapter, done = std::move(done)](error err, const nlohmann::json&) {
        if (err != error::OK) return;
        openChapterWindowAsync({{"campaign_type", wire(CampaignType::GUILD)}, {"guildChapter", chapter}});
        if (done) done();
    });
}

std::string GuildCampaignListWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void GuildCampaignListWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Without an app guild_ stays null: the list is then empty, the job is 0, and go and
    // openChapter do nothing.
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    // Read once: a job changed while the list is open shows at the next opening.
    job_ = guild_ ? guild_->getSelfJob() : 0;
    // Has to come before layout(), which makes one row for each entry of list_.
    updateGuildCampaignList();
    view_ = makeListIn(require("list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_HCENTER,
                       "chapter_list");
    setStringByType(*require<engine::Label>("title"), tr("GUILD_CAMPAIGN"), wire(fontType::WHITE_TITLE));
    onRelease(require("rule_btn"), [this] {
        manager().hooks().playButtonSound();
        TextRuleWindow::open(manager(), "GUILD_CAMPAIGN_RULE_TITLE", "GUILD_CAMPAIGN_RULE");
    });
    layout();
}

void GuildCampaignListWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// Only replaces the data; the rows on screen change when layout() or buildRow runs. Anything but
// an array becomes an empty one, because an object would count its keys as rows and can't be read
// by position.
void GuildCampaignListWindow::updateGuildCampaignList() {
    list_ = guild_ ? guild_->getGuildCampaignList() : nlohmann::json::array();
    if (!list_.is_array()) list_ = nlohmann::json::array();
}

void GuildCampaignListWindow::layout() {
    view_->removeAllItems();
    rows_.clear();
    looks_.clear();
    for (std::size_t i = 0; i < list_.size(); ++i) {
        auto holder = engine::Node::create();
        holder->setName("chapter_row_" + std::to_string(i + 1));
        // The holder and an empty look go in before buildRow, which writes to both by index.
        rows_.push_back(holder);
        looks_.emplace_back();
        buildRow(i);
        auto item = view_->newItem(holder);
        // Read after buildRow, since the holder gets its size there from the loaded row. With
        // ROW_GAP at 10, a row 120 high takes 130 in the list.
        item->setItemSize({holder->getContentSize().width, holder->getContentSize().height + ROW_GAP});
        view_->addItem(item);
    }
    view_->reload();
}

// Can run again for a row already on screen: the holder stays in its list item and only its
// children are replaced. The index must be valid in list_, rows_ and looks_ alike.
void GuildCampaignListWindow::buildRow(std::size_t index) {
    const engine::NodePtr& holder = rows_[index];
    holder->removeAllChildren();
    const nlohmann::json& entry = list_[index];
    // The look of a row also depends on the entry before it; the first row passes null.
    const nlohmann::json* previous = index > 0 ? &list_[index - 1] : nullptr;
    const long long chapter = whole(entry, "chapter_id");
    const ChapterRow look = guild_campaign::chapterRow(entry, previous, job_, serverNow(),
                                                       [this](std::string_view key) { return tr(key); });
    looks_[index] = look;
    engine::NodePtr row = manager().assets().loadNodeFromJson(ROW_LAYOUT);
    row->setName("row");
    holder->setContentSize(row->getContentSize());
    holder->addChild(row);
    const TeamDungeonSelectTable* chapters = chapterRows();
    if (engine::NodePtr portrait = engine::findNodeByName(row, "portrait"); portrait && chapters && hasApp())
        setItemAndAddTips(portrait, static_cast<std::int64_t>(chapters->headPortrait(chapter)));
    setText(row, "chapter_name", chapters ? chapters->chapterName(chapter) : std::string(),
            fontType::YELLOW_LIGHT);
    if (auto bar = child<engine::LoadingBar>(row, "progress_bar"))
        bar->setPercent(static_cast<float>(look.percent));
    setText(row, "progress_text", look.progressText, fontType::WHITE_TEXT);
    if (auto mask = engine::findNodeByName(row, "mask")) mask->setVisible(look.mask);

    engine::NodePtr reward = engine::findNodeByName(row, "reward_node");
    engine::NodePtr count = engine::findNodeByName(row, "count_node");
    // The two blocks share one choice, so at most one of them is visible, and any other value of
    // block hides both.
    if (reward) reward->setVisible(look.block == ChapterRow::Block::REWARD);
    if (count) count->setVisible(look.block == ChapterRow::Block::COUNTDOWN);
    setText(row, "reward_label1", tr("GUILD_CAMPAIGN_LIST_LABEL1"), fontType::BROWN_DESC);
    setText(row, "reward_label2", tr("GUILD_CAMPAIGN_LIST_LABEL2"), fontType::BROWN_DESC);
    setText(row, "reward_num",
            std::to_string(chapters ? static_cast<long long>(chapters->additionReward(chapter)) : 0),
            fontType::YELLOW_LIGHT);
    setText(row, "count_label1", tr("TEAM_CAMPAIGN_DES_1"), fontType::BROWN_DESC);
    setText(row, "count_label2", tr("TEAM_CAMPAIGN_DES_2"), fontType::BROWN_DESC);
    setText(row, "count_time", look.countdown, fontType::RED);

    // Sets up one of the row's buttons. A hidden button gets its label but no tap handler. The
    // handler holds the window weakly and tests that before it touches the manager or calls fn.
    auto button = [&](const char* name, const std::string& label, bool shown, std::function<void()> fn) {
        auto b = child<engine::Button>(row, name);
        if (!b) return;
        b->setVisible(shown);
        b->setTitleText(label);
        if (!shown) return;
        std::weak_ptr<engine::Node> alive = shared_from_this();
        addListTapWithin(b, DRAG_DISTANCE, [this, alive, fn] {
            if (alive.expired()) return;
            manager().hooks().playButtonSound();
            fn();
        });
    };
    // The progress bar takes look.percent as it is, while "multi_btn" is given that value divided
    // by 100.
    const double percent = look.percent / 100;
    button("go_btn", tr("GO_TO_CAMPAIGN"), look.button == ChapterRow::Button::GO,
           [this, chapter] { go(chapter); });
    button("action_btn", ACTION_LABEL, look.button == ChapterRow::Button::ACTION, [this, chapter, percent] {
        manager().openWindow("multi_btn", {{"percent", percent}, {"chapterID", chapter}});
    });
    button("open_btn", tr("OPEN_CAMPAIGN"), look.button == ChapterRow::Button::OPEN,
           [this, index] { openChapter(index); });
}

void GuildCampaignListWindow::go(long long chapter) {
    if (guild_) goToGuildChapter(manager(), *guild_, chapter);
}

// Checks in turn that the chapter can be opened and that the points suffice, then asks for
// confirmation; the request leaves only after a yes.
void GuildCampaignListWindow::openChapter(std::size_t index) {
    if (!guild_) return;
    const long long chapter = whole(list_[index], "chapter_id");
    if (openLevOf(chapter) == -1) {
        ToastWindow::open(manager(), tr("MAP_CHAPTER_NOT_OPEN"));
        return;
    }
    const TeamDungeonSelectTable* chapters = chapterRows();
    const auto cost = chapters ? static_cast<long long>(chapters->dungeonOpen(chapter)) : 0;
    // The points the model holds now: this path does not reload the guild.
    const long long points = guild_->getGuildHuoyue();
    // Points equal to the cost are enough. With a cost of 500, 450 points end here with a toast
    // naming 500, while 500 points go on to the question.
    if (points < cost) {
        ToastWindow::open(manager(), formatText(tr("OPEN_GUILD_CHAPTER_TIP"), cost));
        return;
    }
    const std::vector<std::string> lines = {formatText(tr("GUILD_RESET_CHAPTER_TIP6"), cost),
                                            formatText(tr("GUILD_RESET_CHAPTER_TIP4"), points),
                                            tr("GUILD_RESET_CHAPTER_TIP7")};
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, lines, [this, alive, chapter](std::optional<bool> yes) {
        // A dialog closed without an answer counts as no. The expiry test stands before guild_
        // because guild_ is read through this, which must still exist.
        if (!yes.value_or(false) || alive.expired() || !guild_) return;
        guild_->openGuildChapter(
            {{"chapter_id", chapter}}, [this, alive, chapter](error err, const nlohmann::json&) {
                if (err != error::OK || alive.expired()) return;
                // The main guild window may not be open; the cast then gives null and its text is
                // left alone.
                if (auto home = std::dynamic_pointer_cast<GuildMainWindow>(manager().getWindow("guild_main")))
                    home->updateGuildText();
                // Refreshed first, so that buildRow reads the new state. The row is found again by
                // chapter id, as its position may have changed, and the loop stops at the shorter
                // of the two lengths because rows_ does not grow here: an added chapter gets its
                // row at the next layout().
                updateGuildCampaignList();
                // Only the opened row is built again; the others keep what they showed.
                for (std::size_t i = 0; i < list_.size() && i < rows_.size(); ++i)
                    if (whole(list_[i], "chapter_id") == chapter) buildRow(i);
            });
    });
}

}  // namespace ozu
