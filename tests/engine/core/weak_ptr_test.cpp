// Weak references: they follow a live object and read null from the moment
// it is destroyed, whoever destroys it and however many readers there are.
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/scene/node.h"

namespace pc {
namespace {

struct Probe : Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    int value = 7;
};
int Probe::alive = 0;

TEST(WeakPtr, FollowsALiveObjectAndReadsNullOnceItIsDestroyed) {
    WeakPtr<Probe> weak;
    EXPECT_FALSE(weak);
    {
        Ptr<Probe> owner = make<Probe>();
        weak = owner.get();
        ASSERT_TRUE(weak);
        EXPECT_EQ(weak.get(), owner.get());
        EXPECT_EQ(weak->value, 7);
    }
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_TRUE(weak == nullptr);
}

TEST(WeakPtr, CopiesAndReassignmentKeepTheirOwnTarget) {
    Ptr<Probe> a = make<Probe>();
    Ptr<Probe> b = make<Probe>();
    WeakPtr<Probe> first(a.get());
    WeakPtr<Probe> copy = first;
    WeakPtr<Probe> moved = std::move(copy);
    first = b.get();  // the old target keeps its other readers
    a.reset();
    EXPECT_EQ(moved.get(), nullptr);
    EXPECT_EQ(first.get(), b.get());
    first = nullptr;
    EXPECT_FALSE(first);
    EXPECT_TRUE(b);  // clearing a weak reference never frees the object
}

TEST(WeakPtr, ReadersOutliveTheObjectInAnyOrder) {
    // Under the sanitizers this also shows the shared flag is freed exactly
    // once, by whichever holder goes last.
    auto* early = new WeakPtr<Probe>;
    WeakPtr<Probe> late;
    {
        Ptr<Probe> owner = make<Probe>();
        *early = owner.get();
        late = owner.get();
        delete early;
    }
    EXPECT_FALSE(late);
}

TEST(WeakPtr, ANodeRemovedFromItsParentReadsNullInTheNextStatement) {
    Ptr<Node> parent = Node::create();
    WeakPtr<Node> child;
    {
        Ptr<Node> n = Node::create();
        parent->addChild(n);
        child = n.get();
    }
    ASSERT_TRUE(child);
    parent->removeAllChildren();
    EXPECT_FALSE(child);
}

struct Watched : Ref {
    WeakPtr<Watched>* self = nullptr;
    bool* sawNull = nullptr;
    ~Watched() override { *sawNull = self && !*self; }
};

TEST(WeakPtr, TheObjectsOwnDestructorAlreadySeesItsWeakReferencesNull) {
    bool sawNull = false;
    WeakPtr<Watched> weak;
    {
        Ptr<Watched> w = make<Watched>();
        weak = w.get();
        w->self = &weak;
        w->sawNull = &sawNull;
    }
    EXPECT_TRUE(sawNull);
}

}  // namespace
}  // namespace pc
