// A young child puts its finger where the hint shows, give or take its aim
// (anywhere within 15 units): every tool must work there. Each tool works at
// the part of its picture that does the work, a little way from the finger,
// and no tooth or spot asks the finger near the screen's edge.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/globals.h"
#include "common/child_reach.h"
#include "common/hand_indication.h"
#include "engine/render/image.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/game/teeth/teeth_fixture.h"

namespace pc::test {
namespace {

// A child's aim about the point it aims at: on it, and 15 off every way.
const Vec2 kAim[] = {{0, 0},        {15, 0},        {-15, 0},        {0, 15},        {0, -15},
                     {10.6f, 10.6f}, {-10.6f, 10.6f}, {10.6f, -10.6f}, {-10.6f, -10.6f}};
constexpr int kAims = sizeof kAim / sizeof kAim[0];

class TeethReach : public TeethTest {
protected:
    // The tip of the arrow shown on `overlay` as a child sees it: the lowest
    // point of its hop, watched over one hop.
    Vec2 arrowTip(int overlay) {
        const Sprite* arrow = TCV_Hand[overlay]->arrow;
        Vec2 tip = arrow->getPosition();
        for (int f = 0; f < 27; ++f) {
            h->frames(1);
            if (arrow->getPositionY() < tip.y) tip = arrow->getPosition();
        }
        EXPECT_TRUE(arrow->isVisible()) << "no arrow on overlay " << overlay;
        return tip;
    }
    float bar() { return v().Progress_Bar->getPercentage(); }
    // Where the working part of the tool in hand is from the finger, found
    // with the finger away from every target.
    Vec2 tipOffset() {
        const Vec2 away(650, 850);
        moveTo(away);
        const Rect square = v().workingSquare();
        return Vec2(square.midX(), square.midY()) - away;
    }
    void fresh() {
        TearDown();
        SetUp();
    }
};

// The rubbing tools: their targets outlast a child's every aim, so one
// scene tries them all on each target the arrows show.
TEST_F(TeethReach, WhereTheArrowsPointTheCottonTheCleanerAndTheBrushWork) {
    start();
    struct Case {
        int item;
        int targets;  // arrows on overlays 1..targets
    };
    int played = 1;
    for (const Case c : {Case{3, 3}, Case{6, 4}, Case{7, 2}}) {
        for (; played < c.item; ++played) playTool(played);
        pick(c.item);
        h->advance(0.2);
        for (int k = 1; k <= c.targets; ++k) {
            if (c.item == 7 && k == 2) {
                // The brush shows the lower teeth once the upper ones are
                // clean and it is taken up again.
                for (int i = 0; i < 60 && v().Yellow_Teeth[1]->getOpacity() != 0; ++i)
                    moveTo({touchFor(v().Yellow_Teeth[1]).x, 570});
                ASSERT_EQ(v().Yellow_Teeth[1]->getOpacity(), 0);
                letGo();
                h->advance(0.6);
                pick(7);
                h->advance(0.2);
            }
            const Vec2 tip = arrowTip(k);
            for (const Vec2& aim : kAim) {
                const float before = bar();
                moveTo(tip + aim);
                EXPECT_GT(bar(), before) << "item " << c.item << ", arrow " << k << ", aim " << aim.x << "," << aim.y;
            }
        }
        letGo();
        h->advance(0.6);
        playTool(c.item);  // the rest of it, from where it was left
        ++played;
        EXPECT_EQ(v().Drag_Tool->getTag(), c.item - 1);
    }
}

TEST_F(TeethReach, WhereTheHandSweepsTheSprayWorks) {
    start();
    playUpTo(2);
    pick(2);
    for (float x : {269.0f, 383.5f, 498.0f})
        for (const Vec2& aim : kAim) {
            const float before = bar();
            moveTo(Vec2(x, 453.47f) + aim);
            EXPECT_GT(bar(), before) << x << " " << aim.x << "," << aim.y;
        }
}

// The picker and the laser take a target at a hit: each aim is tried on
// the next target the arrow moves to, in as many scenes as it takes.
TEST_F(TeethReach, WhereTheArrowPointsThePickerAndTheLaserTakeOnePieceEach) {
    struct Case {
        int item;
        int pieces;
    };
    for (const Case c : {Case{5, 8}, Case{8, 3}}) {
        for (int first = 0; first < kAims; first += c.pieces) {
            start();
            playUpTo(c.item);
            pick(c.item);
            h->advance(0.2);
            for (int a = first; a < std::min(kAims, first + c.pieces); ++a) {
                // The picker's one arrow moves on to the next piece; the
                // laser's arrows stand on every pimple left.
                const int overlay = c.item == 5 ? 1 : 1 + (a - first);
                const Vec2 tip = arrowTip(overlay);
                const float before = bar();
                moveTo(tip + kAim[a]);
                EXPECT_GT(bar(), before) << "item " << c.item << ", aim " << a;
                h->advance(0.2);
            }
            letGo();
            fresh();
        }
    }
}

// The suction and the magnifier finish at their first hit: a scene per aim.
TEST_F(TeethReach, WhereTheHintPointsTheSuctionAndTheMagnifierWork) {
    for (int item : {4, 9}) {
        for (const Vec2& aim : kAim) {
            start();
            playUpTo(item);
            pick(item);
            Vec2 at;
            if (item == 4) {
                h->advance(0.1);
                at = TCV_Hand[1]->hand->getPosition();  // it taps there
            } else {
                h->advance(0.2);
                at = arrowTip(1);
            }
            moveTo(at + aim);
            EXPECT_FALSE(v().Tool_In_Hand) << "item " << item << ", aim " << aim.x << "," << aim.y;
            if (item == 4) {
                EXPECT_EQ(timesOf("Sink_Water_Pour.mp3").size(), 1u);
            } else {
                EXPECT_EQ(v().Zoom_Layer->getTag(), 1);
            }
            letGo();
            fresh();
        }
    }
}

// Each tool's working square lies on its drawn working part, within half a
// child's target of the finger, and every tooth or spot it must reach asks
// the finger to stay at least kEdgeMargin from each edge of the screen.
TEST_F(TeethReach, EachToolWorksAtItsDrawnTipNearTheFinger) {
    start();
    struct Case {
        int item;
        const char* picture;
    };
    const Case cases[] = {{3, "TCV_Use_Item_3.png"}, {4, "TCV_Use_Item_4.png"}, {5, "TCV_Use_Item_5.png"},
                          {6, "TCV_Use_Item_6.png"}, {6, "TCV_Use_Item_6_1.png"}, {7, "TCV_Use_Item_7.png"},
                          {8, "TCV_Use_Item_8.png"}, {9, "TCV_Use_Item_9.png"}};
    auto targetsOf = [&](int item) -> std::vector<Node*> {
        switch (item) {
        case 3: return {v().Blood[1], v().Blood[2], v().Blood[3]};
        case 4: return {v().Water};
        case 5: return {v().Cleanup_Dirt.begin() + 1, v().Cleanup_Dirt.end()};
        case 6: return {v().Brown_Teeth.begin() + 1, v().Brown_Teeth.end()};
        case 7: return {v().Yellow_Teeth[1], v().Yellow_Teeth[2]};
        case 8: return {v().Pimple[1], v().Pimple[2], v().Pimple[3]};
        default: return {};
        }
    };
    int played = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        for (; played < c.item; ++played) playTool(played);
        pick(c.item);
        const Vec2 offset = tipOffset();
        const Vec2 tip = Vec2(650, 850) + offset;
        EXPECT_LE(offset.length(), pc::game::kChildTarget / 2);

        Image picture;
        std::string why;
        ASSERT_TRUE(loadImagePremultiplied(std::string(PC_TEST_ASSETS) + "/" + c.picture, picture, why)) << why;
        const Vec2 inPicture = v().Drag_Tool->convertToNodeSpace(tip);
        const int px = static_cast<int>(std::lround(inPicture.x));
        const int py = picture.height - 1 - static_cast<int>(std::lround(inPicture.y));
        ASSERT_TRUE(px >= 0 && px < picture.width && py >= 0 && py < picture.height) << px << "," << py;
        EXPECT_GT(picture.pixel(px, py)[3], 0) << "nothing drawn at the working point " << px << "," << py;

        for (Node* target : targetsOf(c.item)) {
            const Rect b = target->getBoundingBox();
            const Vec2 needed = Vec2(b.midX(), b.midY()) - offset;
            EXPECT_GE(std::min(needed.x, 768 - needed.x), pc::game::kEdgeMargin) << target->getName();
            EXPECT_GE(std::min(needed.y, 1024 - needed.y), pc::game::kEdgeMargin) << target->getName();
        }
        letGo();
        h->advance(0.5);
    }
}

// Two pieces of dirt lie closer than a child's window: a picker point
// between them, outside both, takes the nearer one, never its neighbour.
TEST_F(TeethReach, NeighbouringDirtWindowsTakeOnlyTheirOwnPiece) {
    for (int nearer : {2, 3}) {
        start();
        playUpTo(5);
        pick(5);
        const Rect two = v().Cleanup_Dirt[2]->getBoundingBox(), three = v().Cleanup_Dirt[3]->getBoundingBox();
        ASSERT_TRUE(pc::game::childWindow(two).intersectsRect(pc::game::childWindow(three)));
        // Between their middles, in the gap between the boxes, 3 units
        // nearer one of them.
        const Vec2 a(two.midX(), two.midY()), b(three.midX(), three.midY());
        const Vec2 toward = nearer == 2 ? a : b;
        const Vec2 at = (a + b) * 0.5f + (toward - (a + b) * 0.5f) * (3 / (toward.distance((a + b) * 0.5f)));
        ASSERT_FALSE(two.containsPoint(at) || three.containsPoint(at));
        moveTo(at - tipOffset());
        EXPECT_EQ(v().Cleanup_Dirt[nearer]->isVisible(), false) << nearer;
        EXPECT_EQ(v().Cleanup_Dirt[nearer == 2 ? 3 : 2]->isVisible(), true) << nearer;
        letGo();
        fresh();
    }
}

// The germs of the close-up: the hand taps on one after another, the one
// it shows waits under it while the others wander on, and a tap a little
// off a germ still gets it.
TEST_F(TeethReach, TheHandShowsEachGermInTurnAndItWaitsToBeTapped) {
    start();
    playUpTo(9);
    pick(9);
    h->advance(0.3);
    moveTo(touchFor(TCV_Hand[1]->arrow));
    letGo();
    ASSERT_EQ(v().Zoom_Layer->getTag(), 1);
    const Sprite* hand = TCV_Hand[1]->hand;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        h->advance(0.3);
        EXPECT_EQ(hand->getOpacity(), 255);
        const Vec2 shown = v().Insect[k]->getPosition();
        EXPECT_EQ(hand->getPosition(), shown);
        std::vector<Vec2> others;
        for (int j = k + 1; j <= 3; ++j) others.push_back(v().Insect[j]->getPosition());
        h->advance(1.0);
        EXPECT_EQ(v().Insect[k]->getPosition(), shown);
        EXPECT_EQ(hand->getPosition(), shown);
        for (int j = k + 1; j <= 3; ++j) EXPECT_NE(v().Insect[j]->getPosition(), others[j - k - 1]) << j;
        // A tap 40 off the germ's middle, on the side away from the others.
        const Vec2 germ = centre(v().Insect[k]);
        Vec2 best = germ;
        float room = -1;
        for (const Vec2 off : {Vec2(0, 40), Vec2(0, -40), Vec2(40, 0), Vec2(-40, 0)}) {
            float nearest = 1e9f;
            for (int j = k + 1; j <= 3; ++j) nearest = std::min(nearest, (germ + off).distance(centre(v().Insect[j])));
            if (nearest > room) room = nearest, best = germ + off;
        }
        h->tap(best.x, best.y);
        EXPECT_EQ(v().Insect[k]->getOpacity(), 254);
    }
    EXPECT_EQ(hand->getOpacity(), 0);
}

}  // namespace
}  // namespace pc::test
