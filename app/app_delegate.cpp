/*
 * Brings the game up on an existing stage, then stops and restarts the frame loop as the app
 * leaves and returns. Launch records the device's frame size in the globals, fixes the design
 * size, starts the music and runs the first scene last, so that scene finds all of this in place.
 * Without a stage, launch ends early; a missing audio engine or store only skips its own steps.
 */
#include "app/app_delegate.h"

#include "app/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/scene/stage.h"
#include "engine/storage/key_value_store.h"

using namespace pc;

namespace {
constexpr float kDesignW = 768, kDesignH = 1024;
constexpr float kFirstMusicVolume = 0.2f;
constexpr float kMusicVolume = 0.3f;
constexpr float kEffectsVolume = 1.2f;
}  // namespace

bool AppDelegate::applicationDidFinishLaunching(const std::function<Ptr<Scene>()>& firstScene) {
    Stage* stage = Stage::current();
    if (!stage) {
        PC_LOGE("start-up: no stage");
        return true;
    }
    // The device's frame size, before the design resolution is fixed.
    Size frame = stage->view().getFrameSize();
    ResolutionSize = frame;
    Device_Resosultion_Height = frame.height;
    // Stretched to the whole frame on both axes, aspect ratio not kept.
    stage->view().setDesignSize(Size(kDesignW, kDesignH));
    PC_LOGI("Framesize.width=%f ,Framesize.height=%f", frame.width, frame.height);

    AudioEngine* audio = AudioEngine::current();
    if (audio) audio->setBackgroundMusicVolume(kFirstMusicVolume);
    // The key reads false only until the first launch sets it; the flush follows at once instead
    // of waiting for a later write.
    if (KeyValueStore* store = KeyValueStore::current(); store && !store->getBoolForKey(kFirstTimeKey, false)) {
        store->setBoolForKey(kFirstTimeKey, true);
        store->flush();
    }
    if (audio) {
        audio->playBackgroundMusic(kMusic, true);
        audio->setBackgroundMusicVolume(kMusicVolume);
        audio->setEffectsVolume(kEffectsVolume);
    }
    if (firstScene) stage->runWithScene(firstScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (Stage* s = Stage::current()) s->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    if (Stage* s = Stage::current()) s->startAnimation();
}
