/*
 * Lays a question panel over a paused activity and acts on its buttons as soon as a finger goes
 * down. init swaps the banners, takes the keys, raises the shared open_check flag and builds the
 * layout. Yes and no both set answered_, which shuts out all three answer handlers from then on,
 * then clear open_check and set engine and sound going again. After that they part: yes replaces
 * the scene, while no moves the widgets out of view.
 */
#include "screens/exit_popup_ad_view.h"

#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/sound_cues.h"
#include "engine/audio/audio_engine.h"
#include "engine/event/event_hub.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "screens/level_screen.h"

using namespace pc;

namespace {
// Above everything of the paused scene, touches included.
constexpr float kOnTop = 1;

// Global z is a node's own; a button's pictures are its children and need it too.
void putOnTop(Node* n) {
    n->setGlobalZOrder(kOnTop);
    for (const auto& c : n->getChildren()) putOnTop(c.get());
}
}  // namespace

Ptr<Exit_PopUp_Ad_View> Exit_PopUp_Ad_View::create() { return createNode<Exit_PopUp_Ad_View>(); }

bool Exit_PopUp_Ad_View::init() {
    Quorra::removeQuorraRewardListener();
    Quorra::hideBannerAds();
    Quorra::showRectangleBanner(RECT_BANNER_CENTER);

    // Keys and touches are taken but do nothing of their own: the panel
    // underneath ignores keys while open_check is set.
    auto keys = KeyListener::create();
    if (Stage* s = Stage::current()) s->events().addKeyListener(keys, this);

    // The layout is measured on 768 x 1024 and stretched by sx_ and sy_. A design width of 1536
    // gives sx_ = 2, so the yes button's x goes from 132 to 264. Without a stage both factors are
    // 1.
    Size win = Stage::current() ? Stage::current()->view().getDesignSize() : Size(768, 1024);
    sx_ = win.width / 768;
    sy_ = win.height / 1024;
    open_check = 1;
    buildLayout();
    return true;
}

// Wires all four buttons the same way; the member pointer says which method a touch reaches. The
// returned raw pointer stays valid because the layer holds the button as a child.
Button* Exit_PopUp_Ad_View::addButton(const char* file, Vec2 at,
                                      void (Exit_PopUp_Ad_View::*handler)(Node*, TouchType)) {
    auto b = Button::create(file);
    b->setPressedActionEnabled(false);
    b->setPosition(at);
    putOnTop(b.get());
    b->addTouchEventListener(
        [this, handler](Node* sender, TouchType type) { (this->*handler)(sender, type); });
    addChild(b);
    return b.get();
}

void Exit_PopUp_Ad_View::buildLayout() {
    backdrop = addButton("exit_popup_tranperent_bg.png", Vec2(384, 512), &Exit_PopUp_Ad_View::touchEvent);

    auto p = Sprite::create("ExitPopup_popup.png");
    // The drop is subtracted after scaling, so it is the same distance at every design size. At
    // 768 x 1024 the panel's y is 323 - 130 = 193 and the buttons' y is 170 - 90 = 80.
    p->setPosition(Vec2(379 * sx_, 323 * sy_ - kPanelDrop));
    p->setScale(sx_, sy_);
    putOnTop(p.get());
    panel = p.get();
    addChild(p);

    float y = 170 * sy_ - kButtonDrop;
    yesButton =
        addButton("exit_popup_yes_button.png", Vec2(132 * sx_, y), &Exit_PopUp_Ad_View::Yes_touchEvent);
    noButton = addButton("exit_popup_no_button.png", Vec2(636 * sx_, y), &Exit_PopUp_Ad_View::No_touchEvent);
    moreButton = addButton("exit_popup_More.png", Vec2(387 * sx_, y), &Exit_PopUp_Ad_View::More_touchEvent);
}

void Exit_PopUp_Ad_View::touchEvent(Node*, TouchType) {}

void Exit_PopUp_Ad_View::Yes_touchEvent(Node*, TouchType type) {
    // Two fingers on yes in one frame still leave once.
    if (type != TouchType::Began || answered_) return;
    answered_ = true;
    Quorra::removeQuorraRewardListener();
    Quorra::hideRectangleBanner();
    Quorra::showInterstitialAds();
    open_check = 0;
    AudioEngine* audio = AudioEngine::current();
    // The activity's effects are stopped before the press sound starts. That way the sound is not
    // cut off, and resumeAllEffects below does not bring the old effects back.
    if (audio) audio->stopAllEffects();
    pc::game::playCue(kPressSound);
    Stage* stage = Stage::current();
    if (stage) stage->resume();
    if (audio) {
        audio->resumeAllEffects();
        audio->resumeBackgroundMusic();
    }
    if (stage) {
        // A side game pushed over its activity: the activity under it goes too.
        for (size_t n = stage->sceneStack().size(); n > 1; --n) stage->popScene();
        // One scene is left on the stack here (three scenes mean two pops), and replacing it
        // leaves nothing under the hub.
        stage->replaceScene(LevelScreen::createScene());
    }
}

void Exit_PopUp_Ad_View::No_touchEvent(Node*, TouchType type) {
    if (type != TouchType::Began || answered_) return;
    answered_ = true;
    Quorra::hideIconAd();
    Quorra::hideRectangleBanner();
    Quorra::showBannerAdsTop();
    open_check = 0;
    if (AudioEngine* audio = AudioEngine::current()) {
        audio->resumeAllEffects();
        audio->resumeBackgroundMusic();
    }
    if (Stage* s = Stage::current()) s->resume();
    pc::game::playCue(kPressSound);
    // The layer itself is not removed. answered_ stays set, so asking again takes a new popup.
    park();
}

// Does not set answered_: the question stays open, and yes and no still work afterwards.
void Exit_PopUp_Ad_View::More_touchEvent(Node*, TouchType type) {
    if (type != TouchType::Began || answered_) return;
    pc::game::playCue(kPressSound);
    Quorra::showMoreApps();
}

void Exit_PopUp_Ad_View::park() {
    // The casts give the list one element type, since buttons and a sprite are mixed in it.
    for (Node* n : {static_cast<Node*>(backdrop), static_cast<Node*>(panel), static_cast<Node*>(yesButton),
                    static_cast<Node*>(noButton), static_cast<Node*>(moreButton)})
        n->setPosition(kParked);
}
