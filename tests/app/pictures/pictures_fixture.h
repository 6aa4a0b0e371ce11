/*
 * Gives picture tests their common ground: the shipped tables, loaded once and shared, and a fresh
 * scene with an asset loader for each test. SetUp points the engine's pictures at the checkout's
 * res folder, restarts the director and runs an empty scene. Helpers then build heroes and boxes,
 * step frames and draw on request. A derived fixture has to call this SetUp before it uses scene_
 * or assets_.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/model/hero.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/avatar_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/model_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/picture_sources.h"
#include "engine/render/asset_paths.h"
#include "engine/render/software_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "lib/battle/tables/battle_tables.h"
#include "support/table_check.h"
#include "support/table_fixture.h"

namespace ozu::test {

// The readers the picture builders use, over the shipped tables, loaded once per program.
struct PictureTables {
    AppTables tables;
    battle::tables_ptr battle;

    static const PictureTables& shipped() {
        // A local static is initialised on first use, once even with several threads, and is const
        // because all tests share it.
        static const PictureTables loaded = [] {
            PictureTables t;
            const TableParser parser = shippedTables();
            const battle::table_source source(LoadedTables::shippedDir());
            // Translation comes first because other readers are built with a reference to it. It
            // lives on the heap, so its address stays the same when t is returned.
            t.tables.translation = std::make_unique<TranslationTable>(parser);
            t.tables.hero = std::make_unique<HeroTable>(source, *t.tables.translation);
            t.tables.model = std::make_unique<ModelTable>(source);
            t.tables.item = std::make_unique<ItemTable>(parser, *t.tables.translation);
            t.tables.avatar = std::make_unique<AvatarTable>(parser, *t.tables.translation);
            t.tables.avatarFrame = std::make_unique<AvatarFrameTable>(parser, *t.tables.translation);
            t.tables.partnerExp = std::make_unique<PartnerExpTable>(parser);
            t.tables.attr = std::make_unique<AttrTable>(parser, *t.tables.translation);
            t.battle = battle::load_battle_tables(LoadedTables::shippedDir());
            return t;
        }();
        return loaded;
    }
};

// A running scene and an asset loader over the checkout's pictures.
class PictureTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setAssetResolver([](std::string_view name) {
            const auto path = std::filesystem::path(OZU_SOURCE_DIR) / "res" / name;
            // A missing file gives an empty string, which lets a test meet the case of a picture
            // that does not load.
            return std::filesystem::exists(path) ? path.string() : std::string();
        });
        engine::Director& d = engine::Director::getInstance();
        // The director is a singleton, so the reset keeps state of an earlier test out of this
        // one.
        d.reset();
        d.setFrameSize({1280, 720});
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
        // A step of zero length, so no timed action advances before the test begins.
        d.step(0);
        assets_ = std::make_unique<AssetLoader>(shippedTables());
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        assets_.reset();
    }
    // Dereferences assets_, so it may be called only between SetUp and TearDown.
    PictureSources sources() { return {*assets_, PictureTables::shipped().tables, nullptr}; }
    const battle::battle_tables& battle() { return *PictureTables::shipped().battle; }
    // A hero record with its battle model.
    Hero hero(const nlohmann::json& params) {
        Hero h;
        h.populate(params);
        // EXPECT is needed here because ASSERT works only in functions returning void. After a
        // failure the test goes on and still receives the hero.
        EXPECT_TRUE(h.buildBattleModel(battle()));
        return h;
    }
    // A container of the given size at a place in the scene.
    engine::NodePtr box(float x, float y, float w, float h) {
        // The node is attached to the running scene, so frames also updates whatever a builder
        // puts into it.
        auto node = engine::Node::create();
        node->setContentSize({w, h});
        node->setPosition(x, y);
        scene_->addChild(node);
        return node;
    }
    // Time is simulated: each step counts as 1/60 second whatever the real duration, so frames(30)
    // advances half a second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(1.0f / 60);
    }
    // Draws one frame; kept in $OZU_SCREENSHOT_DIR when set.
    void render(engine::SoftwareRenderer& renderer, const std::string& name) {
        auto& d = engine::Director::getInstance();
        d.setRenderer(&renderer);
        d.step(1.0f / 60);
        // The renderer belongs to the caller, so the director must not keep the pointer after this
        // frame.
        d.setRenderer(nullptr);
        if (const char* dir = std::getenv("OZU_SCREENSHOT_DIR"))
            renderer.saveScreenshot((std::filesystem::path(dir) / (name + ".png")).string());
    }

    engine::ScenePtr scene_;
    std::unique_ptr<AssetLoader> assets_;
};

}  // namespace ozu::test
