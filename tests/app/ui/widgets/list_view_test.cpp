#include "app/ui/widgets/ui_list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/script_error.h"
#include "framework/framework_fixture.h"

namespace ozu {
namespace {

// A delegate of `count` cells of a fixed size that writes down what it is asked.
class Recorder : public UIListViewDelegate {
public:
    Recorder(int count, engine::Size cell) : count_(count), cell_(cell) {}
    int count(UIListView&) override { return count_; }
    UIListViewItemPtr cell(UIListView& list, int idx) override {
        EXPECT_GE(idx, 1);
        EXPECT_LE(idx, count_);
        log.push_back("Cell " + std::to_string(idx));
        UIListViewItemPtr item = list.dequeueItem();
        if (!item) {
            item = list.newItem();
        } else {
            item->removeAllChildren();
        }
        auto content = engine::Node::create();
        content->setContentSize(cell_);
        content->setName(std::to_string(idx));
        item->setItemSize(cell_);
        item->addContent(content);
        return item;
    }
    void unloadCell(UIListView&, int idx) override { log.push_back("UnloadCell " + std::to_string(idx)); }

    int count_;
    engine::Size cell_;
    std::vector<std::string> log;
};

class ListViews : public test::SceneTest {
protected:
    UIListViewPtr asyncList(int count, float viewHeight = 400, float cellHeight = 100) {
        ListViewParams params;
        params.viewRect = engine::Rect{0, 0, 300, viewHeight};
        params.async = true;
        list_ = UIListView::create(params);
        delegate_ = std::make_shared<Recorder>(count, engine::Size{300, cellHeight});
        list_->setDelegate(delegate_);
        scene_->addChild(list_);
        return list_;
    }
    std::vector<int> loaded() const {
        std::vector<int> out;
        for (const auto& item : list_->items()) out.push_back(item->idx_);
        return out;
    }
    static std::vector<int> range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }

    UIListViewPtr list_;
    std::shared_ptr<Recorder> delegate_;
};

TEST_F(ListViews, TheFirstLoadFillsTwiceTheViewPlusOneCell) {
    asyncList(100)->reload();
    EXPECT_EQ(loaded(), range(1, 9));
    std::vector<std::string> cells;
    for (int i = 1; i <= 9; ++i) cells.push_back("Cell " + std::to_string(i));
    EXPECT_EQ(delegate_->log, cells);
    // The cells hang down from the view's top: the first one's top is the view's.
    EXPECT_FLOAT_EQ(list_->items().front()->convertToWorldSpace({0, 100}).y, 400);
    frames(3);
    EXPECT_EQ(loaded(), range(1, 9));
    EXPECT_EQ(delegate_->log.size(), 9u);
}

TEST_F(ListViews, AJumpIsCaughtUpWithinOneFrameAndSettles) {
    asyncList(100)->reload();
    delegate_->log.clear();
    list_->scrollTo(0, 400 + 2000);  // cells 21 to 24 in view
    frames(1);
    // Between one view length and one view length and a cell beyond each end.
    EXPECT_EQ(loaded(), range(16, 29));
    delegate_->log.clear();
    frames(2);
    EXPECT_TRUE(delegate_->log.empty());
}

TEST_F(ListViews, TheFirstCellGoesOnlyWhenItIsFarEnoughAbove) {
    struct Case {
        float scrolled;
        int first;
    };
    for (const Case& c : {Case{100, 1}, Case{500, 1}, Case{501, 2}, Case{650, 3}}) {
        asyncList(100)->reload();
        list_->scrollTo(0, 400 + c.scrolled);
        frames(1);
        EXPECT_EQ(loaded().front(), c.first) << c.scrolled;
        list_->removeFromParent();
    }
}

TEST_F(ListViews, EdgeCountsAndStartIndexes) {
    asyncList(0)->reload();
    frames(2);
    EXPECT_TRUE(list_->items().empty());
    EXPECT_TRUE(delegate_->log.empty());
    list_->removeFromParent();

    asyncList(5)->reload(9);
    EXPECT_EQ(loaded(), range(1, 5));
    list_->reload(4);
    EXPECT_EQ(loaded(), range(4, 5));
}

TEST_F(ListViews, UnloadedItemsAreReusedOldestFirst) {
    asyncList(100)->reload();
    const UIListViewItem* first = list_->items()[0].get();
    const UIListViewItem* second = list_->items()[1].get();
    list_->scrollTo(0, 400 + 650);  // unloads cells 1 and 2, loads up to 15
    frames(1);
    ASSERT_EQ(loaded(), range(3, 15));
    // Each unloaded item came back, oldest first, for the next cell loaded at the bottom.
    const auto& items = list_->items();
    EXPECT_EQ(items[10 - 3].get(), first);
    EXPECT_EQ(items[11 - 3].get(), second);
    EXPECT_FALSE(items[10 - 3]->bFromFreeQueue_);
    EXPECT_TRUE(list_->freeItems().empty());
}

TEST_F(ListViews, RefreshRebuildsTheLoadedCellsInPlace) {
    // View 200, cells 100: the container at 900 has cells 5 to 12 loaded.
    asyncList(100, 200)->reload();
    list_->scrollTo(0, 900);
    frames(1);
    ASSERT_EQ(loaded(), range(5, 12));
    const engine::Vec2 at = list_->container()->getPosition();
    const float fifthTop = list_->items().front()->getPositionY() + 100;
    delegate_->log.clear();
    list_->refreshList();
    std::vector<std::string> want;
    for (int i = 5; i <= 12; ++i) {
        want.push_back("UnloadCell " + std::to_string(i));
        want.push_back("Cell " + std::to_string(i));
    }
    EXPECT_EQ(delegate_->log, want);
    EXPECT_EQ(loaded(), range(5, 12));
    EXPECT_EQ(list_->container()->getPosition(), at);
    EXPECT_FLOAT_EQ(list_->items().front()->getPositionY() + 100, fifthTop);
}

TEST_F(ListViews, RefreshOfAShortListScrollsItsEndIntoView) {
    asyncList(2, 400, 300)->reload();
    list_->refreshList();
    // Two cells of 300 are longer than the view: the last cell's bottom at the view's bottom.
    EXPECT_EQ(loaded(), range(1, 2));
    EXPECT_FLOAT_EQ(list_->items().back()->convertToWorldSpace({0, 0}).y, 0);
    frames(2);
    EXPECT_EQ(loaded(), range(1, 2));
}

TEST_F(ListViews, StatusesFollowItemsNotPositions) {
    asyncList(100)->reload();
    list_->scrollTo(0, 2400);
    frames(2);
    std::vector<std::string> events;
    list_->onTouch([&](const ListEvent& e) {
        events.push_back(e.name + " " + std::to_string(e.item->idx_) + "@" + std::to_string(*e.itemPos));
    });
    // Down one cell: the statuses of this frame are taken before cell 15 loads at the front; on the
    // next frames every position has moved by one, and no item's status has changed.
    list_->scrollTo(0, 2300);
    frames(1);
    ASSERT_EQ(loaded().front(), 15);
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"itemAppear 20@5", "itemDisappear 24@9"}));
}

TEST_F(ListViews, ClicksResolveToTheCellUnderTheFinger) {
    asyncList(100)->reload();
    list_->setPosition(100, 50);
    std::vector<std::string> events;
    list_->onTouch([&](const ListEvent& e) {
        if (e.name == "clicked") events.push_back("clicked " + std::to_string(e.itemPos.value_or(-1)));
    });
    frames(1);
    drag(1, {{150, 50 + 250}});  // the third cell from the top: 200..300 below the view's top
    EXPECT_EQ(events, (std::vector<std::string>{"clicked 2"}));
}

TEST_F(ListViews, AScreensOwnScrollListenerReplacesTheClickResolution) {
    asyncList(100)->reload();
    std::vector<std::string> scroll;
    std::vector<std::string> items;
    list_->onScroll([&](const ScrollEvent& e) {
        scroll.push_back(e.name);
        EXPECT_EQ(e.scrollView, list_.get());
    });
    list_->onTouch([&](const ListEvent& e) { items.push_back(e.name); });
    frames(1);
    drag(1, {{150, 200}});
    drag(2, {{150, 200}, {150, 150}, {150, 100}});  // pulls the top down past its edge
    seconds(0.4f);
    EXPECT_EQ(scroll, (std::vector<std::string>{"began", "clicked", "began", "moved", "moved", "ended",
                                                "scrollEnd"}));
    EXPECT_EQ(std::count(items.begin(), items.end(), "clicked"), 0);
    EXPECT_FALSE(items.empty());  // the item statuses still come
}

TEST_F(ListViews, SynchronousListsFitAndAlignTheirItems) {
    ListViewParams params;
    params.viewRect = engine::Rect{0, 0, 300, 400};
    list_ = UIListView::create(params);
    scene_->addChild(list_);
    for (float h : {120.0f, 80.0f}) {
        auto content = engine::Node::create();
        content->setContentSize({100, h});
        auto item = list_->newItem(content);
        item->setItemSize({100, h});
        list_->addItem(item);
    }
    list_->reload();
    const auto& items = list_->items();
    EXPECT_EQ(items[0]->getItemSize(), (engine::Size{300, 120}));
    EXPECT_EQ(items[0]->getContent()->getPosition(), (engine::Vec2{150, 60}));
    // The first item is the highest, and the first item's top is the view's top.
    EXPECT_FLOAT_EQ(items[0]->convertToWorldSpace({0, 120}).y, 400);
    EXPECT_FLOAT_EQ(items[1]->convertToWorldSpace({0, 80}).y, 280);
    list_->setAlignment(UIListView::ALIGNMENT_LEFT);
    list_->reload();
    EXPECT_EQ(items[1]->getContent()->getPosition(), (engine::Vec2{50, 40}));
    EXPECT_THROW(asyncList(3)->removeItem(list_->newItem()), ScriptError);

    ListViewParams across;
    across.viewRect = engine::Rect{0, 0, 400, 100};
    across.direction = UIScrollView::DIRECTION_HORIZONTAL;
    across.alignment = UIListView::ALIGNMENT_LEFT;  // left and right belong to vertical lists
    auto row = UIListView::create(across);
    auto content = engine::Node::create();
    content->setContentSize({50, 40});
    auto item = row->newItem(content);
    item->setItemSize({80, 40});
    row->addItem(item);
    row->reload();
    EXPECT_EQ(item->getItemSize(), (engine::Size{80, 100}));
    EXPECT_EQ(content->getPosition(), (engine::Vec2{40, 50}));
}

}  // namespace
}  // namespace ozu
