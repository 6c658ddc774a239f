/*
 * Builds a plain layer of background, two lines of text and the control panel.
 */
#include "screens/start_screen.h"

#include "common/ad_bridge.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;

Ptr<Scene> StartScreen::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<StartScreen> StartScreen::create() { return createNode<StartScreen>(); }

bool StartScreen::init() {
    Quorra::removeQuorraRewardListener();
    // Added before the labels, which share its default z order, so that it is drawn behind them.
    addChild(LayerColor::create(Color4B(255, 236, 200, 255)));
    auto title = Label::createWithTTF("puppycare", "arial.ttf", 64);
    title->setPosition(Vec2(384, 600));
    title->setTextColor(Color4B(120, 70, 40, 255));
    addChild(title);
    auto note = Label::createWithTTF("The splash and the title screen are coming soon.", "arial.ttf", 26);
    note->setPosition(Vec2(384, 480));
    note->setTextColor(Color4B(120, 70, 40, 255));
    addChild(note);
    // The panel's init turns the stage's events off, so this screen takes no input for its first
    // second.
    addChild(Trelli_Setting_Panal::create(), 10);
    return true;
}
