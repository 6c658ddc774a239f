// Hand_Indication: the transparent full-screen overlay an activity adds on
// top of its content. It owns a pointing hand, a pulsing ring and a bouncing
// arrow (each parked out of view when idle) and plays the particle bursts,
// sparkle sounds and praise that reward a finished step. Every operation
// starts one action sequence and returns at once; the caller hides a hint
// when it is no longer wanted. The layer handles no touches.
//
// A repeat count is passed as int and used as an unsigned cycle count, so -1
// is practically endless.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/layer.h"

namespace pc {
class Sprite;
class ParticleSystem;
class Scene;
}  // namespace pc

class Hand_Indication : public pc::Layer {
public:
    static pc::Ptr<Hand_Indication> create();
    // A new overlay added to `parent` at local z `z` and published in
    // `published`, the global the scene's callbacks reach it by.
    static Hand_Indication* addTo(pc::Node* parent, pc::WeakPtr<Hand_Indication>& published, int z);
    static pc::Ptr<pc::Scene> createScene();
    bool init() override;
    std::string className() const override { return "Hand_Indication"; }
    std::string typeName() const override { return "Hand_Indication"; }

    // --- the hand -----------------------------------------------------------
    void HideHand();
    void OneWayMove(pc::Vec2 from, pc::Vec2 to, int rotation, float delay, float scale, int repeat);
    void TowWayMove(pc::Vec2 a, pc::Vec2 b, int rotation, float delay, float scale, int repeat);
    void TapEffect(pc::Vec2 pos, float delay, float scale, int repeat, int rotation);

    // --- ring and arrow -----------------------------------------------------
    void Round1Indi1(pc::Vec2 pos, float delay, int repeat);
    void HideRound1();
    void Arrow1Indi(pc::Vec2 pos, float delay, int repeat);
    void HideArrow1();

    // --- rewards ------------------------------------------------------------
    void Particle(pc::Vec2 pos, float delay, bool phaseComplete, const std::string& file);
    void Particle_WithOut_Appriciation(pc::Vec2 pos, float delay, float scale, const std::string& file);
    void Particle_WithOut_SFX(pc::Vec2 pos, float delay, float scale, const std::string& file);

    // Public so scenes can use a shown hint as a drop target.
    pc::Sprite* hand = nullptr;
    pc::Sprite* ring = nullptr;
    pc::Sprite* arrow = nullptr;
    // The systems of the last Particle call with the flag clear / set.
    pc::ParticleSystem* burst = nullptr;
    pc::ParticleSystem* phaseBurst = nullptr;

    static constexpr pc::Vec2 kPark{10000, 10000};

private:
    pc::ParticleSystem* addStoppedSystem(const std::string& file, pc::Vec2 pos, float scale);
};

namespace pc::game {
// A scene that spreads its hints over several overlays (numbered 1..count)
// clears them all at once: each one's hand, arrow and ring, in that order.
void hideAllHints(const WeakPtr<Hand_Indication>* overlays, int count);
// The full-screen burst that ends the cleaning room, the doctor and the teeth
// cleaning: from (512, 384), half a second after the last step.
void finishBurst(Hand_Indication* overlay);
// The one that ends the feeding, the house and the dress-up: from the middle
// of the screen, 0.2 s after the last step.
void finishBurstAtCentre(Hand_Indication* overlay);
}  // namespace pc::game
