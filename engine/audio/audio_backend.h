// The audio back end interface: what the audio engine asks of whatever
// makes (or pretends to make) the sound. Two implementations sit side by
// side: the mixer on a real device (sdl_mixer_backend.h) and the recording
// back end for tests and headless runs (recording_backend.h).
//
// The engine resolves names to paths, hands out effect ids and keeps the
// volumes as set; a back end clamps the gain it applies to 0..1.
#pragma once

#include <string>

namespace pc {

enum class EffectState { Playing, Paused, Stopped };

const char* effectStateName(EffectState s);

struct EffectParams {
    bool loop = false;
    float pitch = 1;
    float pan = 0;   // -1 left .. 1 right
    float gain = 1;  // this effect's own gain, times the effects volume
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // --- music: one channel ---------------------------------------------------
    // Loads (and keeps) a track; false when it cannot be decoded.
    virtual bool loadMusic(const std::string& name, const std::string& path) = 0;
    // Replaces whatever was on the channel; the track was loaded first.
    virtual void playMusic(const std::string& name, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // Playing means audible: started, not paused, not run out.
    virtual bool musicPlaying() = 0;
    virtual bool musicPaused() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // --- effects ----------------------------------------------------------------
    virtual bool loadEffect(const std::string& name, const std::string& path) = 0;
    // Forgets a loaded sound; effects still playing it stop.
    virtual void unloadEffect(const std::string& name) = 0;
    // Starts a loaded sound under `id`; false when no channel could take it.
    virtual bool playEffect(unsigned id, const std::string& name, const EffectParams& p) = 0;
    // Unknown or finished ids are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual EffectState effectState(unsigned id) = 0;
    // Applies to the effects playing now and to later ones.
    virtual void setEffectsVolume(float volume) = 0;
};

// The gain a back end applies: clamped to 0..1 (NaN counts as silence).
inline float appliedGain(float g) { return g > 0 ? (g < 1 ? g : 1) : 0; }

}  // namespace pc
