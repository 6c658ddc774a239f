/*
 * Plays effects through the current audio engine, once or looping, and gives back ids that can
 * stop them. Without an engine the play functions return 0. Praise keeps its last id in Stop_SFX
 * so that the next one can cut it short.
 */
#include "common/sound_cues.h"

#include "app/globals.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"

namespace pc::game {

// Slot 0 is a filler, so the drawn number 1..7 indexes the table directly.
const char* const kPraiseFiles[8] = {
    nullptr,
    "Appriciation_awesome.mp3",
    "Appriciation_New_Excellent.mp3",
    "Appriciation_New_beautiful.mp3",
    "Appriciation_New_owsomegreat_look.mp3",
    "Appriciation_New_perfect.mp3",
    "Appriciation_New_Vary_Good.mp3",
    "Appriciation_New_Well_Done.mp3",
};

unsigned playCue(const char* file) {
    AudioEngine* audio = AudioEngine::current();
    return audio ? audio->playEffect(file, false, 1.0f, 0.0f, 1.0f) : 0;
}

unsigned playLoop(const char* file) {
    AudioEngine* audio = AudioEngine::current();
    return audio ? audio->playEffect(file, true, 1.0f, 0.0f, 1.0f) : 0;
}

void stopLoop(unsigned id) {
    if (AudioEngine* audio = AudioEngine::current()) audio->stopEffect(id);
}

// Only the pointer is captured, so the text must outlive the action; a string literal does.
Ptr<CallFunc> cueAction(const char* file) {
    return CallFunc::create([file] { playCue(file); });
}

// Any action running on `pacer` counts as the wait, so it should be a node that runs nothing else.
// Without audio the result is 0, not empty, and the wait still starts.
std::optional<unsigned> playPaced(Node* pacer, const char* file, float seconds) {
    if (pacer->getNumberOfRunningActions() != 0) return std::nullopt;
    pacer->runAction(DelayTime::create(seconds));
    return playCue(file);
}

}  // namespace pc::game

void TAP_SOUND() { pc::game::playCue("button_press.mp3"); }
void PanalCome_SOUND() { pc::game::playCue("Panel_Entry.mp3"); }
void PanalOut_SOUND() { pc::game::playCue("Tool_Exit.mp3"); }

void Appriciation() {
    if (pc::AudioEngine* audio = pc::AudioEngine::current()) audio->stopEffect(Stop_SFX);
    int index = pc::sharedRandom().range(1, 7);
    // Stored only after the old id was used to stop the previous voice.
    Stop_SFX = pc::game::playCue(pc::game::kPraiseFiles[index]);
}
