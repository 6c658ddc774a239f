#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace pc {
namespace {

constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;

// SDL_mixer has one mixer per process; this guards against a second open.
bool g_mixerOpen = false;

int mixVolume(float gain) { return static_cast<int>(appliedGain(gain) * MIX_MAX_VOLUME + 0.5f); }

void setPan(int channel, float pan) {
    pan = std::clamp(pan, -1.f, 1.f);
    auto left = static_cast<Uint8>(pan > 0 ? 255 * (1 - pan) : 255);
    auto right = static_cast<Uint8>(pan < 0 ? 255 * (1 + pan) : 255);
    // Always set: the channel may still carry the pan of its last sound.
    Mix_SetPanning(channel, left, right);
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& why) {
    if (g_mixerOpen) {
        why = "the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // Without MP3 support the sounds show up as undecodable, one line each.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer marks a paused channel with the tick count it was paused at,
    // so a pause in the first millisecond after start-up would not hold.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    g_mixerOpen = true;
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    b->owner_.assign(Mix_AllocateChannels(kFirstChannels), 0);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [n, m] : tracks_) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
}

// --- music ---------------------------------------------------------------------

bool SdlMixerBackend::loadMusic(const std::string& name, const std::string& path) {
    if (tracks_.count(name)) return true;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) return false;
    tracks_[name] = m;
    return true;
}

void SdlMixerBackend::playMusic(const std::string& name, bool loop) {
    auto it = tracks_.find(name);
    if (it != tracks_.end()) Mix_PlayMusic(it->second, loop ? -1 : 1);
}

void SdlMixerBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlMixerBackend::resumeMusic() { Mix_ResumeMusic(); }
void SdlMixerBackend::stopMusic() { Mix_HaltMusic(); }
bool SdlMixerBackend::musicPlaying() { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
bool SdlMixerBackend::musicPaused() { return Mix_PlayingMusic() && Mix_PausedMusic(); }
void SdlMixerBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

// --- effects ---------------------------------------------------------------------

bool SdlMixerBackend::loadEffect(const std::string& name, const std::string& path) {
    if (chunks_.count(name)) return true;
    // Our own stream, closed here: the mixer's file loader leaks its stream
    // when decoding fails, and a chunk is fully decoded once loaded.
    SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
    if (!in) return false;
    Mix_Chunk* c = Mix_LoadWAV_RW(in, 0);
    SDL_RWclose(in);
    if (!c) return false;
    chunks_[name] = c;
    return true;
}

void SdlMixerBackend::unloadEffect(const std::string& name) {
    auto it = chunks_.find(name);
    if (it == chunks_.end()) return;
    // Freeing a chunk halts the channels playing it.
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
    std::erase_if(playing_, [&](const auto& p) { return p.second.file == name; });
}

int SdlMixerBackend::freeChannel() {
    for (;;) {
        int ch = Mix_GroupAvailable(-1);
        if (ch >= 0 || owner_.size() >= static_cast<size_t>(kMostChannels)) return ch;
        owner_.resize(Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2), 0);
    }
}

bool SdlMixerBackend::playEffect(unsigned id, const std::string& name, const EffectParams& p) {
    auto it = chunks_.find(name);
    if (it == chunks_.end()) return false;
    int ch = freeChannel();
    if (ch < 0) return false;
    // Volume and pan go on before the first mix.
    applyVolume(ch, p.gain);
    setPan(ch, p.pan);
    if (Mix_PlayChannel(ch, it->second, p.loop ? -1 : 0) < 0) return false;
    if (auto old = playing_.find(owner_[ch]); old != playing_.end() && old->second.channel == ch)
        playing_.erase(old);
    owner_[ch] = id;
    playing_[id] = {ch, p.gain, name};
    return true;
}

void SdlMixerBackend::applyVolume(int channel, float gain) { Mix_Volume(channel, mixVolume(gain * effectsVolume_)); }

// The mixer's own channel state is the truth: a channel that is no longer
// playing, or that a later sound has taken, means the id's sound has ended.
int SdlMixerBackend::channelOf(unsigned id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return -1;
    int ch = it->second.channel;
    if (owner_[ch] == id && Mix_Playing(ch)) return ch;
    playing_.erase(it);
    return -1;
}

void SdlMixerBackend::stopEffect(unsigned id) {
    if (int ch = channelOf(id); ch >= 0) Mix_HaltChannel(ch);
}
void SdlMixerBackend::pauseEffect(unsigned id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}
void SdlMixerBackend::resumeEffect(unsigned id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}
void SdlMixerBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    playing_.clear();
}
void SdlMixerBackend::pauseAllEffects() { Mix_Pause(-1); }
void SdlMixerBackend::resumeAllEffects() { Mix_Resume(-1); }

EffectState SdlMixerBackend::effectState(unsigned id) {
    int ch = channelOf(id);
    if (ch < 0) return EffectState::Stopped;
    return Mix_Paused(ch) ? EffectState::Paused : EffectState::Playing;
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (auto& [id, p] : playing_)
        if (owner_[p.channel] == id) applyVolume(p.channel, p.gain);
}

}  // namespace pc
