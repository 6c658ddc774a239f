/*
 * Builds and tears down what each colouring test runs on, and turns test steps into touches, waits
 * and pixel reads. The GL context is shared by the whole process, while audio, store, bridge,
 * harness, renderer and data folder are made anew for each test. A test starts a scene first,
 * which sets the chooser or canvas pointer that the other helpers go through. Touches and waits
 * run on the harness clock, which also stamps the sound effects, so times taken in a test can be
 * compared with them.
 */
#include "tests/game/coloring/coloring_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "activities/coloring/color_tables.h"
#include "activities/coloring/pixel_collision.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/core/files.h"
#include "engine/render/gl_context.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace pc::test {

namespace {
std::string freshDir() {
    auto base = std::filesystem::temp_directory_path() / "pc_coloring";
    std::filesystem::create_directories(base);
    // mkdtemp overwrites the six X's in place, so the template has to be a writable string; each
    // call yields a new directory.
    std::string tmpl = (base / "runXXXXXX").string();
    return mkdtemp(tmpl.data());
}

// One hidden context for the whole process (closing it would unload the
// driver before the leak check).
GLContext& context() {
    static GLContext* ctx = [] {
        auto* c = new GLContext;
        c->create(768, 1024, false);
        return c;
    }();
    return *ctx;
}
}  // namespace

void ColoringTest::SetUp() {
    ASSERT_TRUE(context().valid()) << "no GL context (SDL_VIDEODRIVER=offscreen?): the canvas cannot be tested";
    context().makeCurrent();
    Files::setAssetRoots({PC_TEST_ASSETS});
    dir = freshDir();
    Files::setDataDir(dir);
    TextureCache::shared().purge();
    pc::game::resetGlobals();
    // Set after the globals are reset, so the reset cannot undo it.
    Device_Resosultion_Height = 768;
    audio = std::make_unique<AudioEngine>(AudioOutput::Silent);
    store = std::make_unique<KeyValueStore>(dir + "/store.json");
    bridge = std::make_unique<ServiceBridge>();
    // The callback reads bannerPx at each call, which lets setBanner change the answer after
    // registration.
    bridge->registerMethod(Quorra::kClass, "bannerHeight", "()Ljava/lang/String;",
                           [this](const std::vector<BridgeValue>&) { return BridgeValue(std::to_string(bannerPx)); });
    h = std::make_unique<Harness>();
    renderer = std::make_unique<GLRenderer>();
    renderer->setViewportSize(768, 1024);
    h->stage().setRenderer(renderer.get());
    audio->setTimeSource([this] { return h->time(); });
}

void ColoringTest::TearDown() {
    // The harness goes first because its stage holds a plain pointer to the renderer.
    h.reset();
    // The hit test's target belongs to this test's renderer.
    PixelCollision::destroyInstance();
    renderer.reset();
    bridge.reset();
    store.reset();
    audio.reset();
    TextureCache::shared().purge();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void ColoringTest::startChooser() {
    h->run(Color_Levelscreen::createScene());
    h->frames(1);
    chooser = h->findByType<Color_Levelscreen>();
    ASSERT_NE(chooser, nullptr);
}

void ColoringTest::startCanvas(int picture) {
    // createScene takes no argument, so the picture number travels through this global and must be
    // set beforehand.
    isSelectedLevel = picture;
    h->run(ColorView::createScene());
    h->frames(1);
    canvas = h->findByType<ColorView>();
    ASSERT_NE(canvas, nullptr);
    h->advance(1.0);
}

Vec2 ColoringTest::centre(Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

void ColoringTest::chooseTool(int t) {
    tapOn(v().Panal_Thumb[static_cast<size_t>(t)]);
    h->advance(0.15);
}

void ColoringTest::showPage(int page) {
    const int tool = v().Tool_Mode == ColorView::kEraser ? ColorView::kEraser : v().Tool_Mode;
    // Each turn reads the page again from the tool thumb's tag; the bound ends the loop after four
    // taps if the page never arrives.
    for (int guard = 0; guard < 4; ++guard) {
        const int now = v().Panal_Thumb[static_cast<size_t>(tool)]->getTag();
        if (now == page) break;
        tapOn(now < page ? v().Sub_Down : v().Sub_Up);
        h->advance(0.5);
    }
}

void ColoringTest::chooseColour(int index) {
    // Palette indexes count from 1: 1 to kSwatches give page 1, kSwatches + 1 gives page 2.
    showPage((index - 1) / pc::game::coloring::kSwatches + 1);
    for (int i = 1; i <= pc::game::coloring::kSwatches; ++i)
        if (v().Color_Thumb[static_cast<size_t>(i)]->getTag() == index) tapOn(v().Color_Thumb[static_cast<size_t>(i)]);
    h->frames(1);
}

void ColoringTest::stroke(Vec2 from, Vec2 to, int moves) {
    h->press(from.x, from.y);
    for (int i = 1; i <= moves; ++i) {
        // Starting at i = 1 skips the pressed point, and the last move lands on the end point.
        // From x 300 to 500 in 20 moves, each step is 10 units.
        Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
        h->move(p.x, p.y);
    }
    h->release(to.x, to.y);
}

void ColoringTest::setBanner(int px) {
    bannerPx = px;
    h->advance(1.1);  // the banner check runs every second
}

Color4B ColoringTest::screenPixel(Vec2 p) {
    h->frames(1);
    return renderer->readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

Color4B ColoringTest::paintAt(Vec2 p) {
    // Converting to the paint's own space undoes the layer's banner scaling, so p stays a screen
    // point.
    Vec2 in = v().Paint_Texture->convertToNodeSpace(p);
    return v().Paint_Texture->readPixel(static_cast<int>(in.x), static_cast<int>(in.y));
}

std::vector<std::string> ColoringTest::effectsSince(double since) {
    std::vector<std::string> out;
    const auto snap = audio->snapshot();
    for (const auto& e : snap["effects"])
        if (e["t"].get<double>() >= since - 1e-9) out.push_back(e["file"].get<std::string>());
    return out;
}

::testing::AssertionResult near(Color4B a, Color4B e, int tol) {
    // The limit is inclusive: with a tolerance of 3, a channel off by 3 passes and one off by 4
    // fails.
    auto off = [tol](int x, int y) { return std::abs(x - y) > tol; };
    auto show = [](Color4B c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
               std::to_string(c.a) + ")";
    };
    if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a))
        return ::testing::AssertionFailure() << "got " << show(a) << ", expected " << show(e) << " +-" << tol;
    return ::testing::AssertionSuccess();
}

}  // namespace pc::test
