// Node geometry: where a node's points land in its parent, its bounding box,
// and conversions between node and world space.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"

using namespace pc;

namespace {

// Uses EXPECT rather than ASSERT, so a miss on x still lets y be reported. The 1e-3 tolerance
// absorbs the rounding of float sines and cosines.
void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// One change to a node and one point to follow through it: local is in the node's own space,
// parent is where that point must land.
struct TransformCase {
    const char* what;
    std::function<void(Node&)> set;
    Vec2 local, parent;
};

// A 100 x 50 node at (200, 300); each case changes one thing.
TEST(NodeTransform, LocalPointsLandInTheParent) {
    // With y pointing up, positive rotation is clockwise: at 90 degrees the point (100, 0), to the
    // right of the origin, ends 100 below the position, at (200, 200). A turn about the x axis
    // scales height by its cosine, so 60 degrees brings the top edge from 350 to 325.
    const TransformCase cases[] = {
        {"anchor 0: origin on position", [](Node&) {}, {0, 0}, {200, 300}},
        {"anchor 0: far corner", [](Node&) {}, {100, 50}, {300, 350}},
        {"anchor centre sits on position", [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); }, {50, 25}, {200, 300}},
        {"anchor centre: origin", [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); }, {0, 0}, {150, 275}},
        {"scale 2 about the anchor",
         [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); n.setScale(2); }, {100, 50}, {300, 350}},
        {"negative scale x flips about the anchor",
         [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); n.setScaleX(-1); }, {100, 25}, {150, 300}},
        {"scale y -2", [](Node& n) { n.setScaleY(-2); }, {0, 50}, {200, 200}},
        {"rotation 90 turns right into down", [](Node& n) { n.setRotation(90); }, {100, 0}, {200, 200}},
        {"rotation 90 turns up into right", [](Node& n) { n.setRotation(90); }, {0, 50}, {250, 300}},
        {"rotation -90 turns right into up", [](Node& n) { n.setRotation(-90); }, {100, 0}, {200, 400}},
        {"rotation about the anchor",
         [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); n.setRotation(180); }, {100, 50}, {150, 275}},
        {"skew x leans the top right", [](Node& n) { n.setSkewX(45); }, {0, 50}, {250, 350}},
        {"skew x keeps the bottom", [](Node& n) { n.setSkewX(45); }, {100, 0}, {300, 300}},
        {"skew y lifts the right", [](Node& n) { n.setSkewY(45); }, {100, 0}, {300, 400}},
        {"x-axis turn 60 halves the height", [](Node& n) { n.setRotation3DX(60); }, {100, 50}, {300, 325}},
        {"x-axis turn about the anchor",
         [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); n.setRotation3DX(60); }, {50, 50}, {200, 312.5f}},
        {"x-axis turn 180 flips", [](Node& n) { n.setRotation3DX(180); }, {0, 50}, {200, 250}},
        {"ignore anchor: position is the corner",
         [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); n.setIgnoreAnchorPointForPosition(true); }, {0, 0}, {200, 300}},
        {"ignore anchor: anchor still the scale pivot",
         [](Node& n) {
             // The corner sits on (200, 300), which puts the anchor at (250, 325). The far corner
             // is (50, 25) away from it, and doubling that gives (350, 375).
             n.setAnchorPoint({0.5f, 0.5f});
             n.setIgnoreAnchorPointForPosition(true);
             n.setScale(2);
         },
         {100, 50}, {350, 375}},
        {"ignore anchor: anchor still the rotation pivot",
         [](Node& n) {
             // The pivot is again (250, 325). The origin lies (-50, -25) from it, and a half turn
             // makes that (50, 25), hence (300, 350).
             n.setAnchorPoint({0.5f, 0.5f});
             n.setIgnoreAnchorPointForPosition(true);
             n.setRotation(180);
         },
         {0, 0}, {300, 350}},
    };
    for (const auto& c : cases) {
        // A fresh node for each case keeps one case's settings out of the next.
        Ptr<Node> n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(200, 300);
        // Runs after size and position are set, so a case starts from the common node and changes
        // only what it names.
        c.set(*n);
        expectNear(n->getNodeToParentTransform().apply(c.local), c.parent, c.what);
    }
}

// The expected box is in the parent's space, given as lower-left corner, then width and height.
struct BoxCase {
    const char* what;
    std::function<void(Node&)> set;
    Rect box;
};

TEST(NodeTransform, BoundingBoxFollowsTheTransform) {
    // The centre stays on (200, 300) in every case, so only the extents change. At scale 0.5 the
    // box is 50 x 25 and starts at 200 - 25 = 175 and 300 - 12.5 = 287.5. A quarter turn swaps
    // width and height.
    const BoxCase cases[] = {
        {"plain", [](Node&) {}, {150, 275, 100, 50}},
        {"scaled", [](Node& n) { n.setScale(0.5f); }, {175, 287.5f, 50, 25}},
        {"flipped", [](Node& n) { n.setScale(-1, -1); }, {150, 275, 100, 50}},
        {"quarter turn", [](Node& n) { n.setRotation(90); }, {175, 250, 50, 100}},
        {"x-axis turn squashes the height", [](Node& n) { n.setRotation3DX(60); }, {150, 287.5f, 100, 25}},
        {"x-axis turn edge-on", [](Node& n) { n.setRotation3DX(90); }, {150, 300, 100, 0}},
    };
    for (const auto& c : cases) {
        Ptr<Node> n = Node::create();
        n->setContentSize({100, 50});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(200, 300);
        c.set(*n);
        // The box must come out normalised: a flip by -1 on both axes still gives a positive size
        // and the true minimum corner.
        Rect b = n->getBoundingBox();
        // Compared with a tolerance because the cosine of 90 degrees is not exactly zero in
        // floating point, so the edge-on height may be a tiny fraction.
        EXPECT_NEAR(b.minX(), c.box.minX(), 1e-3) << c.what;
        EXPECT_NEAR(b.minY(), c.box.minY(), 1e-3) << c.what;
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3) << c.what;
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3) << c.what;
    }
}

// The box starts at (0, 0) although the anchor is the centre, so the anchor is only the pivot here
// and does not shift the layer. Halving about (384, 512) leaves 384 x 512 starting at (192, 256).
TEST(NodeTransform, LayerCoversTheDesignAndScalesAboutItsCentre) {
    Ptr<Layer> layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 768, 1024));
    layer->setScale(0.5f);
    EXPECT_EQ(layer->getBoundingBox(), Rect(192, 256, 384, 512));
}

// A child centred on (10, 10) with size 20 x 20 has its corner on the parent's origin. With the
// parent at (100, 100) and scale 2, a child point p lands in the world at 100 + 2p on each axis,
// which the expected numbers rely on.
class NodeSpaces : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = Node::create();
        parent_->setPosition(100, 100);
        parent_->setScale(2);
        child_ = Node::create();
        child_->setContentSize({20, 20});
        child_->setAnchorPoint({0.5f, 0.5f});
        child_->setPosition(10, 10);
        parent_->addChild(child_);
    }
    Ptr<Node> parent_, child_;
};

TEST_F(NodeSpaces, WorldAndNodeConversions) {
    expectNear(child_->convertToWorldSpace({0, 0}), {100, 100}, "child origin in world");
    expectNear(child_->convertToWorldSpace({10, 10}), {120, 120}, "child centre in world");
    expectNear(child_->convertToNodeSpace({140, 140}), {20, 20}, "world to child");
    // The AR variants measure from the anchor, here (10, 10) in the child. Their zero is therefore
    // the centre at (120, 120), and the child's corner reads as (-10, -10).
    expectNear(child_->convertToWorldSpaceAR({0, 0}), {120, 120}, "anchor-relative to world");
    expectNear(child_->convertToNodeSpaceAR({100, 100}), {-10, -10}, "world to anchor-relative");
    // The plain box stops at the parent's space and ignores the parent's scale; the world box
    // includes it, so 20 becomes 40.
    EXPECT_EQ(child_->getBoundingBox(), Rect(0, 0, 20, 20));
    EXPECT_EQ(child_->getWorldBoundingBox(), Rect(100, 100, 40, 40));
}

TEST_F(NodeSpaces, ConversionsRoundTripUnderEveryTransform) {
    parent_->setRotation(30);
    parent_->setSkewX(10);
    child_->setScale(-1.5f, 0.75f);
    child_->setRotation(-70);
    child_->setSkewY(15);
    // Any angle short of edge-on will do. At 90 degrees the height collapses to nothing, and the
    // way back from world to node would have no answer.
    child_->setRotation3DX(40);
    // Two of the points lie outside the 20 x 20 node, since conversions are not limited to its
    // content. Both directions are checked, so neither is tested only as the second step.
    for (Vec2 p : {Vec2(0, 0), Vec2(20, 20), Vec2(-35, 12.5f), Vec2(500, -300)}) {
        expectNear(child_->convertToNodeSpace(child_->convertToWorldSpace(p)), p, "node -> world -> node");
        expectNear(child_->convertToWorldSpace(child_->convertToNodeSpace(p)), p, "world -> node -> world");
    }
}

TEST_F(NodeSpaces, MovingTheParentMovesTheChild) {
    Rect before = child_->getWorldBoundingBox();
    // The child moves by 50, not 100: the parent's scale applies to what is inside it, not to its
    // own position. Reading the box before and after also shows that the earlier result is not
    // reused.
    parent_->setPosition(150, 100);
    Rect after = child_->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(after.minX() - before.minX(), 50);
    EXPECT_FLOAT_EQ(after.minY(), before.minY());
}

}  // namespace
