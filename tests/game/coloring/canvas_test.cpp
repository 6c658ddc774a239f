// The colouring canvas: its opening, filling regions, the swatch pages, and
// what a tool change keeps and shows.
#include <algorithm>

#include "activities/coloring/color_tables.h"
#include "activities/coloring/pixel_collision.h"
#include "app/globals.h"
#include "engine/event/event_hub.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/picture_opacity.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "screens/navigation_install.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/coloring/coloring_fixture.h"

namespace pc::test {
namespace {

using pc::game::coloring::paletteColour;
using CanvasTest = ColoringTest;

// Picture 7's top-left corner of the card: paper, no region.
constexpr Vec2 kBlankCard{150, 950};

// Returns the palette number of the swatch with a running action, or 0 when none has one. The
// number comes from the tag, not the slot: on page 2 a highlight on slot 2 gives 7. Any kind of
// action counts, so a swatch still moving for another reason reads as highlighted too. If two
// swatches run, the check inside fails, the loop goes on and the later tag is returned.
int wobbling(ColorView& v) {
    int tag = 0;
    for (int i = 1; i <= 5; ++i)
        if (v.Color_Thumb[static_cast<size_t>(i)]->getNumberOfRunningActions() > 0) {
            EXPECT_EQ(tag, 0) << "two swatches highlighted";
            tag = v.Color_Thumb[static_cast<size_t>(i)]->getTag();
        }
    return tag;
}

// Lists the tags in slot order; the array is read from index 1, as its slots are numbered 1 to 5.
// Page 2 gives 6 to 10.
std::vector<int> swatchTags(ColorView& v) {
    std::vector<int> tags;
    for (int i = 1; i <= 5; ++i) tags.push_back(v.Color_Thumb[static_cast<size_t>(i)]->getTag());
    return tags;
}

// Builds the canvas by hand, because startCanvas() lets a full second pass and the stretch with
// input off would be over before it could be checked.
TEST_F(CanvasTest, OpensOnToolOneAndPageOneWithInputOffForASecond) {
    isSelectedLevel = 3;
    h->run(ColorView::createScene());
    h->frames(1);
    canvas = h->findByType<ColorView>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(Color_PainSelection, 3);
    EXPECT_EQ(v().Regions, 8);
    EXPECT_NE(CV_stn.get(), nullptr);
    EXPECT_EQ(CV_Color.get(), PixelCollision::getInstance());
    // This lies outside the 768 x 1024 view, so the panel's next button can't be seen or tapped
    // here.
    EXPECT_EQ(CV_stn->nextMenu->getPosition(), Vec2(2000, 2000));
    EXPECT_EQ(StoreiconadX, -200000);
    EXPECT_EQ(v().Tool_Mode, 1);
    EXPECT_EQ(v().Prev_Tool_Mode, 0);
    EXPECT_EQ(swatchTags(v()), (std::vector<int>{1, 2, 3, 4, 5}));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(v().Color_Thumb[static_cast<size_t>(i)]->getColor(), paletteColour(i));
    EXPECT_EQ(v().Sub_Up->getOpacity(), 150);
    EXPECT_EQ(v().Sub_Down->getOpacity(), 255);
    EXPECT_GT(v().Panal_Thumb[1]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(v().Region_Image[4]->getPosition(), Vec2(496, 612));
    EXPECT_FALSE(h->stage().events().isEnabled());
    // The two waits lie on either side of the one-second mark: one frame and 0.95 s stay short of
    // it, and 0.1 s more goes past it.
    h->advance(0.95);
    EXPECT_FALSE(h->stage().events().isEnabled());
    h->advance(0.1);
    EXPECT_TRUE(h->stage().events().isEnabled());
}

// Regions are numbered from 1 to v().Regions, so k must stay in that range.
Sprite* region(ColorView& v, int k) { return v.Region_Image[static_cast<size_t>(k)]; }

TEST_F(CanvasTest, AFillTapColoursTheTopmostRegionUnderTheFingerOnly) {
    startCanvas(7);
    // Two neighbours, where they meet.
    int other = 0;
    std::optional<Vec2> seam;
    // Looks for the first pair of regions that share a point. As b always starts above a, b is the
    // higher number of the pair, and testing the seam in both loop conditions ends the whole
    // search at the first hit.
    for (int a = 1; a <= v().Regions && !seam; ++a)
        for (int b = a + 1; b <= v().Regions && !seam; ++b)
            if ((seam = meeting(region(v(), a), region(v(), b)))) other = b;
    ASSERT_TRUE(seam) << "no two regions of picture 7 meet";
    // Where more than two meet, the highest of them.
    for (int k = other + 1; k <= v().Regions; ++k) {
        // The seam was found by looking at two regions only, so every higher one is tested at the
        // same point. They are tried in rising order, which leaves the highest hit in other. The
        // answer comes from the pictures' own opacity, not from CV_Color.
        PictureOpacity o;
        std::string reason;
        ASSERT_TRUE(PictureOpacity::load(region(v(), k)->resourceName(), o, reason)) << reason;
        if (o.hit(*region(v(), k), *seam)) other = k;
    }
    struct Case {
        Vec2 at;
        int region;  // 0: none
    };
    // Where two regions meet under their line, the higher number wins; the
    // corner of a region's box lies outside its shape.
    const Rect box = region(v(), 1)->getBoundingBox();
    // The cases run on one canvas, so earlier fills stay. The last two expect no region to change:
    // one point is bare paper, the other is a pixel in from the top left corner of region 1's box.
    const Case cases[] = {{inside(region(v(), 1)), 1},
                          {*seam, other},
                          {kBlankCard, 0},
                          {{box.minX() + 1, box.maxY() - 1}, 0}};
    // Makes sure the blank point really misses every region; otherwise the case that expects no
    // fill would fail for a reason that has nothing to do with the tap.
    for (int k = 1; k <= v().Regions; ++k)
        ASSERT_FALSE(CV_Color->collidesWithPoint(region(v(), k), kBlankCard)) << "the blank corner is region " << k;
    for (const Case& c : cases) {
        // Colours are taken afresh before each tap, since a region filled by an earlier case must
        // keep that colour. The list counts from 0, so region k is found at k - 1.
        std::vector<Color3B> before;
        for (int k = 1; k <= v().Regions; ++k) before.push_back(region(v(), k)->getColor());
        h->tap(c.at.x, c.at.y);
        for (int k = 1; k <= v().Regions; ++k) {
            Sprite* r = region(v(), k);
            if (k == c.region) {
                // No swatch has been picked yet, so the fill uses colour 1, the one the canvas
                // opens with.
                EXPECT_EQ(r->getColor(), paletteColour(1)) << k;
                EXPECT_EQ(r->getLocalZOrder(), 7) << k;
            } else {
                EXPECT_EQ(r->getColor(), before[static_cast<size_t>(k - 1)]) << "region " << k << " at " << c.at.x;
            }
        }
        // After a fill the clip lies at 2, below the filled region at 7. With a brush in hand the
        // order is the reverse: the clip at 8 and the regions at -1.
        if (c.region) {
            EXPECT_EQ(v().Paint_Clip->getLocalZOrder(), 2);
        }
    }
}

TEST_F(CanvasTest, ARegionFilledWithAColourWithoutRedCanBeFilledAgain) {
    startCanvas(7);
    Sprite* region = v().Region_Image[1];
    const Vec2 in = inside(region);
    // The order covers a fill from one colour without red to another (10 to 15), then to one with
    // red (1) and back again (15). Each step also turns the page, from 2 to 3 to 1 to 3.
    for (int index : {10, 15, 1, 15}) {  // 10 and 15 have no red
        chooseColour(index);
        h->tap(in.x, in.y);
        EXPECT_EQ(region->getColor(), paletteColour(index)) << "palette " << index;
        // Picked swatches pulse; wait so that a repeated pick is allowed.
        h->advance(0.5);
        v().SubPanal_SelectedEffect();
    }
}

TEST_F(CanvasTest, PageArrowsTurnThroughThreePagesAndGoPaleAtTheEnds) {
    startCanvas(1);
    tapOn(v().Sub_Up);  // page 1: pale, nothing
    EXPECT_EQ(v().Panal_Thumb[1]->getTag(), 1);
    tapOn(v().Sub_Down);
    EXPECT_EQ(v().Panal_Thumb[1]->getTag(), 2);
    EXPECT_EQ(swatchTags(v()), (std::vector<int>{6, 7, 8, 9, 10}));  // at once
    EXPECT_EQ(v().Color_Thumb[1]->getColor(), paletteColour(1));    // recoloured half way
    // Tags and colours change at different moments of a page turn, so a test that reads colours
    // has to wait, while one that reads tags need not.
    h->advance(0.25);
    EXPECT_EQ(v().Color_Thumb[1]->getColor(), paletteColour(6));
    EXPECT_EQ(v().Sub_Up->getOpacity(), 255);
    EXPECT_EQ(v().Sub_Down->getOpacity(), 255);
    // With the 0.25 s above this gives the turn 0.55 s before the next arrow tap; the later turns
    // get 0.5 s each.
    h->advance(0.3);
    tapOn(v().Sub_Down);
    h->advance(0.5);
    EXPECT_EQ(swatchTags(v()), (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(v().Sub_Down->getOpacity(), 150);
    // On the last page the pale arrow must leave the page at 3, neither going on to a fourth nor
    // wrapping round to the first.
    tapOn(v().Sub_Down);
    EXPECT_EQ(v().Panal_Thumb[1]->getTag(), 3);
    tapOn(v().Sub_Up);
    h->advance(0.5);
    tapOn(v().Sub_Up);
    h->advance(0.5);
    EXPECT_EQ(swatchTags(v()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(v().Sub_Up->getOpacity(), 150);
}

TEST_F(CanvasTest, AChosenSwatchIsHighlightedAndTakesNoSecondTap) {
    startCanvas(1);
    tapOn(v().Color_Thumb[3]);
    EXPECT_EQ(v().Selected_Color[1], 3);
    EXPECT_EQ(wobbling(v()), 3);
    // Counts every effect since the launch began, the first tap's included. An equal count
    // afterwards shows that the two repeated taps were silent, which the unchanged colour alone
    // could not tell.
    const size_t sounds = effectsSince(0).size();
    tapOn(v().Color_Thumb[3]);
    tapOn(v().Color_Thumb[3]);
    EXPECT_EQ(effectsSince(0).size(), sounds);
    tapOn(v().Color_Thumb[4]);
    EXPECT_EQ(v().Selected_Color[1], 4);
    EXPECT_EQ(wobbling(v()), 4);
}

TEST_F(CanvasTest, EachToolKeepsItsColourAndPageAndTheHighlightShowsTheOpenedToolsColour) {
    startCanvas(1);
    chooseTool(2);
    // Picking 7 goes to page 2 first, so tool 2 is left with both a page and a colour that differ
    // from what tool 3 opens with.
    chooseColour(7);  // tool 2: page 2, colour 7
    h->advance(0.5);
    chooseTool(3);
    EXPECT_EQ(swatchTags(v()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(wobbling(v()), 1);
    EXPECT_EQ(v().Sub_Up->getOpacity(), 150);
    chooseTool(2);
    EXPECT_EQ(swatchTags(v()), (std::vector<int>{6, 7, 8, 9, 10}));
    // Highlighting before the page is set would mark nothing here.
    EXPECT_EQ(wobbling(v()), 7);
    // Slot 1 has the same texture and slot 2 now stands for colour 7, so the 2 in the picture's
    // name matches the tool, not the slot or the colour.
    EXPECT_EQ(v().Color_Thumb[2]->getTexture(), v().Color_Thumb[1]->getTexture());
    EXPECT_EQ(v().Color_Thumb[2]->resourceName(), "CV_Sub_PanalThumn_2.png");
    // Selected_Color is kept per tool: picking 7 for tool 2 must leave the entries of tools 1 and
    // 3 at 1.
    EXPECT_EQ(v().Selected_Color[1], 1);
    EXPECT_EQ(v().Selected_Color[3], 1);
}

// The eraser has no colour: whichever page the last brush left, no swatch is
// marked (its own colour 1 included), a swatch tap chooses nothing, and its
// arrows, which have no page to turn, are faded, still and silent.
TEST_F(CanvasTest, TheEraserShowsNoColourAndItsArrowsStayStill) {
    // Pages 1 and 3 are the two ends, where one arrow is already pale under the brush. Between
    // them the two passes show that the eraser fades both arrows. Page 1 also has the swatch with
    // the eraser's own colour number on view.
    for (int page : {1, 3}) {
        SCOPED_TRACE("brush page " + std::to_string(page));
        pc::game::resetGlobals();
        startCanvas(1);
        chooseTool(2);
        showPage(page);
        const std::vector<int> shown = swatchTags(v());
        chooseTool(4);
        // A zero source factor keeps the brush picture's own colour out of the blend; going back
        // to tool 2 below must restore the factor of one.
        EXPECT_EQ(v().Brush_Blend.src, blend::kZero);
        EXPECT_EQ(swatchTags(v()), shown);
        EXPECT_EQ(wobbling(v()), 0);
        EXPECT_EQ(v().Sub_Up->getOpacity(), 150);
        EXPECT_EQ(v().Sub_Down->getOpacity(), 150);
        h->advance(0.5);
        // Taken after the tool change has had time to settle, so the sounds of choosing the eraser
        // are already in the count.
        const size_t sounds = effectsSince(0).size();
        for (Sprite* arrow : {v().Sub_Up, v().Sub_Down}) {
            tapOn(arrow);
            EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(arrow->getScale(), 1.0f);
        }
        tapOn(v().Color_Thumb[2]);
        h->advance(0.5);
        EXPECT_EQ(effectsSince(0).size(), sounds) << "the eraser's arrows or swatches made a sound";
        // The eraser's page and colour entries exist like those of the brushes and must stay at 1,
        // even while the swatches on view belong to page 3.
        EXPECT_EQ(v().Panal_Thumb[4]->getTag(), 1);
        EXPECT_EQ(v().Selected_Color[4], 1);
        EXPECT_EQ(swatchTags(v()), shown);
        EXPECT_EQ(wobbling(v()), 0);
        // Back to the brush: its page, its colour and its arrows.
        chooseTool(2);
        EXPECT_EQ(swatchTags(v()), shown);
        // Tool 2 still has colour 1, which is on view on page 1 only. On page 3 the swatches are
        // 11 to 15, so none is marked.
        EXPECT_EQ(wobbling(v()), 1 == page ? 1 : 0);
        EXPECT_EQ(v().Sub_Up->getOpacity(), page > 1 ? 255 : 150);
        EXPECT_EQ(v().Sub_Down->getOpacity(), page < 3 ? 255 : 150);
        EXPECT_EQ(v().Brush_Blend.src, blend::kOne);
    }
}

TEST_F(CanvasTest, TheChosenToolTakesNoSecondTapAndSwapsTheRegionsBehind) {
    startCanvas(7);
    const Vec2 one = inside(v().Region_Image[1]), five = inside(v().Region_Image[5]);
    h->tap(one.x, one.y);
    chooseTool(2);
    EXPECT_EQ(v().Tool_Mode, 2);
    EXPECT_EQ(v().Prev_Tool_Mode, 1);
    // At -1 the regions lie behind the base picture at 1, and the clip with the paint comes to the
    // front at 8.
    for (int k = 1; k <= v().Regions; ++k) EXPECT_EQ(v().Region_Image[static_cast<size_t>(k)]->getLocalZOrder(), -1);
    EXPECT_EQ(v().Paint_Clip->getLocalZOrder(), 8);
    EXPECT_EQ(v().Base_Picture->getLocalZOrder(), 1);
    // The base shows the picture just cut out, from memory, upright.
    EXPECT_NE(v().Base_Picture->resourceName(), "CV_Outline_With_White_7.png");
    // GL stores a rendered picture with its bottom row first, so the sprite has to be flipped to
    // stand upright.
    EXPECT_TRUE(v().Base_Picture->isFlippedY());
    EXPECT_EQ(v().Base_Picture->getContentSize(), Size(600, 640));
    EXPECT_GT(v().Panal_Thumb[2]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(v().Panal_Thumb[1]->getNumberOfRunningActions(), 0u);
    const size_t sounds = effectsSince(0).size();
    chooseTool(2);
    // Had the second tap counted as a change of tool, the previous tool would now read 2.
    EXPECT_EQ(v().Prev_Tool_Mode, 1);
    EXPECT_EQ(effectsSince(0).size(), sounds);
    // A fill tap with a brush in hand fills nothing.
    h->tap(five.x, five.y);
    EXPECT_EQ(v().Region_Image[5]->getColor(), Color3B::white());
}

// The fill lands between the tap on tool 1 and that tap's delayed follow-ups. chooseTool() would
// not do here, since its extra wait lets the follow-ups run before the fill.
TEST_F(CanvasTest, AFillRightAfterATapOnTheFillToolStaysInFront) {
    startCanvas(7);
    chooseTool(2);
    tapOn(v().Panal_Thumb[1]);  // the follow-ups are 0.1 s away
    const Vec2 one = inside(v().Region_Image[1]);
    h->tap(one.x, one.y);
    // Goes past the follow-ups, so the checks see the order they leave behind: the filled region
    // must still be at 7.
    h->advance(0.3);
    EXPECT_EQ(v().Region_Image[1]->getColor(), paletteColour(1));
    EXPECT_EQ(v().Region_Image[1]->getLocalZOrder(), 7);
    EXPECT_EQ(v().Paint_Clip->getLocalZOrder(), 2);
}

TEST_F(CanvasTest, TheBackKeyIsLeftToThePanel) {
    pc::game::installNavigation();
    startCanvas(1);
    h->advance(1.0);  // keys on at 2 s
    h->key(KeyCode::Back);
    // The key must open exactly one popup and leave the canvas on the tool it had.
    EXPECT_EQ(h->findAll([](Node* n) { return n->typeName() == "Exit_PopUp_Ad_View"; }).size(), 1u);
    EXPECT_EQ(v().Tool_Mode, 1);
}

TEST_F(CanvasTest, SharedPointersReadNullOnceTheCanvasIsGone) {
    startCanvas(1);
    // Without this check the test would also pass if the pointer had never been set.
    ASSERT_NE(CV_stn.get(), nullptr);
    h->run(Scene::create());
    h->stage().replaceScene(Scene::create());
    h->frames(2);
    EXPECT_EQ(CV_stn.get(), nullptr);
}

}  // namespace
}  // namespace pc::test
