// The teeth-cleaning scene on the in-process harness (silent audio, a store
// in a fresh folder, a bare service bridge). Helpers play the scene the way
// a child does: press on a tray item, rub the tool over a target one move a
// frame, let go, and wait for the next tool to be offered.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/teeth/teeth_clean_view.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/service_bridge.h"
#include "engine/storage/key_value_store.h"
#include "tests/game/game_env.h"
#include "tests/support/harness.h"

namespace pc::test {

class TeethTest : public ::testing::Test, protected GameEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Build the scene and wait until tray page 1 takes touches.
    void start();
    Teeth_Clean_View& v() { return *view; }

    // A press on tray item k (held: the tool is now in hand).
    void pick(int k);
    // The touch point that puts the working tip of the tool in hand on the
    // centre of `target` (per tool: the image's shift and contact square).
    Vec2 touchFor(Node* target) const;
    // One move a frame onto `target`.
    void rub(Node* target) { moveTo(touchFor(target)); }
    void moveTo(Vec2 p) { h->move(p.x, p.y); }
    void letGo() { h->release(last_.x, last_.y); }
    // Finish the tool of item k the way a child does, then wait until the
    // next tool can be picked. Returns the number of moves that worked.
    int playTool(int k);
    // Tools 1..k-1 played; tool k is on offer.
    void playUpTo(int k);
    void waitForNextTool();

    static Vec2 centre(Node* n);
    // Files of the effects played since `since` seconds, and their times.
    std::vector<std::string> effectsSince(double since);
    std::vector<double> timesOf(const std::string& file);
    bool effectLooping(const std::string& file);
    std::string effectState(const std::string& file);

    Teeth_Clean_View* view = nullptr;

private:
    Vec2 last_;
};

}  // namespace pc::test
