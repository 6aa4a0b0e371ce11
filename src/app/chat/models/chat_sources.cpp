// The chat model's list sources: the chat window's wide list (Region, World, GameManager) and
// guild list, and the chat strip, each showing the cells of the current channel; and the taps a
// cell answers once it stands in a list.
#include "app/chat/models/message_manager.h"
#include "app/core/json_number.h"
#include "app/guild/models/self_guild.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/ui/chat_window_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Feeds the three list views from the model: a view asks its ChatListSource for a count and then
// for rows, numbered from 1. Each source looks up the current channel on every call, so a channel
// switch shows once the view asks again. The window lists get their rows from createListItem,
// which also attaches the taps, while the strip's rows are built in the source itself. The model
// owns the message nodes, and rows only borrow them, so a node is detached from its old holder
// before it enters a new one. A weak lifetime token is checked before the model is used in a
// source or after a touch.
constexpr float GUILD_NAME_PRESSED_SCALE = 0.95f;
constexpr int GUILD_FOUNDING_TYPE = 1;

// genChatMessage records a cell's height in itemHeight and not in its content size, so that field
// is tried first. Other nodes, such as notice lines, report their content height.
float chatItemHeight(const engine::Node& node) {
    if (const auto* cell = dynamic_cast<const ChatCell*>(&node); cell && cell->itemHeight > 0)
        return cell->itemHeight;
    return node.getContentSize().height;
}

// Takes a reused item's holder off, letting go of the cell it showed.
void emptyChatItem(UIListViewItem& item) {
    // Children are walked over a copy, since each removal changes the holder's own child list.
    if (engine::NodePtr holder = item.getContent()) {
        for (const engine::NodePtr& child : std::vector<engine::NodePtr>(holder->getChildren()))
            child->removeFromParent(false);
    }
    item.removeAllChildren();
}

// A free item of the list, emptied, or a new one.
UIListViewItemPtr takeChatItem(UIListView& list) {
    UIListViewItemPtr item = list.dequeueItem();
    if (item)
        emptyChatItem(*item);
    else
        item = list.newItem();
    return item;
}

// A node has one parent at a time, and an entry may still hang in the holder of an earlier row.
void detachChatEntry(const engine::NodePtr& entry) {
    if (entry && entry->getParent()) entry->removeFromParent(false);
}

}  // namespace

// One of the model's three list sources; it answers nothing once the model is gone.
class ChatListSource : public UIListViewDelegate {
public:
    enum class Kind { COMMON, SPECIAL, OUT };
    // The model is held by plain reference, so alive_ has to be checked before every use of
    // model_.
    ChatListSource(MessageManager& model, Kind kind) : model_(model), kind_(kind), alive_(model.lifetime()) {}

    int count(UIListView&) override { return static_cast<int>(entries().size()); }

    UIListViewItemPtr cell(UIListView& list, int idx) override {
        if (alive_.expired()) return nullptr;
        if (kind_ != Kind::OUT) return model_.createListItem(list, idx, kind_ == Kind::COMMON);
        const MessageManager::Entries& shown = entries();
        // Row 1 shows element 0. An index outside the list gives no row, which covers a list that
        // shrank after it was counted.
        if (idx < 1 || idx > static_cast<int>(shown.size())) return nullptr;
        UIListViewItemPtr item = takeChatItem(list);
        const engine::NodePtr& entry = shown[static_cast<std::size_t>(idx - 1)];
        detachChatEntry(entry);
        engine::NodePtr holder = engine::Node::create();
        // The strip's entries stand 20 in from the left edge.
        entry->setPosition(20, 0);
        holder->addChild(entry);
        holder->setContentSize(entry->getContentSize());
        item->addContent(holder);
        item->setItemSize(entry->getContentSize());
        return item;
    }

    void unloadCell(UIListView& list, int idx) override {
        // The row's item went to the free queue: its cell stays in the model's list, off the view.
        const auto& free = list.freeItems();
        // Searched from the back, where the item freed last is expected, because older free items
        // may still carry the same index. Only the first match is emptied.
        for (auto it = free.rbegin(); it != free.rend(); ++it)
            if ((*it)->idx_ == idx) {
                if (engine::NodePtr holder = (*it)->getContent())
                    for (const engine::NodePtr& child : std::vector<engine::NodePtr>(holder->getChildren()))
                        child->removeFromParent(false);
                break;
            }
    }

private:
    const MessageManager::Entries& entries() const {
        static const MessageManager::Entries none;
        if (alive_.expired()) return none;
        const int channel = model_.getChannel();
        // A window list is empty while the current channel belongs to the other one, so only one
        // of the two shows rows at a time. The strip has no such condition.
        switch (kind_) {
            case Kind::COMMON:
                return MessageManager::isCommonChannel(channel) ? model_.messages(channel) : none;
            case Kind::SPECIAL:
                return MessageManager::isSpecialChannel(channel) ? model_.messages(channel) : none;
            case Kind::OUT:
                return model_.outMessages(channel);
        }
        return none;
    }

    MessageManager& model_;
    Kind kind_;
    std::weak_ptr<bool> alive_;
};

std::shared_ptr<UIListViewDelegate> MessageManager::commonSourceDelegate() {
    return std::make_shared<ChatListSource>(*this, ChatListSource::Kind::COMMON);
}

std::shared_ptr<UIListViewDelegate> MessageManager::specialSourceDelegate() {
    return std::make_shared<ChatListSource>(*this, ChatListSource::Kind::SPECIAL);
}

std::shared_ptr<UIListViewDelegate> MessageManager::outChatSourceDelegate() {
    return std::make_shared<ChatListSource>(*this, ChatListSource::Kind::OUT);
}

float MessageManager::getTotalHeight() const {
    float total = 0;
    for (const engine::NodePtr& cell : messages(currentChannel_)) total += chatItemHeight(*cell);
    return total;
}

float MessageManager::getOutTotalHeight() const {
    float total = 0;
    for (const engine::NodePtr& entry : outMessages(currentChannel_)) {
        const float h = entry->getContentSize().height;
        const auto* out = dynamic_cast<const ChatOutEntry*>(entry.get());
        // The content height wins when it is above zero. Otherwise a strip entry counts with its
        // itemHeight, and any other node adds nothing.
        total += h > 0 || !out ? h : out->itemHeight;
    }
    return total;
}

// Rebuilds the row each time the view asks for it: a reused item gets a fresh holder, the model's
// node moves into it, and the listeners are attached anew.
UIListViewItemPtr MessageManager::createListItem(UIListView& listView, int idx, bool isCommon) {
    const Entries& cells = messages(currentChannel_);
    if (idx < 1 || idx > static_cast<int>(cells.size())) return nullptr;
    UIListViewItemPtr item = takeChatItem(listView);
    const engine::NodePtr& node = cells[static_cast<std::size_t>(idx - 1)];
    // Null for nodes that are not message cells; these are shown on the left without any taps.
    auto* cell = dynamic_cast<ChatCell*>(node.get());
    WindowManager* windows = context().windows();
    std::weak_ptr<bool> alive = lifetime();
    // A release that ends a drag of the chat window's list is no tap.
    auto dragged = [windows] {
        // Looked up at the moment of release, so a chat window closed in the meantime simply
        // counts as not dragged.
        auto host =
            windows ? std::dynamic_pointer_cast<ChatWindowHost>(windows->getWindow("chat_window")) : nullptr;
        return host && host->scrollViewMoved();
    };
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();

    if (cell && readWholeField(cell->extraParams, "type") == GUILD_FOUNDING_TYPE) {
        if (engine::NodePtr guild = cell->guildName.lock()) {
            const long long guildId = readWholeField(cell->extraParams, "guild_id").value_or(0);
            // The same node returns here whenever its row is shown again. Without this, listeners
            // would pile up and one tap would act several times.
            touches.removeListenersForNode(guild.get());
            auto listener = std::make_shared<engine::TouchListener>();
            // The touch is passed on, so a drag that starts on the name can still scroll the list.
            listener->swallowTouches = false;
            // The listener holds the label weakly, so it does not keep a removed cell's label
            // alive.
            engine::NodeHandle held = guild;
            listener->onBegan = [held](const engine::Touch&) {
                if (auto g = held.lock()) g->setScale(GUILD_NAME_PRESSED_SCALE);
                return true;
            };
            listener->onMoved = [held](const engine::Touch&) {
                if (auto g = held.lock()) g->setScale(1);
            };
            listener->onEnded = [this, held, alive, dragged, guildId, windows](const engine::Touch&) {
                // The scale is restored before any early return, so the name never stays shrunk
                // after a release.
                if (auto g = held.lock()) g->setScale(1);
                // The lifetime check comes first because context() below belongs to the model.
                if (alive.expired() || dragged() || !windows) return;
                auto* guildModel = context().models().load<SelfGuild>(ModelType::SELF_GUILD);
                if (!guildModel) return;
                guildModel->loadTeam(
                    [this, alive, guildId, windows, guildModel](error err, const nlohmann::json&) {
                        // Checked again because the model may have gone between the request and
                        // its answer.
                        if (alive.expired() || err != error::OK) return;
                        // For a notice of guild 7, a player without a guild gets guild_create with
                        // 7 as findParams, a member of 7 gets guild_main, and a member of any
                        // other guild gets the toast.
                        if (guildModel->guild_id == 0)
                            windows->openWindow("guild_create", {{"findParams", guildId}});
                        else if (guildModel->guild_id == guildId)
                            windows->openWindow("guild_main");
                        else
                            ToastWindow::open(*windows, tr("ALREADY_IN_GUILD"));
                    });
            };
            touches.addListener(guild, listener);
        }
    }

    const float width = isCommon ? COMMON_CONTAINER_WIDTH : SPECIAL_CONTAINER_WIDTH;
    const float height = chatItemHeight(*node);
    engine::NodePtr holder = engine::Node::create();
    detachChatEntry(node);
    const bool own = cell && cell->isSelf;
    // Own cells are placed at the right edge and extend leftwards from there; the others start at
    // 0.
    node->setPosition(own ? width : 0, 0);
    holder->addChild(node);

    if (cell && !cell->isSelf && !cell->isGM) {
        if (engine::NodePtr avatar = cell->clickAvatar.lock()) {
            touches.removeListenersForNode(avatar.get());
            auto listener = std::make_shared<engine::TouchListener>();
            listener->swallowTouches = false;
            listener->onBegan = [](const engine::Touch&) { return true; };
            engine::NodeHandle held = avatar;
            // A copy of the sender's record, so the tap does not depend on the cell still
            // existing.
            const nlohmann::json info = cell->info;
            listener->onEnded = [held, alive, dragged, windows, info](const engine::Touch& touch) {
                engine::NodePtr a = held.lock();
                if (!a || alive.expired() || dragged() || !windows) return;
                // The sound comes before the position test, so a release that has slid off the
                // picture still clicks but opens nothing.
                windows->hooks().playButtonSound();
                // Only a release on the picture itself.
                if (a->getCascadeBoundingBox().containsPoint(touch.location))
                    windows->openWindow("player_info", info);
            };
            touches.addListener(avatar, listener);
        }
    }
    // Holder and item get the same size, with the height that getTotalHeight adds up for this
    // cell.
    holder->setContentSize({width, height});
    item->addContent(holder);
    item->setItemSize(width, height);
    return item;
}

}  // namespace ozu
