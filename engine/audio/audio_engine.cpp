/*
 * Plays music and effects by asset name through a replaceable back end. A play call first goes
 * through load, which resolves the name to a path and has the back end load it; after that the
 * back end is addressed by name for music and by a numeric id for effects. The engine itself keeps
 * the volumes as set, the names that failed and a bounded log of started effects, and snapshot
 * combines these with the back end's live state.
 */
#include "engine/audio/audio_engine.h"

#include <charconv>
#include <chrono>
#include <cstdlib>

#include "engine/audio/recording_backend.h"
#ifdef __EMSCRIPTEN__
#include "engine/audio/web_audio_backend.h"
#else
#include "engine/audio/sdl_mixer_backend.h"
#endif
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace pc {
namespace {

// Engines form a chain through previous_: a new one goes on top, and destroying the top one
// uncovers the engine before it. The pointer does not own the engine.
AudioEngine* g_current = nullptr;

std::unique_ptr<AudioBackend> openOutput(AudioOutput output) {
    if (output == AudioOutput::Device) {
        std::string why;
#ifdef __EMSCRIPTEN__
        if (auto web = WebAudioBackend::open(why)) return web;
#else
        if (auto mixer = SdlMixerBackend::open(why)) return mixer;
#endif
        PC_LOGW("audio: no audio device (%s); sounds are recorded, not played", why.c_str());
    }
    return std::make_unique<RecordingBackend>();
}

AudioEngine::TimeSource wallClock() {
    // Copied into the lambda, so each clock made here counts from its own zero.
    auto start = std::chrono::steady_clock::now();
    return [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

// A float volume as the double with the same shortest decimal form, so a
// volume set as 1.2 is reported as 1.2 and not 1.2000000476837158.
double reported(float v) {
    char buf[32];
    // to_chars writes no terminator, so one byte of the buffer is held back for the one strtod
    // needs.
    auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace

const char* effectStateName(EffectState s) {
    switch (s) {
        case EffectState::Playing: return "playing";
        case EffectState::Paused: return "paused";
        case EffectState::Stopped: return "stopped";
    }
    return "stopped";
}

AudioEngine::AudioEngine(AudioOutput output) : AudioEngine(openOutput(output)) {}

// previous_ must take the old g_current before the body overwrites it. A null back end is replaced
// by a recording one, so backend_ can be used without checks elsewhere.
AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : previous_(g_current), clock_(wallClock()) {
    setBackend(backend ? std::move(backend) : std::make_unique<RecordingBackend>());
    g_current = this;
}

AudioEngine::~AudioEngine() {
    // Destroying an engine that is not the current one leaves g_current as it is.
    if (g_current == this) g_current = previous_;
}

AudioEngine* AudioEngine::current() { return g_current; }

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    recording_ = dynamic_cast<RecordingBackend*>(backend_.get());
    // The lambda asks the engine for the time at each call, so a clock set later through
    // setTimeSource reaches the recording back end without registering it again.
    if (recording_) recording_->setClock([this] { return now(); });
}

// An empty function selects a fresh wall clock that starts from zero now.
void AudioEngine::setTimeSource(TimeSource clock) { clock_ = clock ? std::move(clock) : wallClock(); }

bool AudioEngine::load(const std::string& file, Kind kind) {
    // One set serves both kinds: a name that failed as music is refused as an effect too, without
    // a second log line, until unloadEffect clears it.
    if (bad_.count(file)) return false;
    std::string path = Files::fullPath(file);
    const char* why = nullptr;
    if (path.empty())
        why = "not found";
    else if (!(kind == Kind::Music ? backend_->loadMusic(file, path) : backend_->loadEffect(file, path)))
        why = "cannot be decoded";
    if (!why) return true;
    PC_LOGW("audio: sound '%s' %s; it stays silent", file.c_str(), why);
    bad_.insert(file);
    return false;
}

// --- music ---------------------------------------------------------------------

void AudioEngine::preloadBackgroundMusic(const std::string& file) { load(file, Kind::Music); }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!load(file, Kind::Music)) {
        // The track that was playing must not run on in place of the one asked for. musicFile_ and
        // musicLoop_ are left alone, so snapshot still names the last track that loaded.
        stopBackgroundMusic();
        return;
    }
    musicFile_ = file;
    musicLoop_ = loop;
    // Sent before playing, so the track starts at the stored volume.
    backend_->setMusicVolume(musicVolume_);
    backend_->playMusic(file, loop);
}

void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }
void AudioEngine::stopBackgroundMusic() { backend_->stopMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() { return backend_->musicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = volume;
    backend_->setMusicVolume(volume);
}

// --- effects ---------------------------------------------------------------------

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!load(file, Kind::Effect)) return kNoSound;
    // The id is used up even when the back end refuses the effect: if 5 finds no channel, the next
    // attempt gets 6, and no id is handed out for two sounds.
    unsigned id = nextId_++;
    if (!backend_->playEffect(id, file, {loop, pitch, pan, gain})) {
        PC_LOGW("audio: no free channel for '%s'", file.c_str());
        return kNoSound;
    }
    played_.push_back({now(), id, file, loop});
    // The 1001st entry pushes out the oldest. That sound may still be playing; it just no longer
    // appears in the snapshot.
    if (played_.size() > kEffectLogSize) played_.pop_front();
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    if (id != kNoSound) backend_->stopEffect(id);
}
void AudioEngine::pauseEffect(unsigned id) {
    if (id != kNoSound) backend_->pauseEffect(id);
}
void AudioEngine::resumeEffect(unsigned id) {
    if (id != kNoSound) backend_->resumeEffect(id);
}
EffectState AudioEngine::effectState(unsigned id) {
    return id == kNoSound ? EffectState::Stopped : backend_->effectState(id);
}
void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }
void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    backend_->setEffectsVolume(volume);
}

void AudioEngine::preloadEffect(const std::string& file) { load(file, Kind::Effect); }

// Also forgets a failure, so a sound fixed on disk can be tried again.
void AudioEngine::unloadEffect(const std::string& file) {
    bad_.erase(file);
    backend_->unloadEffect(file);
}

// --- snapshot --------------------------------------------------------------------

nlohmann::json AudioEngine::snapshot() {
    nlohmann::json effects = nlohmann::json::array();
    // The state is asked for now, while t is the time the effect was started.
    for (const auto& e : played_)
        effects.push_back({{"t", e.t}, {"id", e.id}, {"file", e.file}, {"loop", e.loop},
                           {"state", effectStateName(backend_->effectState(e.id))}});
    return {{"music",
             {{"file", musicFile_},
              {"playing", backend_->musicPlaying()},
              {"paused", backend_->musicPaused()},
              {"loop", musicLoop_},
              {"volume", reported(musicVolume_)}}},
            {"effect_volume", reported(effectsVolume_)},
            {"effects", effects}};
}

}  // namespace pc
