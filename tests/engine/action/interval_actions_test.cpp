/*
 * Checks the timed actions that change position, scale, rotation, opacity and colour. A table
 * gives each action with a probe that reads the property as a list of floats, plus the values
 * expected half way and at the end; one test runs them all on freshly prepared nodes. The other
 * tests cover what the table can't: exact landing, several moves at once, the choice of turning
 * direction, zero length and bad arguments. Every expected value rests on the starting state set
 * by the fixture.
 */
#include <functional>
#include <vector>

#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "tests/engine/action/action_fixture.h"

using namespace pc;
using pc::test::ActionTest;

namespace {

using Probe = std::function<std::vector<float>(const Node&)>;

std::vector<float> position(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
std::vector<float> scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
std::vector<float> rotation(const Node& n) { return {n.getRotation()}; }
std::vector<float> rotationX(const Node& n) { return {n.getRotation3DX()}; }
std::vector<float> opacity(const Node& n) { return {static_cast<float>(n.getOpacity())}; }
std::vector<float> color(const Node& n) {
    // Channels are turned into floats so that colours go through the same comparison as positions.
    Color3B c = n.getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// The action is made by a function, so each run gets a new one, and the probe picks the property
// that the two value lists describe.
struct Case {
    const char* name;
    std::function<Ptr<Action>()> make;
    Probe probe;
    std::vector<float> mid;  // after 30 of its 60 frames
    std::vector<float> end;
};

// Every case runs for 1.0 s on a node at (100, 200), scale 2, rotation 10,
// opacity 200, colour (100, 150, 200).
const std::vector<Case>& cases() {
    // A To action heads for its target, a By action adds to the start or multiplies it: ScaleBy 3
    // takes 2 to 6, passing 4. Jumps add height to the straight path: three hops are at the top of
    // the second at half time, so y is 100 + 30. FadeIn starts from the current 200, not from 0,
    // and 227.5 shows as 228. TintBy stops at the limits: red would reach 300 and ends at 255,
    // green would reach -50 and ends at 0.
    static const std::vector<Case> all = {
        {"MoveTo", [] { return MoveTo::create(1, {300, 400}); }, position, {200, 300}, {300, 400}},
        {"MoveBy", [] { return MoveBy::create(1, {50, -100}); }, position, {125, 150}, {150, 100}},
        {"JumpBy one hop", [] { return JumpBy::create(1, {100, 0}, 40, 1); }, position, {150, 240}, {200, 200}},
        {"JumpTo three hops", [] { return JumpTo::create(1, {0, 0}, 30, 3); }, position, {50, 130}, {0, 0}},
        {"ScaleTo uniform", [] { return ScaleTo::create(1, 3); }, scale, {2.5f, 2.5f}, {3, 3}},
        {"ScaleTo x y", [] { return ScaleTo::create(1, 4, -2); }, scale, {3, 0}, {4, -2}},
        {"ScaleBy x y", [] { return ScaleBy::create(1, 3, 0.5f); }, scale, {4, 1.5f}, {6, 1}},
        {"RotateTo", [] { return RotateTo::create(1, 90); }, rotation, {50}, {90}},
        // 10 -> 350 turns back through 0 (shown as 360), not forward through 180.
        {"RotateTo short way", [] { return RotateTo::create(1, 350); }, rotation, {360}, {350}},
        {"RotateBy", [] { return RotateBy::create(1, 720); }, rotation, {370}, {730}},
        {"RotateXTo", [] { return RotateXTo::create(1, 180); }, rotationX, {90}, {180}},
        {"RotateXBy", [] { return RotateXBy::create(1, -90); }, rotationX, {-45}, {-90}},
        {"FadeTo", [] { return FadeTo::create(1, 100); }, opacity, {150}, {100}},
        {"FadeIn", [] { return FadeIn::create(1); }, opacity, {228}, {255}},
        {"FadeOut", [] { return FadeOut::create(1); }, opacity, {100}, {0}},
        {"TintTo", [] { return TintTo::create(1, 0, 50, 250); }, color, {50, 100, 225}, {0, 50, 250}},
        {"TintBy clamps", [] { return TintBy::create(1, 200, -200, 10); }, color, {200, 50, 205}, {255, 0, 210}},
        {"DelayTime changes nothing", [] { return DelayTime::create(1); }, position, {100, 200}, {100, 200}},
    };
    return all;
}

class IntervalActions : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        prepare(node);
    }
    // Sets the state the table is worked out from. Changing a value here changes the expected
    // numbers of nearly every case.
    static void prepare(Node* n) {
        n->setPosition(100, 200);
        n->setScale(2);
        n->setRotation(10);
        n->setOpacity(200);
        n->setColor({100, 150, 200});
    }
};

void expectNear(const std::vector<float>& got, const std::vector<float>& want, float tol, const char* when) {
    // Leaves this helper when the sizes differ, so the loop can't read past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << when << " value " << i;
}

}  // namespace

TEST_F(IntervalActions, MidPointAndEndStateOfEveryAction) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Stored in the fixture's own pointer because running() asks that node.
        node = addNode();
        prepare(node);
        node->runAction(c.make());
        h.frames(30);
        expectNear(c.probe(*node), c.mid, 0.01f, "mid");
        h.frames(29);
        EXPECT_EQ(running(), 1u) << "still running on frame 59";
        h.frames(1);
        EXPECT_EQ(running(), 0u) << "done on frame 60";
        // Much tighter than at mid-point: the end must be the target itself, not a sum of rounded
        // steps.
        expectNear(c.probe(*node), c.end, 1e-4f, "end");
        node->removeFromParent();
    }
}

// The move covers 1 unit a frame, so 101 after one frame shows a single step and none at the
// start.
TEST_F(IntervalActions, StartedDuringAFrameFirstStepsOnTheNext) {
    node->runAction(MoveBy::create(1, {60, 0}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    h.frames(1);
    EXPECT_NEAR(node->getPositionX(), 101, 1e-3);
}

// Start + (end - start) can miss the end by a rounding error in float. The comparison is exact, so
// the last step has to make up for that.
TEST_F(IntervalActions, UndisturbedMoveToLandsExactlyOnItsEnd) {
    // Awkward values whose difference does not round-trip in float.
    node->setPosition(0.1f, 1100.3f);
    node->runAction(MoveTo::create(0.2f, {630, 606.7f}));
    h.frames(12);
    EXPECT_EQ(node->getPositionX(), 630.0f);
    EXPECT_EQ(node->getPositionY(), 606.7f);
}

// Each step adds its own share to wherever the node is. Were the position set from the remembered
// start, the drag of 1000 would be lost and the two moves would overwrite each other.
TEST_F(IntervalActions, MovesAddUpWhenTheNodeIsMovedMeanwhile) {
    node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(MoveBy::create(1, {0, 30}));
    h.frames(30);
    node->setPosition(node->getPosition() + Vec2(1000, 0));  // a drag
    h.frames(30);
    EXPECT_NEAR(node->getPositionX(), 100 + 60 + 1000, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200 + 30, 1e-3);
}

TEST_F(IntervalActions, RotateToTakesTheShortWayAroundBothAxes) {
    struct Turn {
        float from, to, mid;
    };
    // Exactly half a turn goes clockwise, whichever way it is asked.
    const Turn turns[] = {{0, 270, 315}, {-170, 170, 180}, {720, 30, 15},
                          {30, -60, -15}, {190, 10, -80},  {10, 190, 100}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(testing::Message() << t.from << " -> " << t.to);
        node->setRotation(t.from);
        node->setRotation3DX(t.from);
        node->runAction(RotateTo::create(1, t.to));
        node->runAction(RotateXTo::create(1, t.to));
        h.frames(30);
        EXPECT_NEAR(node->getRotation(), t.mid, 0.01);
        EXPECT_NEAR(node->getRotation3DX(), t.mid, 0.01);
        h.frames(30);
        // The angle ends on the number asked for, not on an equal one a full turn away.
        EXPECT_EQ(node->getRotation(), t.to);
        EXPECT_EQ(node->getRotation3DX(), t.to);
    }
}

// Even with no length the move waits for a frame, and then goes straight to its end.
TEST_F(IntervalActions, ZeroDurationFinishesOnItsFirstStep) {
    node->runAction(MoveTo::create(0, {5, 6}));
    EXPECT_EQ(running(), 1u);
    h.frames(1);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
}

TEST_F(IntervalActions, BadArgumentsAreLoggedAndMadeHarmless) {
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    auto move = MoveBy::create(-1, {10, 0});
    auto jump = JumpBy::create(1, {10, 0}, 5, -3);
    // A scale of 0 can't be undone by any factor, so there is no reverse.
    auto shrink = ScaleBy::create(1, 0)->reverse();
    setLogSink(nullptr);
    // One line each for the negative duration, the negative hop count and the impossible reverse.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(move->getDuration(), 0);
    EXPECT_EQ(shrink, nullptr);
    node->runAction(jump);
    h.frames(30);
    // Half way is the top of the middle hop for an odd count, so taking -3 as 3 would show 205
    // here.
    EXPECT_NEAR(node->getPositionY(), 200, 1e-4) << "no hops";
}
