#include "tools/puppycare/child_moves.h"

#include <algorithm>

#include "engine/event/key.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tools/puppycare/child_sight.h"
#include "tools/puppycare/program.h"
#include "tools/puppycare/state_dump.h"

namespace pc::cli {
namespace {
// With no hand made out, a child looks this long for one before it touches
// something itself (the activities show a step's hand within half a second).
constexpr int kLookForHintFrames = 30;
// A hand on screen whose motion is not made out yet is watched this long at
// most.
constexpr int kWatchHandFrames = 240;
// After a move, a look at what came of it.
constexpr float kReactMin = 0.3f, kReactMax = 1.0f;
// A button pressed: the screen it opens takes a moment to come.
constexpr int kAfterButtonFrames = 30;
constexpr int kAfterHubFrames = 60;
// The child player's stall: this long with nothing new on screen, or on one
// screen at all; and how long going home may take before it plays on.
constexpr double kStallSeconds = 60;
constexpr double kTooLongSeconds = 1200;
constexpr double kGivingUpSeconds = 60;

// The screens between activities, where a child has nothing to give up on.
bool betweenActivities(const std::string& screen) {
    return screen == "lodingscreen" || screen == "MainScreen" || screen == "LevelScreen" || screen == "Loading_AD";
}
}  // namespace

const char* ChildMoves::name(Move m) {
    switch (m) {
        case Move::Hint: return "hint";
        case Move::Touch: return "touch";
        case Move::Colour: return "colour";
        case Move::PlayButton: return "play button";
        case Move::HubFrame: return "hub frame";
        case Move::NextButton: return "next button";
        case Move::PopupNo: return "popup no";
        case Move::GoHome: return "go home";
        case Move::PopupYes: return "popup yes";
        case Move::Wait: return "wait";
    }
    return "";
}

ChildMoves::ChildMoves(Random& rng, ChildFinger& finger, const HintWatch& eyes, World world)
    : rng_(rng),
      finger_(finger),
      eyes_(eyes),
      world_(std::move(world)),
      follower_(rng_, finger_, eyes_,
                {[this] { changes_.mark(scene()); }, [this](Vec2 at) { return changes_.appeared(scene(), at); }}),
      noHint_(rng_, finger_, changes_,
              {[this] { return scene(); }, [this] { return now(); }, [this](int n) { world_.wait(n); }}),
      colouring_(rng_, finger_,
                 {[this] { return scene(); }, [this] { return now(); }, [this](int n) { world_.wait(n); },
                  [this] { react(); }, [] {}}) {}

Scene* ChildMoves::scene() const { return program().stage().getRunningScene(); }
double ChildMoves::now() const { return program().stage().time(); }

ChildMoves::Move ChildMoves::next() {
    noteScene();
    Scene* s = scene();
    const std::string screen = runningScreen(program().stage());
    // An ad covers the game: the child waits for it to go.
    if (!program().ads().card().empty()) return Move::Wait;
    const bool goingHome = leaving(screen);
    if (exitPopupOpen(s)) return goingHome ? Move::PopupYes : Move::PopupNo;
    if (screen == "lodingscreen" || screen == "MainScreen") return playButton(s, screen) ? Move::PlayButton : Move::Wait;
    if (screen == "LevelScreen") return hubFrame(s, nextLevel_) ? Move::HubFrame : Move::Wait;
    // The loading screen goes on to the next activity by itself.
    if (screen == "Loading_AD") return Move::Wait;
    if (shownNextButton(s)) return Move::NextButton;
    if (goingHome) return Move::GoHome;
    if (isColouring(screen)) return Move::Colour;
    return eyes_.hints().empty() ? Move::Touch : Move::Hint;
}

bool ChildMoves::stuck() const {
    const double t = now();
    return t - std::max(progress_.lastProgress(), sceneSince_) >= kStallSeconds || t - sceneSince_ > kTooLongSeconds;
}

// Sets out for home when stuck in an activity; home reached (or not within
// kGivingUpSeconds: it plays on where it is), the journey ends.
bool ChildMoves::leaving(const std::string& screen) {
    if (betweenActivities(screen)) {
        leavingSince_ = -1;
        return false;
    }
    if (leavingSince_ >= 0 && now() - leavingSince_ > kGivingUpSeconds) {
        leavingSince_ = -1;
        sceneSince_ = now();
        progress_.restart(now());
    }
    if (leavingSince_ < 0 && (stuck() || (isColouring(screen) && colouring_.painted()))) leavingSince_ = now();
    return leavingSince_ >= 0;
}

ChildMoves::Move ChildMoves::play(Move m) {
    switch (m) {
        case Move::Hint: followHint(cameToSomething()); break;
        case Move::Touch: return lookThenTouch(cameToSomething());
        case Move::Colour:
            cameToSomething();
            colouring_.step(runningScreen(program().stage()));
            break;
        case Move::PlayButton: tap(playButton(scene(), runningScreen(program().stage())), kAfterButtonFrames); break;
        case Move::HubFrame: onHub(); break;
        case Move::NextButton: tap(shownNextButton(scene()), kAfterButtonFrames); break;
        case Move::PopupNo: tap(popupButton(scene(), "exit_popup_no_button.png"), kAfterButtonFrames); break;
        case Move::GoHome: goHome(); break;
        case Move::PopupYes: tap(popupButton(scene(), "exit_popup_yes_button.png"), kAfterHubFrames); break;
        case Move::Wait: world_.wait(kAfterButtonFrames); break;
    }
    return m;
}

// Whether the screen has come to a state not seen before since the last
// look: a hand shown again after that is a new step, tried afresh.
bool ChildMoves::cameToSomething() { return progress_.look(program().stage(), eyes_); }

void ChildMoves::noteScene() {
    if (scene() == scene_) return;
    scene_ = scene();
    sceneSince_ = now();
    follower_.forget();
    if (runningScreen(program().stage()) == "Color_Levelscreen") colouring_.restart();
}

void ChildMoves::tap(Node* n, int thenFrames) {
    if (n) finger_.tap(middleOf(n));
    world_.wait(thenFrames);
}

void ChildMoves::react() { world_.wait(static_cast<int>(rng_.rangef(kReactMin, kReactMax) * 60)); }

void ChildMoves::followHint(bool cameToSomething) {
    follower_.follow(eyes_.hints(), cameToSomething);
    react();
}

// No hand made out: a hand still being made out is watched, else the child
// looks a moment for one; then it follows the hand that came, or touches
// something it sees.
ChildMoves::Move ChildMoves::lookThenTouch(bool cameToSomething) {
    Scene* before = scene();
    auto nothingYet = [&] { return eyes_.hints().empty() && !program().ended() && scene() == before; };
    for (int i = 0; i < kLookForHintFrames && nothingYet() && !eyes_.puzzling(); ++i) world_.wait(1);
    for (int i = 0; i < kWatchHandFrames && nothingYet() && eyes_.puzzling(); ++i) world_.wait(1);
    if (program().ended() || scene() != before) return Move::Wait;
    if (!eyes_.hints().empty()) {
        if (world_.playing) world_.playing(Move::Hint);
        followHint(cameToSomething);
        return Move::Hint;
    }
    noHint_.touch(cameToSomething);
    react();
    return Move::Touch;
}

// The home button opens the exit popup; with none shown, the phone's back
// key does (never on the title, where it quits: that is no activity).
void ChildMoves::goHome() {
    if (Node* home = shownPicture(scene(), "Trelli_btn_level.png")) {
        tap(home, kAfterHubFrames);
        return;
    }
    Stage& stage = program().stage();
    stage.queueKey(KeyCode::Back, true);
    world_.wait(1);
    stage.queueKey(KeyCode::Back, false);
    world_.wait(kAfterHubFrames);
}

// The hub: the next activity in turn, and round again after the eighth.
void ChildMoves::onHub() {
    Node* frame = hubFrame(scene(), nextLevel_);
    nextLevel_ = nextLevel_ % kHubActivities + 1;
    tap(frame, kAfterHubFrames);
}

}  // namespace pc::cli
