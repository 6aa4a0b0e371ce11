// A dragon boat as the race screen takes it: its picture, the rowers in their seats, the player's
// name and the three hidden race effects, none of them a missing or empty picture.
#include <filesystem>

#include "app/activities/models/dragon_boat.h"
#include "app/model/model_manager.h"
#include "app/ui/hero_animation.h"
#include "engine/nodes/label.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/nodes/sprite.h"
#include "pictures_fixture.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

class DragonBoatPicturesTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        // No request is sent: the boats are built from a record alone.
        services = std::make_unique<ClientServices>("http://127.0.0.1:9/api", nullptr,
                                                    &PictureTables::shipped().tables);
        boat = services->models->load<DragonBoat>(ModelType::DRAGON_BOAT);
        boat->setPictureSources(std::make_shared<PictureSources>(sources()));
    }
    std::unique_ptr<ClientServices> services;
    DragonBoat* boat = nullptr;
};

// Every picture and skeleton under a node: a sprite with a texture of some size, a skeleton whose
// file is shipped.
void expectShipped(const engine::NodePtr& node, const std::string& path) {
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node)) {
        ASSERT_TRUE(sprite->getTexture()) << path;
        EXPECT_GT(sprite->getContentSize().width * sprite->getContentSize().height, 0) << path;
    }
    if (auto skeleton = std::dynamic_pointer_cast<engine::SkeletonNode>(node)) {
        const std::string file = skeleton->getSkeletonFile();
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(OZU_SOURCE_DIR) / "res" / file))
            << path << ": " << file;
    }
    for (const auto& child : node->getChildren()) expectShipped(child, path + "/" + child->getName());
}

TEST_F(DragonBoatPicturesTest, EachBoatShowsItsPictureRowersNameAndHiddenEffects) {
    for (long long id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        const nlohmann::json record = {{"boat_id", id},
                                       {"player_name", "阿強"},
                                       {"partners",
                                        {{{"table_id", 10001001}, {"is_skin_on", 0}},
                                         {{"table_id", 10001002}, {"is_skin_on", 0}},
                                         {{"table_id", 10001003}, {"is_skin_on", 0}},
                                         {{"table_id", 10001004}, {"is_skin_on", 0}}}}};
        engine::NodePtr node = boat->getBoatResource(record);
        ASSERT_TRUE(node);
        EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
        expectShipped(node, "boat");
        ASSERT_TRUE(node->getChildByName("boat"));
        auto name = std::dynamic_pointer_cast<engine::Label>(node->getChildByName("name"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->getString(), "阿強");
        for (const char* seat : {"rower1", "rower2", "rower3"})
            EXPECT_TRUE(node->getChildByName(seat)) << seat;
        EXPECT_FALSE(node->getChildByName("rower4")) << "three seats";
        for (const char* effect : {"effect1_", "effect2_", "effect3_"}) {
            auto e = node->getChildByName(effect);
            ASSERT_TRUE(e) << effect;
            EXPECT_FALSE(e->isVisible()) << effect;
        }
    }
}

}  // namespace
}  // namespace ozu::test
