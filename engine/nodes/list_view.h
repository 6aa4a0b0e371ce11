#pragma once

#include <memory>
#include <vector>

#include "engine/nodes/scroll_view.h"

namespace engine {

class ListView;
using ListViewPtr = std::shared_ptr<ListView>;

// A scroll view whose items stand in a row or a column, in order, a margin
// apart: top to bottom when vertical, left to right when horizontal.
class ListView : public ScrollView {
public:
    static ListViewPtr create();

    void pushBackCustomItem(const NodePtr& item);
    void insertCustomItem(const NodePtr& item, std::size_t index);
    void removeItem(std::size_t index);
    void removeAllItems();
    const std::vector<NodePtr>& getItems() const { return items_; }
    NodePtr getItem(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    void setItemsMargin(float margin) { margin_ = margin, doLayout(); }
    float getItemsMargin() const { return margin_; }

    // Places the items and sizes the inner container to hold them.
    void doLayout();

private:
    std::vector<NodePtr> items_;
    float margin_ = 0;
};

}  // namespace engine
