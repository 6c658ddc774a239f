// The colouring scenes on the in-process harness with a real (hidden,
// offscreen) GL context, since the canvas paints into render targets and
// tests taps against drawn pixels: silent audio, a store and the saved
// pictures in a fresh folder, a bridge whose banner height a test can set.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/coloring/color_levelscreen.h"
#include "activities/coloring/color_view.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/platform/service_bridge.h"
#include "engine/render/gl_renderer.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/harness.h"

namespace pc::test {

class ColoringTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void makeStage();

    // The program closed and started again over the same data folder: the
    // stage (and with it every file still being written) goes, a new one comes.
    void relaunch();
    void closeLaunch();

    // The chooser, run until it takes touches.
    void startChooser();
    // The canvas for `picture`, run until it takes touches (1.0 s).
    void startCanvas(int picture = 1);
    ColorView& v() { return *canvas; }

    static Vec2 centre(Node* n);
    void tapOn(Node* n) { h->tap(centre(n).x, centre(n).y); }
    // Tool t, then past the snapshot's follow-ups (0.1 s).
    void chooseTool(int t);
    // Turns the swatch page of the current tool to `page`, waiting out each turn.
    void showPage(int page);
    // Palette index `index` for the current tool: its page, then its swatch.
    void chooseColour(int index);
    // A stroke one move a frame.
    void stroke(Vec2 from, Vec2 to, int moves = 20);

    // The top banner takes `px` pixels of a 768-pixel-high screen.
    void setBanner(int px);
    // The screen pixel at design point p, after drawing a frame.
    Color4B screenPixel(Vec2 p);
    // The paint under design point p (premultiplied).
    Color4B paintAt(Vec2 p);

    // The design point deepest inside a region's shape (farthest from its
    // edge), wherever the art puts it.
    Vec2 inside(Sprite* region);
    // A design point both regions cover (where neighbours meet under their
    // line), if they meet.
    std::optional<Vec2> meeting(Sprite* a, Sprite* b);
    // Whether the line art covers the design point.
    bool onLine(Vec2 p);
    // Until every picture file queued so far is written.
    void waitForFiles();

    std::vector<std::string> effectsSince(double since);

public:
    // Warnings logged since the test began.
    std::vector<std::string> warningLines();

protected:
    std::string dataFile(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
    int bannerPx = 0;
    std::vector<std::pair<LogLevel, std::string>> logged;
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<ServiceBridge> bridge;
    std::unique_ptr<Harness> h;
    std::unique_ptr<GLRenderer> renderer;
    Color_Levelscreen* chooser = nullptr;
    ColorView* canvas = nullptr;
};

// Premultiplied colour within a tolerance.
::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3);

}  // namespace pc::test
