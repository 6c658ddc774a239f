// Shared set-up for the pixel tests: one hidden GL context for the process,
// a GL renderer on a harness stage, a temporary asset folder where tests
// write their own pictures, and read-back helpers. No context is a failure,
// never a skip.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_context.h"
#include "engine/render/gl_renderer.h"
#include "tests/support/harness.h"

namespace pc::test {

using PixelFn = std::function<Color4B(int x, int y)>;  // straight alpha, y = 0 is the top row

class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a PNG in the temporary asset folder; returns its full path.
    std::string writePng(const std::string& name, int w, int h, const PixelFn& fn);
    std::string writeSolidPng(const std::string& name, int w, int h, Color4B c) {
        return writePng(name, w, h, [c](int, int) { return c; });
    }
    // A scene with the given children, run and drawn for one frame.
    Scene* show(const std::vector<Ptr<Node>>& nodes);
    void drawFrame() { harness->frames(1); }
    // The screen pixel at design point (x, y) (origin bottom-left).
    Color4B pixel(int x, int y);
    // Log lines captured since SetUp.
    std::vector<std::string> logLines;

    std::unique_ptr<Harness> harness;
    std::unique_ptr<GLRenderer> renderer;
    std::string dir;

    static GLContext& context();
};

// Channel-by-channel comparison with a tolerance, printed readably.
::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance);
std::string describe(Color4B c);

}  // namespace pc::test
