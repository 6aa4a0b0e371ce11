// The map effect layer: a map's rows of the map effect table build their effects in table order,
// each placed, scaled and played as its row says; the campaign scene makes a new layer with every
// map and the end of each fight takes it away.
#include <gtest/gtest.h>

#include "app/battle/campaign_battle_scene.h"
#include "app/battle/nodes/view_map.h"
#include "app/battle/nodes/view_spine.h"
#include "app/tables/map_effect_sound_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/table_source.h"
#include "battle_fixture.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/sprite.h"

namespace ozu::test {
namespace {

using ViewMapTest = BattleFixture;

TEST_F(ViewMapTest, AMapsRowsBuildTheirEffectsInTableOrder) {
    // Three effects of one map: the map's stretch at the stage's centre played once, a uniform
    // scale at a point looped, and one left at the origin replayed every 2 seconds.
    const std::string table = R"({"keys": ["map", "name", "effect_json", "effect_atlas", "sound", "align",
        "effect_x", "effect_y", "duration", "scale"], "rows": [
        ["m.png|n.png", "a", "skeletons/common/fx_ui_cglow001.json", "a.atlas", "", "2", "0", "0", "-1", "-1"],
        ["m.png|n.png", "b", "skeletons/common/fx_ui_cglow001.json", "b.atlas", "", "1", "100", "50", "0", "2"],
        ["m.png|n.png", "c", "skeletons/common/fx_ui_cglow001.json", "c.atlas", "", "3", "9", "9", "2", "1"],
        ["other.png", "d", "skeletons/common/fx_ui_cglow001.json", "d.atlas", "", "2", "0", "0", "0", "1"]]})";
    const MapEffectSoundTable effects(TableParser(TableSource([&](const std::string& path) {
        return path == TableSource::relativePath("map_effect_sound") ? std::optional<std::string>(table)
                                                                     : std::nullopt;
    })));
    auto map = engine::Sprite::create();
    map->setContentSize({640, 360});
    auto layer = ViewMap::create();
    driver->session().director().getRunningScene()->addChild(layer);
    layer->setMapEffect("m.png|n.png", map, effects);
    ASSERT_EQ(layer->getChildren().size(), 3u);
    auto effect = [&](int i) {
        return std::dynamic_pointer_cast<ViewSpine>(layer->getChildByName("map_effect_" + std::to_string(i)));
    };
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(effect(i)) << i;
        EXPECT_EQ(effect(i)->getLocalZOrder(), i);
    }
    EXPECT_EQ(effect(1)->getPosition(), (engine::Vec2{640, 360}));
    EXPECT_FLOAT_EQ(effect(1)->getScaleX(), 2);
    EXPECT_FLOAT_EQ(effect(1)->getScaleY(), 2);
    EXPECT_EQ(effect(2)->getPosition(), (engine::Vec2{100, 50}));
    EXPECT_FLOAT_EQ(effect(2)->getScaleX(), 2);
    EXPECT_EQ(effect(3)->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(effect(1)->getCurrentAnimation(), "texiao01");
    EXPECT_EQ(effect(2)->getCurrentAnimation(), "texiao01");
    ASSERT_TRUE(driver->frames(1));
    EXPECT_EQ(effect(3)->getCurrentAnimation(), "texiao01") << "the repeated one starts with the layer's first frame";

    // The ground glow's clip lasts 0.9 s: the one-shot has stopped, the loop goes on, and the
    // repeated one plays again at 2 s.
    ASSERT_TRUE(driver->frames(35));
    EXPECT_EQ(effect(1)->getCurrentAnimation(), "");
    EXPECT_EQ(effect(2)->getCurrentAnimation(), "texiao01");
    EXPECT_EQ(effect(3)->getCurrentAnimation(), "");
    ASSERT_TRUE(driver->frames(30));
    EXPECT_EQ(effect(1)->getCurrentAnimation(), "") << "played once per map load";
    EXPECT_EQ(effect(3)->getCurrentAnimation(), "texiao01");

    auto bare = ViewMap::create();
    bare->setMapEffect("no_effects.png", map, effects);
    EXPECT_TRUE(bare->getChildren().empty());
}

TEST_F(ViewMapTest, EachMapGetsANewLayerAndTheEndOfAFightTakesItAway) {
    auto admin = start(1);
    auto& scene = static_cast<CampaignBattleScene&>(*admin->scene());
    const engine::NodePtr first = scene.viewMap();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getLocalZOrder(), 0);
    EXPECT_EQ(first->getParent(), engine::findNodeByName(scene.shared_from_this(), "shake_node")->getParent())
        << "beside the shaking layers, not in them";
    ASSERT_TRUE(runToEnd(*admin));
    EXPECT_FALSE(scene.viewMap());
    EXPECT_FALSE(first->getParent()) << "the fight's end takes the layer away";
    scene.loadMap(2);
    ASSERT_TRUE(scene.viewMap());
    EXPECT_NE(scene.viewMap(), first);
    EXPECT_TRUE(scene.viewMap()->getParent());
}

}  // namespace
}  // namespace ozu::test
