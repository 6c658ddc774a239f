// The audio engine over the recording back end: what the game and the
// state dump see in tests and headless runs.
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/audio/recording_backend.h"
#include "engine/core/log.h"
#include "tests/engine/audio/sound_files.h"

using namespace pc;
using namespace pc::test;

namespace {

constexpr int kShortFrames = 20;  // "pop.mp3"
constexpr int kLongFrames = 80;   // "song.mp3"

// Time stands still in these tests unless a test moves `t`: the engine reads it through the time
// source, so ends and pauses are checked without waiting. `audio` is declared after `t` and
// `logged`, so it is destroyed before the members its callbacks use.
class Recording : public SoundFolder {
protected:
    void SetUp() override {
        SoundFolder::SetUp();
        put("pop.mp3", silentFrames(kMpeg1, kShortFrames));
        put("song.mp3", silentFrames(kMpeg1, kLongFrames));
        put("tune.mp3", silentFrames(kMpeg1, kLongFrames));
        put("broken.mp3", "this is no sound");
        setLogSink([this](LogLevel, const std::string& line) { logged.push_back(line); });
        audio.setTimeSource([this] { return t; });
    }
    void TearDown() override {
        // The sink captures `this` and would outlive the fixture if it stayed set.
        setLogSink(nullptr);
        SoundFolder::TearDown();
    }
    // Dereferences without a check, so it is valid only while the engine runs on the recording
    // back end; the first test asserts that it does.
    RecordingBackend& rec() { return *audio.recording(); }
    EffectState state(unsigned id) { return audio.effectState(id); }
    size_t linesAbout(const std::string& name) const {
        size_t n = 0;
        // Adds 1 for each line that holds the name, however often the name occurs in it.
        for (const auto& l : logged) n += l.find(name) != std::string::npos;
        return n;
    }

    double t = 0;
    std::vector<std::string> logged;
    AudioEngine audio;
    const double shortLen = kShortFrames * kMpeg1.seconds;
    const double longLen = kLongFrames * kMpeg1.seconds;
};

TEST_F(Recording, IsTheSilentBackendAndCurrent) {
    ASSERT_NE(audio.recording(), nullptr);
    EXPECT_EQ(AudioEngine::current(), &audio);
    {
        // Engines nest: the newest one becomes current, and its destruction must give the place
        // back to the outer one instead of leaving none.
        AudioEngine inner;
        EXPECT_EQ(AudioEngine::current(), &inner);
    }
    EXPECT_EQ(AudioEngine::current(), &audio);
}

TEST_F(Recording, EffectIdsGrowAndNeverRepeat) {
    std::set<unsigned> seen;
    unsigned last = AudioEngine::kNoSound;
    for (int i = 0; i < 10; ++i) {
        unsigned id = audio.playEffect(i % 2 ? "pop.mp3" : "song.mp3");
        EXPECT_GT(id, last);
        EXPECT_TRUE(seen.insert(id).second);
        last = id;
        // Stops single effects at 0, 3, 6 and 9 and the whole lot at 5, so that an engine reusing
        // the ids of ended effects would fail the checks above.
        if (i % 3 == 0) audio.stopEffect(id);
        if (i == 5) audio.stopAllEffects();
    }
}

TEST_F(Recording, PauseResumeAndStopById) {
    unsigned a = audio.playEffect("pop.mp3");
    // This one loops, so that only the stop below can end it.
    unsigned b = audio.playEffect("pop.mp3", true);
    audio.pauseEffect(a);
    EXPECT_EQ(state(a), EffectState::Paused);
    EXPECT_EQ(state(b), EffectState::Playing);
    audio.resumeEffect(a);
    EXPECT_EQ(state(a), EffectState::Playing);
    audio.stopEffect(b);
    EXPECT_EQ(state(b), EffectState::Stopped);
    // A stopped effect stays stopped.
    audio.resumeEffect(b);
    EXPECT_EQ(state(b), EffectState::Stopped);
    EXPECT_EQ(state(a), EffectState::Playing);
}

TEST_F(Recording, AllEffectsAtOnceLeaveTheMusicAlone) {
    audio.playBackgroundMusic("song.mp3", true);
    unsigned a = audio.playEffect("pop.mp3", true);
    unsigned b = audio.playEffect("pop.mp3", true);
    unsigned gone = audio.playEffect("pop.mp3");
    audio.stopEffect(gone);
    // One effect is already paused and one already stopped before the calls for all. Resuming all
    // must wake the one paused by hand too, but must not revive the stopped one.
    audio.pauseEffect(b);

    audio.pauseAllEffects();
    EXPECT_EQ(state(a), EffectState::Paused);
    EXPECT_EQ(state(b), EffectState::Paused);
    EXPECT_EQ(state(gone), EffectState::Stopped);
    audio.resumeAllEffects();
    EXPECT_EQ(state(a), EffectState::Playing);
    EXPECT_EQ(state(b), EffectState::Playing);
    EXPECT_EQ(state(gone), EffectState::Stopped);
    audio.stopAllEffects();
    EXPECT_EQ(state(a), EffectState::Stopped);
    EXPECT_EQ(state(b), EffectState::Stopped);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(Recording, UnknownIdsAreHarmless) {
    unsigned a = audio.playEffect("pop.mp3", true);
    // `a` is the newest id, so `a + 1` has not been handed out yet. An id without an effect reads
    // as Stopped, the same as one that has ended.
    for (unsigned id : {AudioEngine::kNoSound, a + 1, 99999u}) {
        audio.stopEffect(id);
        audio.pauseEffect(id);
        audio.resumeEffect(id);
        EXPECT_EQ(state(id), EffectState::Stopped);
    }
    EXPECT_EQ(state(a), EffectState::Playing);
}

TEST_F(Recording, ANonLoopingEffectEndsAfterItsLength) {
    unsigned once = audio.playEffect("pop.mp3");
    unsigned looped = audio.playEffect("pop.mp3", true);
    // The state follows from the clock when it is asked for; no update call is needed in between.
    // The effect still plays at about 0.512 s and has ended at about 0.532 s.
    t = shortLen - 0.01;
    EXPECT_EQ(state(once), EffectState::Playing);
    t = shortLen + 0.01;
    EXPECT_EQ(state(once), EffectState::Stopped);
    t = 100 * shortLen;
    EXPECT_EQ(state(looped), EffectState::Playing);
}

TEST_F(Recording, PausedTimeDoesNotCount) {
    unsigned id = audio.playEffect("pop.mp3");
    t = shortLen / 2;
    audio.pauseEffect(id);
    // Ten seconds is far more than the whole sound, so counting paused time would end the effect
    // here.
    t += 10;
    EXPECT_EQ(state(id), EffectState::Paused);
    audio.resumeEffect(id);
    // Played time is now half the length plus half the length less 0.01, about 0.512 s of 0.522 s.
    // The 0.02 s added next takes it past the end.
    t += shortLen / 2 - 0.01;
    EXPECT_EQ(state(id), EffectState::Playing);
    t += 0.02;
    EXPECT_EQ(state(id), EffectState::Stopped);
    // Pausing what has already ended changes nothing.
    audio.pauseEffect(id);
    EXPECT_EQ(state(id), EffectState::Stopped);
}

TEST_F(Recording, UnloadingASoundStopsItsEffects) {
    unsigned a = audio.playEffect("pop.mp3", true);
    unsigned b = audio.playEffect("song.mp3", true);
    audio.unloadEffect("pop.mp3");
    EXPECT_EQ(state(a), EffectState::Stopped);
    EXPECT_EQ(state(b), EffectState::Playing);
    // Unloading does not bar the sound: playing it again loads the file anew and gives a real id.
    EXPECT_NE(audio.playEffect("pop.mp3"), AudioEngine::kNoSound);
}

// The getters return the number that was set, even out of range, while the back end gets it
// limited to 0 to 1: 1.2 reads back as 1.2 but is applied as 1.
TEST_F(Recording, VolumesAreKeptAsSetAndClampedWhenApplied) {
    const struct {
        float volume, applied;
    } cases[] = {{0.f, 0.f}, {0.3f, 0.3f}, {1.f, 1.f}, {1.2f, 1.f}, {-0.5f, 0.f}};
    for (const auto& c : cases) {
        audio.setBackgroundMusicVolume(c.volume);
        audio.setEffectsVolume(c.volume);
        // Started after the volume change, so this checks the volume a new effect begins with; the
        // next test covers one that is already playing.
        unsigned id = audio.playEffect("pop.mp3");
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.volume);
        EXPECT_EQ(audio.getEffectsVolume(), c.volume);
        EXPECT_FLOAT_EQ(rec().music().applied, c.applied);
        EXPECT_FLOAT_EQ(rec().effect(id)->applied, c.applied);
    }
}

TEST_F(Recording, EffectGainTimesEffectsVolumeFollowsVolumeChanges) {
    audio.setEffectsVolume(0.5f);
    // The arguments after the file are loop, pitch, pan and gain, as the checks below show.
    unsigned id = audio.playEffect("pop.mp3", true, 1.5f, -0.25f, 0.8f);
    auto e = rec().effect(id);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->gain, 0.8f);
    EXPECT_EQ(e->pitch, 1.5f);
    EXPECT_EQ(e->pan, -0.25f);
    EXPECT_FLOAT_EQ(e->applied, 0.4f);
    // The product is limited, not the volume by itself: 0.8 times 2 is 1.6, applied as 1. Limiting
    // the volume first would give 0.8.
    audio.setEffectsVolume(2.f);
    EXPECT_FLOAT_EQ(rec().effect(id)->applied, 1.f);
}

TEST_F(Recording, MusicLoopsReplacesAndEnds) {
    audio.playBackgroundMusic("song.mp3", true);
    t = 10 * longLen;
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The new track starts at the current `t`, not at 0, so its end is due one length after this
    // call.
    audio.playBackgroundMusic("tune.mp3", false);
    EXPECT_EQ(rec().music().file, "tune.mp3");
    EXPECT_FALSE(rec().music().loop);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    t += longLen + 0.01;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(Recording, MusicPauseResumeStop) {
    audio.playBackgroundMusic("tune.mp3");
    t = longLen / 2;
    audio.pauseBackgroundMusic();
    // Paused music counts as not playing; the paused flag is what tells it from stopped music.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec().music().paused);
    t += 60;
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Half the track was played before the pause and half after it, so it ends here in spite of
    // the 60 s between. It also shows that music does not loop unless asked to.
    t += longLen / 2 + 0.01;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("song.mp3", true);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Stopping clears the paused flag as well, so a later resume finds nothing to continue.
    EXPECT_FALSE(rec().music().paused);
    // Resuming stopped music does not start it again.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(Recording, LogsEveryCallWithItsTime) {
    t = 1.5;
    unsigned id = audio.playEffect("pop.mp3");
    t = 2.25;
    audio.pauseEffect(id);
    t = 3;
    audio.setEffectsVolume(0.7f);

    struct Expected {
        double t;
        const char* what;
        const char* file;
        unsigned id;
    };
    // The first play of a file loads it, which puts a loadEffect entry before the playEffect entry
    // at the same time. Calls that concern no single effect carry id 0, and those that concern no
    // file an empty name.
    const Expected want[] = {{1.5, "loadEffect", "pop.mp3", 0},
                             {1.5, "playEffect", "pop.mp3", id},
                             {2.25, "pauseEffect", "", id},
                             {3, "setEffectsVolume", "", 0}};
    const auto& calls = rec().calls();
    // Must be an assertion that ends the test, since the loop indexes `want` by the number of
    // recorded calls.
    ASSERT_EQ(calls.size(), std::size(want));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].t, want[i].t) << i;
        EXPECT_EQ(calls[i].what, want[i].what) << i;
        EXPECT_EQ(calls[i].file, want[i].file) << i;
        EXPECT_EQ(calls[i].id, want[i].id) << i;
    }
    EXPECT_FLOAT_EQ(calls.back().value, 0.7f);
}

TEST_F(Recording, MissingOrBrokenSoundsAreSilentAndLoggedOnce) {
    for (const char* name : {"nowhere.mp3", "broken.mp3"}) {
        // Three plays and three preloads make six attempts per name, yet one log line: a failure
        // is remembered, so a sound asked for again and again cannot flood the log.
        for (int i = 0; i < 3; ++i) {
            unsigned id = audio.playEffect(name);
            EXPECT_EQ(id, AudioEngine::kNoSound) << name;
            audio.stopEffect(id);
            audio.preloadEffect(name);
        }
        EXPECT_EQ(linesAbout(name), 1u) << name;
    }
    // A failed play leaves no entry behind, not even a stopped one.
    EXPECT_TRUE(audio.snapshot()["effects"].empty());
    // Good sounds still work and get real ids.
    EXPECT_NE(audio.playEffect("pop.mp3"), AudioEngine::kNoSound);
}

TEST_F(Recording, MissingMusicLeavesTheChannelStopped) {
    audio.playBackgroundMusic("song.mp3", true);
    // The running song is not kept when its replacement cannot be loaded; the game asked for other
    // music, so silence follows.
    audio.playBackgroundMusic("nowhere.mp3", true);
    audio.playBackgroundMusic("nowhere.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(linesAbout("nowhere.mp3"), 1u);
}

TEST_F(Recording, SnapshotForTheStateDump) {
    audio.setBackgroundMusicVolume(0.3f);
    audio.setEffectsVolume(1.2f);
    audio.playBackgroundMusic("song.mp3", true);
    t = 0.5;
    unsigned a = audio.playEffect("pop.mp3");
    t = 0.75;
    unsigned b = audio.playEffect("pop.mp3", true);
    audio.pauseEffect(b);
    // About 1.032 s: the first effect began at 0.5 and has run out, while the second one is paused
    // and keeps its state.
    t = 0.5 + shortLen + 0.01;

    // Ended effects stay in the list, in the order they were started, with `t` as their start
    // time. The comparison is exact, so the float volumes must come out as the short decimals:
    // 0.3f merely widened to double is not equal to 0.3.
    const nlohmann::json want = {
        {"music", {{"file", "song.mp3"}, {"playing", true}, {"paused", false}, {"loop", true}, {"volume", 0.3}}},
        {"effect_volume", 1.2},
        {"effects",
         {{{"t", 0.5}, {"id", a}, {"file", "pop.mp3"}, {"loop", false}, {"state", "stopped"}},
          {{"t", 0.75}, {"id", b}, {"file", "pop.mp3"}, {"loop", true}, {"state", "paused"}}}}};
    EXPECT_EQ(audio.snapshot(), want) << audio.snapshot().dump();
}

TEST(AudioDevice, WithoutADeviceSoundsAreRecorded) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    // With a driver name SDL does not know, opening the device fails and the engine must fall back
    // to the recording back end, with one log line to say so.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> logged;
    setLogSink([&](LogLevel, const std::string& line) { logged.push_back(line); });
    {
        AudioEngine audio(AudioOutput::Device);
        EXPECT_NE(audio.recording(), nullptr);
    }
    setLogSink(nullptr);
    // A variable that was unset before is removed again, not left as an empty string, so later
    // tests see the environment they started with.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
