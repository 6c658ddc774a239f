// The bath in a window of half the design size: the stages are laid out in
// design points, so every piece, tool home and hint target lands on the same
// part of the picture as in a full-size window.
#include "activities/bath/p_hand_indication.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/game/half_window.h"
#include "tests/game/bath/bath_fixture.h"

namespace pc::test {
namespace {

struct Placed {
    const char* what;
    Node* node;
    Vec2 laidOut;
};

void expectHalved(const std::vector<Placed>& placed) {
    for (const Placed& p : placed) EXPECT_EQ(p.node->getPosition(), half(p.laidOut)) << p.what;
}

TEST_F(BathTest, AtHalfTheDesignSizeBothStagesSitOnTheirLaidOutPoints) {
    h->stage().view().setDesignSize(kHalfDesign);
    startV1();
    expectHalved({{"background", v1().background, {384, 512}},
                  {"water tap", v1().waterTap, {136, 592}},
                  {"tub", v1().bathTub, {378, 349}},
                  {"puppy", v1().dog, {393, 290}},
                  {"first bubble", v1().soapBubbles[1], {245, 675}},
                  {"tray, waiting", v1().toolTray, {135 - 500, 349}},
                  {"panel, below", v1().thumbPanel, {384, 104 - 800}},
                  {"shower", v1().shower, {564, 873}}});
    // The toy bobs up and down above its place.
    EXPECT_FLOAT_EQ(v1().tubToys[1]->getPositionX(), 176 * 0.5f);
    // The soap's hint glides from its thumbnail to the first bubble's place
    // (after the first hint, which the stage gives at 1 s).
    h->advance(1.1);
    v1().showHint(7);
    h->frames(60);
    const Vec2 to = half(Vec2(245, 675));
    EXPECT_NEAR(v1().hints->hand->getPositionX(), to.x, 0.01f);
    EXPECT_NEAR(v1().hints->hand->getPositionY(), to.y, 0.01f);

    startV2();
    expectHalved({{"puppy", v2().dog, {393, 280}},
                  {"first drop", v2().waterDrops[1], {245, 765}},
                  {"moved drop", v2().waterDrops[7], {202, 596}},
                  {"yellow teeth", v2().teethYellow, {387, 482}},
                  {"toothbrush, parked", v2().toothbrush, {1000, 230}},
                  {"first nail", v2().nails[1], {242, 455}},
                  {"paw board", v2().pawBoard, {384, 512}}});
}

}  // namespace
}  // namespace pc::test
