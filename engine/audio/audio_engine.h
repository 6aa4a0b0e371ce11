#pragma once

#include <memory>
#include <string>

namespace engine {

// Sound effects and music by file path. A file that cannot be found plays
// nothing (logged once); effect ids start at 1 and 0 means "nothing played".
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual int playEffect(const std::string& path, bool loop = false) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void playMusic(const std::string& path, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Volumes run from 0 to 1; values outside are clamped.
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

    void stopAll() {
        stopAllEffects();
        stopMusic();
    }
};

// The program's audio; a recording one until the program installs another.
AudioEngine& audio();
void setAudio(std::unique_ptr<AudioEngine> engine);

}  // namespace engine
