// What the window shows of the ad simulator: the banner strip at its pixel
// height in design units, and which card.
#include <gtest/gtest.h>

#include "common/ad_bridge.h"
#include "engine/core/files.h"
#include "engine/platform/service_bridge.h"
#include "tools/puppycare/ad_overlay.h"
#include "tools/puppycare/ad_simulator.h"

namespace pc::cli {
namespace {

// Each test changes the simulator through the Quorra and AdSponsor calls or sim's own methods,
// then calls overlay.sync with the design size and the frame size before reading the overlay. The
// simulated clock is a plain member, so time moves only when a test sets it and calls sim.update.
class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() { Files::setAssetRoots({PC_TEST_ASSETS}); }
    double now = 0;
    ServiceBridge bridge;
    AdSimulator sim{bridge, {}, [this] { return now; }};
    AdOverlay overlay{sim};
};

TEST_F(AdOverlayTest, TheBannerStripIsItsPixelHeightInDesignUnitsWhileShown) {
    struct Case {
        Size frame;
        int px;
        float designH;
    };
    Quorra::showBannerAdsTop();
    // Height scales by design height over frame height: 50 px of 512 gives 50 * 1024 / 512 = 100.
    // The last case would give about 6667, so it is capped at the design height, 1024.
    for (const Case& c : {Case{{576, 768}, 100, 100 * 1024.f / 768}, Case{{768, 1024}, 100, 100},
                          Case{{384, 512}, 50, 100}, Case{{576, 768}, 5000, 1024}}) {
        ASSERT_EQ(sim.command("banner-height", {std::to_string(c.px)}), "");
        overlay.sync(Size(768, 1024), c.frame);
        EXPECT_TRUE(overlay.bannerVisible());
        EXPECT_FLOAT_EQ(overlay.bannerDesignHeight(), c.designH) << c.px;
    }
    Quorra::hideBannerAds();
    overlay.sync(Size(768, 1024), Size(576, 768));
    EXPECT_FALSE(overlay.bannerVisible());
}

TEST_F(AdOverlayTest, ShowsTheOpenCardAndNothingOnceItCloses) {
    overlay.sync(Size(768, 1024), Size(576, 768));
    EXPECT_EQ(overlay.cardShown(), "");
    AdSponsor::RateGame();
    overlay.sync(Size(768, 1024), Size(576, 768));
    EXPECT_EQ(overlay.cardShown(), "rating");
    sim.closeCard();
    AdSponsor::AppOpenMethod();
    overlay.sync(Size(768, 1024), Size(576, 768));
    EXPECT_EQ(overlay.cardShown(), "app-open");
    // The card opened at time 0, so two seconds close it on this update.
    now = 2.0;
    sim.update();
    overlay.sync(Size(768, 1024), Size(576, 768));
    EXPECT_EQ(overlay.cardShown(), "");
}

}  // namespace
}  // namespace pc::cli
