/*
 * Stands in for an audio device with bookkeeping alone: commands are logged, then applied to the
 * music channel or to an effect slot keyed by id. No timer runs. A playing sound stores the clock
 * time at which it ends, and settle() compares that with the clock when state is read or before a
 * change that depends on it. Loading supplies the lengths, so a sound has to be loaded before it
 * is played to get a real end time.
 */
#include "engine/audio/recording_backend.h"

#include "engine/audio/sound_length.h"
#include "engine/core/files.h"

namespace pc {
namespace {

// Playing -> paused keeps the time left; paused -> playing sets a new end.
void holdTime(double now, double& remaining, double endsAt) { remaining = endsAt > now ? endsAt - now : 0; }

}  // namespace

RecordingBackend::RecordingBackend(TimeSource clock) : clock_(std::move(clock)) {}

void RecordingBackend::record(const char* what, const std::string& file, unsigned id, float value, bool loop) {
    calls_.push_back({now(), what, file, id, value, loop});
    // Each call adds one entry, so dropping one is enough to hold the limit.
    if (calls_.size() > kMaxCalls) calls_.pop_front();
}

bool RecordingBackend::loadSound(const std::string& name, const std::string& path) {
    // The name alone is the key: a second load under the same name keeps the first length, even
    // with another path.
    if (lengths_.count(name)) return true;
    std::string bytes;
    if (!Files::readAll(path, bytes)) return false;
    auto len = soundLength(bytes);
    // Only positive lengths are stored, so a 0 from value_or(0) elsewhere means the name is not
    // loaded.
    if (!len || *len <= 0) return false;
    lengths_[name] = *len;
    return true;
}

std::optional<double> RecordingBackend::lengthOf(const std::string& name) const {
    auto it = lengths_.find(name);
    if (it == lengths_.end()) return std::nullopt;
    return it->second;
}

// Paused sounds are passed over, as their endsAt is out of date until they resume. The end itself
// counts as over: a 2.5 s sound started at 10 is stopped at 12.5.
void RecordingBackend::settle() {
    double t = now();
    if (music_.playing && !music_.loop && t >= musicTime_.endsAt) music_.playing = false;
    for (auto& [id, s] : effects_) {
        if (s.effect.state == EffectState::Playing && !s.effect.loop && t >= s.time.endsAt)
            s.effect.state = EffectState::Stopped;
    }
}

// --- music ---------------------------------------------------------------------

bool RecordingBackend::loadMusic(const std::string& name, const std::string& path) {
    record("loadMusic", name);
    return loadSound(name, path);
}

void RecordingBackend::playMusic(const std::string& name, bool loop) {
    record("playMusic", name, 0, 0, loop);
    music_.file = name;
    music_.playing = true;
    music_.paused = false;
    music_.loop = loop;
    // A name without a length ends now, so unless it loops the next settle() stops it.
    musicTime_.endsAt = now() + lengthOf(name).value_or(0);
}

void RecordingBackend::pauseMusic() {
    record("pauseMusic");
    // Without this, a track that has already run out would turn into a paused one with no time
    // left.
    settle();
    if (!music_.playing) return;
    holdTime(now(), musicTime_.remaining, musicTime_.endsAt);
    music_.playing = false;
    music_.paused = true;
}

void RecordingBackend::resumeMusic() {
    record("resumeMusic");
    if (!music_.paused) return;
    music_.paused = false;
    music_.playing = true;
    // A track due to end at 30 and paused at 12 has 18 left; resumed at 50, it ends at 68.
    musicTime_.endsAt = now() + musicTime_.remaining;
}

void RecordingBackend::stopMusic() {
    record("stopMusic");
    music_.playing = false;
    music_.paused = false;
}

bool RecordingBackend::musicPlaying() { return music().playing; }
bool RecordingBackend::musicPaused() { return music().paused; }

void RecordingBackend::setMusicVolume(float volume) {
    record("setMusicVolume", {}, 0, volume);
    music_.volume = volume;
    music_.applied = appliedGain(volume);
}

// Returns a reference to the live state, so later calls on the backend show through it.
const RecordedMusic& RecordingBackend::music() {
    settle();
    return music_;
}

// --- effects ---------------------------------------------------------------------

bool RecordingBackend::loadEffect(const std::string& name, const std::string& path) {
    record("loadEffect", name);
    return loadSound(name, path);
}

void RecordingBackend::unloadEffect(const std::string& name) {
    record("unloadEffect", name);
    settle();
    for (auto& [id, s] : effects_)
        if (s.effect.file == name) s.effect.state = EffectState::Stopped;
    // Music and effects share lengths_, so the length stays while the music channel names this
    // file. That name outlives stopMusic().
    if (music_.file != name) lengths_.erase(name);
}

bool RecordingBackend::playEffect(unsigned id, const std::string& name, const EffectParams& p) {
    record("playEffect", name, id, p.gain, p.loop);
    // Marks finished effects as stopped, which lets forgetOldEffects() drop them below.
    settle();
    Slot s;
    s.effect = {name, p.loop, EffectState::Playing, p.pitch, p.pan, p.gain,
                appliedGain(p.gain * effectsVolume_), now()};
    s.time.endsAt = now() + lengthOf(name).value_or(0);
    effects_[id] = s;
    forgetOldEffects();
    return true;
}

// Goes through the map in id order, so the lowest stopped ids go first. Playing and paused effects
// are kept even if that leaves more than kMaxEffects.
void RecordingBackend::forgetOldEffects() {
    for (auto it = effects_.begin(); effects_.size() > kMaxEffects && it != effects_.end();) {
        if (it->second.effect.state == EffectState::Stopped)
            it = effects_.erase(it);
        else
            ++it;
    }
}

void RecordingBackend::stopEffect(unsigned id) {
    record("stopEffect", {}, id);
    auto it = effects_.find(id);
    // The slot stays, so effect() can still read what was played.
    if (it != effects_.end()) it->second.effect.state = EffectState::Stopped;
}

void RecordingBackend::pauseEffect(unsigned id) {
    record("pauseEffect", {}, id);
    settle();
    auto it = effects_.find(id);
    if (it == effects_.end() || it->second.effect.state != EffectState::Playing) return;
    holdTime(now(), it->second.time.remaining, it->second.time.endsAt);
    it->second.effect.state = EffectState::Paused;
}

void RecordingBackend::resumeEffect(unsigned id) {
    record("resumeEffect", {}, id);
    auto it = effects_.find(id);
    // No settle() is needed first, since it does not touch paused effects.
    if (it == effects_.end() || it->second.effect.state != EffectState::Paused) return;
    it->second.effect.state = EffectState::Playing;
    it->second.time.endsAt = now() + it->second.time.remaining;
}

void RecordingBackend::stopAllEffects() {
    record("stopAllEffects");
    for (auto& [id, s] : effects_) s.effect.state = EffectState::Stopped;
}

void RecordingBackend::pauseAllEffects() {
    record("pauseAllEffects");
    settle();
    // One clock reading for the whole loop keeps the effects in step with each other.
    double t = now();
    for (auto& [id, s] : effects_) {
        if (s.effect.state != EffectState::Playing) continue;
        holdTime(t, s.time.remaining, s.time.endsAt);
        s.effect.state = EffectState::Paused;
    }
}

void RecordingBackend::resumeAllEffects() {
    record("resumeAllEffects");
    double t = now();
    for (auto& [id, s] : effects_) {
        // This also resumes effects that were paused one by one.
        if (s.effect.state != EffectState::Paused) continue;
        s.effect.state = EffectState::Playing;
        s.time.endsAt = t + s.time.remaining;
    }
}

EffectState RecordingBackend::effectState(unsigned id) {
    auto e = effect(id);
    // An id that was never played or has been forgotten reads as stopped.
    return e ? e->state : EffectState::Stopped;
}

std::optional<RecordedEffect> RecordingBackend::effect(unsigned id) {
    settle();
    auto it = effects_.find(id);
    if (it == effects_.end()) return std::nullopt;
    return it->second.effect;
}

void RecordingBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume", {}, 0, volume);
    effectsVolume_ = volume;
    // Worked out from the stored gain, not the last applied value, so turning the volume to 0 and
    // back loses nothing. Gain 0.8 at volume 0.5 gives 0.4.
    for (auto& [id, s] : effects_) s.effect.applied = appliedGain(s.effect.gain * volume);
}

}  // namespace pc
