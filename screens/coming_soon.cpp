/*
 * Puts up a placeholder scene for one activity: a plain coloured layer, the activity's name, a
 * fixed note and the control panel over them.
 */
#include "screens/coming_soon.h"

#include <string>

#include "app/design_space.h"
#include "common/ad_bridge.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;

namespace {
// Slot 0 pads the table so that the activity number is the index: 1 gives Bath, 8 gives Colouring.
const char* const kNames[] = {"",       "Bath",   "Feeding", "House making", "Cleaning room",
                              "Doctor", "Teeth cleaning", "Dress-up", "Colouring"};
}

Ptr<Scene> ComingSoon::createScene(int level) {
    auto scene = Scene::create();
    scene->addChild(createNode<ComingSoon>(level));
    return scene;
}

bool ComingSoon::init() {
    Quorra::removeQuorraRewardListener();
    addChild(LayerColor::create(Color4B(214, 236, 255, 255)));
    // The range test keeps the index inside the table; level 0 or 9 gets the general word instead.
    const char* name = level_ >= 1 && level_ <= 8 ? kNames[level_] : "Activity";
    auto title = Label::createWithTTF(name, "arial.ttf", 56);
    title->setPosition(Vec2(384, 560));
    title->setTextColor(Color4B(40, 70, 120, 255));
    addChild(title);
    auto note = Label::createWithTTF("Coming soon", "arial.ttf", 36);
    note->setPosition(Vec2(384, 470));
    note->setTextColor(Color4B(40, 70, 120, 255));
    addChild(note);
    auto panel = Trelli_Setting_Panal::create();
    // Nothing to finish here, so the child may go straight on; the colouring
    // ends the chain and never offers next.
    if (level_ >= 1 && level_ < 8) panel->Level_Complatestn();
    // Order 10 keeps the panel in front of the background and labels, which are added without an
    // order.
    addChild(panel, 10);
    viewScale(this);
    return true;
}
