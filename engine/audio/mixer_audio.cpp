#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/asset_paths.h"

namespace engine {

std::unique_ptr<MixerAudio> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(std::string("audio: no device: ") + Mix_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    const std::string full = resolveAsset(path);
    Mix_Chunk* c = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
    if (!c) logOnce("missing-sound:" + path, "missing sound " + path);
    chunks_[path] = c;
    return c;
}

int MixerAudio::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0;
    Mix_Volume(channel, static_cast<int>(effectsVolume_ * MIX_MAX_VOLUME));
    // A channel is reused once its effect ends; the id then stops nothing.
    for (auto it = channels_.begin(); it != channels_.end();) {
        it = it->second == channel ? channels_.erase(it) : std::next(it);
    }
    const int id = nextId_++;
    channels_[id] = channel;
    return id;
}

void MixerAudio::stopEffect(int id) {
    auto it = channels_.find(id);
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    channels_.clear();
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
    const std::string full = resolveAsset(path);
    Mix_Music* m = full.empty() ? nullptr : Mix_LoadMUS(full.c_str());
    if (!m) {
        logOnce("missing-sound:" + path, "missing music " + path);
        return;
    }
    stopMusic();
    music_ = m;
    Mix_VolumeMusic(static_cast<int>(musicVolume_ * MIX_MAX_VOLUME));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool MixerAudio::isMusicPlaying() const {
    return music_ && Mix_PlayingMusic();
}

void MixerAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(static_cast<int>(musicVolume_ * MIX_MAX_VOLUME));
}

void MixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(-1, static_cast<int>(effectsVolume_ * MIX_MAX_VOLUME));
}

}  // namespace engine
