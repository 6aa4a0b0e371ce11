/*
 * Lets the player browse avatars and frames in a lazy grid, preview a pair and save it. One list
 * view serves both tabs: leftMenuType_ decides which ids, ownership and chosen id the shared
 * helpers read, so it must be set before any of them run. A tap goes through selectEntry, which
 * updates the choice, the marks, the buttons and the preview together. Nothing is written to the
 * player record until the server has accepted the pair in save.
 */
#include "app/player/windows/change_avatar_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/player/models/change_avatar.h"
#include "app/tables/app_tables.h"
#include "app/tables/avatar_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

constexpr const char* FALLBACK_AVATAR = "images/battle_avatar/10001001.png";
constexpr const char* FALLBACK_FRAME = "images/frame/frame_lize.png";
constexpr float ICON_WIDTH = 100;
constexpr float FRAME_SCALE = 0.8f;

// Rounds up to the row that holds a position, both counted from 1: with 4 per row, position 4
// gives (4 + 3) / 4 = 1 and position 5 gives 8 / 4 = 2.
std::size_t rowOf(std::size_t position) {
    return (position + ChangeAvatarWindow::PER_ROW - 1) / ChangeAvatarWindow::PER_ROW;
}

}  // namespace

void ChangeAvatarWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Without the application no list is made and no button is connected, which is why the later
    // methods test hasApp() or list_ again.
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const AppTables& tables = app().tables();
    // The window starts from the player record, not from the opener's ids.
    const std::int64_t own = self_ && self_->avatarId ? *self_->avatarId : 0;
    const auto& bases = tables.avatar->baseAvatar();
    // The player's avatar is kept if the table knows it; otherwise the first base avatar is used,
    // and the constant only when there are no base avatars.
    avatarId_ = tables.avatar->isAvatar(own) ? own : (bases.empty() ? DEFAULT_AVATAR_ID : bases.front());
    const auto& baseFrames = tables.avatarFrame->baseAvatar();
    // Unlike the avatar, a stored frame id is taken without asking the table. With no stored frame
    // and no base frames the id is 0.
    frameId_ =
        self_ && self_->avatarFrame ? *self_->avatarFrame : (baseFrames.empty() ? 0 : baseFrames.front());
    nowAvatarId_ = avatarId_;
    nowFrameId_ = frameId_;
    // Must run before the list is made and filled, since the row count and the entries come from
    // these ownership lists.
    loadAvatarAndFrame();

    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require<engine::Label>("ok_words")->setString(tr("OK"));
    require<engine::Label>("see_words")->setString(tr("PREVIEW") + tr("COLON"));
    require<engine::Label>("avatar_text")->setString(tr("AVATAR"));
    require<engine::Label>("frame_text")->setString(tr("FRAME"));
    require("lock")->setVisible(false);
    showPreview();

    // The row count is a callback, so a reload after a tab switch sees the new tab's size: 9 ids
    // give (9 + 3) / 4 = 3 rows.
    list_ = makeLazyList(
        require("avatar_list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_TOP,
        [this] { return static_cast<int>((shown().ids.size() + PER_ROW - 1) / PER_ROW); },
        [this](UIListView& list, int row) { return buildRow(list, row); });
    list_->setName("avatar_list_view");
    // Feeds the drag mark that the entries' tap handlers consult, so that a finger scrolling the
    // list does not also select an entry.
    list_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") drag_.began(e.y);
        if (e.name == "moved") drag_.moved(e.y);
    });

    onRelease(require("avatar_btn"), [this] {
        manager().hooks().playButtonSound();
        updateBtns(AVATARS);
    });
    onRelease(require("frame_btn"), [this] {
        manager().hooks().playButtonSound();
        updateBtns(FRAMES);
    });
    onRelease(require("ok_btn"), [this] {
        manager().hooks().playButtonSound();
        save();
    });
    // Comes last because updateBtns returns before filling anything while list_ is null.
    updateBtns(AVATARS);
}

void ChangeAvatarWindow::onSetEventProxy() {
    // Ownership may have changed, so both lists are filtered again and the open tab is redrawn.
    // The tab and the chosen pair stay as they were.
    eventProxy().addEventListener(event::UPDATE_AVATAR_LIST, [this](Event&) {
        loadAvatarAndFrame();
        updateBtns(leftMenuType_);
    });
}

void ChangeAvatarWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// Hands the table filters three facts about the player, two of them as callbacks, and stores the
// resulting lists. Without a player record the callbacks answer false and 0 and the vip level is
// 0, so the filters still run.
void ChangeAvatarWindow::loadAvatarAndFrame() {
    if (!hasApp()) return;
    AvatarOwnership owner;
    // A local copy lets the callbacks capture the player pointer instead of the window.
    SelfPlayer* self = self_;
    owner.heroOfColor = [self](std::int64_t tableId, int color) {
        if (!self || !self->heros_) return false;
        // A hero of a higher color also counts: if color 3 is asked for, a matching hero of color
        // 4 passes and one of color 2 does not. Null entries are skipped.
        return std::any_of(self->heros_->begin(), self->heros_->end(), [&](const HeroPtr& hero) {
            return hero && hero->getTableID() == tableId && hero->getColor() >= color;
        });
    };
    owner.itemCount = [self](std::int64_t itemId) -> long long {
        Backpack* bag = self ? self->getBackpack() : nullptr;
        return bag ? bag->getItemNumByID(itemId) : 0;
    };
    owner.vip = self ? self->vip : 0;
    avatars_ = filterAvaters(*app().tables().avatar, owner);
    frames_ = filterFrames(*app().tables().avatarFrame, owner);
}

// Switches the tab and redraws everything that depends on it. The tab is stored first because
// shown() and chosen(), used by all the steps below, read it.
void ChangeAvatarWindow::updateBtns(int tab) {
    leftMenuType_ = tab;
    require("avatar_btn_on")->setVisible(tab == AVATARS);
    require("frame_btn_on")->setVisible(tab == FRAMES);
    setNameAndDesc();
    if (!list_) return;
    // The reload comes before the scroll because scrollToNow adds its distance to the position the
    // list has at that moment.
    list_->reload();
    scrollToNow();
}

// Builds one row, counted from 1. A recycled list item is used when there is one, but the holder
// and its entries are made anew, so they match the current tab and choice.
UIListViewItemPtr ChangeAvatarWindow::buildRow(UIListView& list, int row) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    auto holder = engine::Node::create();
    const float width = list.getViewRect().size.width;
    holder->setContentSize({width, AVATAR_ITEM_HEIGHT});
    const std::vector<std::int64_t>& ids = shown().ids;
    for (int k = 0; k < PER_ROW; ++k) {
        // Index into the ids, from 0: row 2 with k = 1 gives 5, the sixth entry, named
        // avatar_entry_6. A last row that is not full ends at the break.
        const std::size_t at = static_cast<std::size_t>((row - 1) * PER_ROW + k);
        if (at >= ids.size()) break;
        engine::NodePtr entry = app().assets().loadNodeFromJson(ITEM_LAYOUT);
        entry->setName("avatar_entry_" + std::to_string(at + 1));
        // Centers the entry in its quarter of the row: with a width of 600 and an entry 110 wide,
        // k = 1 gives 150 + (150 - 110) / 2 = 170.
        entry->setPosition(
            width / PER_ROW * static_cast<float>(k) + (width / PER_ROW - entry->getContentSize().width) / 2,
            (AVATAR_ITEM_HEIGHT - entry->getContentSize().height) / 2);
        holder->addChild(entry);
        fillEntry(entry, ids[at], row);
        // The tap carries the position, not the id; selectEntry looks the id up in the tab that is
        // shown.
        addListTap(
            entry, [this] { return drag_.isMoved(); }, [this, at] { selectEntry(at + 1); });
    }
    item->addContent(holder);
    item->setItemSize(holder->getContentSize());
    return item;
}

// Draws one entry for the open tab: picture, lock and selection mark. Each part is skipped if the
// layout has no node of that name.
void ChangeAvatarWindow::fillEntry(const engine::NodePtr& entry, std::int64_t id, int row) {
    AssetLoader& assets = app().assets();
    engine::NodePtr icon = engine::findNodeByName(entry, "icon");
    if (icon) {
        icon->removeAllChildren();
        const engine::Size box = icon->getContentSize();
        if (leftMenuType_ == AVATARS) {
            engine::SpritePtr picture =
                assets.loadSpriteDefault(app().tables().avatar->iconPath(id), std::string(FALLBACK_AVATAR));
            const float w = picture->getContentSize().width;
            // Scales by width so that pictures of different sizes look alike: one 200 wide gets
            // 0.5. The test avoids dividing by zero for a picture without a size.
            if (w > 0) picture->setScale(ICON_WIDTH / w);
            auto clip = engine::ClippingNode::create(assets.loadSprite(std::string(SQUARE_MASK)));
            clip->setAlphaThreshold(0);
            // The avatar is drawn through a mask sprite. The clip node is what gets centered, so
            // the mask and the picture move together.
            clip->addChild(picture);
            clip->setPosition(box.width / 2, box.height / 2);
            icon->addChild(clip);
        } else {
            engine::SpritePtr picture = assets.loadSpriteDefault(app().tables().avatarFrame->iconPath(id),
                                                                 std::string(FALLBACK_FRAME));
            // Frames keep a fixed scale instead of being fitted to a width, and they are not
            // clipped.
            picture->setScale(FRAME_SCALE);
            picture->setPosition(box.width / 2, box.height / 2);
            icon->addChild(picture);
        }
    }
    if (auto lock = engine::findNodeByName(entry, "lock")) lock->setVisible(!shown().isOwned(id));
    const bool selected = id == chosen();
    if (auto mark = engine::findNodeByName(entry, "avatar_selected")) mark->setVisible(selected);
    // Notes the row of the chosen entry for the open tab, so scrollToNow can go straight to it
    // later. The conditional expression picks which of the two fields is assigned.
    if (selected) (leftMenuType_ == AVATARS ? nowAvatarIdx_ : nowFrameIdx_) = row;
}

// Moves the selection mark without reloading, so the list keeps its scroll position. Entries are
// found by name; those in rows not built at the moment are skipped and get their mark from
// fillEntry when they are built.
void ChangeAvatarWindow::refreshMarks() {
    if (!list_) return;
    const std::vector<std::int64_t>& ids = shown().ids;
    for (std::size_t at = 0; at < ids.size(); ++at) {
        engine::NodePtr entry = engine::findNodeByName(list_, "avatar_entry_" + std::to_string(at + 1));
        if (!entry) continue;
        if (auto mark = engine::findNodeByName(entry, "avatar_selected"))
            mark->setVisible(ids[at] == chosen());
    }
}

void ChangeAvatarWindow::selectEntry(std::size_t position) {
    const std::vector<std::int64_t>& ids = shown().ids;
    // Positions start at 1, so 0 must be turned away here before the subtraction below wraps
    // around.
    if (position < 1 || position > ids.size()) return;
    const std::int64_t id = ids[position - 1];
    const int row = static_cast<int>(rowOf(position));
    if (leftMenuType_ == AVATARS) {
        nowAvatarId_ = id;
        nowAvatarIdx_ = row;
    } else {
        nowFrameId_ = id;
        nowFrameIdx_ = row;
    }
    // Runs after the new id is stored, because the marks are compared with chosen().
    refreshMarks();
    // A pair with anything not owned cannot be saved.
    const bool owned = avatars_.isOwned(nowAvatarId_) && frames_.isOwned(nowFrameId_);
    // The OK button and the lock are opposites, and both judge the pair: an owned avatar with a
    // frame that is not owned still hides OK, whichever tab is open.
    require("ok_btn")->setVisible(owned);
    require("lock")->setVisible(!owned);
    setNameAndDesc();
    showPreview();
}

void ChangeAvatarWindow::setNameAndDesc() {
    if (!hasApp()) return;
    // The two tables have different types, so both are cast to their common base to let one
    // expression choose between them.
    const AvatarRows& rows = leftMenuType_ == AVATARS
                                 ? static_cast<const AvatarRows&>(*app().tables().avatar)
                                 : static_cast<const AvatarRows&>(*app().tables().avatarFrame);
    const std::int64_t id = chosen();
    setStringByType(*require<engine::Label>("avatar_name"), rows.name(id), wire(fontType::TEXT));
    // An owned entry shows its description; one not owned shows the table's open text instead.
    setStringByType(*require<engine::Label>("way_text"),
                    shown().isOwned(id) ? rows.description(id) : rows.open(id), wire(fontType::YELLOW_LIGHT));
}

void ChangeAvatarWindow::showPreview() {
    engine::NodePtr preview = require("main_avatar");
    // The old picture is removed first; otherwise each selection would stack another one on top.
    preview->removeAllChildren();
    if (!hasApp()) return;
    engine::NodePtr avatar =
        setPlayerAvatar(nowAvatarId_, nowFrameId_, std::nullopt, preview, installedPictureSources());
    if (avatar) {
        const engine::Size box = preview->getContentSize();
        avatar->setPosition(box.width / 2, box.height / 2);
    }
}

// Scrolls the open tab to the row of the chosen entry. A remembered row is used first; without one
// the id is searched for, and if it is not in the list, row 1 stands.
void ChangeAvatarWindow::scrollToNow() {
    const std::vector<std::int64_t>& ids = shown().ids;
    std::optional<int> remembered = leftMenuType_ == AVATARS ? nowAvatarIdx_ : nowFrameIdx_;
    std::size_t row = 1;
    if (remembered) {
        row = static_cast<std::size_t>(*remembered);
    } else if (auto it = std::find(ids.begin(), ids.end(), chosen()); it != ids.end()) {
        // The iterator distance counts from 0 and rowOf from 1, hence the + 1: index 5 is position
        // 6, which lies in row 2.
        row = rowOf(static_cast<std::size_t>(it - ids.begin()) + 1);
    }
    const double rows = rowsToScroll(ids.size(), row);
    if (rows <= 0 || !list_->getScrollNode()) return;
    const engine::Vec2 at = list_->getScrollNode()->getPosition();
    // The distance is added to the current vertical position: 2 rows make 2 * 141 = 282 units. The
    // horizontal position is kept.
    list_->scrollTo(at.x, static_cast<float>(rows * AVATAR_ITEM_HEIGHT) + at.y);
}

void ChangeAvatarWindow::save() {
    // One request at a time: further taps on OK are ignored until the answer arrives.
    if (requesting_ || !hasApp()) return;
    auto* model = app().models().load<ChangeAvatar>(ModelType::CHANGE_AVATAR);
    if (!model) return;
    requesting_ = true;
    // Copies of the pair as sent. The player can tap other entries while waiting, and the answer
    // must record what the server accepted, not the latest choice.
    const std::int64_t avatar = nowAvatarId_;
    const std::int64_t frame = nowFrameId_;
    // The answer may arrive after the window is gone. The weak pointer lets the callback find that
    // out before it touches any member.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    model->changeAvatar({{"avatar_frame_id", frame}, {"avatar_id", avatar}},
                        [this, alive, avatar, frame](error err, const nlohmann::json& answer) {
                            if (alive.expired()) return;
                            // Cleared before the result is judged, so the player can try again
                            // after a refusal.
                            requesting_ = false;
                            // A pair the server refused is not shown as the player's.
                            if (!succeeded(err, answer)) return;
                            Backend& backend = app().backend();
                            // A guildID of 0 means there is no league room to enter.
                            if (self_ && self_->guildID != 0) backend.enterLeagueRoom(self_->guildID);
                            if (self_) {
                                self_->avatarId = avatar;
                                self_->avatarFrame = frame;
                                backend.enterChatRoom(wholeNumber(self_->region));
                            }
                            backend.enterServiceChatRoom(Backend::SERVICE_ROOM_ID);
                            manager().closeWindow(this);
                            // Sent after the record holds the new ids, so listeners that read it
                            // see the saved pair. It uses nothing of this window, which has just
                            // been closed.
                            app().dispatcher().dispatchEvent(Event(event::REFRESH_AVATAR));
                        });
}

}  // namespace ozu
