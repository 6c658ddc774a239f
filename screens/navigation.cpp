/*
 * Holds two replaceable callbacks, one opening the exit popup and one building the next scene, so
 * the shared panel needs no knowledge of those screens. Installing again overwrites the earlier
 * callback, and an empty one leads to the fallback.
 */
#include "screens/navigation.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

namespace pc::game {
namespace {
// A static inside the function is built on first use, so installing works however early it
// happens.
ExitPopupOpener& opener() {
    static ExitPopupOpener fn;
    return fn;
}
SceneFactory& nextFactory() {
    static SceneFactory fn;
    return fn;
}
}  // namespace

void setExitPopupOpener(ExitPopupOpener fn) { opener() = std::move(fn); }
void setNextSceneFactory(SceneFactory fn) { nextFactory() = std::move(fn); }

void openExitPopup(Trelli_Setting_Panal* panel) {
    if (opener()) {
        opener()(panel);
        return;
    }
    // No confirmation screen: carry on where the child was.
    PC_LOGW("home: no exit confirmation installed; resuming");
    if (Stage* s = Stage::current()) s->resume();
    if (AudioEngine* a = AudioEngine::current()) {
        a->resumeAllEffects();
        a->resumeBackgroundMusic();
    }
}

Ptr<Scene> createNextScene() {
    if (nextFactory()) return nextFactory()();
    PC_LOGW("next: no loading screen installed");
    return nullptr;
}

}  // namespace pc::game
