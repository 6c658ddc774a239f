// The node tree: draw order (local z, stable for equal z, global z), tags,
// cascading opacity and colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"

using namespace pc;

namespace {

// The name doubles as the label that drawOrder prints, so single letters keep the expected strings
// readable.
Ptr<Node> named(const std::string& name) {
    Ptr<Node> n = Node::create();
    n->setName(name);
    return n;
}

// Flattens the tree into one string, first drawn first, with the root in its own place among its
// children. An unnamed node shows as a dot, so it cannot go unnoticed.
std::string drawOrder(Node& root) {
    std::vector<Node*> order;
    root.collectDrawOrder(order);
    std::string s;
    for (Node* n : order) s += n->getName().empty() ? "." : n->getName();
    return s;
}

TEST(NodeOrder, LocalZThenArrival) {
    Ptr<Node> root = named("R");
    // Each z value appears twice and out of order, so the result depends on both the sort and the
    // tie rule: d and f at -1, b and e at 0, a and c at 1.
    const std::pair<const char*, int> kids[] = {{"a", 1}, {"b", 0}, {"c", 1}, {"d", -1}, {"e", 0}, {"f", -1}};
    for (auto [name, z] : kids) root->addChild(named(name), z);
    // Negative z draws before the parent, the rest after, equal z in the order added.
    EXPECT_EQ(drawOrder(*root), "dfRbeac");
    // Sorting rearranges the child list itself, which holds no parent, so the lowest and earliest
    // child, d, comes to the front.
    root->sortChildren();
    EXPECT_EQ(root->getChildren().front()->getName(), "d");
}

TEST(NodeOrder, ReorderPutsTheNodeLastAmongItsNewEquals) {
    Ptr<Node> root = named("R");
    for (const char* n : {"a", "b", "c"}) root->addChild(named(n), 0);
    EXPECT_EQ(drawOrder(*root), "Rabc");
    // Setting the z it already has still counts as a new arrival, so a goes behind b and c.
    root->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(drawOrder(*root), "Rbca");
    // A negative z moves c ahead of the root, while b and a keep the order they had.
    root->getChildByName("c")->setLocalZOrder(-3);
    EXPECT_EQ(drawOrder(*root), "cRba");
    EXPECT_EQ(root->getChildByName("c")->getLocalZOrder(), -3);
}

TEST(NodeOrder, GlobalZDrawsAboveWhateverItsParent) {
    Ptr<Node> root = named("R");
    Ptr<Node> low = named("L"), high = named("H");
    root->addChild(low, 0);
    root->addChild(high, 5);
    Ptr<Node> lifted = named("x"), sunk = named("y"), plain = named("p");
    low->addChild(lifted);
    low->addChild(plain);
    high->addChild(sunk);
    // With all global z equal, the walk goes subtree by subtree: L with its children, then H,
    // whose local z is higher.
    EXPECT_EQ(drawOrder(*root), "RLxpHy");
    lifted->setGlobalZOrder(1);
    // A negative global z puts y before even the root, though its parent H is drawn near the end.
    sunk->setGlobalZOrder(-1);
    // Stable within one global z: the tree order is kept for the rest.
    EXPECT_EQ(drawOrder(*root), "yRLpHx");
    // Now x and p share global z 1, and x comes first as it does in the tree.
    plain->setGlobalZOrder(1);
    EXPECT_EQ(drawOrder(*root), "yRLHxp");
}

// The third argument of addChild is either a tag or a name. Adding b by name leaves its tag at the
// default of -1, and a lookup that finds nothing returns null.
TEST(NodeIdentity, TagDefaultsAndLookups) {
    Ptr<Node> root = Node::create();
    EXPECT_EQ(root->getTag(), -1);
    Ptr<Node> a = Node::create(), b = Node::create();
    root->addChild(a, 0, 7);
    root->addChild(b, 0, "bee");
    EXPECT_EQ(a->getTag(), 7);
    EXPECT_EQ(b->getTag(), -1);
    EXPECT_EQ(root->getChildByTag(7), a.get());
    EXPECT_EQ(root->getChildByName("bee"), b.get());
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(root->getChildByName("nobody"), nullptr);
    root->removeChildByTag(7);
    root->removeChildByName("bee");
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The test's own Ptr keeps a alive after its removal, so its parent link can be seen to be
    // cleared.
    EXPECT_EQ(a->getParent(), nullptr);
}

// The second addChild changes neither side: c stays with p1 and p2 stays empty. Adding null is
// likewise ignored and leaves the count alone.
TEST(NodeIdentity, AddingANodeThatHasAParentIsIgnored) {
    Ptr<Node> p1 = Node::create(), p2 = Node::create(), c = Node::create();
    p1->addChild(c);
    p2->addChild(c);
    EXPECT_EQ(c->getParent(), p1.get());
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    p1->addChild(nullptr);
    EXPECT_EQ(p1->getChildrenCount(), 1u);
}

// The shown values are what the child must report as displayed, as opposed to the opacity and
// colour set on it. layerParent chooses between a Layer, which cascades, and a plain Node.
struct CascadeCase {
    const char* what;
    bool layerParent;
    uint8_t parentOpacity, childOpacity, shownOpacity;
    Color3B parentColor, childColor, shownColor;
};

TEST(NodeCascade, DisplayedValuesFollowCascadingParents) {
    const Color3B white = Color3B::white(), red = Color3B::red();
    // Channels multiply as fractions of 255: 128 * 128 / 255 is 64.25, shown as 64.
    const CascadeCase cases[] = {
        {"node parent does not cascade", false, 128, 255, 255, red, white, white},
        {"layer parent cascades opacity", true, 128, 255, 128, white, white, white},
        {"opacities multiply", true, 128, 128, 64, white, white, white},
        {"transparent parent hides the child", true, 0, 255, 0, white, white, white},
        {"colours multiply", true, 255, 255, 255, red, {128, 255, 64}, {128, 0, 0}},
    };
    for (const auto& c : cases) {
        // The cast gives both branches of the conditional the same type.
        Ptr<Node> parent = c.layerParent ? Ptr<Node>(Layer::create()) : Node::create();
        Ptr<Node> child = Node::create();
        parent->addChild(child);
        child->setOpacity(c.childOpacity);
        child->setColor(c.childColor);
        // The parent changes after the child is attached, so the new values have to reach a child
        // that is already there.
        parent->setOpacity(c.parentOpacity);
        parent->setColor(c.parentColor);
        EXPECT_EQ(child->getDisplayedOpacity(), c.shownOpacity) << c.what;
        EXPECT_EQ(child->getDisplayedColor(), c.shownColor) << c.what;
        // Cascading must alter only the displayed value; the child's own opacity stays as set.
        EXPECT_EQ(child->getOpacity(), c.childOpacity) << c.what;
    }
}

TEST(NodeCascade, ReachesDeeperOnlyThroughCascadingNodes) {
    Ptr<Layer> panel = Layer::create();
    Ptr<Node> plain = Node::create();
    Ptr<Layer> inner = Layer::create();
    Ptr<Node> leafOfPlain = Node::create(), leafOfInner = Node::create();
    panel->addChild(plain);
    panel->addChild(inner);
    plain->addChild(leafOfPlain);
    inner->addChild(leafOfInner);
    // A node's switch governs what it passes down, not what it receives: plain fades to 100
    // itself, yet its leaf stays at 255.
    panel->setOpacity(100);
    EXPECT_EQ(plain->getDisplayedOpacity(), 100);
    EXPECT_EQ(leafOfPlain->getDisplayedOpacity(), 255);  // the plain node keeps it to itself
    EXPECT_EQ(leafOfInner->getDisplayedOpacity(), 100);
    // A child added later picks up the fade at once.
    Ptr<Node> late = Node::create();
    inner->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 100);
    // Turning cascading off gives the children their own opacity back.
    panel->setCascadeOpacityEnabled(false);
    // The reset travels through inner, which still cascades, down to late.
    EXPECT_EQ(inner->getDisplayedOpacity(), 255);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
    plain->setCascadeOpacityEnabled(true);
    // The panel no longer contributes, so plain shows its own 51 and now hands that on to its
    // leaf.
    plain->setOpacity(51);
    EXPECT_EQ(leafOfPlain->getDisplayedOpacity(), 51);
}

}  // namespace
