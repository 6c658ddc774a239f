// WemboBathView1: the bath's first stage. The child turns the tap on, taps
// the blinking hand to fill the tub, drops a toy in, then uses four tools
// from the panel in order (towel over the fur tufts, picker for the thorns
// and leaves, shampoo bottle, soap for the foam) and rinses with the shower;
// the stage then replaces itself with the second one.
//
// `step` (1..9) says what the stage waits for; the active tool thumbnail is
// the fully opaque one. `selectedTool`: 1 towel, 2 picker, 3 shampoo, 4
// soap, 5 shower.
#pragma once

#include <array>
#include <string>

#include "activities/bath/bath_stage.h"

namespace pc {
class Scene;
class ParticleSystem;
class Animation;
}  // namespace pc

class WemboBathView1 : public Bath_Stage {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<WemboBathView1> create();
    bool init() override;
    std::string className() const override { return "WemboBathView1"; }
    std::string typeName() const override { return "WemboBathView1"; }

    void playAnimation(const std::string& name);
    void activateTool(int type);
    void showHint(int type);

    bool onTouchesBegan(pc::Touch* touch) override;
    void onTouchesMoved(pc::Touch* touch) override;
    void onTouchesEnded(pc::Touch* touch) override;

    // --- state ----------------------------------------------------------------
    int bubbleCount = 20;
    int selectedToy = 0;  // 1..3

    static constexpr int kToys = 3;
    static constexpr int kTools = 4;
    static constexpr int kItems = 6;   // 4 thorns, 2 leaves
    static constexpr int kBubbles = 20;
    static constexpr int kDrops = 3;
    static constexpr int kHairs = 7;
    static constexpr pc::Vec2 kThumbSlots[4] = {{100, 93}, {250, 93}, {400, 93}, {550, 93}};
    static constexpr pc::Vec2 showerHome{564, 873};
    static constexpr pc::Vec2 dogCentre{396, 594};
    static constexpr pc::Vec2 kSpots[kItems] = {{309, 509}, {463, 663}, {515, 443},
                                                {278, 651}, {351, 688}, {523, 621}};
    static constexpr pc::Vec2 trayHome{135, 349};
    static constexpr pc::Vec2 trayHidden{135 - 500, 349};
    static constexpr pc::Vec2 tubToyHome{176, 448};
    // The shower rinses with its head above the puppy's middle.
    static constexpr pc::Vec2 kShowerTarget{396, 700};

    // --- nodes (index 1..n) --------------------------------------------------------
    pc::Sprite* waterTap = nullptr;
    pc::Sprite* waterPipe1 = nullptr;
    pc::Sprite* bathTub = nullptr;
    pc::Sprite* bathTubUp = nullptr;
    pc::Sprite* tubWater = nullptr;
    pc::Sprite* tubWaterUp = nullptr;
    pc::ParticleSystem* pipeParticle = nullptr;
    std::array<pc::Sprite*, kDrops + 1> shampooDrops{};
    std::array<pc::Sprite*, kBubbles + 1> soapBubbles{};
    pc::Sprite* waterPipe2 = nullptr;
    std::array<pc::Sprite*, kToys + 1> tubToys{};
    pc::Sprite* draggedToy = nullptr;
    pc::Sprite* toolTray = nullptr;
    std::array<pc::Sprite*, kItems + 1> trayItems{};
    std::array<pc::Sprite*, kToys + 1> toyThumbs{};
    std::array<pc::Sprite*, kTools + 1> toolThumbs{};
    std::array<pc::Sprite*, kTools + 1> useTools{};
    pc::Sprite* shower = nullptr;
    pc::ParticleSystem* showerParticle = nullptr;
    pc::ParticleSystem* towelParticle = nullptr;
    pc::ParticleSystem* soapParticle = nullptr;
    pc::Ptr<pc::Animation> tapAnimation;

    // Puppy slot of thorn or leaf k (1..6).
    static std::string itemSlot(int k);

private:
    // Building (wembo_bath_view1.cpp).
    void buildTub();
    void buildPuppyAndFoam();
    void buildToysAndTray();
    void buildPanel();
    void buildTools();
    void waterFilled();

    // Where a tap fills the tub in step 2: the child's square on the
    // blinking fingertip (bath_v1_touch.cpp).
    pc::Rect pipeWindow() const;
    // Where the finger goes with the tool of step 4..8 for it to work on
    // what is still to do: the end of that step's hint (bath_v1_tools.cpp).
    pc::Vec2 fingerTarget(int type) const;
    // True when `point` lies over the tub's drawn water.
    bool overWater(pc::Vec2 point) const;

    // Touches (bath_v1_touch.cpp).
    bool pickToy();
    bool pickTool();
    bool pickShower();
    void releaseTool(int t);

    // Tool moves (bath_v1_tools.cpp).
    void moveToy();
    void moveTowel();
    void putPickerAtFinger();
    void movePicker();
    void moveShampoo();
    void moveSoap();
    void moveShower();
    void towelDone();
    void pourShampoo();
    void soapDone();
    void rinsed();
    void finishPickerIfFull();
};
