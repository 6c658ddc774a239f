/*
 * Builds the home and next buttons with a key listener, and holds input back while an activity
 * starts. init makes everything with next hidden and schedules the calls that let input in again;
 * Level_Complatestn later brings next into view. A home tap and a key release both run
 * levelAction, which pauses the game and hands over to the exit popup. NextAction replaces the
 * scene. Both actions first test open_check and leaving_, so neither runs over an open popup or
 * after the scene change has begun.
 */
#include "screens/trelli_setting_panal.h"

#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/sound_cues.h"
#include "engine/audio/audio_engine.h"
#include "engine/event/event_hub.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/ui/menu.h"
#include "screens/navigation.h"

using namespace pc;

namespace {

// A one-item menu whose normal and pressed pictures are the same file.
Menu* addButton(Node* parent, const char* file, Vec2 at, MenuItemImage** item, MenuItem::Callback cb) {
    // The item carries the scale and the menu the position, so moving the menu later, as
    // Level_Complatestn does, moves the button without touching its size.
    auto button = MenuItemImage::create(file, file, std::move(cb));
    button->setScale(POSX(), POSY());
    auto menu = Menu::create({button});
    menu->setPosition(Vec2(at.x * POSX(), at.y * POSY()));
    *item = button.get();
    parent->addChild(menu);
    return menu.get();
}

// In design units and not yet scaled: callers multiply by POSY() themselves.
float buttonY() { return Trelli_Setting_Panal::kButtonY + 0.6f * IPHONEHEIGHT; }

}  // namespace

Ptr<Trelli_Setting_Panal> Trelli_Setting_Panal::create() { return createNode<Trelli_Setting_Panal>(); }

// The parent's reference keeps the panel alive once the local one goes, so the returned pointer is
// good while the panel stays on its parent.
Trelli_Setting_Panal* Trelli_Setting_Panal::addTo(Node* parent, WeakPtr<Trelli_Setting_Panal>& published, int z) {
    auto panel = create();
    published = panel.get();
    parent->addChild(panel, z);
    return panel.get();
}

bool Trelli_Setting_Panal::init() {
    Quorra::hideRectangleBanner();
    homeMenu = addButton(this, "Trelli_btn_level.png", Vec2(kHomeX, buttonY()), &homeButton,
                         [this](Node*) { levelAction(); });
    nextMenu = addButton(this, "Trelli_btn_next.png", Vec2(kNextX, buttonY()), &nextButton,
                         [this](Node*) { NextAction(); });
    // Item and menu are both hidden, so Level_Complatestn has to show both.
    nextButton->setVisible(false);
    nextMenu->setVisible(false);

    auto keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode k, Event*) { onKeyReleased(k); };
    keys->setEnabled(false);
    keys_ = keys.get();
    if (Stage* s = Stage::current()) s->events().addKeyListener(keys, this);

    // Touch_Enable has switched the listener on a second earlier; this call matters when
    // Touch_Disable ran in between, and it leaves the dispatcher as it is.
    scheduleOnce([this](float) { KeyBackON(); }, "KeyBackON", kKeysOn);
    // The dispatcher belongs to the stage, so this stops input for everything on it until
    // Touch_Enable runs.
    if (Stage* s = Stage::current()) s->events().setEnabled(false);
    scheduleOnce([this](float) { Touch_Enable(); }, "Touch_Enable", kInputBlock);
    return true;
}

void Trelli_Setting_Panal::Level_Complatestn() {
    // The dress-up activity gets x 335 instead of 700; the 712 given in init is replaced either
    // way.
    float x = dressupNextVar == 1 ? kNextXDressUp : kNextXDone;
    nextMenu->setPosition(Vec2(x * POSX(), buttonY() * POSY()));
    nextButton->setVisible(true);
    nextMenu->setVisible(true);
}

void Trelli_Setting_Panal::Touch_Enable() {
    keys_->setEnabled(true);
    if (Stage* s = Stage::current()) s->events().setEnabled(true);
}

void Trelli_Setting_Panal::Touch_Disable() {
    keys_->setEnabled(false);
    if (Stage* s = Stage::current()) s->events().setEnabled(false);
}

void Trelli_Setting_Panal::KeyBackON() { keys_->setEnabled(true); }

void Trelli_Setting_Panal::levelAction() {
    if (open_check != 0 || leaving_) return;
    if (AudioEngine* a = AudioEngine::current()) {
        a->pauseAllEffects();
        a->pauseBackgroundMusic();
    }
    if (Stage* s = Stage::current()) s->pause();
    pc::game::openExitPopup(this);
}

void Trelli_Setting_Panal::onKeyReleased(KeyCode) { levelAction(); }

void Trelli_Setting_Panal::NextAction() {
    // A second finger may lift from next while the exit popup is open (it
    // took that finger before the popup came): the popup has the say, or
    // the next screen would start paused under it.
    if (open_check != 0 || leaving_) return;
    if (Stage* s = Stage::current())
        if (auto next = pc::game::createNextScene()) {
            // Set only once there is a scene to go to: with none, the button stays usable and just
            // makes its sound.
            leaving_ = true;
            s->replaceScene(next);
        }
    TAP_SOUND();
}
