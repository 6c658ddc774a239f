// House_Making: the dog-house activity. The child builds the walls from a
// bottom panel and the roof from its thumbnails, drills six holes, sets six
// nails and drives each with two hammer blows, paints the house grey, colours
// it with a vertical hue slider, names it with one of five labels and fills
// the puppy's bowl. Then the control panel shows the next button.
//
// The stage counter (mirrored in the layer's tag for the state dump) says
// which step is on, through the stage table of house_stages.h; every object keeps its own state in its opacity (255
// available, 254 in use or done, 150 placed, 0 drilled). Members are public
// so the scene tests can read the state.
#pragma once

#include <array>
#include <string>

#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class Slider;
class ParticleSystem;
class SkeletonAnimation;
class Touch;
class Node;
}  // namespace pc
class SpriteWithHue;

class House_Making : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<House_Making> create();
    bool init() override;
    std::string className() const override { return "House_Making"; }
    std::string typeName() const override { return "House_Making"; }

    // --- steps (house_steps.cpp) ------------------------------------------------
    void Enter_Effect();
    void Scale_Action(float delay, int repeat, pc::Node* node, float duration, bool sound, float scale);
    void Frame_Animation();
    void Enable_touch();
    void View_Done();

    // --- touches (house_touch.cpp) ----------------------------------------------
    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch* touch);
    void OnTouchEnd(pc::Touch* touch);
    // Keys go to the control panel; the scene's own handler does nothing.
    void onKeyRealeased() {}

    // --- colouring, naming, feeding (house_finish.cpp) --------------------------
    void valueChangedCallback(pc::Node* sender);

    // --- state ------------------------------------------------------------------
    int Counter() const { return counter_; }
    int Selected_Wall = 0;  // k, 1..5
    int Selected_Roof = 0;  // c, 1..4
    bool Dragging = false;
    int Nail_Frame = 2;
    unsigned Paint_Sound_Id = 0;

    // --- nodes (non-owning; the layer and its children own them) ----------------
    pc::Sprite* Bg = nullptr;
    std::array<pc::Sprite*, 6> Wall_Outline{};        // 1..5
    std::array<pc::Sprite*, 5> Roof_Piece{};          // 1..4
    std::array<pc::Sprite*, 5> Roof_Thumb{};          // 1..4
    std::array<SpriteWithHue*, 6> Coloured_Wall{};    // 1..5
    std::array<SpriteWithHue*, 5> Coloured_Roof{};    // 1..4
    pc::Sprite* Bottom_Panel = nullptr;
    std::array<pc::Sprite*, 6> Home_Panel_Item{};     // 1..5
    pc::Sprite* Gray_Home = nullptr;
    pc::Sprite* Name_Plate = nullptr;
    pc::SkeletonAnimation* dog = nullptr;
    pc::Sprite* Drill = nullptr;
    pc::Sprite* Nail_Tool = nullptr;
    pc::Sprite* Hammer = nullptr;
    pc::Sprite* Paint_Tool = nullptr;
    std::array<pc::Sprite*, 6> Drill_Marker{};        // 0..5
    std::array<pc::Sprite*, 6> Hole{};                // 0..5
    std::array<pc::Sprite*, 6> Nail{};                // 0..5
    std::array<pc::Sprite*, 6> Pile_Nail{};           // 0..5
    pc::Sprite* First_Done = nullptr;
    pc::Sprite* Side_Panel = nullptr;
    pc::Sprite* Second_Done = nullptr;
    std::array<pc::Sprite*, 6> Name_Label{};          // 1..5
    pc::Sprite* Bowl = nullptr;
    pc::Sprite* Bowl_Food = nullptr;
    pc::Sprite* Food_Packet = nullptr;
    pc::Sprite* Drag_Image = nullptr;
    pc::ParticleSystem* Paint_Drops = nullptr;
    pc::Slider* Hue_Slider = nullptr;

    // --- geometry -----------------------------------------------------------------
    static constexpr pc::Vec2 kToolHome{700, 250};
    static constexpr pc::Vec2 kToolAway{500, 0};
    // Where each carried tool works, as its picture draws it (picture pixels,
    // origin bottom-left): the finger holds the drill, the nail and the
    // hammer by that part, so it works where the finger is. The drill's tip
    // lands on the hole at its drill spot and the hammer's face on the nail's
    // head at its hammer spot (tools/assetgen/drawings/house_tools.py).
    static constexpr pc::Vec2 kDrillBit{3, 119};       // HM_Drill_Tool_Use_%d.png
    static constexpr pc::Vec2 kNailPoint{10, 3};       // HM_Nail_Thumb.png
    static constexpr pc::Vec2 kHammerFace{23.1f, 170.2f};  // HM_Hammer_Use.png
    // The brush hangs from the finger at its corner (anchor (1, 0)); its
    // bristles are drawn just beside it.
    static constexpr pc::Vec2 kBristles{30, 20};       // HM_Paint_Brush.png
    // The middle of the front wall as drawn, where the brush is shown to go.
    static constexpr pc::Vec2 kFrontWallMiddle{290, 433};
    // First_Done's tag once it was tapped: the colour is chosen and the button
    // is not offered again, even by a finger still on the slider.
    static constexpr int kDoneAlreadyOffered = 1;
    static const pc::Vec2 kWallOutline[6];
    static const pc::Vec2 kWallBurst[6];
    static const pc::Vec2 kRoofPlace[5];
    static const pc::Vec2 kRoofThumb[5];
    static const pc::Vec2 kPanelItem[6];
    static const pc::Vec2 kHole[6];
    static const pc::Vec2 kDrillSpot[6];
    static const pc::Vec2 kNailPlace[6];
    static const pc::Vec2 kHammerSpot[6];
    static const pc::Vec2 kPileSpot[6];
    static const pc::Vec2 kNameLabel[6];

private:
    // Building (house_build.cpp).
    void buildHouse();
    void buildTools();
    void buildFinish();

    void setCounter(int value);
    pc::Vec2 layerPoint(pc::Vec2 world) const;
    void hint(pc::Vec2 at, float delay, float scale = 0.7f, int rotation = 180);
    void burst(const char* file, pc::Vec2 at);
    void startDrag(const std::string& picture, pc::Vec2 at);

    // Pick-ups and drop tests, per stage (house_touch.cpp).
    bool pickWall(pc::Vec2 p);
    bool pickRoof(pc::Vec2 p);
    bool pickDrill(pc::Vec2 p);
    bool pickNail(pc::Vec2 p);
    bool pickHammer(pc::Vec2 p);
    bool pickPaint(pc::Vec2 p);
    bool pickPacket(pc::Vec2 p);
    void dropWall();
    void dropRoof();
    void dropDrill();
    void dropNail();
    void dropHammer();
    void dropPaint();
    void dropPacket();
    void flyBack();

    // Stage ends (house_steps.cpp).
    void wallsDone();
    void roofDone();
    void drillingDone();
    void nailsDone();
    void hammeringDone();
    void startPainting();

    // A carried tool held by its working part: the part at the finger.
    void holdBy(pc::Vec2 part, pc::Vec2 finger);
    // Where the carried picture's `part` is, in the layer's space.
    pc::Vec2 workingPoint(pc::Vec2 part) const;
    // The tool at home is pointed at, on the tool itself.
    void toolHint(float delay);
    // A carried piece's middle against the places of its stage.
    bool landsOn(int own, pc::Sprite* const* places, int first, int last) const;

    // Taps after painting (house_finish.cpp): the Done buttons and labels on
    // show share the touch, and what none takes may pick up the packet.
    void tapFinish(pc::Vec2 p);
    void tapFirstDone();
    void tapNameLabel(int a);
    void tapSecondDone();

    int counter_ = 0;
};
