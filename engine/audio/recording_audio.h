#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace engine {

// Plays nothing and remembers what was asked, for headless runs and tests.
class RecordingAudio : public AudioEngine {
public:
    struct Call {
        std::string op;  // "effect", "stopEffect", "stopAllEffects", "music", "stopMusic"
        std::string path;
        int id = 0;
        bool loop = false;
        friend bool operator==(const Call&, const Call&) = default;
    };

    int playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, bool loop = true) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return !music_.empty(); }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    const std::vector<Call>& calls() const { return calls_; }
    // Effects started and not stopped (a one-shot effect counts until stopped).
    const std::set<int>& activeEffects() const { return active_; }
    const std::string& music() const { return music_; }

private:
    std::vector<Call> calls_;
    std::set<int> active_;
    std::string music_;
    int nextId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace engine
