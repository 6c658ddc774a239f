// What the two feeding stages share: the puppy at its table with its
// expression machine, the thinking bubble that asks for one food at a time,
// the food pop-in, the drag of a food to the mouth and the event switch.
// Eating_Part_1 (six foods on plates) and Eating_Part_2 (four foods on a
// panel, each prepared in a side game first) derive from it; a drag that
// brings the wanted food over the mouth feeds it, in either stage.
//
// The puppy's mood lives in dog's tag (1 sad, 2 any other), a request in
// Thinking_Popup's tag (-1 a new one is needed, 1 shown) and an eaten food
// in its own tag (1). Members are public for the scene tests and the dump.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/layer.h"

namespace pc {
class Sprite;
class SkeletonAnimation;
class Touch;
}  // namespace pc
class Hand_Indication;
class Trelli_Setting_Panal;

class Eating_Stage : public pc::Layer {
public:
    // Types of Expression().
    static constexpr int kEat = 1, kSad = 2, kIdle = 3, kHappy = 4;

    void Expression(int type);
    void Scale_Action(float delay, int repetitions, pc::Node* node, float step, bool sound, float target);
    void Enter_Effect_Update();  // starts the per-frame update
    void update(float dt) override;
    void Random_Number_Create();
    void Thinking_Popup_Create();
    void Disable_touch();
    void Enable_touch();
    void Tap_Sound();
    // The back key has no effect of its own here (the control panel handles it).
    void onKeyRealeased() {}

    // The mouth the food is held to, in the layer's space; the puppy is
    // drawn with its mouth on it.
    static pc::Rect mouthRect();

    // The food follows the finger; held over the mouth while it is the one
    // asked for, the puppy eats it.
    void OnTouchMove(pc::Touch* touch);

    pc::SkeletonAnimation* dog = nullptr;
    std::array<pc::Sprite*, 7> Food{};  // 1..foodCount()
    pc::Sprite* Drag_Food = nullptr;
    pc::Sprite* Thinking_Popup = nullptr;
    pc::Sprite* Bg = nullptr;
    Hand_Indication* Hint = nullptr;
    Trelli_Setting_Panal* Panel = nullptr;
    int Log_Index = 1;
    bool Is_Dragging = false;
    int Selected_Food = 0;
    int Wanted_Food = 0;
    int Prev_Wanted_Food = 0;
    int Fed_Count = 0;
    unsigned Clap_Sound_Id = 0;
    pc::Vec2 Touch_Point;

protected:
    virtual int foodCount() const = 0;
    virtual std::string popupPicture(int food) const = 0;
    virtual void afterRequestShown() {}
    // The eating sound and animation for the food in hand.
    struct Eating_Cue {
        const char* sound;
        const char* animation;
    };
    virtual Eating_Cue eatingCue() const;
    // The wanted food reached the mouth.
    virtual void feed() = 0;

    // Background, chair, the puppy (idle, other activities' parts hidden), table.
    void buildTable();
    // Draws the puppy's figure shifted in its node so its mouth is on mouthRect().
    void seatPuppy();
    void listen();
    // Picks food i up under `touch`'s finger with `picture`; the puppy stops
    // waiting and a sad one goes back to idle. `tap` plays the tap cue (the
    // food choice has played it already when it decides to drag).
    void startDrag(pc::Touch* touch, int i, const std::string& picture, bool tap = true);
    // The held food is let go away from the mouth (Is_Dragging is cleared).
    virtual void letGoOfFood() = 0;
    bool heldOverMouth() const;
    // The eaten food shrinks away where the puppy eats it.
    void swallowDragFood();
    // The bubble closes and `then` runs 1.6 s later.
    void closeRequest(std::function<void()> then);
    // Drag_Food glides back to food Selected_Food, which shows again; then `then`.
    void returnDragFood(std::function<void()> then);

    virtual bool OnTouchBegan(pc::Touch* touch) = 0;
    virtual void OnTouchEnd(pc::Touch* touch) = 0;

private:
    // The finger that holds the food, while one does.
    int dragTouch_ = -1;
};
