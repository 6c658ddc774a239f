// The device back end: SDL2_mixer on the sound card. MP3 (and whatever
// else the mixer decodes); one Mix_Music for the music channel, one chunk
// per loaded effect, a mixer channel per playing effect, more channels
// when all are busy. Pan is applied; pitch is recorded by the engine but
// played as is (the mixer has no resampling per channel).
//
// The mixer is process-wide, so only one of these can be open at a time.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace pc {

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the audio device; nullptr, with the reason in `why`, when there
    // is none.
    static std::unique_ptr<SdlMixerBackend> open(std::string& why);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* name() const override { return "sdl_mixer"; }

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

private:
    SdlMixerBackend() = default;
    struct Playing {
        int channel = -1;
        float gain = 1;
        std::string file;
    };
    // The channel `id` still holds, or -1 once its sound has ended.
    int channelOf(unsigned id);
    // A channel no sound is on, adding channels up to a limit; -1 if none.
    int freeChannel();
    void applyVolume(int channel, float gain);

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> tracks_;
    std::unordered_map<unsigned, Playing> playing_;
    std::vector<unsigned> owner_;  // effect id on each mixer channel, 0 = none
    float effectsVolume_ = 1;
};

}  // namespace pc
