// Every tool works with the finger where its hint points, put there as a
// young child does (up to 15 off): each tool on its first target, the
// plucker on to the plate and the needle on to its tap. The hinted points
// keep the finger 60 from the screen's edges. And each tool's working end is
// drawn where the scene takes it: its picture is opaque there.
#include <string>

#include "activities/doctor/doctor_tool_points.h"
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "tests/game/doctor/doctor_fixture.h"

namespace pc::test {
namespace {

namespace points = pc::game::doctor;

struct Aim {
    int tool;
    Vec2 off;
};

void PrintTo(const Aim& a, std::ostream* os) { *os << "tool " << a.tool << " + (" << a.off.x << ", " << a.off.y << ")"; }

class DoctorReachTest : public DoctorTest, public ::testing::WithParamInterface<Aim> {
protected:
    // Where overlay 1 points now: its arrow's tip, or its ring's centre.
    Vec2 hinted() const {
        const Sprite* arrow = DV_Hand[1]->arrow;
        return arrow->isVisible() ? arrow->getPosition() : DV_Hand[1]->ring->getPosition();
    }
    // The finger put `off` from a hinted point of the layer.
    void aimAt(Vec2 point, Vec2 off) {
        const Vec2 p = world(point);
        EXPECT_GE(std::min(p.x, 768 - p.x), 60) << "x " << p.x;
        EXPECT_GE(std::min(p.y, 1024 - p.y), 60) << "y " << p.y;
        moveTo(p + off);
    }
};

TEST_P(DoctorReachTest, AFingerWhereTheHintPointsTreatsTheTarget) {
    const Aim a = GetParam();
    start();
    playUpTo(a.tool);
    pick(a.tool);
    ASSERT_TRUE(v().Carrying);
    h->advance(0.3);  // the arrows show after 0.2 s
    const Vec2 at = hinted();
    aimAt(at, a.off);
    switch (a.tool) {
    case 1: EXPECT_EQ(v().Pimple[1]->getTag(), 1); break;
    case 2: EXPECT_EQ(v().Pimple[1]->getTag(), 2); break;
    case 3:
        ASSERT_EQ(v().Thorn[1]->getOpacity(), 0);
        h->frames(2);
        aimAt(DV_Hand[1]->hand->getPosition(), a.off);
        EXPECT_TRUE(v().Plate_Thorn[1]->isVisible());
        break;
    case 4:
        for (int rub = 1; rub < 85; ++rub) aimAt(at, a.off + Vec2(static_cast<float>(rub % 2), 0));
        EXPECT_EQ(v().Thorn_Mark[1]->getOpacity(), 0);
        break;
    case 5: EXPECT_EQ(v().Eye[1]->getTag(), 1); break;
    case 6: EXPECT_EQ(v().Cut[1]->getOpacity(), 0); break;
    case 7: {
        ASSERT_EQ(v().Injection_Spot->getTag(), 1);
        letGo();
        h->advance(0.4);
        const Vec2 ring = world(DV_Hand[1]->ring->getPosition()) + a.off;
        h->tap(ring.x, ring.y);
        EXPECT_EQ(v().Injection_Spot->getTag(), 2);
        break;
    }
    default: EXPECT_FALSE(v().Carrying) << "no hit"; break;
    }
    letGo();
}

INSTANTIATE_TEST_SUITE_P(Tools, DoctorReachTest, ::testing::ValuesIn([] {
                             std::vector<Aim> aims;
                             for (int tool = 1; tool <= Doctor_View::kTools; ++tool)
                                 for (Vec2 off : {Vec2(15, 0), Vec2(-15, 0), Vec2(0, 15), Vec2(0, -15)})
                                     aims.push_back({tool, off});
                             return aims;
                         }()));

// The working ends of doctor_tool_points.h on the pack's pictures.
TEST(DoctorToolPictures, EachToolIsDrawnAtTheEndItWorksWith) {
    const struct {
        const char* picture;
        Vec2 end;
    } tools[] = {{"DV_Panel_Use_1.png", points::kSprayNozzle}, {"DV_Panel_Use_2.png", points::kTubeNozzle},
                 {"DV_Panel_Use_3.png", points::kPluckerTips}, {"DV_Panel_Use_3_1.png", points::kPluckerTips},
                 {"DV_Panel_Use_4.png", points::kBudEnd},      {"DV_Panel_Use_7.png", points::kNeedlePoint},
                 {"DV_Panel_Use_9.png", points::kChestPiece}};
    for (const auto& t : tools) {
        Image img;
        std::string why;
        ASSERT_TRUE(loadImagePremultiplied(std::string(PC_TEST_ASSETS) + "/" + t.picture, img, why)) << why;
        // Picture points count from the bottom; the image's rows from the top.
        bool drawn = false;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int x = static_cast<int>(t.end.x) + dx, row = img.height - 1 - static_cast<int>(t.end.y) - dy;
                if (x >= 0 && row >= 0 && x < img.width && row < img.height) drawn = drawn || img.pixel(x, row)[3] >= 128;
            }
        EXPECT_TRUE(drawn) << t.picture << " at " << t.end.x << ", " << t.end.y;
    }
}

}  // namespace
}  // namespace pc::test
