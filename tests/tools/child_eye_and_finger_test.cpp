// The child's eye on the hint hand and its finger, on their own: each way a
// hint overlay shows something is read as what it shows (and a glide cut
// short is no drag), and the finger lands within its aim and wobbles
// within its bound.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "activities/bath/p_hand_indication.h"
#include "common/hand_indication.h"
#include "engine/core/files.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"
#include "tools/puppycare/child_finger.h"
#include "tools/puppycare/hint_watch.h"

namespace pc::cli {
namespace {

class HintWatchTest : public testing::Test {
protected:
    void SetUp() override {
        Files::setAssetRoots({PC_TEST_ASSETS});
        h = std::make_unique<pc::test::Harness>();
    }
    // Frames, with an eye on the screen after each.
    void watch(double seconds, HintWatch& on) {
        for (uint64_t i = 0; i < framesFor(seconds); ++i) {
            h->frames(1);
            on.look(h->stage());
        }
    }
    void watch(double seconds) { watch(seconds, eye); }
    template <class Overlay>
    Overlay& start() {
        h->run(Overlay::createScene());
        h->frames(1);
        return *h->findByType<Overlay>();
    }
    std::unique_ptr<pc::test::Harness> h;
    HintWatch eye;
};

struct Shown {
    const char* what;
    std::function<void(Hand_Indication&)> show;
    HintKind kind;
    Vec2 from, to;
};

TEST_F(HintWatchTest, EachHintIsReadAsWhatItShows) {
    const Shown cases[] = {
        {"tap", [](Hand_Indication& o) { o.TapEffect({300, 400}, 0.5f, 0.7f, -1, 180); }, HintKind::Tap, {300, 400},
         {300, 400}},
        {"glide", [](Hand_Indication& o) { o.OneWayMove({100, 150}, {500, 650}, 0, 0.3f, 0.5f, -1); },
         HintKind::Drag, {100, 150}, {500, 650}},
        {"to and fro", [](Hand_Indication& o) { o.TowWayMove({250, 450}, {520, 450}, 0, 0, 1, -1); }, HintKind::Rub,
         {250, 450}, {520, 450}},
        {"arrow", [](Hand_Indication& o) { o.Arrow1Indi({420, 300}, 0.2f, -1); }, HintKind::Arrow, {420, 300},
         {420, 300}},
        {"ring", [](Hand_Indication& o) { o.Round1Indi1({460, 350}, 0, -1); }, HintKind::Ring, {460, 350},
         {460, 350}},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.what);
        HintWatch fresh;
        Hand_Indication& o = start<Hand_Indication>();
        c.show(o);
        watch(3.5, fresh);
        ASSERT_EQ(fresh.hints().size(), 1u);
        const Hint& seen = fresh.hints().front();
        EXPECT_EQ(seen.kind, c.kind) << hintKindName(seen.kind);
        // Within a frame of the hand's glide (the eye sees it a frame late).
        EXPECT_LT(seen.from.distance(c.from), 6) << seen.from.x << ", " << seen.from.y;
        EXPECT_LT(seen.to.distance(c.to), 6) << seen.to.x << ", " << seen.to.y;
        EXPECT_FALSE(fresh.puzzling());
        o.HideHand();
        o.HideArrow1();
        o.HideRound1();
        watch(0.5, fresh);
        EXPECT_TRUE(fresh.hints().empty()) << "a hidden hint shows nothing";
    }
}

TEST_F(HintWatchTest, TheBathsBlinkingHandIsATapAndItsGlideADrag) {
    PHand_Indication& o = start<PHand_Indication>();
    o.Blink({136, 602}, 0, 0, 0.3f, -1);
    watch(3);
    ASSERT_EQ(eye.hints().size(), 1u) << "a blink fading out is still there";
    EXPECT_EQ(eye.hints()[0].kind, HintKind::Tap);
    EXPECT_LT(eye.hints()[0].to.distance({136, 602}), 2);
    o.HideHand();
    o.OneWayMove({154, 102}, {412, 613}, 0, 0.5f, 0.3f, -1);
    watch(3);
    ASSERT_EQ(eye.hints().size(), 1u);
    EXPECT_EQ(eye.hints()[0].kind, HintKind::Drag);
    EXPECT_LT(eye.hints()[0].to.distance({412, 613}), 2);
}

TEST_F(HintWatchTest, AGlideStartedAgainHalfWayIsNotADragToWhereItWas) {
    Hand_Indication& o = start<Hand_Indication>();
    o.OneWayMove({100, 100}, {500, 500}, 0, 0, 0.5f, -1);
    watch(0.5);
    // A new hint from the same start, before the first reached its end.
    o.HideHand();
    o.OneWayMove({100, 100}, {500, 500}, 0, 0, 0.5f, -1);
    watch(0.2);
    for (const Hint& seen : eye.hints()) EXPECT_GT(seen.to.distance({300, 300}), 50) << "a drag to the midpoint";
    watch(2);
    ASSERT_EQ(eye.hints().size(), 1u);
    EXPECT_EQ(eye.hints()[0].kind, HintKind::Drag);
    EXPECT_LT(eye.hints()[0].to.distance({500, 500}), 2);
}

// A finger that records what it does instead of touching a game.
struct Recorder {
    std::vector<std::pair<TouchPhase, Vec2>> touches;
    ChildFinger::Hands hands() {
        return {[this](TouchPhase p, Vec2 at) { touches.emplace_back(p, at); }, [](int) {}, [] { return false; }};
    }
};

TEST(ChildFinger, LandsAnywhereWithinItsAim) {
    Random rng(11);
    Recorder r;
    ChildFinger finger(rng, r.hands());
    const Vec2 at(400, 500);
    float farthest = 0, sum = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        float d = finger.aim(at).distance(at);
        EXPECT_LE(d, ChildFinger::kAim + 0.01f);
        farthest = std::max(farthest, d);
        sum += d;
    }
    EXPECT_GT(farthest, ChildFinger::kAim - 0.5f) << "the whole disc, out to its edge";
    // Uniform over the disc: the mean distance is two thirds of its radius.
    EXPECT_NEAR(sum / n, ChildFinger::kAim * 2 / 3, 0.5f);
}

TEST(ChildFinger, ADragWobblesWithinItsBoundAndEndsWhereItAimed) {
    Random rng(5);
    float widest = 0;
    for (int drag = 0; drag < 50; ++drag) {
        Recorder r;
        ChildFinger finger(rng, r.hands());
        finger.drag({100, 200}, {600, 700}, false);
        ASSERT_GE(r.touches.size(), 3u);
        EXPECT_EQ(r.touches.front().first, TouchPhase::Began);
        EXPECT_EQ(r.touches.back().first, TouchPhase::Ended);
        const Vec2 a = r.touches.front().second, b = r.touches.back().second;
        EXPECT_LE(a.distance({100, 200}), ChildFinger::kAim + 0.01f);
        EXPECT_LE(b.distance({600, 700}), ChildFinger::kAim + 0.01f);
        // Off the line between where the finger went down and came up.
        const Vec2 d = b - a;
        for (const auto& [phase, p] : r.touches) {
            const float off = std::fabs((p - a).x * d.y - (p - a).y * d.x) / d.length();
            EXPECT_LE(off, ChildFinger::kWobble + 0.01f);
            widest = std::max(widest, off);
        }
    }
    EXPECT_GT(widest, 4) << "a child's drag is not a ruler's line";
}

TEST(ChildFinger, SometimesTapsTwiceOrHoldsOnTooLong) {
    Random rng(3);
    int doubled = 0, held = 0;
    for (int i = 0; i < 400; ++i) {
        int frames = 0;
        int downs = 0;
        ChildFinger finger(rng, {[&](TouchPhase p, Vec2) { downs += p == TouchPhase::Began; },
                                 [&](int n) { frames += n; }, [] { return false; }});
        finger.tap({300, 300});
        doubled += downs == 2;
        held += frames >= 36;
    }
    EXPECT_GT(doubled, 20);
    EXPECT_LT(doubled, 100);
    EXPECT_GT(held, 15);
    EXPECT_LT(held, 80);
}

}  // namespace
}  // namespace pc::cli
