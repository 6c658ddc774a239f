// espeak-ng in synchronous mode: every synthesised chunk is appended to the
// buffer of the call in progress. A bright, slightly slow voice suits a
// children's game.
#include "tools/assetgen/voice.h"

#include <cstdlib>
#include <mutex>

#include <espeak-ng/speak_lib.h>

namespace pc::assetgen {

namespace {

std::mutex gMutex;
int gRate = 0;  // 0 = not initialised, -1 = failed
std::vector<int16_t>* gTarget = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
    if (wav && gTarget) gTarget->insert(gTarget->end(), wav, wav + count);
    return 0;
}

}  // namespace

bool speak(const std::string& words, std::vector<int16_t>& pcm, int& rate, std::string& why) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gRate == 0) {
        gRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 500, nullptr, 0);
        if (gRate <= 0) {
            gRate = -1;
        } else {
            espeak_SetSynthCallback(collect);
            espeak_SetVoiceByName("en-us");
            espeak_SetParameter(espeakRATE, 140, 0);
            espeak_SetParameter(espeakPITCH, 75, 0);
            espeak_SetParameter(espeakRANGE, 80, 0);
        }
    }
    if (gRate < 0) {
        why = "the espeak-ng voice data is missing (package espeak-ng-data)";
        return false;
    }
    pcm.clear();
    gTarget = &pcm;
    // The synthesiser's breath noise draws from the C library's generator:
    // a fixed seed per phrase gives every build the same voices.
    std::srand(1);
    espeak_ERROR err = espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0,
                                    espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    gTarget = nullptr;
    if (err != EE_OK || pcm.empty()) {
        why = "espeak-ng produced no speech for \"" + words + "\"";
        return false;
    }
    rate = gRate;
    return true;
}

void shutdownVoice() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gRate > 0) espeak_Terminate();
    gRate = 0;
}

}  // namespace pc::assetgen
