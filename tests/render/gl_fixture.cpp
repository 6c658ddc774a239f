/*
 * Builds and clears away the surroundings in which a pixel test draws. SetUp points the asset
 * roots and data folder at a new temporary folder, empties the shared caches and attaches a
 * GLRenderer to a new Harness stage. A test then writes pictures with writePng, passes nodes to
 * show, which draws one frame, and reads the result through pixel and colorNear. The GL context is
 * shared across the process; folder, harness and renderer belong to one test.
 */
#include "tests/render/gl_fixture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"

namespace pc::test {

// Made once and kept to the end of the process: destroying the window would
// unload the GL driver before the leak check, hiding whose allocations are whose.
GLContext& GLTest::context() {
    static GLContext* ctx = [] {
        auto* c = new GLContext;
        c->create(768, 1024, false);
        return c;
    }();
    return *ctx;
}

void GLTest::SetUp() {
    ASSERT_TRUE(context().valid()) << "no GL context from the video driver (SDL_VIDEODRIVER="
                                   << (std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "")
                                   << "): pixel tests cannot run";
    context().makeCurrent();
    char tmpl[] = "/tmp/pc_render_XXXXXX";
    // mkdtemp fills in the X's in place, so tmpl must be a writable array and dir is copied from
    // it afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    Files::setAssetRoots({dir});
    Files::setDataDir(dir);
    TextureCache::shared().purge();
    SpriteFrameCache::shared().removeAll();
    setLogSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
    harness = std::make_unique<Harness>();
    renderer = std::make_unique<GLRenderer>();
    renderer->setViewportSize(768, 1024);
    harness->stage().setRenderer(renderer.get());
}

void GLTest::TearDown() {
    // The sink captures this fixture, so it goes first.
    setLogSink(nullptr);
    // The stage was given a raw pointer to the renderer, so the harness must go before it.
    harness.reset();
    renderer.reset();
    TextureCache::shared().purge();
    SpriteFrameCache::shared().removeAll();
    // gtest runs TearDown even when SetUp stopped at an assertion, and dir is then still empty.
    if (!dir.empty()) std::filesystem::remove_all(dir);
}

std::string GLTest::writePng(const std::string& name, int w, int h, const PixelFn& fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which may be larger than w * 4.
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            Color4B c = fn(x, y);
            uint8_t* p = row + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    std::string path = dir + "/" + name;
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path;
}

Scene* GLTest::show(const std::vector<Ptr<Node>>& nodes) {
    Ptr<Scene> scene = Scene::create();
    for (const auto& n : nodes) scene->addChild(n);
    harness->run(scene);
    drawFrame();
    return scene.get();
}

Color4B GLTest::pixel(int x, int y) { return renderer->readPixel(x, y); }

std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

::testing::AssertionResult colorNear(Color4B a, Color4B e, int tol) {
    // The channels arrive as int, so a difference can go negative without wrapping: with tol 2,
    // 253 matches 255 and 252 does not.
    auto off = [tol](int x, int y) { return std::abs(x - y) > tol; };
    if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a))
        return ::testing::AssertionFailure() << "got " << describe(a) << ", expected " << describe(e) << " +-" << tol;
    return ::testing::AssertionSuccess();
}

}  // namespace pc::test
