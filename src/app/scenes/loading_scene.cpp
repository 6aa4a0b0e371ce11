#include "app/scenes/loading_scene.h"

#include <cstdio>

#include "app/app_context.h"
#include "app/common/storage/database.h"
#include "app/crash_reports.h"
#include "engine/io/file_utils.h"
#include "engine/nodes/layer_color.h"

namespace ozu {

std::shared_ptr<LoadingScene> LoadingScene::create(bool changeAccount) {
    auto scene = std::make_shared<LoadingScene>(app().windowManager(), changeAccount);
    scene->init();
    return scene;
}

void LoadingScene::onEnterTransitionDidFinish() {
    BaseScene::onEnterTransitionDidFinish();
    AppContext& context = app();
    Database& db = context.db();
    if (!db.init(engine::FileUtils::getInstance().getDocumentPath())) {
        for (const std::string& file : db.failedFiles())
            std::printf("ozu: local database %s is unusable\n", file.c_str());
    }
    databasesOpened_ = true;
    // Now the error log can keep them.
    postUnreportedCrashes(context.postedCrashDumps());

    addChild(engine::LayerColor::create(engine::Color4B{24, 28, 36, 255}, getContentSize().width,
                                        getContentSize().height));
    std::printf("ozu: login scene%s\n", changeAccount_ ? " (account switch)" : "");
}

}  // namespace ozu
