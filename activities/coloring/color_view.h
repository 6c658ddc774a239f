// ColorView: the colouring canvas for the picture chosen in the chooser. The
// picture is a black outline over a white paper card. Four tools: a fill
// that colours a whole region with one tap, thin and thick brushes, and an
// eraser that paints the paper's white back; five colour swatches at a time
// out of fifteen, paged with two arrows. Paint is clipped to the card. At
// every tool change the picture as it stands is photographed, cut to the
// card's shape and becomes the new base picture (also the clip's stencil),
// straight from memory; the snapshot files are written off the main thread.
// There is no goal: the child leaves through the control panel.
//
// The child's painting of each picture is kept: saved with every tool
// change, half a second after the last fill or stroke, and on leaving, and
// shown again when the picture is opened (painting_store.h).
//
// Members are public so the scene tests and the benchmark can read the state.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_types.h"
#include "engine/scene/layer.h"

namespace pc {
struct Image;
class ClippingNode;
class KeyListener;
class RenderTarget;
class Scene;
class Sprite;
class Touch;
}  // namespace pc

class ColorView : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<ColorView> create();
    bool init() override;
    void onExit() override;
    std::string className() const override { return "ColorView"; }
    std::string typeName() const override { return "ColorView"; }

    // --- building (color_view.cpp) -------------------------------------------
    void Color_Position();
    void Touch_Enable();
    void KeyBackON();
    // The back key is left to the control panel.
    void onKeyReleased() {}

    // --- the swatch panel (color_panels.cpp) ---------------------------------
    void DefaultSet_Method();
    void Up_Method();
    void Down_Method();
    void SetColorThumb(int swatch, int index);
    void SubPanal_SelectedEffect();
    void Panal_Open();

    // --- touches (color_touch.cpp) -------------------------------------------
    bool onTouchesBegan(pc::Touch* touch);
    void onTouchesMoved(pc::Touch* touch);
    void onTouchesEnded(pc::Touch* touch);
    // A stroke from `previous` to `current`, both design (world) points.
    void Smooth_Move(pc::Vec2 current, pc::Vec2 previous);

    // --- the snapshot at a tool change (color_snapshot.cpp) ------------------
    void click_photo();
    pc::Sprite* maskedSpriteWithSprite(pc::Sprite* sprite, pc::Sprite* mask, float dx, float dy);
    void set_photo();
    void change_drawing_order();
    // Saves the painting now if it changed since it was last saved (the
    // half-second wait after a fill or stroke, and leaving).
    void keepPainting();
    // The pictures drawn for files are read back a frame later, when the
    // drawing is done, so no frame waits for it; leaving reads them at once.
    void readPending();

    // --- state ---------------------------------------------------------------
    pc::Vec2 Touch_Point;
    int Tool_Mode = 1;
    int Prev_Tool_Mode = 0;
    std::array<int, 5> Selected_Color{0, 1, 1, 1, 1};  // per tool 1..4
    int Picture = 1;                                     // Color_PainSelection, 1..8
    pc::BlendFunc Brush_Blend = pc::BlendFunc::normal();
    // Coloured or painted since the painting was last saved.
    bool paintingChanged = false;

    // --- nodes (non-owning; the layer and its children own them) ------------
    pc::Sprite* Bg = nullptr;
    // The white card under everything of the picture: what the eraser shows.
    pc::Sprite* Paper = nullptr;
    pc::Sprite* Base_Picture = nullptr;
    std::array<pc::Sprite*, 30> Region_Image{};  // 1..regions
    int Regions = 0;
    pc::ClippingNode* Paint_Clip = nullptr;
    pc::RenderTarget* Paint_Texture = nullptr;
    pc::Sprite* Outline_Picture = nullptr;
    std::array<pc::Sprite*, 5> Panal_Thumb{};  // 1..4; tag = that tool's colour page
    std::array<pc::Sprite*, 6> Color_Thumb{};  // 1..5; tag = palette index shown
    pc::Sprite* Sub_Up = nullptr;
    pc::Sprite* Sub_Down = nullptr;

    static constexpr int kTools = 4;
    static constexpr int kEraser = 4;
    static constexpr pc::Vec2 kPictureAt{411, 664};
    static constexpr pc::Vec2 kWindowCentre{384, 512};
    static constexpr float kPickSound = 0.4f;
    // Tool buttons and swatches are shown at 1.5 times their picture.
    static constexpr float kThumbScale = 1.5f;
    // The line art; everything of the picture lies below it, the panels above.
    static constexpr int kOutlineZ = 10;
    // A painting is saved this long after the last fill or stroke.
    static constexpr float kKeepAfter = 0.5f;

private:
    void buildPanels();
    void showKeptPainting();
    // Draws `node` into `target` with this layer unscaled, the target's
    // lower left corner at `origin` of the layer, then puts the banner room back.
    void drawUnscaled(pc::RenderTarget* target, pc::Node* node, bool clear, pc::Vec2 origin = {});
    void restoreScale();
    // The layer drawn into a window-sized target without its line art; with
    // `pictureOnly`, without anything above the picture either (panels, a
    // popup), and with the layer's scale put back exactly as it was.
    pc::Ptr<pc::RenderTarget> photograph(bool hideBase, bool pictureOnly);
    // The picture's part of a full-window photograph, cut to `mask`'s shape.
    pc::Ptr<pc::RenderTarget> cutOut(pc::Sprite* photo, pc::Sprite* mask, pc::Vec2 offset);
    void cutPhoto();
    using ReadBack = std::function<void(std::shared_ptr<const pc::Image>)>;
    void readLater(pc::Ptr<pc::RenderTarget> target, ReadBack use);
    void paintingTouched();
    bool pageArrowTapped();
    void fillRegion();
    bool chooseTool();
    void chooseColour();
    void turnPage(int step);
    void settleToolChange();

    pc::KeyListener* keys_ = nullptr;
    pc::Ptr<pc::Sprite> dab_;
    // The last tool change's photograph until it is cut out, and the picture
    // cut out of it: the base picture's texture.
    pc::Ptr<pc::RenderTarget> shot_;
    pc::Ptr<pc::RenderTarget> photo_;
    // A paint cleared frames ago, swapped in when a brush starts afresh, so
    // that no frame waits for a clear it draws at once.
    pc::Ptr<pc::RenderTarget> cleanPaint_;
    void startCleanPaint();
    // The newest snapshot pieces, kept behind the background.
    std::vector<pc::Sprite*> snapshots_;
    struct PendingRead {
        pc::Ptr<pc::RenderTarget> target;
        ReadBack use;
    };
    std::vector<PendingRead> reads_;
};
