/*
 * Checks the easing curves as plain functions, then the actions that use them to bend the time of
 * an inner action. The table holds expected values at three times for each curve, and the action
 * tests reuse its quarter-time column after 15 of 60 frames. Curves may leave the range 0 to 1 on
 * the way, but have to start at 0 and end at 1, so that an eased action finishes where the plain
 * one would. The last tests cover reversing, easing a whole sequence and refused input.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/easing.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "tests/engine/action/action_fixture.h"

using namespace pc;
using pc::test::ActionTest;

namespace {

// One curve and its values at times 0.25, 0.5 and 0.8. The last lies off centre in the second
// half, so it catches an in-out curve whose two halves are joined wrongly.
struct Curve {
    const char* name;
    std::function<float(float)> f;
    float at25, at50, at80;  // computed apart, in double precision
};

// An ease in raises the time to the rate and an ease out to 1 / rate: "in 2" gives 0.25 x 0.25 =
// 0.0625 and "out 2" the root, 0.5. So "in 0.5" and "out 2" share their values. In-out 2 at 0.8 is
// 1 - 0.5 x 0.4 x 0.4 = 0.92. An out curve of the back and elastic kinds mirrors its in curve:
// back in at 0.5 is -0.0876975, back out 1 + 0.0876975. Built once, on first use.
const std::vector<Curve>& curves() {
    static const std::vector<Curve> all = {
        {"in 2", [](float t) { return ease::in(t, 2); }, 0.0625f, 0.25f, 0.64f},
        {"in 0.5", [](float t) { return ease::in(t, 0.5f); }, 0.5f, 0.70710678f, 0.89442719f},
        {"out 2", [](float t) { return ease::out(t, 2); }, 0.5f, 0.70710678f, 0.89442719f},
        {"out 0.5", [](float t) { return ease::out(t, 0.5f); }, 0.0625f, 0.25f, 0.64f},
        {"in-out 2", [](float t) { return ease::inOut(t, 2); }, 0.125f, 0.5f, 0.92f},
        {"in-out 3", [](float t) { return ease::inOut(t, 3); }, 0.0625f, 0.5f, 0.968f},
        {"back in", ease::backIn, -0.06413656f, -0.0876975f, 0.29419776f},
        {"back out", ease::backOut, 0.81740969f, 1.0876975f, 1.04645056f},
        {"back in-out", ease::backInOut, -0.09968184f, 0.5f, 1.09255566f},
        {"elastic in 0.3", [](float t) { return ease::elasticIn(t, 0.3f); }, -0.00552427f, -0.015625f, -0.125f},
        {"elastic out 0.3", [](float t) { return ease::elasticOut(t, 0.3f); }, 0.91161165f, 1.015625f, 1.00195313f},
        {"elastic in-out 0.3", [](float t) { return ease::elasticInOut(t, 0.3f); }, -0.0078125f, 0.5f, 0.9921875f},
        {"elastic in 0.45", [](float t) { return ease::elasticIn(t, 0.45f); }, -0.00276214f, 0.02393889f,
         -0.23492316f},
        {"elastic out 0.45", [](float t) { return ease::elasticOut(t, 0.45f); }, 1.16611576f, 0.97606111f,
         0.99932169f},
        {"elastic in-out 0.45", [](float t) { return ease::elasticInOut(t, 0.45f); }, 0.01196944f, 0.5f,
         1.00390625f},
    };
    return all;
}

}  // namespace

TEST(EasingCurves, ValuesAtChosenTimes) {
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        // The tolerance leaves room for float arithmetic against expected values worked out in
        // double.
        EXPECT_NEAR(c.f(0.25f), c.at25, 2e-6);
        EXPECT_NEAR(c.f(0.5f), c.at50, 2e-6);
        EXPECT_NEAR(c.f(0.8f), c.at80, 2e-6);
        // These two ends hold for every curve; an action that ended on another value would miss
        // its target.
        EXPECT_NEAR(c.f(0), 0, 1e-6);
        EXPECT_NEAR(c.f(1), 1, 1e-6);
    }
}

using EaseActions = ActionTest;

TEST_F(EaseActions, EachBendsTheTimeOfItsInnerAction) {
    struct Case {
        const char* name;
        std::function<Ptr<ActionInterval>(Ptr<ActionInterval>)> wrap;
        float at25;  // the curve at a quarter of the time, from the table above
    };
    // The elastic cases without a period are held to the 0.3 values, which pins that default. The
    // last one passes 0.45 and has to match the other row.
    const Case cases[] = {
        {"EaseIn", [](auto a) { return EaseIn::create(a, 2); }, 0.0625f},
        {"EaseOut", [](auto a) { return EaseOut::create(a, 2); }, 0.5f},
        {"EaseInOut", [](auto a) { return EaseInOut::create(a, 2); }, 0.125f},
        {"EaseBackIn", [](auto a) { return EaseBackIn::create(a); }, -0.06413656f},
        {"EaseBackOut", [](auto a) { return EaseBackOut::create(a); }, 0.81740969f},
        {"EaseBackInOut", [](auto a) { return EaseBackInOut::create(a); }, -0.09968184f},
        {"EaseElasticIn", [](auto a) { return EaseElasticIn::create(a); }, -0.00552427f},
        {"EaseElasticOut", [](auto a) { return EaseElasticOut::create(a); }, 0.91161165f},
        {"EaseElasticInOut", [](auto a) { return EaseElasticInOut::create(a, 0.45f); }, 0.01196944f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // A long move makes the curve easy to read off: the back ease in stands near -64.1 after
        // 15 frames, outside the path from 0 to 1000.
        auto eased = c.wrap(MoveTo::create(1, {1000, 0}));
        EXPECT_FLOAT_EQ(eased->getDuration(), 1);
        n->runAction(eased);
        h.frames(15);
        EXPECT_NEAR(n->getPositionX(), 1000 * c.at25, 0.05);
        // Frame 59 still runs and frame 60 ends: easing bends the progress, not the length.
        h.frames(44);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        h.frames(1);
        // Exact, because the last step must land on the target whatever the curve did before.
        EXPECT_EQ(n->getPositionX(), 1000);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EaseActions, ReversesSwapInAndOut) {
    auto move = MoveBy::create(1, {100, 0});
    EXPECT_NE(dynamic_cast<EaseBackOut*>(EaseBackIn::create(move)->reverse().get()), nullptr);
    EXPECT_NE(dynamic_cast<EaseElasticIn*>(EaseElasticOut::create(move)->reverse().get()), nullptr);
    // The reverse of an ease in of rate 2 eases the reversed move in at 1/2.
    node->runAction(Sequence::create({EaseIn::create(move, 2), EaseIn::create(move, 2)->reverse()}));
    h.frames(75);
    // Frame 75 is a quarter into the reversed half. The rate 1/2 gives the root of 0.25, so half
    // the way back: 50. Playing the first half backwards in time would give 100 x 0.75 x 0.75 =
    // 56.25 instead.
    EXPECT_NEAR(node->getPositionX(), 100 - 100 * std::sqrt(0.25f), 0.05);
    h.frames(45);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
}

// This curve dips below 0 early and passes 1 before the end (about 1.09 at time 0.8). The sequence
// therefore gets times outside its range, and must neither call twice nor stop short of its end.
TEST_F(EaseActions, AnEasedSequenceRunsEveryChildOnce) {
    int calls = 0;
    auto seq = Sequence::create({MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] { ++calls; }),
                                 MoveBy::create(0.5f, {0, 100})});
    node->runAction(EaseBackInOut::create(seq));
    h.frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
}

TEST_F(EaseActions, BadInputIsLoggedAndRefused) {
    int lines = 0;
    setLogSink([&](LogLevel, const std::string&) { ++lines; });
    auto none = EaseIn::create(nullptr, 2);
    // An endless action has no length to bend, so it is refused like a null one. A bad rate or
    // period still gives a usable action.
    auto endless = EaseOut::create(RepeatForever::create(DelayTime::create(1)), 2);
    auto badRate = EaseIn::create(MoveBy::create(1, {10, 0}), 0);
    auto badPeriod = EaseElasticOut::create(MoveBy::create(1, {10, 0}), -1);
    setLogSink(nullptr);
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(endless, nullptr);
    ASSERT_NE(badRate, nullptr);
    ASSERT_NE(badPeriod, nullptr);
    node->runAction(badRate);
    h.frames(30);
    // A rate of 0 is replaced by 1, so half the time gives half of 10.
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3) << "rate 1 is linear";
}
