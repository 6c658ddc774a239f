/*
 * Plays both bath stages from start to end in one run and checks the step number after each
 * helper. The move counts it prints are for reading only; no check depends on them.
 */
#include "tests/game/bath/bath_fixture.h"
#include "activities/bath/p_hand_indication.h"
#include "engine/scene/sprite.h"
namespace pc::test {
TEST_F(BathTest, Smoke) {
    startV1();
    tapTap();
    EXPECT_EQ(v1().step, 2);
    fillTub();
    EXPECT_EQ(v1().step, 3);
    dropToy(1);
    EXPECT_EQ(v1().step, 4);
    int towel = rubTowel();
    EXPECT_EQ(v1().step, 5);
    std::printf("towel %d\n", towel);
    pickAll();
    EXPECT_EQ(v1().step, 6);
    pourShampoo();
    EXPECT_EQ(v1().step, 7);
    lather();
    EXPECT_EQ(v1().step, 8);
    h->advance(0.5);
    int r = rinse();
    std::printf("rinse %d\n", r);
    EXPECT_EQ(v1().step, 9);
    h->advance(1.6);
    // The first stage has moved on to the second by itself, so the old pointer is cleared and the
    // new view looked up.
    view1 = nullptr;
    view2 = h->findByType<WemboBathView2>();
    ASSERT_NE(view2, nullptr);
    h->advance(1.1);
    std::printf("wipe %d\n", wipeDrops());
    EXPECT_EQ(v2().step, 2);
    dry();
    EXPECT_EQ(v2().step, 3);
    strokeFur();
    EXPECT_EQ(v2().step, 4);
    std::printf("brush %d\n", brushTeeth());
    EXPECT_EQ(v2().step, 7);
    clipNails();
    EXPECT_TRUE(v2().completed);
}
}
