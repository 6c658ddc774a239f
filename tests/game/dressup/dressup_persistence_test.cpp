// The unlock counters outlive the run: a second launch on the same data
// folder finds the item unlocked, while the dressing itself starts afresh.
#include "activities/dressup/dressup_locks.h"
#include "activities/dressup/watch_ad_popup.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/scene/sprite.h"
#include "tests/game/dressup/dressup_fixture.h"

namespace pc::test {
namespace {

using namespace pc::game::dressup;

class DressUpTwoRuns : public DressUpTest {
protected:
    // Needs locks on and a started scene. The first tap on the item only opens the offer; after
    // the reward the second tap wears it.
    void unlockInThisRun(int k, int n) {
        openCategory(k);
        showPage(pageOf(n));
        tapItem(n);
        ASSERT_TRUE(v().watchPopup->isOpen());
        tapOn(v().watchPopup->watchButton);
        Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(nullptr, nullptr);
        tapItem(n);  // now it goes on
    }
    // Drops the scene before the services, as TearDown does, but keeps dir, so the new store reads
    // the file the first run left. The reset globals need the lock switch turned on again before
    // start(), which also replaces the view pointer left over from the old scene.
    void relaunch() {
        h.reset();
        services.reset();
        pc::game::resetGlobals();
        LockManange = true;
        services = std::make_unique<Services>(dir);
        h = std::make_unique<Harness>();
        services->audio->setTimeSource([this] { return h->time(); });
        start();
    }
};

TEST_F(DressUpTwoRuns, UnlocksAreCountedOnDiskAndReadBackNextLaunch) {
    LockManange = true;
    start();
    unlockInThisRun(kHat, 7);
    ASSERT_TRUE(v().wornPiece[kHat]->isVisible());

    relaunch();
    EXPECT_EQ(services->store->getIntegerForKey(lockKey(kHat, 7)), 1);
    // The piece was worn before the relaunch; only the unlock is kept on disk.
    EXPECT_FALSE(v().wornPiece[kHat]->isVisible());
    EXPECT_FALSE(v().wornOnce(kHat));
    openCategory(kHat);
    showPage(2);
    EXPECT_FALSE(v().lockIcon[7]->isVisible());
    EXPECT_TRUE(v().lockIcon[6]->isVisible());
    tapItem(7);
    EXPECT_FALSE(v().watchPopup->isOpen());
    EXPECT_EQ(v().wornPiece[kHat]->resourceName(), useName(kHat, 7));
    // The same item in another category is its own counter.
    EXPECT_EQ(unlockCount(kGoggles, 7), 0);
}

TEST_F(DressUpTwoRuns, ACorruptStoreLeavesEveryLockableItemLocked) {
    LockManange = true;
    start();
    unlockInThisRun(kDress, 9);
    h.reset();
    // The old store must be gone before the file is overwritten, so that it cannot write its own
    // data back over the broken text.
    services.reset();
    {
        FILE* f = std::fopen((dir + "/store.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        // Cut off after the key, so it does not parse as JSON. The key is the one for item 9 of
        // category 4, the dress: 3 * 10 + 9 = 39.
        std::fputs("{\"DressUpLock39\": ", f);
        std::fclose(f);
    }
    h = std::make_unique<Harness>();
    services = std::make_unique<Services>(dir);
    services->audio->setTimeSource([this] { return h->time(); });
    start();
    EXPECT_EQ(unlockCount(kDress, 9), 0);
    EXPECT_TRUE(isLocked(kDress, 9));
}

TEST(DressUpLockKeys, NumberItemsAcrossTheWholeWardrobe) {
    struct Case {
        int k, n;
        const char* key;
    };
    // Keys count on through the categories, ten items each: (k - 1) * 10 + n, so category 2 item 1
    // gives 11. Counters already stored are found by these names, so changing the numbering would
    // lose them.
    for (const Case& c : {Case{1, 1, "DressUpLock1"}, Case{1, 10, "DressUpLock10"}, Case{2, 1, "DressUpLock11"},
                          Case{5, 10, "DressUpLock50"}})
        EXPECT_EQ(lockKey(c.k, c.n), c.key);
}

TEST(DressUpLockKeys, AnItemOutsideTheWardrobeIsNeverWritten) {
    EXPECT_FALSE(recordUnlock(0, 3));
    // By the numbering alone, item 11 of category 2 would give 21, the key of category 3 item 1,
    // so an item out of range has to be refused.
    EXPECT_FALSE(recordUnlock(2, 11));
    EXPECT_EQ(unlockCount(6, 1), 0);
}

}  // namespace
}  // namespace pc::test
