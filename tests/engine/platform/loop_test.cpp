/*
 * Checks how elapsed wall-clock time turns into fixed steps of 1/60 s, and how the headless and
 * desktop platforms drive a Stage with them. Platform events are applied or SDL events handled
 * first, and a following runFrames or turn lets the scene hear them. A recorder scene writes down
 * what arrives, in design space, while hooks and a counting renderer show what the platform did
 * around the steps. The stage is declared before the platform that refers to it, so it outlives
 * it.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/fixed_step.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/window_size.h"
#include "engine/render/renderer.h"
#include "tests/engine/platform/recorder.h"

using namespace pc;
using pc::test::Heard;

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(FixedStepper, CatchesUpWithTheWallClockUpToItsCap) {
    struct Case {
        const char* name;
        std::vector<double> elapsed;
        std::vector<int> steps;
    };
    // Each row runs through one stepper, since the remainder carries over: two half frames make
    // one step, and the third of a frame after them makes none. Five seconds are worth 300 steps,
    // but 4 are run and the rest is dropped, so the next normal frame gives 1 again.
    const Case cases[] = {
        {"one step per frame", {kStep, kStep, kStep}, {1, 1, 1}},
        {"fast frames add up", {kStep / 2, kStep / 2, kStep / 3}, {0, 1, 0}},
        {"a late frame catches up", {kStep * 3}, {3}},
        {"a stall is capped and forgotten", {5.0, kStep}, {4, 1}},
        {"negative time counts as none", {-1.0, kStep}, {0, 1}},
    };
    for (const Case& c : cases) {
        FixedStepper s;
        std::vector<int> got;
        for (double e : c.elapsed) got.push_back(s.advance(e));
        EXPECT_EQ(got, c.steps) << c.name;
    }
}

TEST(FixedStepper, KeepsTheRemainderAndResets) {
    FixedStepper s(kStep, 2);
    EXPECT_EQ(s.advance(kStep * 1.5), 1);
    EXPECT_NEAR(s.owed(), kStep * 0.5, 1e-9);
    s.reset();
    // Without the reset, the half step still owed would make this 1.25 steps and return 1.
    EXPECT_EQ(s.advance(kStep * 0.75), 0);
    // With 0.75 already owed, 10.75 steps are due; the cap of 2 applies, and the excess is cleared
    // and not kept for later.
    EXPECT_EQ(s.advance(kStep * 10), 2);
    EXPECT_EQ(s.owed(), 0.0);
}

TEST(WindowSize, ParsesWidthByHeight) {
    int w = 1, h = 1;
    EXPECT_TRUE(parseWindowSize("576x768", w, h));
    EXPECT_EQ(w, 576);
    EXPECT_EQ(h, 768);
    // Besides broken syntax, the list holds well-formed sizes that are out of range: 10x10 is too
    // small and 100000x100 too large. A capital X and a leading space are refused as well.
    for (const char* bad : {"", "576", "576x", "x768", "576x768x2", "-5x100", "10x10", "576X768", "a x b",
                            "100000x100", " 576x768"}) {
        // Reset before each text, so the check on w shows that a refused text leaves it as it was.
        w = h = 1;
        EXPECT_FALSE(parseWindowSize(bad, w, h)) << bad;
        EXPECT_EQ(w, 1) << bad;
    }
}

TEST(HeadlessPlatform, EachFrameIsExactlyOneSixtiethOfVirtualTime) {
    Stage stage;
    stage.runWithScene(Scene::create());
    HeadlessPlatform platform(stage);
    EXPECT_EQ(platform.runFrames(90), 90u);
    EXPECT_EQ(stage.frame(), 90u);
    EXPECT_DOUBLE_EQ(stage.time(), 1.5);
}

TEST(HeadlessPlatform, RunsUntilTheStageEndsAndSavesOnce) {
    Stage stage;
    auto scene = Scene::create();
    stage.runWithScene(scene);
    // Half a second of virtual time is 30 frames, which is the frame count expected below. The
    // 1000 passed to runUntilEnded is only a limit.
    scene->scheduleOnce([&](float) { stage.end(); }, "end", 0.5f);
    HeadlessPlatform platform(stage);
    int quits = 0;
    platform.hooks.onQuit = [&] { ++quits; };
    EXPECT_EQ(platform.runUntilEnded(1000), 0);
    EXPECT_TRUE(stage.hasEnded());
    EXPECT_EQ(stage.frame(), 30u);
    // An ended stage gets no more frames, and asking for them does not fire onQuit again.
    EXPECT_EQ(platform.runFrames(10), 0u);
    EXPECT_EQ(quits, 1);
}

TEST(Platform, BackgroundStopsTheFrameLoopAndForegroundResumesIt) {
    Stage stage;
    std::vector<Heard> heard;
    pc::test::runRecorder(stage, heard);
    HeadlessPlatform platform(stage);
    std::vector<std::string> hooks;
    platform.hooks.onBackground = [&] { hooks.push_back("background"); };
    platform.hooks.onForeground = [&] { hooks.push_back("foreground"); };
    platform.runFrames(3);
    platform.apply(PlatformEvent::of(PlatformEvent::Kind::Background));
    platform.apply(PlatformEvent::of(PlatformEvent::Kind::Background));  // already away
    platform.apply(PlatformEvent::keyEvent(KeyCode::Back, true));
    // While in the background these 30 frames are not run: the frame count stays at 3 and the key
    // stays undelivered.
    platform.runFrames(30);
    EXPECT_EQ(stage.frame(), 3u);
    EXPECT_TRUE(heard.empty());
    platform.apply(PlatformEvent::of(PlatformEvent::Kind::Foreground));
    platform.runFrames(1);
    EXPECT_EQ(stage.frame(), 4u);
    ASSERT_EQ(heard.size(), 1u);  // the key waited for the scene to come back
    EXPECT_EQ(hooks, (std::vector<std::string>{"background", "foreground"}));
}

TEST(Platform, ResizeStretchesTheDesignSpaceToTheNewWindow) {
    Stage stage;
    std::vector<Heard> heard;
    pc::test::runRecorder(stage, heard);
    HeadlessPlatform platform(stage);
    Size told;
    platform.hooks.onResize = [&](Size s) { told = s; };
    platform.apply(PlatformEvent::resize({384, 512}));
    platform.apply(PlatformEvent::touch(TouchPhase::Began, 0, {96, 128}));
    platform.apply(PlatformEvent::resize({0, 512}));  // ignored
    platform.runFrames(1);
    EXPECT_EQ(told, Size(384, 512));
    EXPECT_EQ(stage.view().getFrameSize(), Size(384, 512));
    ASSERT_EQ(heard.size(), 1u);
    // The window is half the 768 x 1024 design size, so x is 96 * 2 = 192 and y is 1024 - 128 * 2
    // = 768.
    EXPECT_EQ(heard[0].at, Vec2(192, 768));  // window y grows downwards
}

TEST(HeadlessPlatform, AnOffscreenWindowGivesTheStageARendererWhileItLives) {
    Stage stage;
    stage.runWithScene(Scene::create());
    {
        // The inner block ends the platform's life before the stage's, so the checks after it see
        // the stage with its renderer taken away.
        HeadlessPlatform platform(stage);
        ASSERT_TRUE(platform.openOffscreen(96, 128));
        EXPECT_TRUE(platform.hasWindow());
        EXPECT_EQ(stage.view().getFrameSize(), Size(96, 128));
        ASSERT_NE(stage.renderer(), nullptr);
        EXPECT_FALSE(stage.renderer()->isNull());
        EXPECT_EQ(platform.runFrames(3), 3u);
    }
    EXPECT_EQ(stage.renderer(), nullptr);
    stage.step(1.f / 60);  // nothing left pointing at the closed window
}

// Counts what it is asked to draw.
struct CountingRenderer : Renderer {
    // Goes up in beginFrame, so it counts drawn frames and not simulation steps.
    int frames = 0;
    void beginFrame(Color4F) override { ++frames; }
    void endFrame() override {}
};

TEST(DesktopPlatform, CatchUpStepsDrawOnlyOnce) {
    Stage stage;
    std::vector<Heard> heard;
    pc::test::runRecorder(stage, heard);
    CountingRenderer renderer;
    stage.setRenderer(&renderer);
    DesktopPlatform platform(stage, {});
    // No window needed: turn() works on whatever SDL has queued (nothing).
    EXPECT_TRUE(platform.turn(kStep * 3));
    // Three steps were due and all three ran, but only one picture was drawn for them.
    EXPECT_EQ(stage.frame(), 3u);
    EXPECT_EQ(renderer.frames, 1);
    // Half a step is not enough to run one, and a turn without a step draws nothing.
    EXPECT_TRUE(platform.turn(kStep / 2));
    EXPECT_EQ(stage.frame(), 3u);
    EXPECT_EQ(renderer.frames, 1);
    // Ten seconds far exceed the cap, so only kDefaultMaxSteps steps are added, again with a
    // single draw.
    EXPECT_TRUE(platform.turn(10.0));
    EXPECT_EQ(stage.frame(), 3u + FixedStepper::kDefaultMaxSteps);
    EXPECT_EQ(renderer.frames, 2);
    EXPECT_EQ(stage.renderer(), &renderer);
}

TEST(DesktopPlatform, SdlEventsArriveAsDesignSpaceTouchesAndKeys) {
    Stage stage;
    std::vector<Heard> heard;
    pc::test::runRecorder(stage, heard);
    DesktopPlatform platform(stage, {});
    // This window is 3/4 of the design size: x 288 becomes 384, and y 192 becomes 256 from the
    // top, which is 768 from the bottom.
    platform.apply(PlatformEvent::resize({576, 768}));
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 288;
    down.button.y = 192;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_BACKSPACE;
    for (const SDL_Event& e : {down, up, esc}) platform.handle(e);
    platform.turn(kStep);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].what, "began");
    EXPECT_EQ(heard[0].at, Vec2(384, 768));
    EXPECT_EQ(heard[1].what, "ended");
    EXPECT_EQ(heard[2].what, "pressed");
    EXPECT_EQ(heard[2].key, KeyCode::Back);
}

TEST(DesktopPlatform, WithoutADisplaySaysHowToRunHeadlessAndExitsWithTwo) {
    // The X11 driver with no server: there is no display.
    pc::test::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    // Null unsets DISPLAY, so the result does not depend on a display the machine running the test
    // may have.
    pc::test::ScopedEnv display("DISPLAY", nullptr);
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string& s) { lines.push_back(s); });
    Stage stage;
    stage.runWithScene(Scene::create());
    DesktopPlatform platform(stage, {});
    int quits = 0;
    platform.hooks.onQuit = [&] { ++quits; };
    EXPECT_EQ(platform.run(), kExitNoDisplay);
    // The sink refers to the local `lines`, and a failing ASSERT returns from the test at once, so
    // the sink is cleared before the first one.
    setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
    // The failure comes before the loop starts, so there was no run to quit and no frame was
    // stepped.
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(stage.frame(), 0u);
}

}  // namespace
