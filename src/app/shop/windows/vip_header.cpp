/*
 * Fills a window's header with a VIP level, the level after it and the progress towards it. fill
 * works out the progress once and draws the texts, the bar and the crystal mark from that result,
 * leaving both level numbers to drawLevel. Nothing is kept between calls, so each call draws from
 * its arguments and the table.
 */
#include "app/shop/windows/vip_header.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/shop/models/vip_pages.h"
#include "app/tables/app_tables.h"
#include "app/tables/vip_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"

namespace ozu {

namespace {

constexpr float COIN_GAP = 4;

}  // namespace

void VipHeader::drawLevel(BaseWindow& window, std::string_view node, long long level, float scale) {
    engine::NodePtr holder = window.require(node);
    // Clears the number of an earlier call; without this a second fill would draw one level over
    // another.
    holder->removeAllChildren();
    engine::LabelPtr label = window.manager().assets().loadLabel({}, std::string("vip_new"));
    label->setName(std::string(LEVEL_LABEL));
    label->setString(std::to_string(level));
    label->setScale(scale);
    const engine::Size s = holder->getContentSize();
    label->setPosition(s.width / 2, s.height / 2);
    holder->addChild(label);
}

void VipHeader::fill(BaseWindow& window, long long level, long long charge) {
    auto tr = [&window](std::string_view key) { return window.manager().hooks().translate(key); };
    const VipProgress progress = vipProgress(*app().tables().vip, level, charge);
    drawLevel(window, "vip_num_1", level, 1);
    drawLevel(window, "vip_num_2", level + 1, SMALL_LEVEL_SCALE);

    // Set on every call in both directions, so the nodes return if a later call is below the top.
    // At the top this also hides the level + 1 drawn above.
    for (std::string_view node :
         {"top_des_text", "top_des_text2", "vip_num_words_2", "vip_num_2", "need_coin", "coin_img"})
        window.require(node)->setVisible(!progress.atTop);
    if (!progress.atTop) {
        const int brown = wire(fontType::BROWN_DESC);
        setStringByType(*window.require<engine::Label>("top_des_text"), tr("CHARGE_DES"), brown);
        setStringByType(*window.require<engine::Label>("top_des_text2"), tr("CHARGE_DES_2"), brown);
        auto need = window.require<engine::Label>("need_coin");
        setStringByType(*need, std::to_string(progress.need), wire(fontType::YELLOW_LIGHT));
        // The crystal mark follows the number, however long it is.
        engine::NodePtr coin = window.require("coin_img");
        // The right edge depends on the text, so it is taken after the text is set: x 100, width
        // 60, anchor 0.5 and scale 1 give 130.
        const float needRight = need->getPositionX() + need->getContentSize().width *
                                                           (1 - need->getAnchorPoint().x) * need->getScaleX();
        // Adds the part of the coin left of its anchor: 130 + 4 + 10 = 144 for a coin 20 wide with
        // anchor 0.5.
        coin->setPositionX(needRight + COIN_GAP +
                           coin->getContentSize().width * coin->getAnchorPoint().x * coin->getScaleX());
    }
    window.require<engine::LoadingBar>("bar")->setPercent(progress.percent);
    setStringByType(*window.require<engine::Label>("bar_text"),
                    std::to_string(progress.total) + "/" + std::to_string(progress.target),
                    wire(fontType::YELLOW_LIGHT));
}

}  // namespace ozu
