// Trelli_Setting_Panal: the control panel every activity carries. A home
// button at the top left asks for confirmation before leaving; once the
// activity is finished a next button leads on through the loading screen.
// It blocks all input for the first second of an activity and maps any key
// release (the back key) to the home button.
#pragma once

#include <string>

#include "engine/event/key.h"
#include "engine/scene/layer.h"

namespace pc {
class Menu;
class MenuItemImage;
class KeyListener;
}  // namespace pc

class Trelli_Setting_Panal : public pc::Layer {
public:
    static pc::Ptr<Trelli_Setting_Panal> create();
    // A new panel added to `parent` at local z `z` and published in
    // `published`, the global the activity's callbacks reach it by.
    static Trelli_Setting_Panal* addTo(pc::Node* parent, pc::WeakPtr<Trelli_Setting_Panal>& published, int z);
    bool init() override;
    std::string className() const override { return "Trelli_Setting_Panal"; }
    std::string typeName() const override { return "Trelli_Setting_Panal"; }

    // The activity is finished: show the next button.
    void Level_Complatestn();
    // Key handling on and the event dispatcher on (every touch and key).
    void Touch_Enable();
    // Key handling off and the event dispatcher off.
    void Touch_Disable();
    // Key handling on.
    void KeyBackON();

    void levelAction();
    void NextAction();
    void onKeyReleased(pc::KeyCode key);

    pc::MenuItemImage* homeButton = nullptr;
    pc::Menu* homeMenu = nullptr;
    pc::MenuItemImage* nextButton = nullptr;
    // Public: the colouring canvas moves it out of view.
    pc::Menu* nextMenu = nullptr;

    static constexpr float kButtonY = 896;
    static constexpr float kHomeX = 65;
    static constexpr float kNextX = 712;
    static constexpr float kNextXDone = 700;
    static constexpr float kNextXDressUp = 335;
    static constexpr float kInputBlock = 1.0f;
    static constexpr float kKeysOn = 2.0f;
    static constexpr int kPopupZ = 500;

private:
    pc::KeyListener* keys_ = nullptr;
    bool leaving_ = false;  // next was pressed: the scene is being replaced
};
