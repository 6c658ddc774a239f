// The picture sizes in the game's manifest against the screens' geometry:
// hit boxes that must not overlap, drop targets a child following the hint
// reaches, and panels that fit the 768 x 1024 design space.
#include <gtest/gtest.h>

#include <map>

#include "tools/assetgen/manifest.h"

namespace pc::assetgen {
namespace {

// Edges that merely touch count as meeting: a box from x 0 to 10 meets one that starts at x 10.
// Tests for separate targets therefore ask for a real gap.
struct Box {
    double x, y, w, h;  // lower-left corner and size
    bool meets(const Box& o) const { return x <= o.x + o.w && o.x <= x + w && y <= o.y + o.h && o.y <= y + h; }
};

// The manifest is read once for the whole suite, and the tests then look up sizes by expanded
// name. If loading fails the map stays empty, and size() reports each name it is asked for.
class Geometry : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static Manifest manifest;
        ParseError error;
        ASSERT_TRUE(loadManifest(PC_ASSETGEN_MANIFEST, manifest, error)) << error.reason;
        // Every name of a range gets the size of its shared entry. The sizes are copied, so the
        // map does not depend on the entry pointers afterwards.
        for (const Asset& a : manifest.expand()) sizes_[a.name] = {a.entry->width, a.entry->height};
    }
    static std::pair<int, int> size(const std::string& name) {
        // A name that is absent records a failure and yields 0 x 0, so the test goes on without
        // dereferencing end().
        auto it = sizes_.find(name);
        EXPECT_NE(it, sizes_.end()) << name << " is not in the manifest";
        return it == sizes_.end() ? std::pair<int, int>{0, 0} : it->second;
    }
    // The box of a picture placed at (x, y) with its anchor.
    static Box at(const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5) {
        // The anchor is a fraction of the size, with the centre as default: a 100 x 60 picture at
        // (200, 300) has its lower-left corner at (150, 270).
        auto [w, h] = size(name);
        return {x - ax * w, y - ay * h, double(w), double(h)};
    }
    static inline std::map<std::string, std::pair<int, int>> sizes_;
};

TEST_F(Geometry, FullScreenPicturesCoverTheDesignSpace) {
    for (const char* name : {"Loading_Screen_Portrait_BG.png", "MS_BG_1300.png", "LSV_BG.png", "exit_popup_tranperent_bg.png",
                             "Wembo_BathV1BG.png", "Wembo_BathV2BG.png", "Common_TransparentBG.png", "EV1_Bg.png",
                             "JV_Bg.png", "SB_Bg.png", "CR_Bg.png", "FJ_Bg.png", "XJ_Bg.png", "TCV_Bg.png", "PDV_Bg.png",
                             "CLV_BG.png", "CV_BG.png"}) {
        EXPECT_EQ(size(name), (std::pair<int, int>{768, 1024})) << name;
    }
    // From y 445.79 the top edge is 578.21 away, so the height must be at least 1157; from x
    // 381.95 the right edge is 386.05 away, so the width must be at least 773.
    Box hm = at("HM_Bg.png", 381.95, 445.79);  // placed off centre, so it is larger
    EXPECT_TRUE(hm.x <= 0 && hm.y <= 0 && hm.x + hm.w >= 768 && hm.y + hm.h >= 1024);
}

// Ten boxes are compared pair by pair. In a failure message 0 to 7 are the frames, 8 is the home
// button and 9 the more-games button.
TEST_F(Geometry, HubFramesAndButtonsAreSeparateTargets) {
    const double frames[8][2] = {{172.8, 230.76}, {133.2, 471.44}, {168, 694.08}, {426, 602.14},
                                 {642, 750.87},   {655.2, 484.06}, {439.2, 381.3}, {597.6, 201.92}};
    std::vector<Box> boxes;
    for (int k = 0; k < 8; ++k)
        boxes.push_back(at("LSV_Frame_" + std::to_string(k + 1) + ".png", frames[k][0], frames[k][1]));
    boxes.push_back(at("Trelli_btn_home.png", 74.4, 893.30));
    boxes.push_back(at("Trelli_btn_moregames.png", 226.8, 893.30));
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].meets(boxes[j])) << i << " and " << j;
}

// The centres are 200.4 apart across and 102.76 apart in height; a gap along either axis is
// enough.
TEST_F(Geometry, TitleButtonsDoNotShareATap) {
    EXPECT_FALSE(at("MS_Play.png", 462, 194.70).meets(at("Trelli_btn_moregames.png", 662.4, 297.46)));
}

// The three buttons share y 80, so they can only be kept apart sideways: neighbouring centres are
// 255 and 249 apart, and the two half widths must add up to less than that.
TEST_F(Geometry, ExitPopupButtonsSitApartOnThePanel) {
    Box panel = at("ExitPopup_popup.png", 379, 193);
    Box buttons[] = {at("exit_popup_yes_button.png", 132, 80), at("exit_popup_More.png", 387, 80),
                     at("exit_popup_no_button.png", 636, 80)};
    EXPECT_TRUE(panel.x >= 0 && panel.x + panel.w <= 768 && panel.y >= 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(buttons[i].x >= panel.x && buttons[i].x + buttons[i].w <= panel.x + panel.w) << i;
        EXPECT_TRUE(buttons[i].y >= panel.y && buttons[i].y + buttons[i].h <= panel.y + panel.h) << i;
        for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(buttons[i].meets(buttons[j]));
    }
}

TEST_F(Geometry, ControlPanelButtonsStayOnScreen) {
    for (double x : {65.0, 700.0, 335.0}) {
        // At x 65 the button may be at most 130 wide, at x 700 at most 136, and at y 896 at most
        // 256 high. Comparing x with 65.0 is exact, as it comes from the same literal.
        Box b = at(x == 65.0 ? "Trelli_btn_level.png" : "Trelli_btn_next.png", x, 896);
        EXPECT_TRUE(b.x >= 0 && b.x + b.w <= 768 && b.y + b.h <= 1024) << x;
    }
}

// The brush's working square (25 x 25 on its bristles, drawn 60 from its
// picture's left edge and 43 above its bottom) from each band of touch
// heights must meet its own yellow layer and never the other one.
TEST_F(Geometry, TeethBrushBandsReachOneYellowLayerEach) {
    auto [bw, bh] = size("TCV_Use_Item_7.png");
    Box layer1 = at("TCV_Yellow_Teeth_1.png", 380.93, 567.65), layer2 = at("TCV_Yellow_Teeth_2.png", 381.95, 423.72);
    // The sweep makes two different demands: the wrong layer must be missed at every position,
    // while the right one has to be met at least once per band.
    bool reached1 = false, reached2 = false;
    for (double x = 240; x <= 520; x += 10) {
        for (double y = 560; y <= 630; y += 1) {
            // From the brush's centre to its lower-left corner, on to the bristles, then back by
            // half the square's side. A 200 x 100 brush at (380, 600) would give a square starting
            // at (327.5, 580.5).
            Box square{x - bw / 2.0 + 60 - 12.5, y - bh / 2.0 + 43 - 12.5, 25, 25};
            EXPECT_FALSE(square.meets(layer2)) << x << "," << y;
            reached1 = reached1 || square.meets(layer1);
        }
        for (double y = 334; y <= 435; y += 1) {
            Box square{x - bw / 2.0 + 60 - 12.5, y - bh / 2.0 + 43 - 12.5, 25, 25};
            EXPECT_FALSE(square.meets(layer1)) << x << "," << y;
            reached2 = reached2 || square.meets(layer2);
        }
    }
    EXPECT_TRUE(reached1);
    EXPECT_TRUE(reached2);
}

TEST_F(Geometry, TeethOpenerAndCapPanelsArePickable) {
    Box right = at("TCV_Use_Item_1.png", 659.46, 512);
    // The 1 x 1 box stands for a point. The picture's left edge must come down to x 601 or less,
    // which takes a width of at least 116.92.
    EXPECT_TRUE(right.meets({600, 508.16, 1, 1}));  // where the hint hand ends its stroke
    // The panels' heights differ by just 2.88, so the 147.46 between their centres has to hold
    // both half widths.
    Box p1 = at("TCV_Teeth_Popup_Panel_1.png", 236.54, 59.11), p2 = at("TCV_Teeth_Popup_Panel_2.png", 384, 56.23);
    EXPECT_FALSE(p1.meets(p2));
}

TEST_F(Geometry, DressUpPageSlotsAndButtonsAreSeparate) {
    // The item panel layer rests at x -260, so panel x 920 is screen x 660.
    std::vector<Box> boxes;
    // Slots are 150 apart, so a thumbnail must be lower than that. Indices 0 to 4 are the slots, 5
    // and 6 the arrows, and 7 the close button.
    for (double y : {800.0, 650.0, 500.0, 350.0, 200.0}) boxes.push_back(at("PDV_Coller_Thumb_1_1.png", 660, y));
    boxes.push_back(at("PDV_UP_Btn.png", 655, 115));
    boxes.push_back(at("PDV_UP_Btn.png", 655, 910));
    boxes.push_back(at("Trelli_btn_Close.png", 550, 890));
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(boxes[i].x + boxes[i].w <= 768) << i;
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].meets(boxes[j])) << i << " and " << j;
    }
    // Centred at x 670, the panel has 98 units to the right edge and can be at most 196 wide.
    Box panel = at("PDV_Main_Panel.png", 920 - 250, 512);
    EXPECT_TRUE(panel.x >= 0 && panel.x + panel.w <= 768 && panel.y >= 0 && panel.y + panel.h <= 1024);
}

TEST_F(Geometry, JuiceDropsReachTheBlenderWhereTheHintPoints) {
    auto [bw, bh] = size("JV_Mixture_Part_1.png");  // anchored at its bottom centre, (230, 219)
    // The drop areas start at the mixture's left edge and are raised from its middle height. With
    // a 160 x 200 mixture, the strawberries' area would run from (150, 489) to (350, 589) and the
    // milk's would lie 20 lower.
    Box strawberries{230 - bw / 2.0, 219 + bh / 2.0 + 170, 200, 100};
    Box milk{230 - bw / 2.0, 219 + bh / 2.0 + 150, 200, 100};
    EXPECT_TRUE(at("JV_Bowl.png", 223, 623).meets(strawberries));
    EXPECT_TRUE(at("JV_Milk_Packet_Use.png", 223, 617).meets(milk));
}

TEST_F(Geometry, BathToolTrayHoldsItsItems) {
    auto [tw, th] = size("Wembo_BathV1_UseToolTray.png");
    // These x positions are compared with the tray's own width, so it must be wider than 282, and
    // higher than 50.
    for (double x : {266.0, 250.0, 282.0}) EXPECT_LT(x, tw);
    EXPECT_LT(50, th);
}

}  // namespace
}  // namespace pc::assetgen
