// Under the top banner the scene's layer is shrunk to leave it room, so a
// touch lands 40 to 60 units below the layer point it shows. Every test of
// the scene compares points in the layer's space: what the child touches is
// what is tested.
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/hand_indication.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/game/doctor/doctor_fixture.h"

namespace pc::test {
namespace {

class DoctorBannerTest : public DoctorTest {
protected:
    void SetUp() override {
        DoctorTest::SetUp();
        Device_Resosultion_Height = 768;
        bridge->registerMethod(Quorra::kClass, "bannerHeight", "()Ljava/lang/String;",
                               [](const std::vector<BridgeValue>&) { return BridgeValue(std::string("100")); });
    }
};

TEST_F(DoctorBannerTest, ToolsWorkWhereTheChildSeesTheirTargets) {
    start();
    ASSERT_FLOAT_EQ(v().getScaleY(), 1 - 100.0f / 768);
    pick(1);
    ASSERT_TRUE(v().Carrying);
    for (int p = 1; p <= 4; ++p) {
        moveOnto(v().Pimple[p]);
        EXPECT_EQ(v().Pimple[p]->getTag(), 1) << p;
    }
    letGo();
    h->advance(3);
    playTool(2);
    pick(3);
    pluckThorn(1);
    EXPECT_EQ(v().Thorn[1]->getOpacity(), 0);
    EXPECT_TRUE(v().Plate_Thorn[1]->isVisible());
    EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 20);
}

TEST_F(DoctorBannerTest, TheXrayWindowStaysUnderTheFinger) {
    start();
    playUpTo(12);
    pick(12);
    moveTo(world({300, 600}));
    for (Node* n : {static_cast<Node*>(v().Xray_Window), static_cast<Node*>(v().Drag_Image)}) {
        EXPECT_NEAR(n->getPositionX(), 300, 1e-3);
        EXPECT_NEAR(n->getPositionY(), 600, 1e-3);
    }
}

}  // namespace
}  // namespace pc::test
