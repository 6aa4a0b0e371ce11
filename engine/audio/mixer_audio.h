#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// SDL2_mixer, for the window backend. Without an audio device it stays silent.
class MixerAudio : public AudioEngine {
public:
    // Nothing when no audio device can be opened.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;

    int playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, bool loop = true) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

private:
    MixerAudio() = default;
    Mix_Chunk* chunk(const std::string& path);

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, int> channels_;  // effect id -> mixer channel
    Mix_Music* music_ = nullptr;
    int nextId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace engine
