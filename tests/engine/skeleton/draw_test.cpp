// Drawing: what a skeleton hands to the renderer. Quads in slot order with
// the atlas texture coordinates (rotated regions too), slot colours clamped
// only here, premultiplied with the node's opacity; hidden slots and missing
// pictures give no quads.
#include <algorithm>
#include <cmath>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/engine/skeleton/fixture.h"

namespace pc::test {
namespace {

class RecordingRenderer : public Renderer {
public:
    struct Call {
        Texture* texture;
        std::vector<Vertex> verts;
        std::vector<uint16_t> indices;
    };
    void beginFrame(Color4F) override {}
    void endFrame() override {}
    void drawTriangles(const DrawState& s, const Vertex* v, uint32_t nv, const uint16_t* idx, uint32_t ni,
                       float) override {
        calls.push_back({s.texture, std::vector<Vertex>(v, v + nv), std::vector<uint16_t>(idx, idx + ni)});
    }
    std::vector<Call> calls;
};

class SkeletonDraw : public SkeletonFiles {
protected:
    void SetUp() override {
        SkeletonFiles::SetUp();
        Image page;
        page.width = 64;
        page.height = 32;
        page.rgba.assign(64 * 32 * 4, 255);
        std::string reason;
        ASSERT_TRUE(saveImagePng((dir_ / "fixture.png").string(), page, reason)) << reason;
    }
};

// The vertex of a quad (4 consecutive vertices) nearest to a position.
const Vertex& at(const std::vector<Vertex>& v, size_t quad, Vec2 p) {
    auto d = [p](const Vertex& x) { return std::hypot(x.x - p.x, x.y - p.y); };
    return *std::min_element(v.begin() + quad * 4, v.begin() + quad * 4 + 4,
                             [&](const Vertex& a, const Vertex& b) { return d(a) < d(b); });
}

void expectCorner(const std::vector<Vertex>& v, size_t quad, Vec2 pos, Vec2 uv) {
    const Vertex& x = at(v, quad, pos);
    EXPECT_NEAR(x.x, pos.x, 1e-3);
    EXPECT_NEAR(x.y, pos.y, 1e-3);
    EXPECT_NEAR(x.u, uv.x, 1e-6) << "at " << pos.x << "," << pos.y;
    EXPECT_NEAR(x.v, uv.y, 1e-6) << "at " << pos.x << "," << pos.y;
}

TEST_F(SkeletonDraw, QuadsInSlotOrderWithAtlasCoordinates) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    RecordingRenderer r;
    sk->draw(r, Affine::translation(100, 200), 0);
    // One page, so one batch: body and two spots; "wet" has alpha 0.
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].verts;
    ASSERT_EQ(v.size(), 12u);
    ASSERT_EQ(r.calls[0].indices.size(), 18u);
    ASSERT_NE(r.calls[0].texture, nullptr);
    EXPECT_EQ(r.calls[0].texture->width(), 64);
    // Body 40 x 20 centred on the root; region (0, 0, 40, 20), v down.
    expectCorner(v, 0, {80, 190}, {0, 20 / 32.f});
    expectCorner(v, 0, {120, 190}, {40 / 64.f, 20 / 32.f});
    expectCorner(v, 0, {120, 210}, {40 / 64.f, 0});
    expectCorner(v, 0, {80, 210}, {0, 0});
    // First spot: 4 x 4 at x -5 on the arm (at 10): centre (105, 200).
    expectCorner(v, 1, {103, 198}, {40 / 64.f, 4 / 32.f});
    expectCorner(v, 1, {107, 202}, {44 / 64.f, 0});
    // Second spot: centre (115, 200).
    expectCorner(v, 2, {113, 202}, {40 / 64.f, 0});
    for (uint16_t i : r.calls[0].indices) EXPECT_LT(i, 12);
}

TEST_F(SkeletonDraw, RotatedRegionMapsThePictureUpright) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    sk->setAnimation(0, "Blink", false);
    sk->update(0.6f);  // both spots show "shut": region bar, stored turned at (48, 0)
    RecordingRenderer r;
    sk->draw(r, Affine::identity(), 0);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].verts;
    // Quad 4 x 2 centred on (5, 0). Turned clockwise in the page: the
    // picture's top-left is the stored block's top-right, and so on.
    expectCorner(v, 1, {3, 1}, {50 / 64.f, 0});
    expectCorner(v, 1, {7, 1}, {50 / 64.f, 4 / 32.f});
    expectCorner(v, 1, {7, -1}, {48 / 64.f, 4 / 32.f});
    expectCorner(v, 1, {3, -1}, {48 / 64.f, 0});
}

TEST_F(SkeletonDraw, ColoursAreClampedAndPremultipliedOnlyWhenDrawn) {
    struct Case {
        float alpha;
        uint8_t nodeOpacity;
        uint8_t want;  // byte alpha of the first spot
    };
    const Case cases[] = {{1.5f, 255, 255}, {1.0f, 255, 255}, {0.5f, 255, 128}, {1.5f, 51, 51}, {0.5f, 102, 51}};
    for (const auto& c : cases) {
        auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
        sk->setOpacity(c.nodeOpacity);
        sk->findSlots("spot")[0]->color.a = c.alpha;
        RecordingRenderer r;
        sk->draw(r, Affine::identity(), 0);
        ASSERT_EQ(r.calls.size(), 1u);
        const Color4B col = r.calls[0].verts[4].color;
        EXPECT_EQ(col.a, c.want) << c.alpha << " at opacity " << int(c.nodeOpacity);
        EXPECT_EQ(col.r, c.want) << "white, premultiplied";
        EXPECT_FLOAT_EQ(sk->findSlots("spot")[0]->color.a, c.alpha) << "the slot keeps its value";
    }
    // The second spot is "ff000080": red at half alpha, premultiplied.
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    RecordingRenderer r;
    sk->draw(r, Affine::identity(), 0);
    EXPECT_EQ(r.calls[0].verts[8].color, (Color4B{128, 0, 0, 128}));
}

TEST_F(SkeletonDraw, HiddenSlotsAndMissingPicturesDrawNothing) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    for (const char* name : {"body", "spot"})
        for (Slot* s : sk->findSlots(name)) s->color.a = name[0] == 'b' ? 0.f : -2.f;
    RecordingRenderer r;
    sk->draw(r, Affine::identity(), 0);
    EXPECT_TRUE(r.calls.empty());

    std::filesystem::remove(dir_ / "fixture.png");
    TextureCache::shared().purge();
    SkeletonCache::shared().purge();
    auto noPicture = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    noPicture->draw(r, Affine::identity(), 0);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(logsWith({"fixture.png"}), 1);
}

}  // namespace
}  // namespace pc::test
