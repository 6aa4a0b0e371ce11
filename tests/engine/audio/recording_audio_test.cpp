/*
 * Checks the audio that records calls instead of playing them, and how the program's audio object
 * is replaced. The fixture gives each test a directory with two files and resolves sound names
 * inside it. A name that resolves to nothing yields id 0 and leaves no call behind.
 */
#include "engine/audio/recording_audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_engine.h"
#include "engine/render/asset_paths.h"

namespace {

using Call = engine::RecordingAudio::Call;

// The directory carries the running test's name, so tests running side by side do not delete each
// other's files. A single "x" is enough content, since nothing here decodes the sound.
class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("ozu_audio_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "click.ogg") << "x";
        std::ofstream(dir_ / "theme.ogg") << "x";
        // The resolver captures the fixture, so TearDown() has to clear it before the fixture is
        // destroyed.
        engine::setAssetResolver([this](std::string_view name) {
            const auto p = dir_ / name;
            return std::filesystem::exists(p) ? p.string() : std::string();
        });
    }
    void TearDown() override {
        engine::setAssetResolver(nullptr);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(AudioTest, EffectsGetIdsAndStopByThem) {
    engine::RecordingAudio audio;
    const int a = audio.playEffect("click.ogg");
    const int b = audio.playEffect("click.ogg", true);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    audio.stopEffect(a);
    audio.stopEffect(a);  // already stopped: nothing recorded
    EXPECT_EQ(audio.activeEffects(), std::set<int>{b});
    audio.stopAll();
    EXPECT_TRUE(audio.activeEffects().empty());
    // Four entries for five calls: the second stop of the same id leaves none. stopAll() shows up
    // as the effects stop alone, with id 0, as no music was playing.
    EXPECT_EQ(audio.calls(), (std::vector<Call>{{"effect", "click.ogg", a, false},
                                                {"effect", "click.ogg", b, true},
                                                {"stopEffect", {}, a, false},
                                                {"stopAllEffects", {}, 0, false}}));
}

TEST_F(AudioTest, MusicLoopsVolumesClamp) {
    engine::RecordingAudio audio;
    audio.playMusic("theme.ogg");
    EXPECT_TRUE(audio.isMusicPlaying());
    // The final true is the loop flag: music loops without being asked to, while an effect does so
    // only on request.
    EXPECT_EQ(audio.calls().back(), (Call{"music", "theme.ogg", 0, true}));
    audio.setMusicVolume(1.5f);
    audio.setEffectsVolume(-1);
    EXPECT_EQ(audio.musicVolume(), 1);
    EXPECT_EQ(audio.effectsVolume(), 0);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(AudioTest, MissingFilesAreSilentAndLoggedOnce) {
    engine::RecordingAudio audio;
    testing::internal::CaptureStdout();
    EXPECT_EQ(audio.playEffect("sounds/none.ogg"), 0);
    EXPECT_EQ(audio.playEffect("sounds/none.ogg"), 0);
    audio.playMusic("sounds/none_music.ogg");
    const std::string out = testing::internal::GetCapturedStdout();
    // Three failed calls print two lines, one for each name, and effects and music use the same
    // wording.
    EXPECT_EQ(out, "missing sound sounds/none.ogg\nmissing sound sounds/none_music.ogg\n");
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(AudioEngine, TheProgramAudioIsReplaceable) {
    auto own = std::make_unique<engine::RecordingAudio>();
    // Ownership moves into setAudio(), so the bare pointer is kept only to compare addresses.
    auto* raw = own.get();
    engine::setAudio(std::move(own));
    EXPECT_EQ(&engine::audio(), raw);
    engine::setAudio(nullptr);  // back to a fresh recording one, never none
    EXPECT_NE(&engine::audio(), raw);
}

}  // namespace
