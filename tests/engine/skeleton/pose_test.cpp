// Poses at chosen times: linear and stepped keys, looping and holding, the
// chain of bone transforms and the load scale.
#include <cmath>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/scene/scene.h"
#include "tests/engine/skeleton/fixture.h"
#include "tests/support/harness.h"

namespace pc::test {
namespace {

using SkeletonPose = SkeletonFiles;

struct PoseCase {
    const char* what;
    double time;
    bool loop;
    float armDegrees;  // the arm's rotation (counter-clockwise)
    Vec2 handShift;    // the hand's translation on the arm
};

// Where the hand lands: the arm sits at (10, 0) on the root and turns by its
// rotation; the hand sits 20 along the arm plus its translation.
Vec2 handWorld(float armDegrees, Vec2 shift, float scale) {
    double r = armDegrees * M_PI / 180.0;
    double hx = 20 + shift.x, hy = shift.y;
    return {static_cast<float>(scale * (10 + hx * std::cos(r) - hy * std::sin(r))),
            static_cast<float>(scale * (hx * std::sin(r) + hy * std::cos(r)))};
}

TEST_F(SkeletonPose, SwingAtChosenTimes) {
    const PoseCase cases[] = {
        {"start", 0.0, false, 0, {0, 0}},
        {"linear quarter", 0.25, false, 22.5f, {1.25f, 2.5f}},
        {"linear half", 0.5, false, 45, {2.5f, 5}},
        {"stepped hold", 1.5, false, 90, {7.5f, 15}},
        {"stepped just before the next key", 1.99, false, 90, {9.95f, 19.9f}},
        {"last key", 2.0, false, 180, {10, 20}},
        {"held after the end", 3.5, false, 180, {10, 20}},
        {"looped into the second cycle", 2.5, true, 45, {2.5f, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
        ASSERT_TRUE(sk->setAnimation(0, "Swing", c.loop));
        sk->update(static_cast<float>(c.time));
        Bone* arm = sk->findBone("arm");
        Bone* hand = sk->findBone("hand");
        ASSERT_TRUE(arm && hand);
        EXPECT_NEAR(arm->rotation, c.armDegrees, 1e-3);
        Vec2 want = handWorld(c.armDegrees, c.handShift, 1);
        EXPECT_NEAR(hand->worldPosition().x, want.x, 1e-3);
        EXPECT_NEAR(hand->worldPosition().y, want.y, 1e-3);
    }
}

TEST_F(SkeletonPose, LoadScaleMultipliesLengthsOnly) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas", 0.5f);
    sk->setAnimation(0, "Swing", false);
    sk->update(0.5f);
    EXPECT_NEAR(sk->findBone("arm")->rotation, 45, 1e-3);
    Vec2 want = handWorld(45, {2.5f, 5}, 0.5f);
    EXPECT_NEAR(sk->findBone("hand")->worldPosition().x, want.x, 1e-3);
    EXPECT_NEAR(sk->findBone("hand")->worldPosition().y, want.y, 1e-3);
}

TEST_F(SkeletonPose, UnkeyedBonesAndClearedTracksReturnToSetUp) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    sk->setAnimation(0, "Short", false);
    sk->update(0.25f);
    EXPECT_NEAR(sk->findBone("root")->scaleX, 1.5f, 1e-4);
    EXPECT_NEAR(sk->findBone("root")->scaleY, 2.0f, 1e-4);
    // Swing does not key the root: it goes back to its set-up scale.
    sk->setAnimation(0, "Swing", false);
    sk->update(0.5f);
    EXPECT_FLOAT_EQ(sk->findBone("root")->scaleX, 1);
    sk->clearTracks();
    sk->update(0.1f);
    EXPECT_FLOAT_EQ(sk->findBone("arm")->rotation, 0);
    Vec2 want = handWorld(0, {0, 0}, 1);
    EXPECT_NEAR(sk->findBone("hand")->worldPosition().x, want.x, 1e-4);
}

TEST_F(SkeletonPose, HigherTrackOverridesWhatItKeys) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    sk->setAnimation(0, "Swing", true);
    sk->setAnimation(1, "Cycle", true);
    sk->update(0.5f);
    // Track 1 keys the arm's translation, track 0 its rotation: both show.
    EXPECT_NEAR(sk->findBone("arm")->rotation, 45, 1e-3);
    EXPECT_NEAR(sk->findBone("arm")->y, 2, 1e-4);
}

TEST_F(SkeletonPose, AdvancesWithTheRunningScene) {
    // The node steps itself once it is in a running scene.
    Harness h;
    auto scene = Scene::create();
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    scene->addChild(sk);
    h.run(scene);
    sk->setAnimation(0, "Swing", false);
    h.frames(30);
    EXPECT_NEAR(sk->getTrackTime(0), 0.5, 1e-4);
    EXPECT_NEAR(sk->findBone("arm")->rotation, 45, 1e-2);
}

}  // namespace
}  // namespace pc::test
