#include "app/scenes/loading_scene.h"

#include <cstdio>

#include "app/app_context.h"
#include "app/common/storage/database.h"
#include "app/crash_reports.h"
#include "engine/io/file_utils.h"
#include "engine/nodes/layer_color.h"
#include "engine/scene/director.h"

namespace ozu {

std::shared_ptr<LoadingScene> LoadingScene::create(bool changeAccount) {
    return std::make_shared<LoadingScene>(changeAccount);
}

void LoadingScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    AppContext& context = app();
    Database& db = context.db();
    if (!db.init(engine::FileUtils::getInstance().getDocumentPath())) {
        for (const std::string& file : db.failedFiles())
            std::printf("ozu: local database %s is unusable\n", file.c_str());
    }
    databasesOpened_ = true;
    // Now the error log can keep them.
    postUnreportedCrashes(context.postedCrashDumps());

    engine::Size visible = engine::Director::getInstance().getVisibleSize();
    addChild(engine::LayerColor::create(engine::Color4B{24, 28, 36, 255}, visible.width, visible.height));
    std::printf("ozu: login scene%s\n", changeAccount_ ? " (account switch)" : "");
}

}  // namespace ozu
