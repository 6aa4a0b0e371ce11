#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui_scroll_view.h"

namespace ozu {

class UIListView;
class UIListViewItem;
using UIListViewPtr = std::shared_ptr<UIListView>;
using UIListViewItemPtr = std::shared_ptr<UIListViewItem>;

// One cell of a list: a node holding one content node, with an item size (its content size)
// and margins. The list hears every change of the size.
class UIListViewItem : public engine::Node {
public:
    struct Margins {
        float left = 0, right = 0, top = 0, bottom = 0;
        bool any() const { return left != 0 || right != 0 || top != 0 || bottom != 0; }
    };
    using SizeListener = std::function<void(UIListViewItem&, engine::Size now, engine::Size before)>;

    static UIListViewItemPtr create(const engine::NodePtr& content = nullptr);

    // Replaces the content node.
    void addContent(const engine::NodePtr& content);
    // The content: the item's first child (a reused item emptied by its delegate has none).
    engine::NodePtr getContent() const;
    void setItemSize(engine::Size size);
    void setItemSize(float width, float height) { setItemSize(engine::Size{width, height}); }
    engine::Size getItemSize() const { return getContentSize(); }
    void setMargin(const Margins& margins) { margins_ = margins; }
    const Margins& getMargin() const { return margins_; }
    void setSizeChangeListener(SizeListener listener) { sizeListener_ = std::move(listener); }
    void setDirection(int direction) { direction_ = direction; }

    // Set by the list that loads the item.
    int idx_ = 0;
    bool bFromFreeQueue_ = false;

private:
    Margins margins_;
    SizeListener sizeListener_;
    int direction_ = 1;
};

// What an asynchronous list asks of its screen.
class UIListViewDelegate {
public:
    virtual ~UIListViewDelegate() = default;
    // The number of cells; asked on every frame while cells are loaded, so keep it cheap.
    virtual int count(UIListView& list) = 0;
    // The item of cell `idx` (from 1), its size set and its content added.
    virtual UIListViewItemPtr cell(UIListView& list, int idx) = 0;
    // Cell `idx` left the list; its item went to the free queue.
    virtual void unloadCell(UIListView& /*list*/, int /*idx*/) {}
    // Asked by notifyItem only.
    virtual engine::Size cellSize(UIListView& /*list*/, int /*idx*/) { return {}; }
    virtual void clicked(UIListView& /*list*/, int /*idx*/, engine::Vec2 /*point*/) {}
};

// What the list tells its item listener: item status changes, resolved clicks and the scroll
// view's other events.
struct ListEvent {
    std::string name;
    UIListView* listView = nullptr;
    std::optional<int> itemPos;
    UIListViewItemPtr item;
    engine::Vec2 point;
};

struct ListViewParams : ScrollViewParams {
    int alignment = 2;
    bool async = false;
};

// Rows or columns of cells on a scroll view. Synchronous lists hold every item; asynchronous ones
// ask a delegate for the cells near the view and reuse the items of cells far from it.
class UIListView : public UIScrollView {
public:
    static constexpr std::string_view DELEGATE = "ListView_delegate";
    static constexpr std::string_view COUNT_TAG = "Count";
    static constexpr std::string_view CELL_TAG = "Cell";
    static constexpr std::string_view UNLOAD_CELL_TAG = "UnloadCell";
    static constexpr std::string_view CELL_SIZE_TAG = "CellSize";
    static constexpr std::string_view CLICKED_TAG = "Clicked";
    static constexpr int ALIGNMENT_LEFT = 0;
    static constexpr int ALIGNMENT_RIGHT = 1;
    static constexpr int ALIGNMENT_VCENTER = 2;
    static constexpr int ALIGNMENT_TOP = 3;
    static constexpr int ALIGNMENT_BOTTOM = 4;
    static constexpr int ALIGNMENT_HCENTER = 5;
    static constexpr float MOVE_TIME = 0.2f;

    using TouchListener = std::function<void(const ListEvent&)>;

    static UIListViewPtr create(const ListViewParams& params);
    void initList(const ListViewParams& params);
    ~UIListView() override;

    UIScrollView& setViewRect(const engine::Rect& rect) override;
    void setDelegate(std::shared_ptr<UIListViewDelegate> delegate) { delegate_ = std::move(delegate); }
    UIListView& reload(std::optional<int> startIndex = std::nullopt);
    UIListViewItemPtr newItem(const engine::NodePtr& content = nullptr);
    UIListViewItemPtr dequeueItem();
    UIListView& addItem(const UIListViewItemPtr& item, std::optional<std::size_t> position = std::nullopt);
    void removeItem(const UIListViewItemPtr& item, bool animated = false);
    UIListView& removeAllItems();
    void refreshList();
    float getListEndPosAndHeight();
    UIListView& onTouch(TouchListener listener);
    void setAlignment(int alignment) { alignment_ = alignment; }
    std::optional<std::size_t> getItemPos(const UIListViewItem& item) const;
    void notifyItem(engine::Vec2 point);

    const std::vector<UIListViewItemPtr>& items() const { return items_; }
    const std::vector<UIListViewItemPtr>& freeItems() const { return itemsFree_; }
    const engine::NodePtr& container() const { return container_; }
    bool isAsync() const { return bAsyncLoad_; }
    engine::Size laidOutSize() const { return size_; }
    float redundancyViewVal() const { return redundancyViewVal_; }

    void update(float dt) override;
    void cleanup() override;

    struct Loaded {
        UIListViewItemPtr item;
        float width = 0;
        float height = 0;
    };
    Loaded loadOneItem_(engine::Vec2 origin, int idx, bool before);
    void unloadOneItem_(int idx);
    void increaseOrReduceItem_();

private:
    bool vertical() const { return getDirection() != DIRECTION_HORIZONTAL; }
    int count();
    void layoutSync();
    void placeContent(UIListViewItem& item) const;
    void onItemSizeChange(UIListViewItem& item, engine::Size now, engine::Size before);
    void statusPass();
    void onScrollEvent(const ScrollEvent& event);
    void resolveClick(engine::Vec2 world);
    engine::Rect itemRect(const UIListViewItem& item) const;
    bool loadPassOnce();
    void sendList(ListEvent event);

    engine::NodePtr container_;
    std::vector<UIListViewItemPtr> items_;
    std::vector<UIListViewItemPtr> itemsFree_;
    bool bAsyncLoad_ = false;
    int alignment_ = ALIGNMENT_VCENTER;
    float redundancyViewVal_ = 0;
    std::shared_ptr<UIListViewDelegate> delegate_;
    engine::Size size_;
    TouchListener touchListener_;
    std::map<const UIListViewItem*, int> status_;
};

// A delegate made of functions, for lists that need no class of their own.
class FunctionListDelegate : public UIListViewDelegate {
public:
    std::function<int(UIListView&)> onCount;
    std::function<UIListViewItemPtr(UIListView&, int)> onCell;
    std::function<void(UIListView&, int)> onUnload;
    std::function<engine::Size(UIListView&, int)> onCellSize;
    std::function<void(UIListView&, int, engine::Vec2)> onClicked;

    int count(UIListView& list) override { return onCount ? onCount(list) : 0; }
    UIListViewItemPtr cell(UIListView& list, int idx) override {
        return onCell ? onCell(list, idx) : nullptr;
    }
    void unloadCell(UIListView& list, int idx) override {
        if (onUnload) onUnload(list, idx);
    }
    engine::Size cellSize(UIListView& list, int idx) override {
        return onCellSize ? onCellSize(list, idx) : engine::Size{};
    }
    void clicked(UIListView& list, int idx, engine::Vec2 p) override {
        if (onClicked) onClicked(list, idx, p);
    }
};

}  // namespace ozu
