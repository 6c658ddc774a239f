/*
 * Plays finger touches on a ScrollView through the fixture's harness and reads back the content
 * offset: dragging, bouncing, gliding on after a release, jumps, animated scrolls and touches
 * shared with a button inside. ScrollTest puts the view under a holder node, and its helpers hold
 * the finger still before letting go so that the offset can be compared exactly. ScrollWithButton
 * adds a button to the same view and records its touch events by name. Offsets run from a negative
 * minimum up to 0, and between the ends the offset changes by as much as the finger moves.
 */
#include "engine/ui/scroll_view.h"

#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace pc;

namespace {

// A vertical view of 200 x 300 at (100, 100)..(300, 400) on 900 units of
// content, which starts showing its top: offset y = 300 - 900.
struct ScrollTest : test::UiTest {
    ScrollView* view = nullptr;
    Node* holder = nullptr;
    // View height minus content height, 300 - 900, so it must change together with the sizes in
    // SetUp.
    static constexpr float kTop = -600;
    void SetUp() override {
        // The base creates scene_ and the pictures, so it has to run before anything is added
        // here.
        UiTest::SetUp();
        auto parent = Node::create();
        scene_->addChild(parent);
        // A plain pointer is enough: the scene tree keeps the node alive after SetUp's own
        // reference is gone.
        holder = parent.get();
        auto sv = ScrollView::create(Size(200, 300));
        // With the anchor in the lower left corner, the position below is the corner itself and
        // screen coordinates can be added up directly.
        sv->setAnchorPoint(Vec2(0, 0));
        sv->setPosition(100, 100);
        sv->setInnerContainerSize(Size(200, 900));
        parent->addChild(sv);
        view = sv.get();
    }
    // Press, move in steps of 20 along y and hold still, so no speed is
    // left for the release.
    void dragAndHold(float x, float y0, float y1) {
        h.press(x, y0);
        // From 350 to 150 this gives 10 steps, the last landing exactly on y1. A distance under 20
        // gives no steps, so the finger would not move at all.
        int steps = static_cast<int>(std::abs(y1 - y0) / 20);
        for (int i = 1; i <= steps; ++i) h.move(x, y0 + (y1 - y0) * i / steps);
        h.frames(12);
    }
    void slowDrag(float x, float y0, float y1) {
        dragAndHold(x, y0, y1);
        h.release(x, y1);
    }
    float offsetY() const { return view->getContentOffset().y; }
};

TEST_F(ScrollTest, StartsAtTheTopAndKnowsItsEnds) {
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop));
    EXPECT_EQ(view->minContentOffset(), Vec2(0, kTop));
    EXPECT_EQ(view->maxContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollTest, DraggingMovesTheContentAlongItsDirectionOnly) {
    h.press(200, 150);
    h.move(240, 170);  // 20 up: past the threshold, a scroll
    h.move(300, 250);
    EXPECT_TRUE(view->isDragging());
    h.frames(12);
    h.release(300, 250);
    // The finger went from y 150 to 250, which gives the 100. Its 100 units in x leave no trace.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop + 100));
    h.advance(1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, kTop + 100));
}

TEST_F(ScrollTest, SmallMovesAreNotAScroll) {
    h.press(200, 200);
    h.move(200, 205);
    // This is 12 from the previous point but 7 below the press, and the content still stays put.
    h.move(203, 193);
    EXPECT_FALSE(view->isDragging());
    h.release(203, 193);
    EXPECT_EQ(offsetY(), kTop);
}

TEST_F(ScrollTest, BouncesBackFromPastTheEnds) {
    struct Case {
        const char* name;
        // The end the case starts from, which is also where the bounce must bring it back to.
        float from, to, rest;
    };
    const Case cases[] = {
        {"past the top", 350, 150, kTop},
        {"past the bottom", 120, 380 + 600, 0},  // the finger leaves the view: still its touch
    };
    for (const Case& c : cases) {
        view->setContentOffset(Vec2(0, c.rest));
        dragAndHold(200, c.from, c.to);
        float pulled = offsetY() - c.rest;
        // From -600 a pull of -200 shows as -100, so the offset is -700. From 0 a pull of 860
        // shows as 430.
        EXPECT_FLOAT_EQ(pulled, (c.to - c.from) / 2) << "pulled at half speed: " << c.name;
        h.release(200, c.to);
        h.advance(ScrollView::kBounceBackTime / 2);
        EXPECT_LT(std::abs(offsetY() - c.rest), std::abs(pulled)) << c.name;
        // Together with the half above this is one and a half bounce times, so the way back is
        // surely over.
        h.advance(ScrollView::kBounceBackTime);
        EXPECT_FLOAT_EQ(offsetY(), c.rest) << c.name;
    }
}

TEST_F(ScrollTest, WithoutBounceTheEndsHold) {
    view->setBounceEnabled(false);
    // The same drag that pulls 100 past the top when bouncing is on.
    slowDrag(200, 350, 150);
    EXPECT_FLOAT_EQ(offsetY(), kTop);
}

TEST_F(ScrollTest, KeepsGoingAfterAQuickReleaseAndSlowsToAStop) {
    h.drag({200, 120}, {200, 240}, 0.1);  // 120 units in 6 frames, released at speed
    float atRelease = offsetY();
    EXPECT_GT(atRelease, kTop + 120) << "the release frame already glides on";
    h.frames(1);
    float step1 = offsetY() - atRelease;
    EXPECT_GT(step1, 0);
    h.advance(0.5);
    float mid = offsetY();
    h.frames(1);
    // Both differences cover a single frame, so they compare as speeds.
    EXPECT_LT(offsetY() - mid, step1) << "slowing down";
    h.advance(3);
    EXPECT_FALSE(view->isMoving());
    float rest = offsetY();
    h.advance(0.5);
    EXPECT_FLOAT_EQ(offsetY(), rest);
    // The glide has to add a real distance after the release, yet end inside the range.
    EXPECT_GT(rest, atRelease + 20);
    EXPECT_LE(rest, 0);
}

TEST_F(ScrollTest, InertiaIntoAnEndComesBackToIt) {
    // Starts 40 short of the end at 0, so the 120 unit drag already passes it and the release
    // speed pushes on.
    view->setContentOffset(Vec2(0, -40));
    h.drag({200, 120}, {200, 240}, 0.1);
    h.advance(4);
    EXPECT_FLOAT_EQ(offsetY(), 0);
}

TEST_F(ScrollTest, SetContentOffsetJumpsOrGlides) {
    view->setContentOffset(Vec2(0, -300));
    EXPECT_FLOAT_EQ(offsetY(), -300);
    view->setContentOffset(Vec2(0, -100), true);
    h.advance(ScrollView::kAnimatedScrollTime / 2);
    // Halfway in time the offset must lie strictly between start and target, which rules out both
    // a jump and a late start.
    EXPECT_GT(offsetY(), -300);
    EXPECT_LT(offsetY(), -100);
    h.advance(ScrollView::kAnimatedScrollTime);
    EXPECT_FLOAT_EQ(offsetY(), -100);
    EXPECT_FALSE(view->isMoving());
}

struct ScrollWithButton : ScrollTest {
    Button* button = nullptr;
    void SetUp() override {
        ScrollTest::SetUp();
        auto b = Button::create("btn.png");
        b->setPosition(100, 800);  // in the container: shown at (150..250, 275..325)
        b->addTouchEventListener([this](Node*, Widget::TouchEventType t) {
            // Indexed by the event type's value, so the names must stand in the order of the enum.
            const char* names[] = {"began", "moved", "ended", "canceled"};
            events.push_back(names[static_cast<int>(t)]);
        });
        view->addChild(b);
        button = b.get();
    }
};

TEST_F(ScrollWithButton, ATapReachesTheItem) {
    h.tap(200, 300);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
    EXPECT_FLOAT_EQ(offsetY(), kTop);
}

TEST_F(ScrollWithButton, ADragFromTheItemScrollsAndCancelsIt) {
    h.press(200, 300);
    h.move(200, 303);
    h.move(200, 330);
    h.move(200, 360);
    h.frames(12);
    h.release(200, 360);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "canceled"}));
    // Scrolling counts from the last point before it took over: 360 - 303 = 57, not the 60 since
    // the press.
    EXPECT_FLOAT_EQ(offsetY(), kTop + 57);
}

TEST_F(ScrollWithButton, ItemsOutsideTheViewAreNotHit) {
    // Scroll the button below the view's bottom edge (it now spans y 25..75).
    view->setContentOffset(Vec2(0, kTop - 250));
    // On the button's rectangle, but under the view's lower edge at y 100.
    h.tap(200, 50);
    EXPECT_TRUE(events.empty());
    // Back in view: hit again.
    view->setContentOffset(Vec2(0, kTop));
    h.tap(200, 300);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ScrollWithButton, ClippingFollowsAParentsScale) {
    // Halved about the origin: the view covers (50..150, 50..200) and the
    // button (75..125, 137.5..162.5).
    holder->setScale(0.5f);
    h.tap(100, 150);
    EXPECT_EQ(events.size(), 2u);
    // Partly scrolled out at the top: the part above the view is not hit.
    view->setContentOffset(Vec2(0, kTop + 90));  // button now spans (182.5..207.5) in y
    events.clear();
    // 205 is on the button but above the view's top edge at 200, while 195 below lies on both.
    // Unscaled bounds up to 400 would let this tap through.
    h.tap(100, 205);
    EXPECT_TRUE(events.empty());
    h.tap(100, 195);
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace

namespace {

TEST_F(ScrollTest, HorizontalViewsScrollSideways) {
    auto sv = ScrollView::create(Size(200, 100), ScrollView::Direction::Horizontal);
    sv->setAnchorPoint(Vec2(0, 0));
    sv->setPosition(400, 600);
    sv->setInnerContainerSize(Size(600, 100));
    scene_->addChild(sv);
    EXPECT_EQ(sv->getContentOffset(), Vec2(0, 0));
    // View width minus content width, 200 - 600. Unlike the vertical view, this one starts at its
    // maximum offset, 0.
    EXPECT_EQ(sv->minContentOffset(), Vec2(-400, 0));
    h.press(580, 650);
    for (float x = 560; x >= 420; x -= 20) h.move(x, 660);
    h.frames(12);
    h.release(420, 660);
    // 420 - 580 = -160. The 10 units of drift in y do not count.
    EXPECT_EQ(sv->getContentOffset(), Vec2(-160, 0));
}

}  // namespace
