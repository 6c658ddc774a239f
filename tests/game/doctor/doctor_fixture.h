// The doctor check-up on the in-process harness (silent audio, a store in a
// fresh folder, a bare service bridge). Helpers play the scene the way a
// child does: press on a panel item, put the finger on a target (where the
// hint arrow points), let go, and wait for the next tool to be offered.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/doctor/doctor_view.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/service_bridge.h"
#include "engine/storage/key_value_store.h"
#include "tests/game/game_env.h"
#include "tests/support/harness.h"

namespace pc::test {

class DoctorTest : public ::testing::Test, protected GameEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Build the scene and wait until panel page 1 takes touches.
    void start();
    Doctor_View& v() { return *view; }

    // A press on panel item k (held: the tool is in hand if it could be picked).
    void pick(int k);
    // Where a child puts its finger for `target` (design space): the centre
    // of its box, or a hint arrow's tip; the same on the scene's layer (the
    // two differ while the layer is shrunk under the top banner).
    Vec2 touchFor(Node* target) const;
    Vec2 layerTouchFor(Node* target) const;
    // A point of the layer in design space, and the centre of a node's box in
    // its parent's space (the layer's, for the puppy's parts and the hints).
    Vec2 world(Vec2 onLayer) const;
    static Vec2 onLayer(Node* n);
    void moveOnto(Node* target);
    void moveTo(Vec2 p);
    void letGo();
    // Plays tool k to its end the way a child does and waits until the next
    // tool can be picked (for the x-ray: until the jigsaw has been pushed).
    void playTool(int k);
    // Tools 1..k-1 played; tool k is on offer.
    void playUpTo(int k);
    // One thorn: grip it, carry it onto the hand over the plate, let go.
    void pluckThorn(int k);
    // The jigsaw's three pieces dragged home, then its pop and the doctor's
    // continuation.
    void winJigsaw();

    static Vec2 centre(Node* n);
    std::vector<double> timesOf(const std::string& file);
    std::string effectState(const std::string& file);
    bool eventsOn();

    Doctor_View* view = nullptr;

private:
    Vec2 last_;
};

}  // namespace pc::test
