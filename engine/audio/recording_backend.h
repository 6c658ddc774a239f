// The recording back end: no device, no decoding, only state. It keeps the
// music channel and every effect id with what was asked of it, and a log
// of every call stamped with the time from the program's clock (headless
// runs pass the stage's virtual clock). Used headless and in tests.
//
// A non-looping sound ends once its length has played (read from the file's
// frame headers, see sound_length.h); pausing holds that count. Pitch is
// recorded but does not change the length (the desktop mixer plays every
// sound at its own pitch, and both back ends must agree on timing).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace pc {

struct RecordedMusic {
    std::string file;
    bool playing = false;
    bool paused = false;
    bool loop = false;
    float volume = 1;   // as set
    float applied = 1;  // as it would sound
};

struct RecordedEffect {
    std::string file;
    bool loop = false;
    EffectState state = EffectState::Playing;
    float pitch = 1, pan = 0, gain = 1;
    float applied = 1;  // gain times effects volume, clamped
    double started = 0;
};

// One call into the back end. `value` carries a volume; `id` an effect id.
struct AudioCall {
    double t = 0;
    std::string what;
    std::string file;
    unsigned id = 0;
    float value = 0;
    bool loop = false;
};

class RecordingBackend : public AudioBackend {
public:
    using TimeSource = std::function<double()>;
    // The oldest calls and finished effects are forgotten beyond these, so
    // a long session does not grow without end.
    static constexpr size_t kMaxCalls = 10000;
    static constexpr size_t kMaxEffects = 4096;

    explicit RecordingBackend(TimeSource clock = nullptr);
    void setClock(TimeSource clock) { clock_ = std::move(clock); }

    const char* name() const override { return "recording"; }

    bool loadMusic(const std::string& name, const std::string& path) override;
    void playMusic(const std::string& name, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool musicPlaying() override;
    bool musicPaused() override;
    void setMusicVolume(float volume) override;

    bool loadEffect(const std::string& name, const std::string& path) override;
    void unloadEffect(const std::string& name) override;
    bool playEffect(unsigned id, const std::string& name, const EffectParams& p) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    EffectState effectState(unsigned id) override;
    void setEffectsVolume(float volume) override;

    // --- reading back (state brought up to the clock's time) ---------------
    const RecordedMusic& music();
    std::optional<RecordedEffect> effect(unsigned id);
    const std::deque<AudioCall>& calls() const { return calls_; }
    // The length a loaded sound is taken to have, if it is loaded.
    std::optional<double> lengthOf(const std::string& name) const;

private:
    struct Timed {
        double remaining = 0;  // seconds left while paused
        double endsAt = 0;     // clock time it ends while playing
    };
    double now() const { return clock_ ? clock_() : 0.0; }
    void record(const char* what, const std::string& file = {}, unsigned id = 0, float value = 0,
                bool loop = false);
    bool loadSound(const std::string& name, const std::string& path);
    // Ends every non-looping sound whose time is up.
    void settle();
    void forgetOldEffects();

    TimeSource clock_;
    std::unordered_map<std::string, double> lengths_;
    RecordedMusic music_;
    Timed musicTime_;
    struct Slot {
        RecordedEffect effect;
        Timed time;
    };
    std::map<unsigned, Slot> effects_;
    float effectsVolume_ = 1;
    std::deque<AudioCall> calls_;
};

}  // namespace pc
