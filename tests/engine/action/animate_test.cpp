/*
 * Runs picture animations on a sprite and checks which picture shows on chosen frames. The fixture
 * fills the shared frame cache with four named pictures, puts a sprite showing idle.png into the
 * scene, and empties the cache again afterwards. A test starts an action and then walks forward
 * through absolute frame numbers, which must therefore rise within a test. With 0.1 s a picture
 * and 60 frames a second, each picture lasts 6 frames and the three-picture walk 18.
 */
#include <string>
#include <vector>

#include "engine/action/animate.h"
#include "engine/action/composite_actions.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "tests/engine/action/action_fixture.h"

using namespace pc;
using pc::test::ActionTest;

namespace {

// Frames of different sizes on the white texture, so no file is needed and a
// picture change shows in the content size too.
class Animating : public ActionTest {
protected:
    // The base set-up has to come first, because it starts the scene that the sprite is added to.
    // Picture i measures 10 + i on each side, so idle.png is 10 x 10 and walk_3.png is 13 x 13.
    void SetUp() override {
        ActionTest::SetUp();
        auto white = TextureCache::shared().white();
        const char* names[] = {"idle.png", "walk_1.png", "walk_2.png", "walk_3.png"};
        for (int i = 0; i < 4; ++i)
            SpriteFrameCache::shared().addSpriteFrame(
                SpriteFrame::create(white, Rect(0, 0, 10.0f + i, 10.0f + i)), names[i]);
        auto s = Sprite::createWithSpriteFrameName("idle.png");
        sprite = s.get();
        h.scene()->addChild(s);
    }
    // The cache is shared by the whole process, so the names are taken out again before the next
    // test adds its own.
    void TearDown() override { SpriteFrameCache::shared().removeAll(); }

    static Ptr<Animation> walk(bool restore) {
        return Animation::create({"walk_1.png", "walk_2.png", "walk_3.png"}, 0.1f, restore);
    }
    // Steps to each listed frame and checks the picture shown there.
    void expectPictures(const std::vector<std::pair<int, std::string>>& seen) {
        // The numbers count from the start of the scene, not of the action; the step is the
        // difference from the current frame, so {5, ...} after {1, ...} steps 4 frames.
        for (const auto& [at, picture] : seen) {
            h.frames(at - frame());
            EXPECT_EQ(sprite->resourceName(), picture) << "frame " << at;
        }
    }
    // Added to the scene in SetUp; this is a plain pointer that owns nothing.
    Sprite* sprite = nullptr;
};

}  // namespace

TEST_F(Animating, ShowsEachPictureInTurnAndKeepsTheLast) {
    sprite->runAction(Animate::create(walk(false)));
    // Running an action changes nothing until the next frame is stepped.
    EXPECT_EQ(sprite->resourceName(), "idle.png");
    expectPictures({{1, "walk_1.png"}, {5, "walk_1.png"}, {6, "walk_2.png"}, {11, "walk_2.png"},
                    {12, "walk_3.png"}, {17, "walk_3.png"}});
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    // The action ends on frame 18, and without restore the last picture stays.
    expectPictures({{18, "walk_3.png"}, {30, "walk_3.png"}});
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getContentSize(), Size(13, 13));
}

TEST_F(Animating, RestoreReturnsToTheOriginalWhenDoneOrStopped) {
    sprite->runAction(Animate::create(walk(true)));
    expectPictures({{12, "walk_3.png"}, {18, "idle.png"}});
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    Action* a = sprite->runAction(Animate::create(walk(true)));
    // The second run starts after frame 18, so frame 25 is its seventh step, past the change to
    // walk_2.png at the sixth. Stopping there has to restore just as a natural end does.
    expectPictures({{25, "walk_2.png"}});
    sprite->stopAction(a);
    EXPECT_EQ(sprite->resourceName(), "idle.png");
}

// The animation is shared data, while progress belongs to each action. The other sprite starts 9
// frames later, so on frame 20 it is 11 frames in and still on walk_2.png, while the first has
// begun its second cycle.
TEST_F(Animating, OneAnimationServesSeveralActionsAndRepeats) {
    auto anim = walk(false);
    auto other = Sprite::createWithSpriteFrameName("idle.png");
    h.scene()->addChild(other);
    sprite->runAction(Repeat::create(Animate::create(anim), 2));
    h.frames(9);
    other->runAction(Animate::create(anim));
    // The second cycle starts on frame 18, the moment the first ends.
    expectPictures({{17, "walk_3.png"}, {18, "walk_1.png"}, {20, "walk_1.png"}});
    EXPECT_EQ(other->resourceName(), "walk_2.png");
    expectPictures({{24, "walk_2.png"}, {30, "walk_3.png"}});
    EXPECT_EQ(Animate::create(anim)->getDuration(), anim->getDuration());
}

TEST_F(Animating, ReverseShowsThePicturesBackwards) {
    sprite->runAction(Animate::create(walk(false))->reverse());
    expectPictures({{1, "walk_3.png"}, {6, "walk_2.png"}, {18, "walk_1.png"}});
}

// Restore needs an earlier picture to go back to; a sprite created empty has none.
TEST_F(Animating, ASpriteWithoutAPictureKeepsTheLastEvenWithRestore) {
    auto bare = Sprite::create();
    h.scene()->addChild(bare);
    bare->runAction(Animate::create(walk(true)));
    h.frames(18);
    EXPECT_EQ(bare->resourceName(), "walk_3.png");
}

TEST_F(Animating, ANodeThatIsNotASpriteIsLoggedAndLeftAlone) {
    int lines = 0;
    setLogSink([&](LogLevel, const std::string&) { ++lines; });
    node->runAction(Animate::create(walk(true)));
    auto none = Animate::create(nullptr);
    // The sink refers to a local counter, so it is taken off before the test goes on. Both lines
    // have come by now, before any frame is stepped.
    setLogSink(nullptr);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(none, nullptr);
    // It still takes its time, so it works as a lock.
    h.frames(17);
    EXPECT_EQ(running(), 1u);
    h.frames(1);
    EXPECT_EQ(running(), 0u);
}
