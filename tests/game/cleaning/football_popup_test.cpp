// The football game on its own, pushed over an empty scene: the towel
// finishes on its 51st rub over the ball region and only there, it works
// where its hint ends and wherever the mud is drawn, a towel let go early
// flies home and keeps the dirt removed, the pump unlocks after the towel,
// its handle is taken within a child's finger and its hints start on it,
// each pump animation counts once, and the fourth stroke ends the game.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "tests/game/cleaning/cleaning_fixture.h"

namespace pc::test {
namespace {

class FootballTest : public CleaningTest {
protected:
    void SetUp() override {
        CleaningTest::SetUp();
        h->run(Scene::create());
        h->frames(1);
        h->stage().pushScene(Football_Popup::createScene());
        h->frames(1);
        game = football();
        ASSERT_NE(game, nullptr);
        h->advance(1.55);
    }
    void takeTowel() { press(centre(game->Towel_Item)); }
    void towelDone() {
        takeTowel();
        rubTowel(200);
        letGo();
        h->advance(0.5);
    }
    Football_Popup* game = nullptr;
};

TEST_F(FootballTest, TheTowelFinishesOnThe51stRub) {
    EXPECT_FLOAT_EQ(game->Towel_Item->getPositionY(), 110.54f);
    takeTowel();
    ASSERT_TRUE(game->Carrying);
    EXPECT_EQ(game->Towel_Item->getOpacity(), 0);
    EXPECT_EQ(rubTowel(50), 50);
    EXPECT_EQ(game->Drag_Image->getTag(), -1);
    EXPECT_EQ(game->Dirt->getOpacity(), 255 - 4 * 50);
    EXPECT_LT(game->Progress_Fill->getPercentage(), 98);
    EXPECT_EQ(rubTowel(1), 1);
    EXPECT_EQ(game->Drag_Image->getTag(), 1);
    EXPECT_FALSE(game->Carrying);
    EXPECT_EQ(game->Dirt->getOpacity(), 0);
    EXPECT_EQ(game->Progress_Back->getName(), "OUT");
    // The rub sound repeats at most every 0.79 s: 51 moves are 0.85 s.
    EXPECT_EQ(timesPlayed("MP_towel_rub.mp3"), 2);
    letGo();
    h->advance(0.5);
    EXPECT_EQ(game->Towel_Item->getOpacity(), 254);
    EXPECT_EQ(game->Towel_Item->getColor(), Color3B(100, 100, 100));
    EXPECT_EQ(game->Pump_Item->getColor(), Color3B(255, 255, 255));
    EXPECT_FALSE(View_Done_Check);
}

TEST_F(FootballTest, RubbingOffTheBallRegionRemovesNothing) {
    takeTowel();
    // Below the region, and on the ball's rim where the towel's box covers
    // the region but its small probe does not.
    for (Vec2 p : {Vec2(460, 200), Vec2(245, 358), Vec2(675, 358), Vec2(460, 462)}) {
        moveTo(p);
        EXPECT_EQ(game->Dirt->getOpacity(), 255) << p.x << "," << p.y;
    }
    EXPECT_FLOAT_EQ(game->Progress_Fill->getPercentage(), 0);
    moveTo(kTowelAt);
    EXPECT_EQ(game->Dirt->getOpacity(), 251);
}

TEST_F(FootballTest, TheTowelCleansWhereItsHandGlidesToAndAllOverTheMudAsDrawn) {
    game->Tool_Indication();  // from its start
    const HintPath hint = watchHint(FP_Hand.get(), 1.3);
    ASSERT_TRUE(hint.shown);
    EXPECT_LT(hint.from.distance(centre(game->Towel_Item)), 1);
    const Rect mud = drawnBox(game->Dirt);
    EXPECT_TRUE(mud.containsPoint(hint.to)) << hint.to.x << "," << hint.to.y;
    takeTowel();
    // Straight from the panel to each point, so that nothing is rubbed on
    // the way: the glide's end, then near each corner of the mud.
    constexpr float in = 10;
    int left = 255;
    for (Vec2 p : {hint.to, Vec2(mud.minX() + in, mud.minY() + in), Vec2(mud.maxX() - in, mud.minY() + in),
                   Vec2(mud.minX() + in, mud.maxY() - in), Vec2(mud.maxX() - in, mud.maxY() - in)}) {
        moveTo(p);
        EXPECT_EQ(game->Dirt->getOpacity(), left - 4) << p.x << "," << p.y;
        left = game->Dirt->getOpacity();
    }
    // Rubbed to and fro at the glide's end alone, the ball comes clean.
    for (int i = 0; i < 60 && game->Carrying; ++i) moveTo(hint.to + Vec2(i % 2 ? 12.0f : -12.0f, 0));
    EXPECT_EQ(game->Drag_Image->getTag(), 1);
    EXPECT_EQ(game->Dirt->getOpacity(), 0);
    // Its burst is on the ball it cleaned.
    ASSERT_NE(FP_Hand->burst, nullptr);
    EXPECT_TRUE(drawnBox(game->Ball).containsPoint(FP_Hand->burst->getPosition()));
}

TEST_F(FootballTest, AChildFollowingThePumpsHintsAFingerOffFillsTheBall) {
    towelDone();
    const Vec2 pump = centre(game->Pump_Item);
    h->tap(pump.x, pump.y);
    // Where each press lands from the hand's starting point: a child's aim.
    const Vec2 off[] = {{0, 15}, {-11, 11}, {11, -11}, {-15, 0}, {0, -15}, {11, 11}, {15, 0}};
    int k = 0;
    auto follow = [&](const char* stroke) {
        const HintPath hint = watchHint(FP_Hand.get(), 1.3);
        ASSERT_TRUE(hint.shown) << stroke;
        const Vec2 from = hint.from + off[k++ % 7];
        press(from);
        ASSERT_TRUE(game->Carrying) << stroke << " from " << from.x << "," << from.y;
        for (int i = 1; i <= 12; ++i) moveTo(from + (hint.to - from) * (static_cast<float>(i) / 12));
        letGo();
    };
    for (int s = 1; s <= Football_Popup::kFullStrokes; ++s) {
        follow("down");
        EXPECT_EQ(game->Strokes, s);
        // The fourth stroke switches touch off at once: the ball is full.
        if (s == Football_Popup::kFullStrokes) break;
        EXPECT_EQ(game->Pump_Handle->getTag(), 0) << s;
        follow("push");
        EXPECT_EQ(game->Pump_Handle->getTag(), -1) << s;
    }
    h->advance(0.6);
    EXPECT_TRUE(View_Done_Check);
}

TEST_F(FootballTest, TheHandleIsTakenAChildsFingerAboveOrBelowItButNoFurther) {
    towelDone();
    const Vec2 pump = centre(game->Pump_Item);
    h->tap(pump.x, pump.y);
    const Vec2 grip = centre(game->Pump_Handle);
    const struct {
        float dy;
        bool taken;
    } cases[] = {{0, true}, {44, true}, {-44, true}, {47, false}, {-47, false}, {90, false}};
    for (const auto& c : cases) {
        press({grip.x, grip.y + c.dy});
        EXPECT_EQ(game->Carrying, c.taken) << c.dy;
        letGo();
    }
}

TEST_F(FootballTest, ATowelLetGoEarlyFliesHomeAndKeepsTheDirtRemoved) {
    takeTowel();
    rubTowel(10);
    letGo();
    EXPECT_FALSE(game->Carrying);
    // Not taken again while it flies home.
    takeTowel();
    EXPECT_FALSE(game->Carrying);
    letGo();
    h->advance(0.3);
    EXPECT_EQ(game->Towel_Item->getOpacity(), 255);
    EXPECT_FALSE(game->Drag_Image->isVisible());
    EXPECT_EQ(game->Dirt->getOpacity(), 255 - 40);
    EXPECT_NEAR(game->Progress_Fill->getPercentage(), 19.6, 1e-4);
    EXPECT_EQ(game->Progress_Back->getName(), "IN");
    takeTowel();
    EXPECT_EQ(rubTowel(200), 41);
}

TEST_F(FootballTest, ThePumpUnlocksAfterTheTowelAndEachAnimationCountsOnce) {
    const Vec2 pump = centre(game->Pump_Item);
    h->tap(pump.x, pump.y);
    EXPECT_EQ(game->Drag_Image->getTag(), -1);
    EXPECT_FALSE(game->Pump_Body->isVisible());
    towelDone();
    h->tap(pump.x, pump.y);
    EXPECT_EQ(game->Drag_Image->getTag(), 2);
    EXPECT_TRUE(game->Pump_Handle->isVisible());
    EXPECT_EQ(game->Pump_Item->getColor(), Color3B(100, 100, 100));

    // Less than 3 units from where the finger took hold: nothing moves.
    const Vec2 grip = centre(game->Pump_Handle);
    const float y0 = game->Pump_Handle->getPositionY();
    press(grip);
    moveTo({grip.x, grip.y - 2});
    moveTo({grip.x, grip.y + 2});
    EXPECT_FLOAT_EQ(game->Pump_Handle->getPositionY(), y0);
    // Two quick strokes inside one animation (0.4 s) count once.
    for (int i = 0; i < 6; ++i) moveTo({grip.x, grip.y - 5});
    EXPECT_FLOAT_EQ(game->Pump_Handle->getPositionY(), 420);
    EXPECT_EQ(game->Pump_Handle->getTag(), 0);
    for (int i = 0; i < 9; ++i) moveTo({grip.x, grip.y + 5});
    EXPECT_FLOAT_EQ(game->Pump_Handle->getPositionY(), 500);
    EXPECT_EQ(game->Pump_Handle->getTag(), -1);
    for (int i = 0; i < 9; ++i) moveTo({grip.x, grip.y - 5});
    EXPECT_FLOAT_EQ(game->Pump_Handle->getPositionY(), 420);
    EXPECT_EQ(game->Strokes, 1);
    for (int i = 0; i < 9; ++i) moveTo({grip.x, grip.y + 5});
    letGo();
    EXPECT_EQ(game->Strokes, 1);
    h->advance(0.45);
    EXPECT_EQ(game->Ball->resourceName(), "FP_Ball_1.png");
    pumpStroke();
    EXPECT_EQ(game->Strokes, 2);
    EXPECT_EQ(game->Ball->resourceName(), "FP_Ball_2.png");
    EXPECT_EQ(timesPlayed("Air_Pump.mp3"), 2);
}

TEST_F(FootballTest, TheFourthStrokeFillsTheBallAndPopsTheGame) {
    towelDone();
    const Vec2 pump = centre(game->Pump_Item);
    h->tap(pump.x, pump.y);
    for (int s = 1; s <= 3; ++s) pumpStroke();
    EXPECT_TRUE(dispatcherOn());
    const Vec2 grip = centre(game->Pump_Handle);
    press(grip);
    moveTo({grip.x, grip.y - 5});
    EXPECT_EQ(game->Strokes, 4);
    EXPECT_FALSE(dispatcherOn());
    h->advance(0.45);
    EXPECT_EQ(game->Ball->resourceName(), "FP_Ball_4.png");
    EXPECT_FALSE(View_Done_Check);
    h->advance(0.1);
    EXPECT_TRUE(View_Done_Check);
    EXPECT_EQ(football(), game);
    h->advance(1.0);
    EXPECT_EQ(football(), nullptr);
    EXPECT_FALSE(FP_Hand);
    EXPECT_FALSE(FP_stn);
    EXPECT_FALSE(dispatcherOn());
}

}  // namespace
}  // namespace pc::test
