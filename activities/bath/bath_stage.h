// What both bath stages share: the control panel and the bath's hint
// overlay on top, the listeners, the hint and pick feedback, the touch lock
// and the state every tool works with. WemboBathView1 and WemboBathView2
// derive from it, each with its own steps, tools and hints.
//
// Members are public so callbacks and scene tests can read the state; node
// pointers do not own (the layer's tree does).
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/layer.h"

namespace pc {
class Sprite;
class SkeletonAnimation;
class Touch;
}  // namespace pc

class PHand_Indication;
class Trelli_Setting_Panal;

class Bath_Stage : public pc::Layer {
public:
    void hideHint();
    // New touches wait while the background runs a delay of `seconds`.
    void TouchDisable(float seconds);

    virtual bool onTouchesBegan(pc::Touch* touch) = 0;
    virtual void onTouchesMoved(pc::Touch* touch) = 0;
    virtual void onTouchesEnded(pc::Touch* touch) = 0;
    // The back key has no effect in a bath stage (the control panel's own
    // handler opens the exit popup).
    void onKeyReleased() {}

    // --- state ----------------------------------------------------------------
    pc::Vec2 touchPoint;
    int step = 1;
    int selectedTool = 0;  // the tool in hand, as each stage numbers them; 0 none
    unsigned loopSoundId = 0;
    // The finger that holds the toy or tool; other fingers do not move it.
    int holdingTouch = -1;

    // --- nodes ------------------------------------------------------------------
    pc::Sprite* background = nullptr;
    pc::SkeletonAnimation* dog = nullptr;
    pc::Sprite* thumbPanel = nullptr;
    pc::Sprite* contactMarker = nullptr;
    PHand_Indication* hints = nullptr;

protected:
    // The control panel (published in `panel`), the listeners with every
    // event on at once (a stage keeps its own touch lock on the background
    // instead of the panel's first second), then the hint overlay (published
    // in `overlay`) at local z `hintZ`.
    void addFrame(pc::WeakPtr<Trelli_Setting_Panal>& panel, pc::WeakPtr<PHand_Indication>& overlay, int hintZ);
    // A toy or tool is taken: the hint goes and the bath's tap sounds.
    void pickFeedback();
    // Where `node`, under any parent, stands in this stage's layer.
    pc::Vec2 onScreen(const pc::Node* node) const;
    // Every hint of the bath: the hand with no turn, no delay, small, endless.
    void blinkHint(pc::Vec2 at);
    void glideHint(pc::Vec2 from, pc::Vec2 to);
};
