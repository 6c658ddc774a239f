// Touch delivery: the front-most listener first (draw order reversed, global
// z included), claims and swallowing, the hub's on/off switch, previous
// locations, and listeners whose node is paused, covered or removed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace pc;
using namespace pc::test;

namespace {

// Full-screen nodes whose listeners write to one shared log. Tests arrange nodes, send touches
// through the harness and compare the log, which shows who was called and in what order.
class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        h_.run(scene_);
    }
    EventHub& hub() { return h_.stage().events(); }

    // A full-screen node under `parent` whose listener logs "<name>:<phase>".
    Node* add(const std::string& name, Node* parent = nullptr, int z = 0, bool claim = true, bool swallow = false) {
        // The local pointer ends with this function; afterwards the parent owns the node, so the
        // raw pointer returned is good only while the node stays in the tree.
        Ptr<Node> n = Node::create();
        n->setName(name);
        n->setContentSize({768, 1024});
        (parent ? parent : scene_.get())->addChild(n, z);
        listen(n.get(), name, claim, swallow);
        return n.get();
    }
    // The listener's answer to a new touch is fixed by claim and does not look at the location.
    // Moved, ended and cancelled are logged too, so a touch delivered to a listener that did not
    // claim it would show up.
    Ptr<TouchListener> listen(Node* n, const std::string& name, bool claim = true, bool swallow = false) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log_.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
        // The hub gets the listener together with its node, because the node's place in the draw
        // order decides when the listener is called.
        hub().addTouchListener(l, n);
        return l;
    }
    // Empties the log as it returns it, so successive checks in one test do not see each other's
    // entries.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log_);
        return out;
    }

    Harness h_;
    Ptr<Scene> scene_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// The arrays are indexed in the order the nodes are created, from back to front, while the
// expected log runs from front to back.
struct OrderCase {
    const char* what;
    bool claims[3];   // back, middle, front
    bool swallows[3];
    Log expected;     // a tap
};

// A listener hears the end of a touch only if it claimed the beginning. Swallowing stops the
// listeners behind it, and only when it comes with a claim.
TEST(TouchOrder, FrontMostFirstAndSwallowing) {
    // Draw order back to front: "back" (z 0), "mid" (z 2), "front" (z 0, global z 1).
    const OrderCase cases[] = {
        {"nobody claims", {false, false, false}, {false, false, false},
         {"front:began", "mid:began", "back:began"}},
        {"all claim, none swallows", {true, true, true}, {false, false, false},
         {"front:began", "mid:began", "back:began", "front:ended", "mid:ended", "back:ended"}},
        {"middle claims and swallows", {true, true, true}, {false, true, false},
         {"front:began", "mid:began", "front:ended", "mid:ended"}},
        {"swallowing without a claim hides nothing", {true, false, false}, {false, true, true},
         {"front:began", "mid:began", "back:began", "back:ended"}},
        {"front swallows", {true, true, true}, {true, true, true}, {"front:began", "front:ended"}},
    };
    const char* names[] = {"back", "mid", "front"};
    for (const auto& c : cases) {
        // A new harness per row keeps nodes and claims of one case out of the next.
        Harness h;
        Ptr<Scene> scene = Scene::create();
        h.run(scene);
        Log log;
        for (int i = 0; i < 3; ++i) {
            Ptr<Node> n = Node::create();
            n->setContentSize({768, 1024});
            scene->addChild(n, i == 1 ? 2 : 0);
            // The front node has local z 0, below the middle one's 2, so it can come first only if
            // global z outweighs local z.
            if (i == 2) n->setGlobalZOrder(1);
            auto l = TouchListener::create();
            l->setSwallowTouches(c.swallows[i]);
            std::string name = names[i];
            bool claim = c.claims[i];
            // Name and claim are copied because they end with this pass of the loop, while the
            // listener is called later. The log outlives the tap and is taken by reference.
            l->onTouchBegan = [&log, name, claim](Touch*, Event*) { log.push_back(name + ":began"); return claim; };
            l->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + ":ended"); };
            h.stage().events().addTouchListener(l, n.get());
        }
        h.tap(10, 10);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

// Children with a negative z are drawn before their parent and the rest after it. The draw order
// is floor, under, panel, over, and touches go through it backwards.
TEST_F(TouchTest, LocalZAndNestingDecideWhoIsInFront) {
    Node* panel = add("panel", nullptr, 1);
    add("under", panel, -1);  // drawn before its parent: behind it
    add("over", panel, 0);
    add("floor", nullptr, 0);
    h_.tap(10, 10);
    Log began;
    for (auto& s : take())
        if (s.ends_with(":began")) began.push_back(s);
    // The child under still comes before floor, because a panel's whole subtree is ordered
    // together by the panel's own z of 1.
    EXPECT_EQ(began, (Log{"over:began", "panel:began", "under:began", "floor:began"}));
}

// On one node the draw order cannot decide, so the order in which the listeners were added does.
TEST_F(TouchTest, ListenersOnOneNodeKeepTheirOrder) {
    Node* n = add("first");
    listen(n, "second");
    h_.tap(10, 10);
    EXPECT_EQ(take(), (Log{"first:began", "second:began", "first:ended", "second:ended"}));
}

// The script drives the harness and the hub's switch itself, and the expected log covers the whole
// script.
struct SwitchCase {
    const char* what;
    std::function<void(Harness&, EventHub&)> play;
    Log expected;
};

// While the switch is off, touches are dropped and not saved for later. A claim made earlier
// stays, but a finger lifted in that time is forgotten.
TEST_F(TouchTest, SwitchOffBlocksEverythingButKeepsClaims) {
    const SwitchCase cases[] = {
        {"claim survives a switched-off move",
         [](Harness& h, EventHub& hub) {
             h.press(10, 10);
             hub.setEnabled(false);
             // This move is lost, so the log holds one moved entry for the two moves sent.
             h.move(20, 20);
             hub.setEnabled(true);
             h.move(30, 30);
             h.release(30, 30);
         },
         {"a:began", "a:moved", "a:ended"}},
        {"not even touch-ended gets through",
         [](Harness& h, EventHub& hub) {
             h.press(10, 10);
             hub.setEnabled(false);
             h.release(10, 10);
             hub.setEnabled(true);
             h.move(30, 30);  // that finger is up: nobody hears it
         },
         {"a:began"}},
        {"a touch begun while off is nobody's",
         [](Harness& h, EventHub& hub) {
             hub.setEnabled(false);
             h.press(10, 10);
             hub.setEnabled(true);
             // Switching the hub back on does not offer the touch again: it had no listener when
             // it began, so its move and release reach nobody.
             h.move(20, 20);
             h.release(20, 20);
             // A later tap works as usual, which shows that the ignored touch left nothing behind.
             h.tap(5, 5);
         },
         {"a:began", "a:ended"}},
    };
    add("a");
    for (const auto& c : cases) {
        // All rows share one harness and one node, so each script must end with the finger up and
        // the hub switched on.
        c.play(h_, hub());
        EXPECT_EQ(take(), c.expected) << c.what;
    }
}

TEST_F(TouchTest, ClaimerGetsCurrentAndPreviousLocations) {
    // At half size, view coordinates are half the design coordinates, and their y runs down from
    // the top. The design point (100, 200) becomes x 50 and y 512 - 100 = 412.
    h_.stage().view().setFrameSize({384, 512});  // half the design size
    Ptr<Node> n = Node::create();
    n->setContentSize({768, 1024});
    scene_->addChild(n);
    std::vector<std::array<Vec2, 4>> seen;  // location, previous, in view, previous in view
    // Values are copied out during the callback, since the touch goes on to change with the next
    // event.
    auto record = [&](Touch* t, Event*) {
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getLocationInView(),
                        t->getPreviousLocationInView()});
    };
    auto l = TouchListener::create();
    // Must claim, or the moves and the release would not be recorded.
    l->onTouchBegan = [&](Touch* t, Event* e) { record(t, e); return true; };
    l->onTouchMoved = record;
    l->onTouchEnded = record;
    hub().addTouchListener(l, n.get());
    h_.press(100, 200);
    h_.move(120, 260);
    h_.move(130, 300);
    h_.release(140, 304);
    // Each row's previous location is the current one of the row above. The first row has no
    // earlier point, so its previous location equals its current one.
    const std::array<Vec2, 4> want[] = {
        {Vec2(100, 200), Vec2(100, 200), Vec2(50, 412), Vec2(50, 412)},
        {Vec2(120, 260), Vec2(100, 200), Vec2(60, 382), Vec2(50, 412)},
        {Vec2(130, 300), Vec2(120, 260), Vec2(65, 362), Vec2(60, 382)},
        {Vec2(140, 304), Vec2(130, 300), Vec2(70, 360), Vec2(65, 362)},
    };
    // Fatal, because the loops below index four entries.
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(seen[i][k].x, want[i][k].x, 1e-3) << i << "," << k;
            EXPECT_NEAR(seen[i][k].y, want[i][k].y, 1e-3) << i << "," << k;
        }
}

// A way to take the listener out of play while it holds a touch. A null undo means that the node
// or listener does not come back, and the second half of the check is skipped.
struct LossCase {
    const char* what;
    std::function<void(Harness&, Node*, TouchListener*)> interrupt;
    std::function<void(Harness&, Node*)> undo;  // brings the node back, if it can come back
};

// In each case the claim is dropped silently: no cancelled call is made, and returning to play
// does not bring the claim back.
TEST(TouchLoss, PausedCoveredOrRemovedListenersLoseTheirClaims) {
    const LossCase cases[] = {
        {"paused", [](Harness&, Node* n, TouchListener*) { n->pause(); },
         [](Harness&, Node* n) { n->resume(); }},
        {"covered by a pushed scene", [](Harness& h, Node*, TouchListener*) { h.stage().pushScene(Scene::create()); },
         [](Harness& h, Node*) { h.stage().popScene(); }},
        {"removed with clean-up", [](Harness&, Node* n, TouchListener*) { n->removeFromParent(); }, nullptr},
        {"taken out and put back",
         [](Harness&, Node* n, TouchListener*) {
             // Holds the node while it has no parent; without this the removal could drop the last
             // reference before addChild gets the node.
             Ptr<Node> keep(n);
             Node* parent = n->getParent();
             n->removeFromParentAndCleanup(false);
             parent->addChild(keep);
         },
         nullptr},
        {"listener removed", [](Harness& h, Node*, TouchListener* l) { h.stage().events().removeListener(l); }, nullptr},
    };
    for (const auto& c : cases) {
        Harness h;
        Ptr<Scene> scene = Scene::create();
        h.run(scene);
        Node* n = nullptr;
        {
            // The owning pointer ends with this block, leaving the scene as the owner. In the case
            // removed with clean-up the node may therefore be destroyed, and n must not be used
            // after the interruption.
            Ptr<Node> owned = Node::create();
            owned->setContentSize({768, 1024});
            scene->addChild(owned);
            n = owned.get();
        }
        Log log;
        auto l = TouchListener::create();
        l->onTouchBegan = [&](Touch*, Event*) { log.push_back("began"); return true; };
        l->onTouchMoved = [&](Touch*, Event*) { log.push_back("moved"); };
        l->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended"); };
        l->onTouchCancelled = [&](Touch*, Event*) { log.push_back("cancelled"); };
        h.stage().events().addTouchListener(l, n);
        h.press(10, 10);
        c.interrupt(h, n, l.get());
        // One frame runs between the interruption and the undo so that a pushed scene really
        // covers the old one first.
        h.frames(1);
        if (c.undo) c.undo(h, n);
        h.frames(1);
        // The same finger goes on after the undo, so a claim that had merely been suspended would
        // log moved and ended here.
        h.move(20, 20);
        h.release(20, 20);
        EXPECT_EQ(log, Log{"began"}) << c.what;
        if (c.undo) {
            // Back in play, it hears new touches again.
            h.tap(10, 10);
            // The first began is the lost touch; the other two entries are the new tap, heard from
            // start to finish.
            EXPECT_EQ(log, (Log{"began", "began", "ended"})) << c.what;
        }
    }
}

// The node's first listener logs and claims, then the second pauses the node and claims as well.
// Neither claim lasts, although both returned true.
TEST_F(TouchTest, NodePausedInsideItsOwnBeganDoesNotKeepTheClaim) {
    Node* a = add("a");
    auto pauser = TouchListener::create();
    pauser->onTouchBegan = [&](Touch*, Event*) {
        a->pause();
        return true;
    };
    hub().addTouchListener(pauser, a);
    h_.press(10, 10);
    // Resumed before the move, so the silence that follows is due to the lost claim and not to the
    // node still being paused.
    a->resume();
    h_.move(20, 20);
    h_.release(20, 20);
    EXPECT_EQ(take(), (Log{"a:began"}));
}

// Visibility affects drawing and not touches; a node that should stop listening has to be paused
// or have its listener removed.
TEST_F(TouchTest, InvisibleNodesStillHearTouches) {
    Node* a = add("a");
    a->setVisible(false);
    h_.tap(10, 10);
    EXPECT_EQ(take(), (Log{"a:began", "a:ended"}));
}

TEST_F(TouchTest, PausedNodeHearsNothingNew) {
    Node* a = add("a");
    // Paused before the touch begins, so no claim is ever made, unlike the cases where a pause
    // takes away an existing one.
    a->pause();
    h_.tap(10, 10);
    EXPECT_TRUE(take().empty());
}

// The list of listeners changes while a touch is being delivered. Removal takes effect at once,
// and an addition waits for the next touch.
TEST_F(TouchTest, ChangingListenersInsideACallback) {
    Node* back = add("back");
    Node* front = add("front", nullptr, 1);
    // The front listener removes the back one and adds a new one on its first touch.
    auto changer = TouchListener::create();
    // The change is made on the first touch only; without this flag the second tap would add
    // another node.
    bool done = false;
    Node* added = nullptr;
    changer->onTouchBegan = [&](Touch*, Event*) {
        if (!done) {
            done = true;
            hub().removeListenersForNode(back);
            Ptr<Node> n = Node::create();
            n->setName("new");
            n->setContentSize({768, 1024});
            // Local z 2 puts the new node in front of both others, so on the second tap it is
            // heard first.
            scene_->addChild(n, 2);
            added = n.get();
            listen(added, "new");
        }
        // Does not claim, so the release brings no second call here and the log shows the ordinary
        // listeners alone.
        return false;
    };
    // Added after the front node's own listener, so front logs its began before the change is
    // made.
    hub().addTouchListener(changer, front);
    h_.tap(10, 10);
    // The removed listener hears nothing; the new one starts with the next touch.
    EXPECT_EQ(take(), (Log{"front:began", "front:ended"}));
    h_.tap(10, 10);
    EXPECT_EQ(take(), (Log{"new:began", "front:began", "new:ended", "front:ended"}));
}

// Two removals in the middle of one delivery: a listener takes itself out, and another removes the
// node it is attached to. Delivery must carry on to the listeners that remain.
TEST_F(TouchTest, ListenerRemovingItselfOrItsNodeInsideACallback) {
    Node* a = add("a");
    auto self = TouchListener::create();
    // The pointer is captured by reference; a copy held inside its own callback would make the
    // listener keep itself alive.
    self->onTouchBegan = [&](Touch*, Event*) {
        hub().removeListener(self.get());
        return true;  // too late to claim: it is gone
    };
    self->onTouchEnded = [&](Touch*, Event*) { log_.push_back("self:ended"); };
    hub().addTouchListener(self, a);
    Node* doomed = add("doomed", nullptr, 1);
    auto killer = TouchListener::create();
    killer->onTouchBegan = [&](Touch*, Event*) {
        // The local pointer doomed must not be used after this, since the parent was its owner.
        doomed->removeFromParent();  // its listener goes with it, mid-dispatch
        return true;
    };
    hub().addTouchListener(killer, doomed);
    h_.tap(10, 10);
    // The doomed node's first listener had already claimed, but it loses that claim with the node
    // and logs no end. Listener self also returned true and is equally silent, so only a hears the
    // release.
    EXPECT_EQ(take(), (Log{"doomed:began", "a:began", "a:ended"}));
}

// Child a is in front of the scene, so it logs and claims before the scene's own listener replaces
// the scene. The release then finds no claim left.
TEST_F(TouchTest, ReplacingTheSceneInsideACallback) {
    add("a");
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        h_.stage().replaceScene(Scene::create());
        return true;
    };
    hub().addTouchListener(l, scene_.get());
    // Kept only to compare addresses; it must not be followed after the tap, when the old scene
    // may be gone.
    Scene* old = scene_.get();
    // Gives up the test's own reference, so nothing here keeps the old scene alive once it is
    // replaced.
    scene_.reset();
    h_.tap(10, 10);
    EXPECT_NE(h_.scene(), old);
    EXPECT_EQ(take(), Log{"a:began"});
    // Both the scene's listener and that of its child must leave the hub with the old scene.
    EXPECT_EQ(hub().listenerCount(), 0u);
}

TEST_F(TouchTest, NodesOfOtherScenesHearNothing) {
    // This scene is never run or pushed, so its listener is registered with the hub but belongs to
    // a tree that is not on stage.
    Ptr<Scene> other = Scene::create();
    Ptr<Node> n = Node::create();
    n->setContentSize({768, 1024});
    other->addChild(n);
    listen(n.get(), "elsewhere");
    add("here");
    h_.tap(10, 10);
    EXPECT_EQ(take(), (Log{"here:began", "here:ended"}));
}

// A second press without a release in between ends the first touch as cancelled before the new one
// begins, so the claimer never holds two touches for one finger.
TEST_F(TouchTest, NewBeganOnADownFingerCancelsTheOldTouch) {
    add("a");
    h_.press(10, 10);
    h_.press(20, 20);
    h_.release(20, 20);
    EXPECT_EQ(take(), (Log{"a:began", "a:cancelled", "a:began", "a:ended"}));
    h_.press(10, 10);
    // A cancelled touch reports cancelled in place of ended, not in addition to it.
    h_.cancel(10, 10);
    EXPECT_EQ(take(), (Log{"a:began", "a:cancelled"}));
}

}  // namespace
