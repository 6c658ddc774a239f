// PHand_Indication: the bath's own hint and reward layer. A pointing hand
// that blinks at a place or glides between two, a bouncing arrow, two rings
// (parked: no bath step pulses them), a star burst or a full-screen burst
// with a random spoken praise, and the bath's tap sound. It holds no game
// state: every operation is one action sequence on one of its sprites, and
// the bath stages hide a sprite before starting a new hint on it.
//
// A repeat count is passed as int and used as an unsigned cycle count, so -1
// is practically endless.
#pragma once

#include <string>

#include "engine/scene/layer.h"

namespace pc {
class Sprite;
class ParticleSystem;
class Scene;
}  // namespace pc

class PHand_Indication : public pc::Layer {
public:
    static pc::Ptr<PHand_Indication> create();
    static pc::Ptr<pc::Scene> createScene();
    bool init() override;
    std::string className() const override { return "PHand_Indication"; }
    std::string typeName() const override { return "PHand_Indication"; }

    void HideHand();
    void HideRound1();
    void HideArrow1();
    void TapSound();
    void Blink(pc::Vec2 pos, int rotation, float delay, float scale, int repeat);
    void OneWayMove(pc::Vec2 from, pc::Vec2 to, int rotation, float delay, float scale, int repeat);
    void ArrowHint(pc::Vec2 pos, int rotation, float delay, float scale, int repeat);
    // Reward burst at `pos` after `delay`; with `fullScreen` the window's
    // centre and the big burst instead.
    void Particle(pc::Vec2 pos, float delay, bool fullScreen);
    void Apprisiation();

    // Public: the first bath stage takes a tap on the blinking hand, and the
    // tests read the sprites.
    pc::Sprite* hand = nullptr;
    pc::Sprite* ring1 = nullptr;
    pc::Sprite* ring2 = nullptr;
    pc::Sprite* arrow = nullptr;
    pc::ParticleSystem* starBurst = nullptr;
    pc::ParticleSystem* screenBurst = nullptr;

    static constexpr pc::Vec2 kArrowPark{10000, 10000};
    static constexpr int kPraiseCount = 11;
    static const char* const kPraise[kPraiseCount + 1];  // 1..11

private:
    float designScale() const;
};
