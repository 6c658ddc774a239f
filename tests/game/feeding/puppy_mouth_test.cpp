// The puppy is drawn with its mouth where the feeding counts a food as held
// to it, in both stages, with and without the banner: the mouth slot of the
// skeleton lies in the mouth rectangle (300, 410, 100 x 50) of the stage's
// layer, and a food held there is eaten while one held over the head is not.
#include "activities/feeding/eating_part_1.h"
#include "activities/feeding/eating_part_2.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/game/feeding/feeding_fixture.h"

namespace pc::test {
namespace {

const Rect kMouth{300, 410, 100, 50};

class PuppyMouthTest : public FeedingTest {};

TEST_F(PuppyMouthTest, TheDrawnMouthLiesInTheMouthRectangleInBothStages) {
    struct Case {
        const char* stage;
        int banner;
    };
    const Case cases[] = {{"Eating_Part_1", 0}, {"Eating_Part_1", 100}, {"Eating_Part_2", 0}, {"Eating_Part_2", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " banner " + std::to_string(c.banner));
        showBanner(c.banner);
        const bool first = std::string(c.stage) == "Eating_Part_1";
        Eating_Stage* view = first ? static_cast<Eating_Stage*>(start<Eating_Part_1>(Eating_Part_1::createScene()))
                                   : start<Eating_Part_2>(Eating_Part_2::createScene());
        ASSERT_TRUE(view);
        if (c.banner) {
            ASSERT_LT(view->getScaleY(), 1.0f) << "the layer is shrunk for the banner";
        }
        h->advance(0.5);
        const Vec2 mouth = view->convertToNodeSpace(drawnMouth(*view));
        EXPECT_TRUE(kMouth.containsPoint(mouth)) << mouth.x << ", " << mouth.y;
        EXPECT_EQ(view->dog->getPosition(), Vec2(375.81f, 190)) << "the puppy's node stays where it is laid out";
        EXPECT_FLOAT_EQ(view->dog->getScale(), 0.5f);
    }
}

TEST_F(PuppyMouthTest, AFoodIsEatenInTheMouthRectangleAndNotOverTheHead) {
    auto* view = start<Eating_Part_1>(Eating_Part_1::createScene());
    ASSERT_TRUE(view);
    h->advance(1.5);  // the panel's block is over; the first wish counts already
    const Vec2 mouth = view->convertToWorldSpace(Vec2(kMouth.midX(), kMouth.midY()));
    const Vec2 food = centre(view->Food[view->Wanted_Food]);
    press(food);
    ASSERT_TRUE(view->Is_Dragging);
    // Round by the right, never over the mouth, to above the head.
    glide(Vec2(700, food.y));
    glide(Vec2(700, mouth.y + 130));
    glide(mouth + Vec2(0, 130));
    EXPECT_EQ(view->Fed_Count, 0) << "held over the puppy's head";
    glide(mouth);
    EXPECT_EQ(view->Fed_Count, 1);
}

}  // namespace
}  // namespace pc::test
