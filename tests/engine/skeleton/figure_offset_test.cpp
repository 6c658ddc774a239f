// A figure offset moves one instance's drawn figure within its node: the
// bones' world places and the drawn quads shift by it, through later poses
// too, while another instance of the same files stays where it was.
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/engine/skeleton/fixture.h"

namespace pc::test {
namespace {

// Keeps one point of a drawing: the first vertex of the first batch that has vertices. In the
// fixture that is a corner of the "body" quad, which hangs on the root bone.
class FirstQuadRenderer : public Renderer {
public:
    void beginFrame(Color4F) override {}
    void endFrame() override {}
    void drawTriangles(const DrawState&, const Vertex* v, uint32_t nv, const uint16_t*, uint32_t, float) override {
        // Tests `drawn` before the next line sets it, so later batches cannot overwrite `first`.
        if (!drawn && nv > 0) first = Vec2(v[0].x, v[0].y);
        drawn = drawn || nv > 0;
    }
    bool drawn = false;
    Vec2 first;
};

// Draws with the identity transform, so no outer placement is mixed into the result. An empty
// drawing is reported with EXPECT because ASSERT needs a function returning void.
Vec2 firstCorner(SkeletonAnimation& sk) {
    FirstQuadRenderer r;
    sk.draw(r, Affine::identity(), 0);
    EXPECT_TRUE(r.drawn);
    return r.first;
}

class SkeletonFigureOffset : public SkeletonFiles {
protected:
    void SetUp() override {
        // Must come first: it makes the fresh `dir_` the page is saved into and empties the
        // texture cache.
        SkeletonFiles::SetUp();
        Image page;  // the atlas page, so that slots draw
        page.width = 64;
        page.height = 32;
        page.rgba.assign(64 * 32 * 4, 255);
        std::string reason;
        ASSERT_TRUE(saveImagePng((dir_ / "fixture.png").string(), page, reason)) << reason;
    }
};

TEST_F(SkeletonFigureOffset, BonesAndDrawingMoveByTheOffsetAndOtherInstancesDoNot) {
    struct Case {
        const char* what;
        float loadScale;
        Vec2 offset;
        double playFor;  // seconds of "Swing" played after the offset is set
    };
    // Offsets are expected unchanged at each load scale: at scale 2, {30, 12} must shift by 30 and
    // 12, not 60 and 24.
    const Case cases[] = {
        {"set-up pose", 1, {-51.62f, -175}, 0},
        {"load scale: the offset is in node units, not scaled", 2, {30, 12}, 0},
        {"kept through an animated pose", 1, {-20, 40}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Same files and same scale for both, so the offset is the only difference between them.
        auto plain = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas", c.loadScale);
        auto moved = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas", c.loadScale);
        moved->setFigureOffset(c.offset);
        EXPECT_EQ(moved->getFigureOffset(), c.offset);
        for (auto* sk : {plain.get(), moved.get()}) {
            ASSERT_TRUE(sk->setAnimation(0, "Swing", false));
            // At 0 seconds the first keys of "Swing" equal the set-up pose; at 0.5 the arm stands
            // at 45 degrees and the hand has moved by (2.5, 5).
            sk->update(static_cast<float>(c.playFor));
        }
        for (const char* bone : {"root", "arm", "hand"}) {
            const Vec2 was = plain->findBone(bone)->worldPosition();
            const Vec2 now = moved->findBone(bone)->worldPosition();
            EXPECT_NEAR(now.x - was.x, c.offset.x, 1e-3) << bone;
            EXPECT_NEAR(now.y - was.y, c.offset.y, 1e-3) << bone;
        }
        const Vec2 was = firstCorner(*plain), now = firstCorner(*moved);
        EXPECT_NEAR(now.x - was.x, c.offset.x, 1e-3);
        EXPECT_NEAR(now.y - was.y, c.offset.y, 1e-3);
        EXPECT_EQ(moved->getPosition(), plain->getPosition()) << "the node itself stays";
    }
}

TEST_F(SkeletonFigureOffset, ANewOffsetReplacesTheLastOne) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    const Vec2 hand = sk->findBone("hand")->worldPosition();
    sk->setFigureOffset({15, -9});
    sk->setFigureOffset({4, 2});
    // Read with no update in between. The hand starts at (30, 0), so replacing gives (34, 2),
    // while adding both offsets would give (49, -7).
    EXPECT_NEAR(sk->findBone("hand")->worldPosition().x, hand.x + 4, 1e-4);
    EXPECT_NEAR(sk->findBone("hand")->worldPosition().y, hand.y + 2, 1e-4);
    sk->setFigureOffset({0, 0});
    EXPECT_EQ(sk->findBone("hand")->worldPosition(), hand);
}

}  // namespace
}  // namespace pc::test
