// The x-ray jigsaw pushed by the x-ray tool: its entry, pieces that fly back
// when dropped away, a piece placed with the finger on its place's middle
// and never on the place beside, the hand that shows the way again after
// every drop, the win, the pop and the doctor's continuation to the next
// button; and a jigsaw left without a win, which gives the x-ray back.
#include "activities/doctor/x_ray_jigsaw.h"
#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/level_screen.h"
#include "screens/navigation_install.h"
#include "tests/game/doctor/doctor_fixture.h"

namespace pc::test {
namespace {

class XRayJigsawTest : public DoctorTest {
protected:
    // The jigsaw on its own, ready for touches.
    X_Ray_Jigsaw& game() {
        if (!jig) {
            h->run(X_Ray_Jigsaw::createScene());
            h->frames(1);
            jig = h->findByType<X_Ray_Jigsaw>();
        }
        return *jig;
    }
    void ready() {
        game();
        h->advance(2.7);
    }
    X_Ray_Jigsaw* jig = nullptr;
};

TEST_F(XRayJigsawTest, PiecesPopInAndTouchesWaitForTheGameToBeReady) {
    View_Done_Check = true;
    game();
    EXPECT_FALSE(View_Done_Check);
    EXPECT_EQ(jig->Piece[1]->getScale(), 0);
    EXPECT_FLOAT_EQ(jig->Piece[2]->getPositionX(), 380);
    EXPECT_FLOAT_EQ(jig->Piece[3]->getPositionX(), 580);
    h->advance(2.0);
    const Vec2 p = centre(jig->Piece[1]);
    h->press(p.x, p.y);
    EXPECT_FALSE(jig->Carrying);  // 2.0 s in: not ready yet
    h->release(p.x, p.y);
    EXPECT_EQ(jig->Log_Index, 1);
    h->advance(0.6);
    EXPECT_EQ(jig->Drag_Image->getTag(), 1);
    h->press(p.x, p.y);
    EXPECT_TRUE(jig->Carrying);
    EXPECT_FALSE(jig->Piece[1]->isVisible());
    EXPECT_EQ(jig->Piece_Place[1]->getOpacity(), 255);
}

TEST_F(XRayJigsawTest, APieceDroppedAwayFliesBackToItsSpot) {
    ready();
    const Vec2 home = jig->Piece[2]->getPosition();
    h->press(home.x, home.y);
    h->move(100, 800);
    // Over the first place: not its own, so not placed.
    const Vec2 other = jig->Piece_Place[1]->getPosition();
    h->move(other.x, other.y - 100);
    EXPECT_TRUE(jig->Carrying);
    h->release(other.x, other.y - 100);
    EXPECT_FALSE(jig->Carrying);
    EXPECT_EQ(jig->Piece_Place[2]->getOpacity(), 0);
    EXPECT_EQ(jig->Piece_Place[2]->getColor(), Color3B(255, 255, 255));
    h->frames(17);
    EXPECT_FALSE(jig->Piece[2]->isVisible());
    h->frames(2);
    EXPECT_TRUE(jig->Piece[2]->isVisible());
    EXPECT_EQ(jig->Drag_Image->getPosition(), pc::game::kFar);
    EXPECT_EQ(jig->Placed, 0);
}

// Where the finger is, from the middle of a place, when a piece is carried
// over it (the piece stands on the finger): whether it goes in.
struct Over {
    int piece, place;
    Vec2 off;
    bool in;
};

void PrintTo(const Over& c, std::ostream* os) {
    *os << "piece " << c.piece << " over place " << c.place << " + (" << c.off.x << ", " << c.off.y << ")";
}

class XRayDropTest : public XRayJigsawTest, public ::testing::WithParamInterface<Over> {};

TEST_P(XRayDropTest, AFingerOnItsPlacesMiddlePutsAPieceInAndNeverOnAnother) {
    const Over c = GetParam();
    ready();
    const Vec2 from = jig->Piece[c.piece]->getPosition();
    h->press(from.x, from.y);
    const Vec2 at = jig->Piece_Place[c.place]->getPosition() + c.off;
    h->move(at.x, at.y);
    EXPECT_EQ(jig->Placed, c.in ? 1 : 0);
    EXPECT_EQ(jig->Carrying, !c.in);
    EXPECT_EQ(jig->Piece[c.piece]->getPosition() == pc::game::kFar, c.in);
    EXPECT_EQ(timesOf("Puzzle_Put.mp3").size(), c.in ? 1u : 0u);
    h->release(at.x, at.y);
    h->advance(0.4);  // one left out has flown home
    // A placed piece cannot be taken again; one left out can.
    h->press(from.x, from.y);
    EXPECT_EQ(jig->Carrying, !c.in);
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, XRayDropTest,
    ::testing::Values(
        // A child's finger up to 15 from the middle, above it too; up to 45
        // above; and low, with the piece over the middle.
        Over{3, 3, {0, 0}, true}, Over{3, 3, {0, 15}, true}, Over{1, 1, {-15, 10}, true},
        Over{2, 2, {15, 15}, true}, Over{2, 2, {0, 44}, true}, Over{1, 1, {0, -200}, true},
        // Too high, or beside the place: the piece goes home.
        Over{3, 3, {0, 60}, false}, Over{3, 3, {62, 0}, false},
        // On the middle of the place beside: not its own, and not into its own.
        Over{1, 2, {0, 0}, false}, Over{2, 1, {0, 0}, false}, Over{2, 3, {0, 0}, false},
        Over{3, 2, {0, 0}, false}));

// The hand shows the way again whenever no piece is in hand: after a piece
// was dropped away and has flown home, and after each piece that went in,
// for one still to place, until the last is in.
TEST_F(XRayJigsawTest, TheHandShowsTheWayAgainUntilEveryPieceIsIn) {
    ready();
    // The place the hand has glided to, 0 for none.
    const auto hinted = [&] {
        for (int k = 1; k <= X_Ray_Jigsaw::kPieces; ++k)
            if (XJ_Hand->hand->getPosition().distance(jig->Target[k]) < 1) return k;
        return 0;
    };
    h->advance(0.9);  // the first glide ends at 2.7 s
    const int first = hinted();
    ASSERT_NE(first, 0);
    // Taken and dropped away: the hand hides, then comes back for it.
    Vec2 from = jig->Piece[first]->getPosition();
    h->press(from.x, from.y);
    EXPECT_EQ(XJ_Hand->hand->getPosition(), Hand_Indication::kPark);
    h->move(700, 900);
    h->release(700, 900);
    h->advance(0.3 + 0.5 + 1.0 + 0.05);
    EXPECT_EQ(hinted(), first);
    // Each piece put in: the hand glides for one still out.
    for (int n = 1, k = first; n <= X_Ray_Jigsaw::kPieces; ++n) {
        ASSERT_NE(k, 0) << n;
        from = jig->Piece[k]->getPosition();
        const Vec2 place = jig->Piece_Place[k]->getPosition();
        h->press(from.x, from.y);
        h->move(place.x, place.y);
        h->release(place.x, place.y);
        ASSERT_EQ(jig->Placed, n);
        h->advance(0.5 + 1.0 + 0.05);
        const int next = hinted();
        if (n < X_Ray_Jigsaw::kPieces) {
            EXPECT_TRUE(next != 0 && next != k) << n;
        }
        k = next;
    }
    EXPECT_EQ(XJ_Hand->hand->getPosition(), Hand_Indication::kPark);
}

TEST_F(XRayJigsawTest, TheThirdPieceWinsAndTheGamePopsOnce) {
    // Pushed over a scene so that its pop uncovers something.
    h->run(Scene::create());
    h->frames(1);
    h->stage().pushScene(X_Ray_Jigsaw::createScene());
    h->frames(2);
    jig = h->findByType<X_Ray_Jigsaw>();
    ASSERT_NE(jig, nullptr);
    h->advance(2.7);
    for (int k = 1; k <= 3; ++k) {
        const Vec2 from = jig->Piece[k]->getPosition();
        const Vec2 c = jig->Piece_Place[k]->getPosition();
        h->press(from.x, from.y);
        h->move(c.x, c.y - 100);
        h->release(c.x, c.y - 100);
    }
    EXPECT_FALSE(View_Done_Check);
    h->frames(12);
    EXPECT_TRUE(View_Done_Check);
    EXPECT_FALSE(eventsOn());
    EXPECT_EQ(h->stage().sceneStack().size(), 2u);
    h->advance(1.1);
    EXPECT_EQ(h->stage().sceneStack().size(), 1u);
}

TEST_F(DoctorTest, WinningTheJigsawFinishesTheActivity) {
    start();
    playUpTo(12);
    pick(12);
    h->frames(2);
    moveOnto(DV_Hand[1]->ring);
    letGo();
    EXPECT_EQ(effectState("x-ray.mp3"), "stopped");
    h->advance(0.25);
    ASSERT_EQ(h->stage().sceneStack().size(), 2u);
    winJigsaw();
    h->advance(0.3 + 1.0);  // the win check, then the pop
    EXPECT_EQ(h->stage().sceneStack().size(), 1u);
    // The doctor's wait had 0.5 s left when the fade ended.
    h->advance(0.55);
    EXPECT_TRUE(eventsOn());
    EXPECT_EQ(v().Xray_Body->resourceName(), "DV_X_Ray_Body_1.png");
    h->advance(0.3);
    EXPECT_FALSE(v().Xray_Body->isVisible());
    EXPECT_EQ(v().Drag_Image->getTag(), 11);
    EXPECT_EQ(v().Panel_Item[12]->getOpacity(), 150);
    h->advance(0.8);
    EXPECT_NE(DV_Hand[6]->phaseBurst, nullptr);
    Node* next = h->findByFile("Trelli_btn_next.png");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    h->advance(0.6);
    EXPECT_FLOAT_EQ(v().Panel->getPositionY(), 100 - 500);
}

TEST_F(DoctorTest, AJigsawLeftWithoutAWinGivesTheXrayBack) {
    start();
    playUpTo(12);
    pick(12);
    h->frames(2);
    moveOnto(DV_Hand[1]->ring);
    letGo();
    h->advance(1.0);
    h->stage().popScene();  // left before the third piece
    h->advance(1.5);
    EXPECT_TRUE(eventsOn());
    EXPECT_EQ(v().Drag_Image->getTag(), 10);
    EXPECT_TRUE(v().Panel_Item[12]->isVisible());
    EXPECT_EQ(v().Panel_Item[12]->getOpacity(), 255);
    EXPECT_EQ(h->findByFile("Trelli_btn_next.png")->isVisible(), false);
    pick(12);
    EXPECT_TRUE(v().Carrying);
}

TEST_F(DoctorTest, LeavingTheJigsawForTheHubLeavesNoDoctorBehind) {
    pc::game::installNavigation();
    start();
    playUpTo(12);
    pick(12);
    h->frames(2);
    moveOnto(DV_Hand[1]->ring);
    letGo();
    h->advance(3.5);
    ASSERT_NE(h->findByType<X_Ray_Jigsaw>(), nullptr);
    h->tap(65, 896);  // home
    h->advance(0.5);
    h->tap(132, 80);  // yes
    h->advance(0.5);
    ASSERT_EQ(h->stage().sceneStack().size(), 1u);
    EXPECT_NE(h->findByType<LevelScreen>(), nullptr);
    EXPECT_EQ(DV_stn.get(), nullptr);
    EXPECT_EQ(XJ_stn.get(), nullptr);
}

}  // namespace
}  // namespace pc::test
