/*
 * Holds the one audio engine that the program shares, made on first use.
 */
#include "engine/audio/audio_engine.h"

#include "engine/audio/recording_audio.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& slot() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<RecordingAudio>();
    return engine;
}

}  // namespace

AudioEngine& audio() {
    return *slot();
}

void setAudio(std::unique_ptr<AudioEngine> engine) {
    // Null brings back a recorder, so audio() can always dereference the slot. The old engine is
    // destroyed, which ends references to it.
    slot() = engine ? std::move(engine) : std::make_unique<RecordingAudio>();
}

}  // namespace engine
