// WemboBathView2: the bath's second stage. Five tools from the panel, in
// order: the towel wipes twenty water drops, the dryer fluffs the fur, the
// cotton tool strokes it flat region by region, the toothbrush opens a mouth
// close-up whose yellow layer is brushed away, and the nail cutter opens a
// paw close-up where four nails are clipped. After the last nail the control
// panel shows the next button.
//
// `selectedTool`: 1 towel, 2 dryer, 3 cotton, 4 toothbrush, 5 nail cutter.
#pragma once

#include <array>
#include <string>

#include "activities/bath/bath_stage.h"

namespace pc {
class Scene;
class Animation;
}  // namespace pc

class WemboBathView2 : public Bath_Stage {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<WemboBathView2> create();
    bool init() override;
    std::string className() const override { return "WemboBathView2"; }
    std::string typeName() const override { return "WemboBathView2"; }

    void playAnimation(const std::string& name);
    void activateTool(int type);
    void showHint(int type);
    void hairAnim();

    bool onTouchesBegan(pc::Touch* touch) override;
    void onTouchesMoved(pc::Touch* touch) override;
    void onTouchesEnded(pc::Touch* touch) override;

    // --- state ----------------------------------------------------------------
    int dropCount = 20;
    int dryingTicks = 0;
    bool completed = false;

    static constexpr int kDrops = 20;
    static constexpr int kThumbs = 5;
    static constexpr int kNails = 4;
    static constexpr int kFurSlots = 14;
    static constexpr pc::Vec2 kThumbSlots[kThumbs] = {{100, 93}, {250, 93}, {400, 93}, {550, 93}, {550, 93}};
    static constexpr pc::Vec2 dogCentre{381, 600};
    static constexpr pc::Vec2 brushHome{500, 230};
    static constexpr pc::Vec2 cutterHome{500, 230};
    static constexpr pc::Vec2 kDogAt{393, 280};

    // --- nodes (index 1..n) -----------------------------------------------------
    std::array<pc::Sprite*, kDrops + 1> waterDrops{};
    std::array<pc::Sprite*, kThumbs + 1> toolThumbs{};
    std::array<pc::Sprite*, 4> useTools{};  // 1..3
    pc::Layer* brushPopup = nullptr;
    pc::Sprite* teethWhite = nullptr;
    pc::Sprite* teethYellow = nullptr;
    pc::Sprite* toothbrush = nullptr;
    pc::Sprite* brushFoam = nullptr;
    pc::Layer* nailPopup = nullptr;
    pc::Sprite* pawBoard = nullptr;
    std::array<pc::Sprite*, kNails + 1> nails{};
    std::array<pc::Sprite*, kNails + 1> nailMarkers{};
    std::array<pc::Sprite*, kNails + 1> nailCuts{};
    pc::Sprite* nailCutter = nullptr;
    pc::Ptr<pc::Animation> cutterAnimation;

    // Where the clipper's jaws clip nail k (1..4): the child's square about
    // the nail's cutting spot, reaching up over the tip of the nail as drawn.
    pc::Rect nailWindow(int k) const;

private:
    // Building (wembo_bath_view2.cpp).
    void buildDrops();
    void buildPanelAndTools();
    void buildBrushPopup();
    void buildNailPopup();

    // Touches (bath_v2_touch.cpp).
    bool pickThumb();
    void openCloseUp(pc::Layer* popup, pc::Sprite* tool, pc::Vec2 home);

    // Where the finger goes with the tool of step 1, 3 or 7 for it to work
    // on what is still to do: the end of that step's hint (bath_v2_tools.cpp).
    pc::Vec2 fingerTarget(int type) const;

    // Tool moves (bath_v2_tools.cpp).
    void moveTowel();
    void moveDryer();
    void moveCotton();
    void moveToothbrush();
    void moveCutter();
    void toolDone(pc::Sprite* tool, int next);
    void clipNail(int k);
    void nailsDone();
    void brushingDone();
};
