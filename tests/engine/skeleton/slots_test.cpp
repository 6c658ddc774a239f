// Slots: finding every slot of a shared name, and slot alpha as the game's
// own state: never clamped, kept through set-animation, clear-tracks and
// timelines that do not key it, changed only by that slot's colour timeline.
#include "engine/skeleton/skeleton_animation.h"
#include "tests/engine/skeleton/fixture.h"

namespace pc::test {
namespace {

using SkeletonSlots = SkeletonFiles;

TEST_F(SkeletonSlots, FindSlotsReturnsEverySlotOfTheName) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    // Both entries must be distinct slots, and writing to one must leave its namesake alone: the
    // second keeps 128 / 255, about 0.502.
    auto spots = sk->findSlots("spot");
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_NE(spots[0], spots[1]);
    EXPECT_EQ(sk->findSlot("spot"), spots[0]);
    // Each keeps its own set-up colour ("ff000080" on the second).
    EXPECT_FLOAT_EQ(spots[0]->color.r, 1);
    EXPECT_FLOAT_EQ(spots[1]->color.g, 0);
    EXPECT_NEAR(spots[1]->color.a, 128 / 255.f, 1e-6);
    spots[0]->color.a = 0.25f;
    EXPECT_NEAR(spots[1]->color.a, 128 / 255.f, 1e-6);
    // "Spot" differs from the real name in case only, so the lookup has to be case-sensitive. A
    // miss gives an empty list from one call and nullptr from the other.
    for (const char* unknown : {"Spot", "", "nope"}) {
        EXPECT_TRUE(sk->findSlots(unknown).empty()) << unknown;
        EXPECT_EQ(sk->findSlot(unknown), nullptr) << unknown;
    }
}

TEST_F(SkeletonSlots, InstancesOfOneFileShareDataNotSlotState) {
    auto a = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    auto b = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    // Equal addresses mean that the two instances hold one asset, so the colour written next must
    // live in the instance and not in the asset.
    EXPECT_EQ(&a->asset(), &b->asset());
    a->findSlot("wet")->color.a = 0.75f;
    EXPECT_FLOAT_EQ(b->findSlot("wet")->color.a, 0);
}

TEST_F(SkeletonSlots, AlphaSurvivesEverythingButItsOwnColourTimeline) {
    struct Step {
        const char* what;
        void (*act)(SkeletonAnimation&);
    };
    // The steps run in this order on one instance, each starting from what the last one left.
    // "play on" covers 200 / 60, about 3.33 s: looping "Swing" lasts 2 s, so the queued "Blink"
    // takes over during that step.
    const Step steps[] = {
        {"set an animation", [](SkeletonAnimation& s) { s.setAnimation(0, "Swing", true); }},
        {"queue one", [](SkeletonAnimation& s) { s.addAnimation(0, "Blink", false, 0); }},
        {"play on", [](SkeletonAnimation& s) { for (int i = 0; i < 200; ++i) s.update(1 / 60.f); }},
        {"clear tracks", [](SkeletonAnimation& s) { s.clearTracks(); s.update(1 / 60.f); }},
        {"clear one track", [](SkeletonAnimation& s) { s.setAnimation(3, "Short", false); s.clearTrack(3); s.update(0.1f); }},
        {"another slot's colour timeline", [](SkeletonAnimation& s) { s.setAnimation(0, "Fade", false); s.update(0.5f); }},
    };
    // 1.5 and -0.25 lie outside 0 to 1, so clamping would show. The comparison below is exact
    // because nothing may rewrite the value.
    for (float stored : {1.5f, 0.6f, 0.f, -0.25f}) {
        auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
        for (Slot* s : sk->findSlots("spot")) s->color.a = stored;
        for (const auto& step : steps) {
            step.act(*sk);
            for (Slot* s : sk->findSlots("spot")) EXPECT_EQ(s->color.a, stored) << step.what << " " << stored;
        }
    }
}

TEST_F(SkeletonSlots, ColourTimelineOfTheSlotSetsItAndTheValueStays) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    Slot* wet = sk->findSlot("wet");
    EXPECT_FLOAT_EQ(wet->color.a, 0);  // set-up colour [1, 1, 1, 0]
    wet->color.a = 1.5f;
    sk->setAnimation(0, "Fade", false);
    // The 1.5 stored by hand is overwritten: a quarter of the way through the 1 s "Fade", alpha is
    // 0.75.
    sk->update(0.25f);
    EXPECT_NEAR(wet->color.a, 0.75f, 1e-5);
    // 2.25 s in total is past the end, where a non-looping animation holds its last value.
    sk->update(2.f);
    EXPECT_FLOAT_EQ(wet->color.a, 0);
    sk->clearTracks();
    wet->color.a = 0.4f;
    // With no track left, no timeline writes the slot, so the value set by hand outlives the
    // update.
    sk->update(0.5f);
    EXPECT_FLOAT_EQ(wet->color.a, 0.4f);
}

TEST_F(SkeletonSlots, AttachmentTimelineSwitchesEverySlotOfTheName) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    sk->setAnimation(0, "Blink", true);
    // The steps add up to 0.25, 0.75 and 1.25 s. "Blink" loops every 1 s, so the last one wraps to
    // 0.25 and shows "open" again.
    const std::pair<float, const char*> cases[] = {{0.25f, "open"}, {0.5f, "shut"}, {0.5f, "open"}};
    for (const auto& [step, shown] : cases) {
        sk->update(step);
        for (Slot* s : sk->findSlots("spot")) {
            ASSERT_NE(s->shownAttachment(), nullptr);
            EXPECT_EQ(s->shownAttachment()->name, shown) << "after another " << step << " s";
        }
    }
    // The body slot is not keyed and keeps its attachment.
    EXPECT_EQ(sk->findSlot("body")->shownAttachment()->name, "body");
}

}  // namespace
}  // namespace pc::test
