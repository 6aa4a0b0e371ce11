/*
 * Stands in for real playback by keeping a list of calls and the state they lead to. Files are
 * still looked up, so a missing one is logged and gives id 0 just as with the mixer.
 */
#include "engine/audio/recording_audio.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/asset_paths.h"

namespace engine {
namespace {

bool soundExists(const std::string& path) {
    if (!resolveAsset(path).empty()) return true;
    logOnce("missing-sound:" + path, "missing sound " + path);
    return false;
}

}  // namespace

int RecordingAudio::playEffect(const std::string& path, bool loop) {
    if (!soundExists(path)) return 0;
    const int id = nextId_++;
    active_.insert(id);
    calls_.push_back({"effect", path, id, loop});
    return id;
}

void RecordingAudio::stopEffect(int id) {
    // erase returns 0 for an id that is unknown or already stopped, and such a call is not
    // recorded.
    if (active_.erase(id)) calls_.push_back({"stopEffect", {}, id, false});
}

void RecordingAudio::stopAllEffects() {
    active_.clear();
    // Recorded even if no effect was active, whereas stopMusic records only when music was set.
    calls_.push_back({"stopAllEffects", {}, 0, false});
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    // A missing file leaves the current music in place.
    if (!soundExists(path)) return;
    music_ = path;
    calls_.push_back({"music", path, 0, loop});
}

void RecordingAudio::stopMusic() {
    if (music_.empty()) return;
    music_.clear();
    calls_.push_back({"stopMusic", {}, 0, false});
}

void RecordingAudio::setMusicVolume(float volume) {
    // Volume changes are stored but not added to the call list.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
