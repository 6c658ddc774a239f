// The browser's sound: Web Audio behind the engine's audio back end. The
// browser decodes the MP3s (asynchronously: a sound asked for before its
// decode has finished starts when it has, unless stopped meanwhile); one
// gain node per effect (its gain times the effects volume, clamped to 0..1)
// and a stereo panner; the music is one looping or one-shot source with its
// own gain. Pausing keeps the position; resuming starts from it.
//
// Browsers keep an audio context silent until the page has had a touch or a
// key; the page resumes it then (web/index.html), and what was started
// before plays from where it would be.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace pc {

class WebAudioBackend : public AudioBackend {
public:
    // Null, with the reason, when the browser has no Web Audio.
    static std::unique_ptr<WebAudioBackend> open(std::string& why);

    const char* name() const override { return "webaudio"; }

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
};

}  // namespace pc
