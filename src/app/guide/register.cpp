/*
 * Adds the guide's four window classes to the registry in Features, each under a string that
 * matches its class name exactly.
 */
#include "app/features.h"
#include "app/guide/windows/black_window.h"
#include "app/guide/windows/guide_window.h"
#include "app/guide/windows/start_guide_window.h"
#include "app/guide/windows/story_window.h"

namespace ozu {

void registerGuide(Features& f) {
    f.windows.add<BlackWindow>("BlackWindow");
    f.windows.add<GuideWindow>("GuideWindow");
    f.windows.add<StartGuideWindow>("StartGuideWindow");
    f.windows.add<StoryWindow>("StoryWindow");
}

}  // namespace ozu
