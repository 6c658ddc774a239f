// The audio engine: one music channel and any number of effects, over a
// back end (the mixer on a device, or the recording back end).
//
// The program owns the engine; creating one makes it current, so the game
// finds it with AudioEngine::current() (destroying it restores the one
// before). Names are asset names, looked up through Files. Volumes are kept
// and reported exactly as set; the back end clamps what it applies.
//
// A missing or undecodable sound is logged once per name; playing it gives
// id 0, which every call ignores. Real effect ids start at 1 and only grow.
// A failed playBackgroundMusic leaves the music channel stopped.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>

#include "engine/audio/audio_backend.h"

namespace pc {

class RecordingBackend;

enum class AudioOutput { Silent, Device };

class AudioEngine {
public:
    using TimeSource = std::function<double()>;
    static constexpr unsigned kNoSound = 0;
    // Effects kept for the snapshot, newest last.
    static constexpr size_t kEffectLogSize = 1000;

    // Silent: the recording back end. Device: the mixer, or, when there is
    // no audio device, one log line and the recording back end.
    explicit AudioEngine(AudioOutput output = AudioOutput::Silent);
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    static AudioEngine* current();

    // The time stamped on the effect log and the recording back end's calls
    // (headless: the stage's virtual clock). Default: seconds since the
    // engine was made.
    void setTimeSource(TimeSource clock);
    double now() const { return clock_(); }

    // --- music ----------------------------------------------------------------
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // False while paused.
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // --- effects ----------------------------------------------------------------
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    EffectState effectState(unsigned id);

    // {"music": {file, playing, paused, loop, volume}, "effect_volume": v,
    //  "effects": [{t, id, file, loop, state}]}
    nlohmann::json snapshot();

    AudioBackend& backend() { return *backend_; }
    // The recording back end, or nullptr when sound goes to a device.
    RecordingBackend* recording() const { return recording_; }

private:
    struct PlayedEffect {
        double t;
        unsigned id;
        std::string file;
        bool loop;
    };
    enum class Kind { Music, Effect };
    // True when the sound is loaded; otherwise logs once for the name.
    bool load(const std::string& file, Kind kind);
    void setBackend(std::unique_ptr<AudioBackend> backend);

    std::unique_ptr<AudioBackend> backend_;
    RecordingBackend* recording_ = nullptr;
    AudioEngine* previous_ = nullptr;
    TimeSource clock_;
    std::unordered_set<std::string> bad_;
    std::deque<PlayedEffect> played_;
    unsigned nextId_ = 1;
    std::string musicFile_;
    bool musicLoop_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace pc
