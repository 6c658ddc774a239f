// Read-backs: the pixel-exact hit test (colour mask + one-pixel read),
// screenshots, custom draw functions in draw order, and the design space
// stretched over a window of another size.
#include <SDL2/SDL_image.h>

#include "engine/render/gl.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

// 40 x 40 "L": opaque where x < 10 or y >= 30 (rows from the top),
// transparent elsewhere.
Color4B lShape(int x, int y) { return (x < 10 || y >= 30) ? Color4B{200, 30, 30, 255} : Color4B{0, 0, 0, 0}; }

TEST_F(GLTest, HitTestFollowsOpaquePixelsNotTheBox) {
    writePng("l.png", 40, 40, lShape);
    Ptr<Sprite> s = Sprite::create("l.png");
    Ptr<Node> parent = Node::create();
    parent->setPosition(100, 50);
    parent->addChild(s);
    s->setPosition(200, 250);  // centre on screen at (300, 300)
    show({parent});
    struct Case {
        Vec2 local;  // in the sprite's space, origin bottom-left
        bool hit;
    };
    // Rows from the top >= 30 are local y < 10.
    for (Case c : {Case{{5, 35}, true}, Case{{30, 5}, true}, Case{{30, 30}, false}, Case{{15, 15}, false},
                   Case{{45, 5}, false}}) {
        Vec2 world = s->convertToWorldSpace(c.local);
        EXPECT_EQ(pixelHitTest(s.get(), world), c.hit) << c.local.x << ", " << c.local.y;
    }
    s->setRotation(90);  // the test follows the transform
    s->setScale(2);
    for (Case c : {Case{{5, 35}, true}, Case{{30, 30}, false}}) {
        Vec2 world = s->convertToWorldSpace(c.local);
        EXPECT_EQ(pixelHitTest(s.get(), world), c.hit) << "rotated " << c.local.x << ", " << c.local.y;
    }
    // The screen is left as drawn and the colour mask restored.
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);
}

TEST_F(GLTest, ColorMaskLimitsWhatADrawWrites) {
    writeSolidPng("w.png", 8, 8, {255, 255, 255, 255});
    Ptr<Sprite> s = Sprite::create("w.png");
    s->setPosition(4, 4);
    show({});
    Ptr<RenderTarget> rt = RenderTarget::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    renderer->setColorMask(false, true, false, true);
    rt->drawNode(s.get());
    renderer->setColorMask(true, true, true, true);
    rt->end();
    EXPECT_TRUE(colorNear(rt->readPixel(4, 4), {0, 255, 0, 255}, 0));
}

TEST_F(GLTest, ScreenshotIsTheFrameUpright) {
    Ptr<LayerColor> bottom = LayerColor::create({0, 0, 255, 255});
    bottom->setContentSize(Size(768, 100));
    show({LayerColor::create({255, 255, 0, 255}), bottom});
    std::string path = dir + "/shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(s->w, 768);
    EXPECT_EQ(s->h, 1024);
    auto at = [s](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(colorNear(at(10, 10), {255, 255, 0, 255}, 0));
    EXPECT_TRUE(colorNear(at(10, 1020), {0, 0, 255, 255}, 0));
    SDL_FreeSurface(s);
    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-folder/shot.png"));
}

// A node whose draw queues a custom function, recording the order.
class Recorder : public Node {
public:
    Recorder(std::vector<int>* log, int id) : log_(log), id_(id) {}
    void draw(Renderer& r, const Affine&, uint32_t) override {
        r.drawCustom([log = log_, id = id_] { log->push_back(id); }, getGlobalZOrder());
    }

private:
    std::vector<int>* log_;
    int id_;
};

TEST_F(GLTest, CustomDrawFunctionsRunInDrawOrder) {
    std::vector<int> order;
    auto a = createNode<Recorder>(&order, 1), b = createNode<Recorder>(&order, 2), c = createNode<Recorder>(&order, 3);
    a->setGlobalZOrder(5);
    b->addChild(c, -1);  // children of negative z draw before their parent
    show({a, b});
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST_F(GLTest, DesignSpaceIsStretchedOverTheViewport) {
    renderer->setViewportSize(384, 256);  // half as wide, a quarter as high
    Ptr<LayerColor> corner = LayerColor::create({255, 0, 0, 255});
    corner->setContentSize(Size(384, 512));  // the lower-left quarter of the design
    show({corner});
    EXPECT_TRUE(colorNear(pixel(190, 126), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(194, 126), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(190, 130), {0, 0, 0, 255}, 0));
}

}  // namespace
}  // namespace pc::test
