/*
 * Builds one launch of the game on a hidden GL context for each colouring test, and gives the
 * tests their gestures and pixel probes. SetUp() prepares a fresh data folder and the globals,
 * then makeStage() creates the services, the harness and the renderer, which closeLaunch() takes
 * down in dependency order. relaunch() does both again but keeps the data folder, so saved files
 * carry over. The tool, colour and paint helpers work on the open canvas and need startCanvas()
 * first. Points to tap are worked out from the opacity of the pictures, not written down as
 * numbers.
 */
#include "tests/game/coloring/coloring_fixture.h"

#include <algorithm>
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
#include "engine/scene/picture_opacity.h"
#include "engine/scene/sprite.h"

namespace pc::test {

namespace {
std::string freshDir() {
    auto base = std::filesystem::temp_directory_path() / "pc_coloring";
    std::filesystem::create_directories(base);
    std::string tmpl = (base / "runXXXXXX").string();
    // mkdtemp() writes the unique name over the X's in place, so it needs a writable string. Each
    // test gets a folder of its own, even when several test processes run at once.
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
    // A fatal failure here makes the test framework skip the test body, but TearDown() still runs.
    ASSERT_TRUE(context().valid()) << "no GL context (SDL_VIDEODRIVER=offscreen?): the canvas cannot be tested";
    context().makeCurrent();
    Files::setAssetRoots({PC_TEST_ASSETS});
    dir = freshDir();
    Files::setDataDir(dir);
    TextureCache::shared().purge();
    pc::game::resetGlobals();
    Device_Resosultion_Height = 768;
    setLogSink([this](LogLevel level, const std::string& line) { logged.emplace_back(level, line); });
    makeStage();
}

void ColoringTest::makeStage() {
    audio = std::make_unique<AudioEngine>(AudioOutput::Silent);
    store = std::make_unique<KeyValueStore>(dir + "/store.json");
    bridge = std::make_unique<ServiceBridge>();
    // The handler reads bannerPx at each call, so a height set later by setBanner() is what the
    // next banner check gets.
    bridge->registerMethod(Quorra::kClass, "bannerHeight", "()Ljava/lang/String;",
                           [this](const std::vector<BridgeValue>&) { return BridgeValue(std::to_string(bannerPx)); });
    h = std::make_unique<Harness>();
    renderer = std::make_unique<GLRenderer>();
    renderer->setViewportSize(768, 1024);
    // The stage is given a bare pointer, so the renderer must outlive the harness; closeLaunch()
    // resets the harness first for this reason.
    h->stage().setRenderer(renderer.get());
    // Effects are stamped with the harness's clock, which lets effectsSince() compare them with a
    // time taken from h->time().
    audio->setTimeSource([this] { return h->time(); });
}

// Everything one launch made, in the order it must go: the hit test's
// target belongs to the launch's renderer.
void ColoringTest::closeLaunch() {
    h.reset();
    PixelCollision::destroyInstance();
    renderer.reset();
    bridge.reset();
    store.reset();
    audio.reset();
    TextureCache::shared().purge();
}

void ColoringTest::relaunch() {
    closeLaunch();
    pc::game::resetGlobals();
    Device_Resosultion_Height = 768;
    // The nodes behind these pointers went with the old stage; a test must start the chooser or
    // the canvas again before using them.
    chooser = nullptr;
    canvas = nullptr;
    makeStage();
}

void ColoringTest::TearDown() {
    // The sink holds a pointer to this fixture, so it has to go before the fixture does.
    setLogSink(nullptr);
    closeLaunch();
    std::error_code ec;
    // With an error code passed in, a folder that can't be removed doesn't throw and so doesn't
    // fail the test.
    std::filesystem::remove_all(dir, ec);
}

void ColoringTest::startChooser() {
    h->run(Color_Levelscreen::createScene());
    h->frames(1);
    chooser = h->findByType<Color_Levelscreen>();
    ASSERT_NE(chooser, nullptr);
}

void ColoringTest::startCanvas(int picture) {
    // Must be set before the scene is created, as the canvas takes its picture number from it.
    isSelectedLevel = picture;
    h->run(ColorView::createScene());
    h->frames(1);
    canvas = h->findByType<ColorView>();
    ASSERT_NE(canvas, nullptr);
    // Gets past the first second, during which the canvas keeps input off.
    h->advance(1.0);
}

Vec2 ColoringTest::centre(Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

void ColoringTest::chooseTool(int t) {
    tapOn(v().Panal_Thumb[static_cast<size_t>(t)]);
    // The follow-ups of a tool tap come 0.1 s after it; this wait lets them finish.
    h->advance(0.15);
}

// Pages the current tool's swatches by tapping arrows; the page is read from the tag of the tool's
// thumb. Going from page 1 to 3 takes two taps. The guard ends the loop after four tries if the
// arrows don't react, as with the eraser.
void ColoringTest::showPage(int page) {
    const int tool = v().Tool_Mode == ColorView::kEraser ? ColorView::kEraser : v().Tool_Mode;
    for (int guard = 0; guard < 4; ++guard) {
        const int now = v().Panal_Thumb[static_cast<size_t>(tool)]->getTag();
        if (now == page) break;
        tapOn(now < page ? v().Sub_Down : v().Sub_Up);
        h->advance(0.5);
    }
}

void ColoringTest::chooseColour(int index) {
    // With five swatches to a page, colour 10 gives 9 / 5 + 1 = 2 and colour 11 gives 10 / 5 + 1 =
    // 3.
    showPage((index - 1) / pc::game::coloring::kSwatches + 1);
    for (int i = 1; i <= pc::game::coloring::kSwatches; ++i)
        if (v().Color_Thumb[static_cast<size_t>(i)]->getTag() == index) tapOn(v().Color_Thumb[static_cast<size_t>(i)]);
    h->frames(1);
}

void ColoringTest::stroke(Vec2 from, Vec2 to, int moves) {
    h->press(from.x, from.y);
    for (int i = 1; i <= moves; ++i) {
        // Spaces the moves evenly, with the last one exactly on the end point: four moves stop at
        // 25, 50, 75 and 100 percent of the way.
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
    // Draws a frame first, so that the pixel shows what the last call changed.
    h->frames(1);
    return renderer->readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

Color4B ColoringTest::paintAt(Vec2 p) {
    // Reads the paint layer by itself, without the outline or the regions; the world point is
    // first turned into the texture's own coordinates.
    Vec2 in = v().Paint_Texture->convertToNodeSpace(p);
    return v().Paint_Texture->readPixel(static_cast<int>(in.x), static_cast<int>(in.y));
}

namespace {
// Distance (in pixels, 4-steps) of every pixel to the nearest one that is
// not fully opaque; 0 outside the shape.
std::vector<int> depth(const PictureOpacity& o) {
    // Far is larger than any distance within the picture, so the first neighbour looked at
    // replaces it.
    const int w = o.width(), h = o.height(), far = w + h;
    std::vector<int> d(static_cast<size_t>(w) * h);
    // The first pass carries distances from the left and from above, the second from the right and
    // from below. Pixels on the picture's rim count as 1, as if the outside were transparent. In a
    // fully opaque 5 x 5 picture the middle pixel gets 3 in both passes, while the one diagonally
    // below it drops from 4 to 2 in the second.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& v = d[static_cast<size_t>(y) * w + x];
            v = o.alphaAt(x, y) == 255 ? far : 0;
            if (v && x > 0) v = std::min(v, d[static_cast<size_t>(y) * w + x - 1] + 1);
            if (v && y > 0) v = std::min(v, d[static_cast<size_t>(y - 1) * w + x] + 1);
            if (v && (x == 0 || y == 0)) v = 1;
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& v = d[static_cast<size_t>(y) * w + x];
            if (v && x + 1 < w) v = std::min(v, d[static_cast<size_t>(y) * w + x + 1] + 1);
            if (v && y + 1 < h) v = std::min(v, d[static_cast<size_t>(y + 1) * w + x] + 1);
            if (v && (x + 1 == w || y + 1 == h)) v = 1;
        }
    return d;
}

PictureOpacity opacityOf(Sprite* s) {
    PictureOpacity o;
    std::string reason;
    EXPECT_TRUE(PictureOpacity::load(s->resourceName(), o, reason)) << s->resourceName() << ": " << reason;
    return o;
}

// The world point at the centre of pixel (x, y) of a sprite's picture.
Vec2 pixelCentre(Sprite* s, int x, int y) {
    const Size c = s->getContentSize();
    // Picture rows count from the top but node coordinates from the bottom: in a picture 640 high,
    // row 0 lies at 639.5. This takes one unit of content size as one pixel.
    return s->convertToWorldSpace({static_cast<float>(x) + 0.5f, c.height - static_cast<float>(y) - 0.5f});
}
}  // namespace

// Picks the pixel deepest within the fully opaque part, so a tap there stays clear of soft edges.
// The index is split back into column and row: with a width of 5, index 12 is column 2, row 2.
// Among equals the first wins.
Vec2 ColoringTest::inside(Sprite* region) {
    const PictureOpacity o = opacityOf(region);
    const std::vector<int> d = depth(o);
    const auto best = std::max_element(d.begin(), d.end()) - d.begin();
    return pixelCentre(region, static_cast<int>(best % o.width()), static_cast<int>(best / o.width()));
}

std::optional<Vec2> ColoringTest::meeting(Sprite* a, Sprite* b) {
    if (!a->getBoundingBox().intersectsRect(b->getBoundingBox())) return std::nullopt;
    const PictureOpacity o = opacityOf(a), other = opacityOf(b);
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x) {
            // Any opacity above zero counts here, unlike in depth(), because regions may meet
            // where their edges are already fading.
            if (!o.alphaAt(x, y)) continue;
            const Vec2 p = pixelCentre(a, x, y);
            if (other.hit(*b, p)) return p;
        }
    return std::nullopt;
}

bool ColoringTest::onLine(Vec2 p) {
    // The decoded outline is kept between calls, as a test may ask about many points, and is
    // loaded again only when the picture's name changes.
    static PictureOpacity lines;
    static std::string of;
    Sprite* outline = v().Outline_Picture;
    if (of != outline->resourceName()) {
        lines = opacityOf(outline);
        of = outline->resourceName();
    }
    return lines.hit(*outline, p);
}

void ColoringTest::waitForFiles() { h->stage().writer().flush(); }

std::vector<std::string> ColoringTest::warningLines() {
    std::vector<std::string> out;
    for (const auto& [level, line] : logged)
        if (level == LogLevel::Warn) out.push_back(line);
    return out;
}

std::vector<std::string> ColoringTest::effectsSince(double since) {
    std::vector<std::string> out;
    const auto snap = audio->snapshot();
    // The tiny margin keeps an effect stamped at the very moment asked for, should rounding put it
    // just below.
    for (const auto& e : snap["effects"])
        if (e["t"].get<double>() >= since - 1e-9) out.push_back(e["file"].get<std::string>());
    return out;
}

::testing::AssertionResult near(Color4B a, Color4B e, int tol) {
    // The channels are compared as ints, so a difference can go below zero without wrapping. The
    // tolerance is inclusive: with 2, a 102 matches 100 and a 103 does not.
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
