// The device back end on SDL's dummy audio driver: a real mixer, real
// decoding and real channel ends, without sound hardware.
#include "engine/audio/sdl_mixer_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "tests/engine/audio/sound_files.h"

using namespace pc;
using namespace pc::test;

namespace {

// Each test gets its own engine on a freshly opened mixer. Time is real here, so the tests wait
// for a sound to end where the recording tests move a clock.
class Mixer : public SoundFolder {
protected:
    void SetUp() override {
        SoundFolder::SetUp();
        // The test environment sets this too; a run by hand may not.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Eight frames last about 0.21 s, short enough to wait for; 200 frames last about 5.2 s.
        put("blip.mp3", silentFrames(kMpeg1, 8));
        put("song.mp3", silentFrames(kMpeg1, 200));
        put("noise.mp3", "not a sound");
        std::string why;
        auto backend = SdlMixerBackend::open(why);
        // A fatal failure here skips the test body but still runs TearDown, where resetting the
        // empty pointer does no harm.
        ASSERT_NE(backend, nullptr) << why;
        audio = std::make_unique<AudioEngine>(std::move(backend));
    }
    void TearDown() override {
        // The engine goes first, while its sound files still exist. It also has to close the
        // mixer, as the next SetUp could not open a second one.
        audio.reset();
        SoundFolder::TearDown();
    }
    // Waits (in real time: the mixer runs on its own thread) for `id` to end.
    bool endsWithin(unsigned id, std::chrono::seconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (audio->effectState(id) != EffectState::Stopped) {
            // Checked after the state, so an effect that has already ended gives true whatever the
            // limit.
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    std::unique_ptr<AudioEngine> audio;
};

TEST_F(Mixer, PlaysAnMp3EffectToItsEnd) {
    // No recording back end means that the engine really runs on the mixer, not on the silent
    // fallback.
    ASSERT_EQ(audio->recording(), nullptr);
    unsigned id = audio->playEffect("blip.mp3", false, 1, 0.5f, 0.8f);
    ASSERT_NE(id, AudioEngine::kNoSound);
    EXPECT_EQ(audio->effectState(id), EffectState::Playing);
    audio->pauseEffect(id);
    EXPECT_EQ(audio->effectState(id), EffectState::Paused);
    audio->resumeEffect(id);
    // The limit is many times the 0.21 s of the sound, to allow for a slow machine.
    EXPECT_TRUE(endsWithin(id, std::chrono::seconds(5)));
    EXPECT_EQ(audio->snapshot()["effects"][0]["state"], "stopped");
}

TEST_F(Mixer, StopsLoopingEffectsByIdAndAll) {
    // Both loop, so neither can end by itself between a call and its check.
    unsigned a = audio->playEffect("blip.mp3", true);
    unsigned b = audio->playEffect("blip.mp3", true);
    audio->stopEffect(a);
    EXPECT_EQ(audio->effectState(a), EffectState::Stopped);
    EXPECT_EQ(audio->effectState(b), EffectState::Playing);
    audio->pauseAllEffects();
    EXPECT_EQ(audio->effectState(b), EffectState::Paused);
    audio->stopAllEffects();
    EXPECT_EQ(audio->effectState(b), EffectState::Stopped);
    // An id that was never given out must be ignored.
    audio->stopEffect(12345);
}

TEST_F(Mixer, GivesMoreChannelsWhenAllAreBusy) {
    std::vector<unsigned> ids;
    // SDL_mixer starts with 8 channels by default, so 40 looping effects need more. The states are
    // read after the last start, to show that later effects did not take channels from earlier
    // ones.
    for (int i = 0; i < 40; ++i) ids.push_back(audio->playEffect("blip.mp3", true));
    for (unsigned id : ids) EXPECT_EQ(audio->effectState(id), EffectState::Playing) << id;
}

TEST_F(Mixer, MusicPauseResumeStop) {
    audio->setBackgroundMusicVolume(1.2f);
    audio->playBackgroundMusic("song.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->snapshot()["music"]["paused"], true);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The volume reads back as set, although it lies above the mixer's full volume.
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.2f);
}

TEST_F(Mixer, UndecodableAndMissingSoundsDoNothing) {
    // This file exists but cannot be decoded, while the next one does not exist; the caller sees
    // the same result for both.
    EXPECT_EQ(audio->playEffect("noise.mp3"), AudioEngine::kNoSound);
    EXPECT_EQ(audio->playEffect("absent.mp3"), AudioEngine::kNoSound);
    audio->playBackgroundMusic("noise.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(Mixer, OnlyOneMixerAtATime) {
    std::string why;
    // The fixture already holds the open mixer, so a second open must return null and give the
    // reason.
    EXPECT_EQ(SdlMixerBackend::open(why), nullptr);
    EXPECT_FALSE(why.empty());
}

}  // namespace
