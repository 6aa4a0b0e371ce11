/*
 * Plays sound through SDL_mixer, whose functions are looked up at run time. MixerAudio::open has
 * to succeed first: it sets the shared mix pointer, which the methods then use without a null
 * check. An effect goes from path to cached chunk to mixer channel, and the caller gets an id that
 * maps to the channel. Music is a single track, loaded again on each playMusic.
 */
#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/asset_paths.h"

namespace engine {

namespace {

// The mixer brings fourteen libraries of its own (its decoders) that a run without a window never
// uses, and loading them took a fifth of the program's start before main: it is opened with audio.
struct Mixer {
// clang-format off
#define OZU_MIXER_FUNCTIONS(X)                                                               \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadWAV) X(Mix_LoadMUS) \
    X(Mix_FreeChunk) X(Mix_FreeMusic) X(Mix_PlayChannel) X(Mix_HaltChannel) X(Mix_Volume)   \
    X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PlayingMusic) X(Mix_VolumeMusic)
// clang-format on
#define OZU_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    // Expands to one null pointer per listed function, typed from the SDL_mixer header. The same
    // list drives the lookup in load, so a function added there gets both its pointer and its
    // lookup.
    OZU_MIXER_FUNCTIONS(OZU_MIXER_POINTER)
#undef OZU_MIXER_POINTER

    // Nothing when the library or one of its functions is missing.
    static const Mixer* load() {
        // Runs once. A failure is remembered as well, so later calls return null without trying
        // again.
        static const Mixer* loaded = []() -> const Mixer* {
            // RTLD_NOW resolves the library's functions here, so an unresolved one fails this call
            // and not a later one. The handle stays open because the pointers taken from it remain
            // in use.
            void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
            if (!library) {
                log(std::string("audio: no mixer library: ") + dlerror());
                return nullptr;
            }
            // Static, because its address is returned and must outlive the lambda.
            static Mixer m;
            bool complete = true;
#define OZU_MIXER_LOOKUP(name)                                           \
    m.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    complete = complete && m.name;
            OZU_MIXER_FUNCTIONS(OZU_MIXER_LOOKUP)
#undef OZU_MIXER_LOOKUP
            if (!complete) log("audio: the mixer library lacks a function");
            return complete ? &m : nullptr;
        }();
        return loaded;
    }
#undef OZU_MIXER_FUNCTIONS
};

const Mixer* mix = nullptr;

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
    if (!(mix = Mixer::load())) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // 44100 Hz, two channels, and a buffer of 1024 sample frames.
    if (mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(std::string("audio: no device: ") + Mix_GetError());
        return nullptr;
    }
    // At most 32 effects sound at once; with all channels busy, playEffect returns 0.
    mix->Mix_AllocateChannels(32);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    // Playback stops before the music and chunks it reads are freed, and the device is closed
    // last.
    mix->Mix_HaltChannel(-1);
    mix->Mix_HaltMusic();
    if (music_) mix->Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_) {
        // Null entries stand for sounds that failed to load.
        if (c) mix->Mix_FreeChunk(c);
    }
    mix->Mix_CloseAudio();
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    // A cached null is returned too, so a missing sound is not looked up or loaded again.
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    const std::string full = resolveAsset(path);
    Mix_Chunk* c = full.empty() ? nullptr : mix->Mix_LoadWAV(full.c_str());
    if (!c) logOnce("missing-sound:" + path, "missing sound " + path);
    chunks_[path] = c;
    return c;
}

int MixerAudio::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // The first -1 asks for any free channel. The last argument counts repeats: -1 loops without
    // end and 0 plays once.
    const int channel = mix->Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0;
    // Set only now because the channel was unknown before, and it may still have the volume of an
    // earlier time. A volume of 0.5 gives 64 of 128.
    mix->Mix_Volume(channel, static_cast<int>(effectsVolume_ * MIX_MAX_VOLUME));
    // A channel is reused once its effect ends; the id then stops nothing.
    for (auto it = channels_.begin(); it != channels_.end();) {
        // If id 3 has finished on channel 0 and the new effect gets that channel, id 3 is dropped
        // here; otherwise stopEffect(3) would cut off the new sound.
        it = it->second == channel ? channels_.erase(it) : std::next(it);
    }
    const int id = nextId_++;
    channels_[id] = channel;
    return id;
}

void MixerAudio::stopEffect(int id) {
    auto it = channels_.find(id);
    if (it == channels_.end()) return;
    mix->Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void MixerAudio::stopAllEffects() {
    mix->Mix_HaltChannel(-1);
    channels_.clear();
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
    const std::string full = resolveAsset(path);
    Mix_Music* m = full.empty() ? nullptr : mix->Mix_LoadMUS(full.c_str());
    if (!m) {
        logOnce("missing-sound:" + path, "missing music " + path);
        return;
    }
    // Comes after the load has succeeded, so a missing file leaves the current music playing.
    stopMusic();
    music_ = m;
    mix->Mix_VolumeMusic(static_cast<int>(musicVolume_ * MIX_MAX_VOLUME));
    // Unlike the channel call, this counts plays and not repeats, so 1 means once.
    mix->Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::stopMusic() {
    mix->Mix_HaltMusic();
    if (music_) mix->Mix_FreeMusic(music_);
    // Cleared so that neither the destructor nor the next stop frees the same music twice.
    music_ = nullptr;
}

bool MixerAudio::isMusicPlaying() const {
    return music_ && mix->Mix_PlayingMusic();
}

void MixerAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mix->Mix_VolumeMusic(static_cast<int>(musicVolume_ * MIX_MAX_VOLUME));
}

void MixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Channel -1 means all channels, so effects that are already playing change as well.
    mix->Mix_Volume(-1, static_cast<int>(effectsVolume_ * MIX_MAX_VOLUME));
}

}  // namespace engine
