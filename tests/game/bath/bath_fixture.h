// Both bath stages on the in-process harness (the generated content pack,
// silent audio on the stage clock, a store in a fresh folder, a bare service
// bridge). Helpers play a stage the way a child does: a tap on what a step
// offers, a press on a thumbnail, one move a frame with the tool, letting go.
// Points are given in the stage layer's own space and carried to the screen,
// so the same helpers play with the banner shown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/bath/wembo_bath_view1.h"
#include "activities/bath/wembo_bath_view2.h"
#include <nlohmann/json.hpp>

#include "engine/audio/audio_engine.h"
#include "engine/platform/service_bridge.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/harness.h"

namespace pc::test {

class BathTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The ad side reports a top banner of `px` pixels on a 768 high screen.
    void showBanner(int px);

    // --- first stage ------------------------------------------------------------
    void startV1();
    WemboBathView1& v1() { return *view1; }
    // Steps 1..n-1 done; the stage waits for step n (2..9).
    void playV1UpTo(int n);
    void tapTap();
    void fillTub();
    void dropToy(int c);
    int rubTowel();         // moves until the towel is done
    void pickAll();         // every thorn and leaf into the tray
    void pourShampoo();
    void lather();
    int rinse();            // moves until rinsed

    // --- second stage -----------------------------------------------------------
    void startV2();
    WemboBathView2& v2() { return *view2; }
    void playV2UpTo(int tool);  // tools before `tool` done, `tool` on offer
    int wipeDrops();
    void dry();
    void strokeFur();
    int brushTeeth();
    void clipNails();

    // --- a child who follows the hand --------------------------------------------------
    // The hint hand's glide as the child sees it, watched for one stroke
    // (1.6 s of game time): where it starts and where it rests at its end.
    struct Glide {
        Vec2 from, to;
    };
    Glide watchGlide();
    // A child's try: a press at the glide's start, a move a frame along it
    // to its end missed by `aim`, rubbing 10 either way there for
    // `rubMoves` moves; the finger stays down.
    void followGlide(const Glide& g, Vec2 aim, int rubMoves);
    // A child's aim for try `n`: up to 15 off, a new way each try.
    static Vec2 aimOf(int n);

    // --- touches in the layer's space ------------------------------------------------
    Layer* layer() const;
    Vec2 screen(Vec2 inLayer) const;
    Vec2 screenOf(const Node* n) const;  // centre of n's box, on screen
    void press(Vec2 inLayer);
    void pressOn(const Node* n);
    void move(Vec2 inLayer);
    void letGo();
    void tapOn(const Node* n);

    // Effects played with this file, oldest first.
    nlohmann::json effects();
    std::vector<std::string> effectFiles();
    size_t count(const std::string& file);
    std::vector<double> timesOf(const std::string& file);
    std::string stateOf(const std::string& file);  // of the last one

    std::filesystem::path dir;
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<ServiceBridge> bridge;
    std::unique_ptr<Harness> h;
    WemboBathView1* view1 = nullptr;
    WemboBathView2* view2 = nullptr;

private:
    Vec2 last_;
};

}  // namespace pc::test
