/*
 * Plays a small generated WAV through the SDL mixer audio and checks effect ids, missing files and
 * volume limits. Names reach the files through an asset resolver that the test installs and clears
 * again.
 */
#include "engine/audio/mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/asset_paths.h"

namespace {

// A tenth of a second of 8-bit mono silence.
void writeWav(const std::filesystem::path& path) {
    // One byte per sample and one channel, so the sample count is also the data size and the byte
    // rate equals the sample rate.
    const std::uint32_t rate = 8000, samples = 800;
    std::ofstream out(path, std::ios::binary);
    // Numbers are written in the host's byte order, which matches WAV on little-endian machines.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out << "data";
    u32(samples);
    // Unsigned 8-bit samples have their midpoint at 128, so this is silence, while 0 would be full
    // deflection.
    for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(128));
}

TEST(MixerAudio, PlaysStopsAndStaysSilentOnMissingFiles) {
    // No sound card here: SDL's dummy driver plays into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto audio = engine::MixerAudio::open();
    if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one";
    const auto dir = std::filesystem::temp_directory_path() / "ozu_mixer_test";
    std::filesystem::create_directories(dir);
    writeWav(dir / "beep.wav");
    engine::setAssetResolver([dir](std::string_view name) {
        const auto p = dir / name;
        return std::filesystem::exists(p) ? p.string() : std::string();
    });
    const int id = audio->playEffect("beep.wav", true);
    EXPECT_GT(id, 0);
    audio->stopEffect(id);
    EXPECT_EQ(audio->playEffect("none.wav"), 0);
    audio->playMusic("none.ogg");
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->setEffectsVolume(2);
    EXPECT_EQ(audio->effectsVolume(), 1);
    // The audio is closed before the resolver and the files it plays from are taken away.
    audio.reset();
    engine::setAssetResolver(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
