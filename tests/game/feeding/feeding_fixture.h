// The feeding scenes on the in-process harness (silent audio, a store in a
// fresh folder, a bare service bridge). Helpers play them the way a child
// does: press on a node where it is drawn, move one step a frame, let go.
// Every point is a design-space (screen) point, so the same helpers play
// with and without the banner shrinking the layer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/platform/service_bridge.h"
#include "engine/storage/key_value_store.h"
#include "tests/game/game_env.h"
#include "tests/support/harness.h"

class Eating_Stage;

namespace pc::test {

class FeedingTest : public ::testing::Test, protected GameEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // The top banner is `px` pixels high on a 1024-pixel screen (0: hidden).
    void showBanner(int px);
    // Runs `scene` (over a plain scene, so a side game can pop) and returns its layer.
    template <class T>
    T* start(const Ptr<Scene>& scene, bool overBase = false) {
        run(scene, overBase);
        T* layer = h->findByType<T>();
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    void run(const Ptr<Scene>& scene, bool overBase);

    static Vec2 centre(const Node* n);
    // Where the puppy's mouth is drawn, on screen.
    static Vec2 drawnMouth(Eating_Stage& stage);
    void press(Vec2 p) { h->press(p.x, p.y); last_ = p; }
    void move(Vec2 p) { h->move(p.x, p.y); last_ = p; }
    void release() { h->release(last_.x, last_.y); }
    void tap(Vec2 p) { h->tap(p.x, p.y); last_ = p; }
    // Moves in `steps` frames from the last point to `to`.
    void glide(Vec2 to, int steps = 6);
    bool eventsOn() { return h->stage().events().isEnabled(); }
    // Advances a frame at a time until `done` holds or `limit` seconds pass.
    bool waitFor(const std::function<bool()>& done, double limit);
    std::string running() const;

    std::vector<std::string> effectsSince(double since);
    size_t count(const std::vector<std::string>& files, const std::string& file) const;


private:
    Vec2 last_;
};

}  // namespace pc::test
