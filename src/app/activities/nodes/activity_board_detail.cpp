/*
 * Builds one notice as a vertical list inside the parent's detail area. The layout is loaded and
 * its title set first, then the list view is sized to the layout's "list" node. The picture, if
 * there is a url, becomes the first item, and each line of the content follows as an item of its
 * own.
 */
#include "app/activities/nodes/activity_board_detail.h"

#include "app/activities/nodes/layout_nodes.h"
#include "app/app_context.h"
#include "app/core/cell_functions.h"
#include "app/pictures/rich_text.h"
#include "engine/io/file_utils.h"
#include "engine/nodes/label.h"
#include "framework/online_image_sprite.h"

namespace ozu {

void ActivityBoardDetail::show() {
    if (!params_.parent || !hasApp()) return;
    engine::NodePtr root = app().assets().loadNodeFromJson(LAYOUT);
    params_.parent->addChild(root);
    engine::NodePtr container = layoutNode(root, "container", LAYOUT);
    layoutNode<engine::Label>(container, "title", LAYOUT)->setString(params_.title);
    engine::NodePtr area = layoutNode(container, "list", LAYOUT);
    const float width = area->getContentSize().width;
    ListViewParams view;
    view.viewRect = engine::Rect{0, 0, width, area->getContentSize().height};
    view.direction = UIScrollView::DIRECTION_VERTICAL;
    list_ = UIListView::create(view);
    list_->setBounceable(true);
    area->addChild(list_);
    if (!params_.url.empty()) {
        OnlineImageCache cache;
        // No file has an empty checksum: the picture is fetched again each time it is shown.
        cache.md5_code.clear();
        // The cache file takes the part after the last slash, so "a/b/c.png" is stored as "c.png";
        // a url without a slash is used whole.
        const std::size_t slash = params_.url.rfind('/');
        cache.file_name = slash == std::string::npos ? params_.url : params_.url.substr(slash + 1);
        cache.file_path = engine::FileUtils::getInstance().getWritablePath();
        auto picture = OnlineImageSprite::create(DEFAULT_PICTURE, params_.url, 0, 0, cache);
        const engine::Size s = picture->getContentSize();
        // Fits the picture to the list's width: 300 wide in a list of 600 gives 2. A width of 0
        // keeps scale 1 and avoids the division.
        const float scale = s.width > 0 ? width / s.width : 1;
        picture->setScale(scale);
        picture->setAnchorPoint({0.5f, 0});
        picture->setPosition({width / 2, PICTURE_MARGIN / 2});
        auto holder = engine::Node::create();
        holder->setName("board_picture");
        // The picture stands on its bottom edge at half the margin, so the extra 20 of height
        // leaves 10 below it and 10 above.
        holder->setContentSize({width, s.height * scale + PICTURE_MARGIN});
        holder->addChild(picture);
        auto item = list_->newItem(holder);
        item->setItemSize(holder->getContentSize());
        list_->addItem(item);
    }
    for (const std::string& line : split(params_.content, "|")) {
        engine::NodePtr text = createUrlAndColorTxt(app().assets(), line, TEXT_COLOR, TEXT_SIZE, width);
        auto holder = engine::Node::create();
        holder->setContentSize({width, text->getContentSize().height});
        holder->addChild(text);
        auto item = list_->newItem(holder);
        item->setItemSize(holder->getContentSize());
        list_->addItem(item);
    }
    list_->reload();
}

}  // namespace ozu
