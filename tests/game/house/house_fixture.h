// The house-making scene on the in-process harness (silent audio, a store in
// a fresh folder, a bare service bridge). Helpers play it the way a child
// does: press on a piece or a tool, move it so its working part lies on the
// target, let go; and one helper per stage plays the stages before a test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/house/house_making.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/service_bridge.h"
#include "engine/storage/key_value_store.h"
#include "tests/game/game_env.h"
#include "tests/support/harness.h"

namespace pc::test {

class HouseTest : public ::testing::Test, protected GameEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // A top banner of `pixels` on a screen 1024 pixels high: the scene's
    // layer shrinks, so layer points and screen points differ. Before start().
    void showBanner(int pixels);
    // Build the scene and wait until the wall items take touches.
    void start();
    // Where a point of the scene's layer is on the screen.
    Vec2 screen(Vec2 layerPoint) const;
    House_Making& v() { return *view; }

    static Vec2 centre(Node* n);
    void press(Vec2 p) { last_ = p, h->press(p.x, p.y); }
    void moveTo(Vec2 p) { last_ = p, h->move(p.x, p.y); }
    void letGo() { h->release(last_.x, last_.y); }
    void tap(Vec2 p) { h->tap(p.x, p.y); }
    Vec2 last() const { return last_; }

    // Touch points that put the carried thing's working part on a target.
    Vec2 wallTouch(int k) const;
    Vec2 roofTouch(int c) const;
    Vec2 drillTouch(int hole) const;
    Vec2 nailTouch(int nail) const;
    Vec2 hammerTouch(int nail) const;
    Vec2 paintTouch() const;

    // One placement each, then let go and wait until the next one is offered.
    void placeWall(int k);
    void placeRoof(int c);
    void drillHole(int i);
    void setNail(int i);
    void driveNail(int i);
    // Every stage before `counter` played in table order.
    void playUntil(int counter);
    // Paint, then wait for the hue slider.
    void paint();
    void slideHue(float y);
    void name(int a);

    std::vector<double> timesOf(const std::string& file);

    House_Making* view = nullptr;

private:
    Vec2 last_;
};

}  // namespace pc::test
