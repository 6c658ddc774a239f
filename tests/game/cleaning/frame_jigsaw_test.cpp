// The photo-frame jigsaw on its own, pushed over an empty scene: pieces wait
// until the game is ready, a piece is held at its middle and drops within a
// child's finger of its place, no place takes another's piece, the hint
// starts on a piece and comes back whenever no piece is held, a piece
// dropped anywhere but on its place flies back, placing closes the gap in
// the strip, the arrows page and dim, every third placement returns to
// page 1, and the twelfth finishes and pops.
#include <cmath>

#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "tests/game/cleaning/cleaning_fixture.h"

namespace pc::test {
namespace {

class JigsawTest : public CleaningTest {
protected:
    void SetUp() override {
        CleaningTest::SetUp();
        h->run(Scene::create());
        h->frames(1);
        h->stage().pushScene(Frame_Jigsaw::createScene());
        h->frames(1);
        game = jigsaw();
        ASSERT_NE(game, nullptr);
    }
    void ready() { h->advance(2.3); }
    void tapOn(Node* n) {
        const Vec2 c = centre(n);
        h->tap(c.x, c.y);
        h->advance(0.25);
    }
    std::vector<int> shown() {
        std::vector<int> out;
        for (int k = 1; k <= Frame_Jigsaw::kPieces; ++k)
            if (game->Piece[k]->isVisible()) out.push_back(k);
        return out;
    }
    Frame_Jigsaw* game = nullptr;
};

TEST_F(JigsawTest, PiecesPopInButWaitUntilTheGameIsReady) {
    h->advance(1.5);
    EXPECT_TRUE(dispatcherOn());  // the control panel's own second is over
    EXPECT_FLOAT_EQ(game->Piece[3]->getScale(), 1);
    EXPECT_EQ(timesPlayed("button_press.mp3"), 3);
    press(centre(game->Piece[1]));
    EXPECT_FALSE(game->Carrying);
    letGo();
    h->advance(0.75);
    EXPECT_EQ(game->Drag_Image->getTag(), 1);
    press(centre(game->Piece[1]));
    EXPECT_TRUE(game->Carrying);
    EXPECT_FALSE(game->Piece[1]->isVisible());
    EXPECT_EQ(game->Piece_Place[1]->getOpacity(), 255);
    EXPECT_EQ(game->Drag_Image->resourceName(), "FJ_Shadow_Picture_1.png");
}

TEST_F(JigsawTest, APieceDroppedAwayFliesBackAndItsPlaceIsEmptyAgain) {
    ready();
    const Vec2 home = game->Piece[2]->getPosition();
    press(centre(game->Piece[2]));
    h->advance(0.2);  // the place flashes
    // Its neighbour's place does not take it.
    moveTo(centre(game->Piece_Place[1]));
    EXPECT_TRUE(game->Carrying);
    letGo();
    EXPECT_EQ(game->Piece_Place[2]->getOpacity(), 0);
    EXPECT_EQ(game->Piece_Place[2]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(game->Piece_Place[2]->getColor(), Color3B(255, 255, 255));
    h->advance(0.35);
    EXPECT_TRUE(game->Piece[2]->isVisible());
    EXPECT_EQ(game->Piece[2]->getPosition(), home);
    EXPECT_EQ(game->Placed, 0);
    EXPECT_EQ(timesPlayed("Tool_Exit.mp3"), 1);
}

TEST_F(JigsawTest, APieceIsHeldAtItsMiddleAndDropsWithinAChildsFingerOfItsPlace) {
    ready();
    const struct {
        Vec2 off;  // the finger from the place's middle
        bool placed;
    } cases[] = {{{48, 0}, false}, {{0, -60}, false}, {{-30, 50}, false}, {{40, 0}, true},
                 {{-40, 40}, true}, {{0, -44}, true}, {{0, 0}, true}};
    int placed = 0;
    for (const auto& c : cases) {
        // The piece in the strip's first slot.
        int k = 1;
        while (game->Piece[k]->getTag() != 1 || game->Piece_Place[k]->getOpacity() == 255) ++k;
        const Vec2 grip = centre(game->Piece[k]);
        press(grip);
        ASSERT_TRUE(game->Carrying);
        EXPECT_EQ(centre(game->Drag_Image), grip);
        moveTo(centre(game->Piece_Place[k]) + c.off);
        placed += c.placed ? 1 : 0;
        EXPECT_EQ(game->Placed, placed) << c.off.x << "," << c.off.y;
        letGo();
        h->advance(0.4);
    }
}

TEST_F(JigsawTest, NoPlaceIsWithinAChildsFingerOfAnother) {
    for (int j = 1; j <= Frame_Jigsaw::kPieces; ++j)
        for (int k = j + 1; k <= Frame_Jigsaw::kPieces; ++k) {
            const Vec2 d = centre(game->Piece_Place[j]) - centre(game->Piece_Place[k]);
            EXPECT_TRUE(std::abs(d.x) >= 90 || std::abs(d.y) >= 90) << j << " and " << k;
        }
}

TEST_F(JigsawTest, TheHintStartsOnAPieceAndComesBackWheneverNoPieceIsHeld) {
    ready();
    // A child presses up to 15 from where the hand starts.
    const Vec2 off[] = {{0, -15}, {15, -10}, {-15, -10}, {0, 15}};
    for (int i = 0; i < 4; ++i) {
        const HintPath hint = watchHint(FJ_Hand.get(), 2.6);
        ASSERT_TRUE(hint.shown) << i;
        press(hint.from + off[i]);
        ASSERT_TRUE(game->Carrying) << i;
        // Dropped short, then taken where the hand went.
        moveTo(i % 2 ? hint.to : hint.from + Vec2(0, 120));
        letGo();
        h->advance(0.4);
    }
    EXPECT_EQ(game->Placed, 2);
}

TEST_F(JigsawTest, PlacingClosesTheGapInTheStrip) {
    ready();
    placePiece(2);
    EXPECT_EQ(game->Placed, 1);
    EXPECT_EQ(game->Piece_Place[2]->getOpacity(), 255);
    EXPECT_EQ(timesPlayed("Puzzle_Put.mp3"), 1);
    EXPECT_EQ(game->Piece[1]->getTag(), 1);
    for (int k = 3; k <= 12; ++k) EXPECT_EQ(game->Piece[k]->getTag(), k - 1) << k;
    EXPECT_EQ(game->Piece[3]->getPositionX(), 390);
    EXPECT_EQ(game->Piece[4]->getPositionX(), 610);
    // Page 1 now shows pieces 1, 3 and 4 (2 is parked far away).
    EXPECT_FLOAT_EQ(game->Piece[2]->getPositionX(), pc::game::kFar.x);
    EXPECT_TRUE(game->Piece[4]->isVisible());
    EXPECT_FALSE(game->Piece[5]->isVisible());
    // Each placement blocks touch for 0.2 s.
    press(centre(game->Piece[1]));
    letGo();
    EXPECT_EQ(game->Placed, 1);
}

TEST_F(JigsawTest, TheArrowsPageThroughTheStripAndDimAtItsEnds) {
    ready();
    // Dim from the start: the strip opens on its first page.
    EXPECT_EQ(game->Prev_Arrow->getOpacity(), 150);
    tapOn(game->Prev_Arrow);
    EXPECT_EQ(game->Page, 1);
    for (int page = 2; page <= 4; ++page) {
        tapOn(game->Next_Arrow);
        EXPECT_EQ(game->Page, page);
        h->advance(0.2);
        const std::vector<int> expect{3 * page - 2, 3 * page - 1, 3 * page};
        EXPECT_EQ(shown(), expect) << page;
    }
    EXPECT_EQ(game->Next_Arrow->getOpacity(), 150);
    EXPECT_EQ(game->Prev_Arrow->getOpacity(), 255);
    tapOn(game->Next_Arrow);
    EXPECT_EQ(game->Page, 4);
    tapOn(game->Prev_Arrow);
    EXPECT_EQ(game->Page, 3);
}

TEST_F(JigsawTest, EveryThirdPlacementReturnsToPageOne) {
    ready();
    tapOn(game->Next_Arrow);
    h->advance(0.2);
    placePiece(4);
    EXPECT_EQ(game->Page, 2);
    placePiece(5);
    placePiece(7);  // moved onto page 2 by the gaps
    EXPECT_EQ(game->Page, 1);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(game->Prev_Arrow->getOpacity(), 150);
    EXPECT_EQ(game->Next_Arrow->getOpacity(), 255);
}

TEST_F(JigsawTest, TheTwelfthPieceShowsThePhotoAndPopsTheGame) {
    ready();
    for (int k = 1; k <= 11; ++k) placePiece(k);
    EXPECT_FALSE(View_Done_Check);
    // The last page left: nothing beyond it.
    EXPECT_EQ(game->Next_Arrow->getOpacity(), 150);
    placePiece(12);
    EXPECT_TRUE(View_Done_Check);
    EXPECT_EQ(game->Photo->resourceName(), "FJ_Popup_2.png");
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(game->Piece_Place[k]->getOpacity(), 0) << k;
    EXPECT_FALSE(dispatcherOn());
    // The pop 1.5 s after the finish, which comes 0.2 s after the placement.
    h->advance(1.2);
    EXPECT_EQ(jigsaw(), game);
    h->advance(0.25);
    EXPECT_EQ(jigsaw(), nullptr);
    EXPECT_FALSE(FJ_Hand);
}

}  // namespace
}  // namespace pc::test
