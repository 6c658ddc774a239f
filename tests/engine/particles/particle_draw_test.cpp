/*
 * Steps a particle system by hand, visits it, and compares what reaches the renderer with corners,
 * colours and indices worked out on paper. The recording renderer copies the vertices, indices,
 * state and z of the latest call, so they can be read after visit() returns. A test has to call
 * update() before visit() to have anything to draw, because emission happens in update(). Visiting
 * with the identity transform keeps the expected corners in plain node coordinates.
 */
#include "engine/render/renderer.h"
#include "tests/engine/particles/particle_fixture.h"

using namespace pc;
using pc::test::ParticleTest;

namespace {

// Keeps what one frame queued.
class RecordingRenderer : public Renderer {
public:
    void beginFrame(Color4F) override {}
    void endFrame() override {}
    void drawTriangles(const DrawState& s, const Vertex* v, uint32_t nv, const uint16_t* idx, uint32_t ni,
                       float z) override {
        state = s;
        vertices.assign(v, v + nv);
        indices.assign(idx, idx + ni);
        globalZ = z;
        // Not reset by beginFrame(), so the count covers every visit a test makes.
        ++calls;
    }
    DrawState state;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    float globalZ = 0;
    int calls = 0;
};

class Drawing : public ParticleTest {
protected:
    // At 60 per second, one 1/60 s frame owes exactly one particle, and stopping right after keeps
    // it the only one. Equal start and end colours and spins keep its age out of the expected
    // values.
    Ptr<ParticleSystem> oneParticle(float spin = 0) {
        ParticleConfig c = still();
        c.emissionRate = 60;
        c.startSize = {10, 0};
        c.startColor = c.endColor = {1, 0.5f, 0, 0.5f};
        c.startSpin = c.endSpin = {spin, 0};
        c.blend = BlendFunc::additive();
        auto ps = ParticleSystem::createWithConfig(c);
        ps->setPosition(100, 50);
        ps->update(test::kFrame);
        ps->stopSystem();
        return ps;
    }
    // Indexes vertices directly, so assert the vertex count before calling this.
    void expectCorner(size_t i, float x, float y) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rec.vertices[i].x, x, 1e-3);
        EXPECT_NEAR(rec.vertices[i].y, y, 1e-3);
    }
    RecordingRenderer rec;
};

}  // namespace

TEST_F(Drawing, EachParticleIsOnePremultipliedQuadWithTheFilesBlend) {
    auto ps = oneParticle();
    ps->setGlobalZOrder(3);
    ps->visit(rec, Affine::identity(), 0);
    ASSERT_EQ(rec.calls, 1);
    ASSERT_EQ(rec.vertices.size(), 4u);
    // The two triangles share the diagonal between corners 1 and 2 and are both wound
    // counter-clockwise.
    EXPECT_EQ(rec.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    expectCorner(0, 95, 45);
    expectCorner(1, 105, 45);
    expectCorner(2, 95, 55);
    expectCorner(3, 105, 55);
    // The picture's top row (v = 0) at the top of the square.
    EXPECT_EQ(rec.vertices[0].v, 1);
    EXPECT_EQ(rec.vertices[3].v, 0);
    EXPECT_EQ(rec.vertices[3].u, 1);
    // Alpha is 0.5 * 255 = 127.5, rounded to 128; green is 0.5 * 0.5 * 255 = 63.75, rounded to 64.
    EXPECT_EQ(rec.vertices[0].color, (Color4B{128, 64, 0, 128}));
    EXPECT_EQ(rec.state.texture, ps->getTexture());
    EXPECT_EQ(rec.state.blend, BlendFunc::additive());
    EXPECT_EQ(rec.globalZ, 3);
}

TEST_F(Drawing, SpinTurnsTheSquareClockwise) {
    // A clockwise quarter turn takes an offset (x, y) to (y, -x): corner 0 goes from (-5, -5) to
    // (-5, 5), which is (95, 55) around the centre (100, 50).
    auto ps = oneParticle(90);
    ps->visit(rec, Affine::identity(), 0);
    ASSERT_EQ(rec.vertices.size(), 4u);
    // The bottom-left corner of the picture is now at the top left.
    expectCorner(0, 95, 55);
    expectCorner(1, 95, 45);
}

TEST_F(Drawing, NodeOpacityAndColourScaleTheVertexColour) {
    auto ps = oneParticle();
    ps->setOpacity(128);
    ps->setColor({255, 0, 255});
    ps->visit(rec, Affine::identity(), 0);
    ASSERT_EQ(rec.vertices.size(), 4u);
    // alpha 0.5 * 128/255, colour channels times that alpha and the tint.
    EXPECT_EQ(rec.vertices[0].color, (Color4B{64, 0, 0, 64}));
}

TEST_F(Drawing, ManyParticlesShareOneRunOfTriangles) {
    ParticleConfig c = still();
    c.emissionRate = 600;
    auto ps = ParticleSystem::createWithConfig(c);
    // 10 per frame for 3 frames gives 30 particles, so 30 * 4 vertices, 30 * 6 indices and a last
    // index of 29 * 4 + 3 = 119.
    run(*ps, 3);
    ps->visit(rec, Affine::identity(), 0);
    EXPECT_EQ(rec.calls, 1);
    EXPECT_EQ(rec.vertices.size(), 120u);
    ASSERT_EQ(rec.indices.size(), 180u);
    EXPECT_EQ(rec.indices[179], 119);
}

TEST_F(Drawing, NothingWithoutAPictureOrParticles) {
    auto ps = oneParticle();
    // The particle is still alive, so the absent texture alone has to stop the draw.
    ps->setTexture(Ptr<Texture>());
    ps->visit(rec, Affine::identity(), 0);
    EXPECT_EQ(rec.calls, 0);

    auto empty = ParticleSystem::createWithConfig(still());
    empty->visit(rec, Affine::identity(), 0);
    EXPECT_EQ(rec.calls, 0);
}
