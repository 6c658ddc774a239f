/*
 * Plays sounds in the browser through Web Audio. open() installs one JavaScript object on Module,
 * and the C++ methods pass ids, names and numbers to it through small EM_JS bridges. Sounds,
 * channels and volumes live on the page side, so open() has to succeed before the other calls.
 * Files are read from Emscripten's file system and decoded asynchronously; a play requested
 * meanwhile waits for the buffer. Music and effects share one sound table and the same channel
 * code.
 */
#include "engine/audio/web_audio_backend.h"

#include <emscripten.h>

namespace pc {
namespace {

// The page side: one object on Module holding the context, the decoded
// sounds and what plays. Channel 0 is the music; effects use their ids.
EM_JS(int, pc_wa_install, (), {
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return 0;
    var ctx;
    try { ctx = new AC(); } catch (e) { return 0; }
    var clamp = function(g) { return g > 0 ? (g < 1 ? g : 1) : 0; };
    var A = {
        ctx : ctx, sounds : {}, chans : {}, effectsVolume : 1, musicVolume : 1,
        load : function(name, path) {
            // The entry exists from the moment decoding starts, so a name still decoding, or one
            // that failed, also returns 1 and is not read again until it is unloaded.
            if (A.sounds[name]) return 1;
            var bytes;
            try { bytes = FS.readFile(path); } catch (e) { return 0; }
            var s = {buffer : null, failed : false, waiting : []};
            A.sounds[name] = s;
            // decodeAudioData detaches the buffer it is given, so it gets a copy of its own.
            ctx.decodeAudioData(bytes.slice().buffer).then(function(b) {
                // Set before the waiting callbacks run: they call A.start, which would queue them
                // again if the buffer were still null.
                s.buffer = b;
                s.waiting.forEach(function(f) { f(); });
                s.waiting = [];
            }, function() {
                s.failed = true;
                console.warn("puppycare: the browser cannot decode " + name);
            });
            // Means the file was read, not that it can be decoded; that is known only later.
            return 1;
        },
        gainOf : function(c) { return c.id === 0 ? clamp(A.musicVolume) : clamp(c.gain * A.effectsVolume); },
        start : function(c) {
            var s = A.sounds[c.name];
            // Channel states are 0 playing, 1 paused and 2 stopped; stateOf() relies on the same
            // numbers.
            if (!s || s.failed) { c.state = 2; return; }
            // By the time the buffer arrives the channel may be paused or stopped, hence the state
            // check. A pause and resume while waiting queues a second callback, and the src check
            // keeps it from starting the sound twice.
            if (!s.buffer) { s.waiting.push(function() { if (c.state === 0 && !c.src) A.start(c); }); return; }
            // A source node can be started only once, so every start and resume makes a new one.
            var src = ctx.createBufferSource();
            src.buffer = s.buffer;
            src.loop = c.loop;
            src.connect(c.gainNode);
            // onended also fires after stop(). halt() clears c.src first, so an old source fails
            // this comparison and a pause is not taken for the end of the sound.
            src.onended = function() { if (c.src === src) { c.src = null; if (c.state === 0) c.state = 2; } };
            c.src = src;
            c.startedAt = ctx.currentTime;
            // The offset of a loop adds up over its passes: a 2 s loop paused after 5 s goes on at
            // 1 s.
            src.start(0, c.loop ? c.offset % s.buffer.duration : c.offset);
        },
        play : function(id, name, loop, pan, gain) {
            A.stop(id);
            var c = {id : id, name : name, loop : !!loop, gain : gain, state : 0, offset : 0, src : null};
            c.gainNode = ctx.createGain();
            c.gainNode.gain.value = A.gainOf(c);
            // Music, and effects in browsers without a stereo panner, go straight to the output
            // and ignore pan.
            if (ctx.createStereoPanner && id !== 0) {
                var p = ctx.createStereoPanner();
                p.pan.value = Math.max(-1, Math.min(1, pan));
                c.gainNode.connect(p);
                p.connect(ctx.destination);
            } else {
                c.gainNode.connect(ctx.destination);
            }
            A.chans[id] = c;
            A.start(c);
        },
        halt : function(c) {
            // No source means the sound is still waiting for its buffer or has ended, so the
            // offset stays as it is.
            if (!c.src) return;
            var src = c.src;
            c.src = null;
            // Adds to earlier stretches: 3 s played, a pause, then 2 s more gives 5.
            c.offset += ctx.currentTime - c.startedAt;
            try { src.stop(); } catch (e) {}
        },
        stop : function(id) {
            var c = A.chans[id];
            if (!c) return;
            A.halt(c);
            // A callback waiting for the buffer may still hold this object after it leaves the
            // table; state 2 stops it from playing.
            c.state = 2;
            delete A.chans[id];
        },
        pause : function(id) {
            var c = A.chans[id];
            if (c && c.state === 0) { A.halt(c); c.state = 1; }
        },
        resume : function(id) {
            var c = A.chans[id];
            // The state changes first because a start that has to wait for the buffer goes ahead
            // only in state 0.
            if (c && c.state === 1) { c.state = 0; A.start(c); }
        },
        state : function(id) { var c = A.chans[id]; return c ? c.state : 2; },
        each : function(f) { Object.keys(A.chans).forEach(function(k) { if (+k !== 0) f(+k); }); },
        regain : function() { Object.keys(A.chans).forEach(function(k) { var c = A.chans[k]; c.gainNode.gain.value = A.gainOf(c); }); },
        unload : function(name) {
            // Object.keys returns a separate list, so A.stop can delete channels during the loop.
            // Channel 0 is left out: music of this name plays on.
            Object.keys(A.chans).forEach(function(k) { if (A.chans[k].name === name && +k !== 0) A.stop(+k); });
            delete A.sounds[name];
        }
    };
    Module.pcAudio = A;
    return 1;
});

EM_JS(int, pc_wa_load, (const char* name, const char* path), {
    return Module.pcAudio.load(UTF8ToString(name), UTF8ToString(path));
});
EM_JS(void, pc_wa_play, (unsigned id, const char* name, int loop, float pan, float gain), {
    Module.pcAudio.play(id, UTF8ToString(name), loop, pan, gain);
});
EM_JS(void, pc_wa_stop, (unsigned id), { Module.pcAudio.stop(id); });
EM_JS(void, pc_wa_pause, (unsigned id), { Module.pcAudio.pause(id); });
EM_JS(void, pc_wa_resume, (unsigned id), { Module.pcAudio.resume(id); });
EM_JS(int, pc_wa_state, (unsigned id), { return Module.pcAudio.state(id); });
EM_JS(void, pc_wa_each, (int what), {
    var A = Module.pcAudio;
    A.each(what === 0 ? A.stop : what === 1 ? A.pause : A.resume);
});
// Stores the volume, then recomputes the gain of all channels, so sounds already playing change
// too.
EM_JS(void, pc_wa_volume, (int music, float v), {
    var A = Module.pcAudio;
    if (music) A.musicVolume = v; else A.effectsVolume = v;
    A.regain();
});
EM_JS(void, pc_wa_unload, (const char* name), { Module.pcAudio.unload(UTF8ToString(name)); });

constexpr unsigned kMusic = 0;
// These values must match the tests in pc_wa_each, where anything other than 0 or 1 resumes.
constexpr int kStopAll = 0, kPauseAll = 1, kResumeAll = 2;

EffectState stateOf(int s) { return s == 0 ? EffectState::Playing : s == 1 ? EffectState::Paused : EffectState::Stopped; }

}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::open(std::string& why) {
    if (!pc_wa_install()) {
        why = "this browser has no Web Audio";
        return nullptr;
    }
    return std::make_unique<WebAudioBackend>();
}

bool WebAudioBackend::loadMusic(const std::string& name, const std::string& path) {
    return pc_wa_load(name.c_str(), path.c_str()) != 0;
}
// Pan and gain are placeholders here: for id 0 the page side uses musicVolume alone and adds no
// panner.
void WebAudioBackend::playMusic(const std::string& name, bool loop) { pc_wa_play(kMusic, name.c_str(), loop, 0, 1); }
void WebAudioBackend::pauseMusic() { pc_wa_pause(kMusic); }
void WebAudioBackend::resumeMusic() { pc_wa_resume(kMusic); }
void WebAudioBackend::stopMusic() { pc_wa_stop(kMusic); }
// A track still being decoded already counts as playing.
bool WebAudioBackend::musicPlaying() { return pc_wa_state(kMusic) == 0; }
bool WebAudioBackend::musicPaused() { return pc_wa_state(kMusic) == 1; }
void WebAudioBackend::setMusicVolume(float volume) { pc_wa_volume(1, volume); }

bool WebAudioBackend::loadEffect(const std::string& name, const std::string& path) {
    return pc_wa_load(name.c_str(), path.c_str()) != 0;
}
void WebAudioBackend::unloadEffect(const std::string& name) { pc_wa_unload(name.c_str()); }
bool WebAudioBackend::playEffect(unsigned id, const std::string& name, const EffectParams& p) {
    // Id 0 is the music channel, so an effect played on it would replace the music.
    if (id == kMusic) return false;
    pc_wa_play(id, name.c_str(), p.loop, p.pan, p.gain);
    return true;
}
void WebAudioBackend::stopEffect(unsigned id) {
    if (id != kMusic) pc_wa_stop(id);
}
void WebAudioBackend::pauseEffect(unsigned id) {
    if (id != kMusic) pc_wa_pause(id);
}
void WebAudioBackend::resumeEffect(unsigned id) {
    if (id != kMusic) pc_wa_resume(id);
}
// The page side skips channel 0 in these three calls, so the music is not affected.
void WebAudioBackend::stopAllEffects() { pc_wa_each(kStopAll); }
void WebAudioBackend::pauseAllEffects() { pc_wa_each(kPauseAll); }
void WebAudioBackend::resumeAllEffects() { pc_wa_each(kResumeAll); }
// An id with no channel gives state 2, so unknown effects read as stopped.
EffectState WebAudioBackend::effectState(unsigned id) { return id == kMusic ? EffectState::Stopped : stateOf(pc_wa_state(id)); }
void WebAudioBackend::setEffectsVolume(float volume) { pc_wa_volume(0, volume); }

}  // namespace pc
