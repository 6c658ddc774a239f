// Each of the five categories played the same way: its items on two pages,
// wearing one, swapping it for another, taking it off, and a locked item.
#include "activities/dressup/dressup_locks.h"
#include "activities/dressup/watch_ad_popup.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/scene/sprite.h"
#include "tests/game/dressup/dressup_fixture.h"

namespace pc::test {
namespace {

using namespace pc::game::dressup;

// The parameter is a category number, so every TEST_P below runs once for each category, with a
// new scene, store folder and set of globals from SetUp each time.
class DressUpCategory : public DressUpTest, public ::testing::WithParamInterface<int> {
protected:
    int k() const { return GetParam(); }
};

TEST_P(DressUpCategory, PagesShowTheCategorysThumbnails) {
    start();
    openCategory(k());
    EXPECT_EQ(v().selectedCategory(), k());
    EXPECT_FLOAT_EQ(v().itemPanel->getPositionX(), Puppy_Dresssup_View::kSideInX);
    EXPECT_FLOAT_EQ(v().categoryPanel->getPositionX(), Puppy_Dresssup_View::kPanelOutX);
    // openCategory leaves page 1 showing, so the first showPage(1) returns without a tap. The
    // round 1, 2, 1 thus checks the opening page, the way down and the way back up.
    for (int page : {1, 2, 1}) {
        showPage(page);
        EXPECT_EQ(v().page(), page);
        for (int n = 1; n <= kItems; ++n) {
            bool onPage = pageOf(n) == page;
            EXPECT_EQ(v().itemSlot[n]->isVisible(), onPage) << "item " << n << " page " << page;
            if (onPage) {
                EXPECT_EQ(v().itemSlot[n]->resourceName(), thumbName(k(), n));
            }
        }
        // A page button is dimmed to 150 when there is no page in its direction: up on page 1,
        // down on page 2.
        EXPECT_EQ(v().pageUp->getOpacity(), page == 1 ? 150 : 255);
        EXPECT_EQ(v().pageDown->getOpacity(), page == 2 ? 150 : 255);
    }
}

TEST_P(DressUpCategory, WearSwapAndTakeOffKeepAtMostOnePiece) {
    start();
    openCategory(k());
    Sprite* piece = v().wornPiece[k()];

    // Taken after the category has opened, so the panel sounds before the tap stay out of
    // effectsSince.
    double t0 = h->time();
    tapItem(3);
    EXPECT_TRUE(piece->isVisible());
    EXPECT_EQ(piece->resourceName(), useName(k(), 3));
    EXPECT_EQ(shownPieces(k()), 1);
    EXPECT_TRUE(v().wornOnce(k()));
    EXPECT_EQ(v().selectedItem(k()), 3);
    auto played = effectsSince(t0);
    ASSERT_GE(played.size(), 3u);
    EXPECT_EQ(played[0], "button_press.mp3");
    EXPECT_EQ(played[1], "Sparkle_SFx.mp3");
    // Several praise files share this prefix, so only the start of the name is checked; rfind from
    // position 0 matches nowhere else.
    EXPECT_EQ(played[2].rfind("Appriciation_", 0), 0u) << played[2];
    // The thumbnail lands 0.2 s after the tap; the sparkle starts on the frame after.
    EXPECT_NEAR(effectTime("Sparkle_SFx.mp3", t0) - effectTime("button_press.mp3", t0), 0.2 + 1.0 / 60, 1e-6);
    // The thumbnail that flew is gone.
    Node* layer = &v();
    // The slot on the page shows the same thumbnail, so the name alone would find it too. Only the
    // flying copy is a direct child of the view, hence the test on the parent.
    EXPECT_TRUE(h->findAll([&](Node* n) { return n->getParent() == layer && n->resourceName() == thumbName(k(), 3); })
                    .empty());

    showPage(2);
    tapItem(8);
    EXPECT_EQ(piece->resourceName(), useName(k(), 8));
    EXPECT_EQ(shownPieces(k()), 1);
    EXPECT_EQ(v().selectedItem(k()), 8);

    // Tapping the item already selected takes it off: the selection goes from 8 to 0, which stands
    // for nothing chosen.
    tapItem(8);
    EXPECT_FALSE(piece->isVisible());
    EXPECT_EQ(shownPieces(k()), 0);
    EXPECT_EQ(v().selectedItem(k()), 0);
    EXPECT_TRUE(v().wornOnce(k()));  // taking off never clears it
    // No other category was touched.
    for (int other = 1; other <= kCategories; ++other) {
        if (other != k()) {
            EXPECT_EQ(shownPieces(other), 0) << other;
        }
    }
}

// The selection starts on item 10 although its piece is hidden. The first tap therefore counts as
// taking it off, moving the selection from 10 to 0 without setting wornOnce; the second finds 0
// and puts the piece on.
TEST_P(DressUpCategory, TheFirstTapOnItemTenOnlyClearsTheStartingSelection) {
    start();
    openCategory(k());
    showPage(2);
    tapItem(10);
    EXPECT_FALSE(v().wornPiece[k()]->isVisible());
    EXPECT_EQ(v().selectedItem(k()), 0);
    EXPECT_FALSE(v().wornOnce(k()));
    tapItem(10);
    EXPECT_TRUE(v().wornPiece[k()]->isVisible());
    EXPECT_EQ(v().wornPiece[k()]->resourceName(), useName(k(), 10));
    EXPECT_EQ(v().selectedItem(k()), 10);
}

TEST_P(DressUpCategory, ALockedItemOffersAVideoAndTheRewardUnlocksIt) {
    // Set before start() so that the scene is built with locks on, and after SetUp, which has
    // already reset the globals.
    LockManange = true;
    start();
    openCategory(k());
    for (int n = 1; n <= kItemsPerPage; ++n) EXPECT_FALSE(v().lockIcon[n]->isVisible()) << n;
    showPage(2);
    for (int n = kFirstLockedItem; n <= kItems; ++n) EXPECT_TRUE(v().lockIcon[n]->isVisible()) << n;

    // tapItem also waits out the block that follows an item tap, so the tap on item 8 below is
    // refused because of the open offer and not because input is still off.
    tapItem(7);
    EXPECT_TRUE(v().watchPopup->isOpen());
    EXPECT_FALSE(v().wornPiece[k()]->isVisible());
    EXPECT_EQ(v().selectedItem(k()), kInitialItem);
    // While the offer is open the item panel takes no taps.
    tapItem(8);
    EXPECT_EQ(v().selectedItem(k()), kInitialItem);

    tapOn(v().watchPopup->watchButton);
    EXPECT_EQ(services->rewardAsks, 1);
    // The fixture's bridge only counts the request and never pays out, so the test calls the
    // platform's reward callback itself.
    Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(nullptr, nullptr);
    EXPECT_FALSE(v().watchPopup->isOpen());
    EXPECT_FALSE(v().lockIcon[7]->isVisible());
    // One reward opens one item: 7 loses its icon and gets a count of 1, while 8 keeps its lock.
    EXPECT_TRUE(v().lockIcon[8]->isVisible());
    EXPECT_EQ(services->store->getIntegerForKey(lockKey(k(), 7)), 1);
    EXPECT_EQ(Quorra::rewardListener(), nullptr);

    h->advance(0.1);
    tapItem(7);
    EXPECT_TRUE(v().wornPiece[k()]->isVisible());
    EXPECT_EQ(v().wornPiece[k()]->resourceName(), useName(k(), 7));
}

// Range leaves out its end value, so the + 1 is what brings in the last category.
INSTANTIATE_TEST_SUITE_P(AllCategories, DressUpCategory, ::testing::Range(1, kCategories + 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(categoryInfo(i.param).name + 4);  // without "PDV_"
                         });

TEST_F(DressUpTest, LocksStayHiddenAndNothingIsWrittenWhileLocksAreOff) {
    start();
    openCategory(kDress);
    showPage(2);
    for (int n = 1; n <= kItems; ++n) EXPECT_FALSE(v().lockIcon[n]->isVisible()) << n;
    tapItem(9);
    EXPECT_FALSE(v().watchPopup->isOpen());
    EXPECT_EQ(v().wornPiece[kDress]->resourceName(), useName(kDress, 9));
    // Goes through every key of the wardrobe, since neither building the scene nor wearing item 9
    // may create a counter while locks are off.
    for (int k = 1; k <= kCategories; ++k)
        for (int n = 1; n <= kItems; ++n) EXPECT_FALSE(services->store->hasKey(lockKey(k, n)));
}

TEST_F(DressUpTest, AFailedVideoClosesTheOfferAndTheItemStaysLocked) {
    LockManange = true;
    start();
    openCategory(kHat);
    showPage(2);
    tapItem(6);
    ASSERT_TRUE(v().watchPopup->isOpen());
    tapOn(v().watchPopup->watchButton);
    Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardAdFailedToLoad(nullptr, nullptr);
    EXPECT_FALSE(v().watchPopup->isOpen());
    EXPECT_TRUE(v().lockIcon[6]->isVisible());
    // hasKey rather than a read of the value: the counter must not exist at all, not even as a
    // zero.
    EXPECT_FALSE(services->store->hasKey(lockKey(kHat, 6)));
    // A late reward after the offer closed unlocks nothing.
    Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(nullptr, nullptr);
    EXPECT_FALSE(services->store->hasKey(lockKey(kHat, 6)));
}

}  // namespace
}  // namespace pc::test
