// The monkey's child half: one move at a time of what the child player
// would do next, with the child's eye, finger and habits (child_sight.h,
// child_finger.h, hint_follower.h, child_no_hint.h):
//   - an exit popup it did not mean: "no";
//   - the splash's and the title's play button, once there; on the hub the
//     next activity in turn (each of the eight, then round again); on the
//     loading screen and under an ad card it waits;
//   - an activity's next button shown: next;
//   - in the colouring, the child player's painting: the picture chosen,
//     then painted with every tool;
//   - a hint hand shown: what the hand shows;
//   - no hand: it watches a hand it has not made out yet, else looks a
//     moment for one, then touches what it sees (a wish bubble's food to
//     the mouth, a thumbnail, a button...);
//   - stuck, as the child player is at a stall (60 s of game time with
//     nothing new on screen, or 20 minutes on one screen), or done painting
//     (the colouring has no next button): home, and "yes" in the popup it
//     meant, then on from the hub.
// It never quits the game: it presses no key but the back key of an
// activity that shows no home button, and never asks for more games. Every
// chance comes from the random engine it is given, so a seed plays the same
// moves.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "tools/puppycare/child_colouring.h"
#include "tools/puppycare/child_finger.h"
#include "tools/puppycare/child_no_hint.h"
#include "tools/puppycare/hint_follower.h"
#include "tools/puppycare/hint_watch.h"
#include "tools/puppycare/progress_watch.h"
#include "tools/puppycare/screen_changes.h"

namespace pc {
class Node;
class Scene;
}  // namespace pc

namespace pc::cli {

class Program;

class ChildMoves {
public:
    // What a move does: its name in the report's "child_moves".
    enum class Move { Hint, Touch, Colour, PlayButton, HubFrame, NextButton, PopupNo, GoHome, PopupYes, Wait };
    static const char* name(Move m);

    struct World {
        std::function<Program*()> program;  // the launch played now
        std::function<void(int)> wait;      // frames
        // A move turns into another as it goes (a look for a hand finds one).
        std::function<void(Move)> playing;
    };

    ChildMoves(Random& rng, ChildFinger& finger, const HintWatch& eyes, World world);

    // What the next move will be, from what the screen shows now and how
    // long the scene has gone without anything new (no chance drawn: the
    // caller names the event by it). A new scene is noted here.
    Move next();
    // Plays the move next() named; what it came to be (a Touch may end as
    // a Hint, or a Wait when the scene went meanwhile).
    Move play(Move m);

private:
    Program& program() const { return *world_.program(); }
    Scene* scene() const;
    double now() const;
    void tap(Node* n, int thenFrames);
    void react();
    void followHint(bool cameToSomething);
    Move lookThenTouch(bool cameToSomething);
    void onHub();
    void goHome();
    // A new scene: the follower starts afresh there, the stall clock anew.
    void noteScene();
    bool cameToSomething();
    // Stuck in an activity (the child player's stall), or still on its way
    // home from one.
    bool stuck() const;
    bool leaving(const std::string& screen);

    Random& rng_;
    ChildFinger& finger_;
    const HintWatch& eyes_;
    World world_;
    ScreenChanges changes_;
    HintFollower follower_;
    NoHintTouches noHint_;
    ChildColouring colouring_;
    ProgressWatch progress_;
    WeakPtr<Scene> scene_;
    double sceneSince_ = 0;     // game time the child half first played in it
    double leavingSince_ = -1;  // game time it set out for home, -1 when not
    int nextLevel_ = 1;         // the hub's activity to take next
};

}  // namespace pc::cli
