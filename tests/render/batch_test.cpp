// Batching: standard sprites share one draw call across up to eight
// textures in any order, and draw exactly the pixels they draw one texture
// per call; anything else (blend, custom program or state) breaks a batch.
#include <string>
#include <vector>

#include "engine/render/program.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

class Batching : public GLTest {
protected:
    // Nine 8 x 8 pictures "a".."i", each its own colour.
    void SetUp() override {
        GLTest::SetUp();
        for (int i = 0; i < 9; ++i) {
            auto c = static_cast<uint8_t>(20 + 25 * i);
            writeSolidPng(std::string(1, char('a' + i)) + ".png", 8, 8,
                          {c, static_cast<uint8_t>(255 - c), static_cast<uint8_t>(i * 13), 255});
        }
    }
    static Ptr<Sprite> sprite(char name) { return Sprite::create(std::string(1, name) + ".png"); }
    void expectSamePixelsBatchedAndSingle(bool opaque);
};

TEST_F(Batching, DrawCallsBreakOnlyWhenABatchHasNoFreeTextureUnit) {
    struct Case {
        const char* order;
        uint32_t calls;
    };
    for (Case c : {Case{"aaaa", 1}, Case{"aabb", 1}, Case{"abab", 1}, Case{"abcdefgh", 1},
                   Case{"abcdefghhgfedcba", 1}, Case{"abcdefghi", 2}, Case{"abcdefghia", 2}}) {
        std::vector<Ptr<Node>> nodes;
        for (const char* p = c.order; *p; ++p) nodes.push_back(sprite(*p));
        show(nodes);
        EXPECT_EQ(renderer->lastDrawCalls(), c.calls) << c.order;
    }
}

TEST_F(Batching, ABlendChangeOrAStateOfItsOwnStillBreaksTheBatch) {
    Ptr<Sprite> glow = sprite('b');
    glow->setBlendFunc(BlendFunc::additive());
    show({sprite('a'), glow, sprite('c')});
    EXPECT_EQ(renderer->lastDrawCalls(), 3u);

    Ptr<Sprite> own = sprite('b');
    own->setProgramState(ProgramState::create(ProgramCache::shared().get(ProgramCache::kSprite)));
    show({sprite('a'), own, sprite('c')});
    EXPECT_EQ(renderer->lastDrawCalls(), 3u);
}

TEST_F(Batching, SeveralTexturesInOneCallDrawTheSamePixelsAsOneTextureACall) {
    // Overlapping, rotated sprites from every texture, in scene order; drawn
    // once batched and once with each sprite given a state of its own (one
    // texture per call, the full shader, blending on), the frames must match
    // exactly: half-transparent and tinted sprites, and opaque white ones
    // (which the batch draws without vertex colour and without blending).
    for (bool opaque : {false, true}) {
        SCOPED_TRACE(opaque ? "opaque white" : "translucent, tinted");
        expectSamePixelsBatchedAndSingle(opaque);
    }
}

void Batching::expectSamePixelsBatchedAndSingle(bool opaque) {
    auto build = [opaque](bool ownStates) {
        std::vector<Ptr<Node>> nodes;
        for (int i = 0; i < 40; ++i) {
            Ptr<Sprite> s = sprite(static_cast<char>('a' + (i * 5) % 9));
            s->setPosition(60.f + (i % 10) * 60, 80.f + (i / 10) * 70);
            s->setScale(9);
            s->setRotation(i * 17.f);
            if (!opaque) {
                s->setOpacity(static_cast<uint8_t>(120 + i * 3));
                if (i % 3 == 0) s->setColor({200, 120, 255});
            }
            if (ownStates)
                s->setProgramState(ProgramState::create(ProgramCache::shared().get(ProgramCache::kSprite)));
            nodes.push_back(s);
        }
        return nodes;
    };
    auto frame = [this] {
        std::vector<Color4B> px;
        for (int y = 40; y < 400; y += 7)
            for (int x = 20; x < 700; x += 7) px.push_back(pixel(x, y));
        return px;
    };
    show(build(false));
    ASSERT_LE(renderer->lastDrawCalls(), 6u);
    std::vector<Color4B> batched = frame();
    show(build(true));
    ASSERT_EQ(renderer->lastDrawCalls(), 40u);
    std::vector<Color4B> single = frame();
    ASSERT_EQ(batched.size(), single.size());
    size_t differ = 0;
    for (size_t i = 0; i < batched.size(); ++i) differ += !(batched[i] == single[i]);
    EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace pc::test
