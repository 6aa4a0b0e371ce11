/*
 * Carries out what the guide progress needs from outside: its table and stored record, the save
 * request, and changes to windows and events. The database and window manager are optional, so
 * without them storyRecord gives null and the window methods do nothing, whereas a missing table
 * set, connection or dispatcher throws from the context.
 */
#include "app/model/model_story_host.h"

#include "app/core/event.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/model_context.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/storage/database.h"
#include "app/tables/app_tables.h"
#include "app/tables/new_guide_table.h"
#include "app/ui/base_scene.h"
#include "app/ui/window_manager.h"
#include "engine/scene/director.h"

namespace ozu {

const NewGuideTable* ModelStoryHost::newGuideTable() const {
    return context_.tables().newGuide.get();
}

bool ModelStoryHost::guideWindowsOff() const {
    return context_.guideWindowsOff();
}

StoryGuideData* ModelStoryHost::storyRecord() const {
    Database* db = context_.db();
    return db ? db->storyGuideData() : nullptr;
}

void ModelStoryHost::sendStory(const nlohmann::json& params) {
    RequestOptions options;
    options.showLoading = false;
    context_.backend().request(mid::SAVE_STORY, params, {}, options);
}

void ModelStoryHost::closeGuideWindow() {
    WindowManager* windows = context_.windows();
    if (windows && windows->isWindowOpen("guide")) windows->closeWindow("guide");
}

void ModelStoryHost::hideGuideShelter() {
    WindowManager* windows = context_.windows();
    if (!windows) return;
    // The cast gives null both without a running scene and for one not derived from BaseScene;
    // nothing is hidden then.
    if (auto* scene = dynamic_cast<BaseScene*>(windows->director().getRunningScene().get()))
        scene->hideGuildShelterLayer();
}

void ModelStoryHost::dispatchGuideOver() {
    Event event(event::NEW_GUIDE_OVER);
    context_.dispatcher().dispatchEvent(event);
}

}  // namespace ozu
