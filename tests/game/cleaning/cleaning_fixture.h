// The cleaning room and its two side games on the in-process harness
// (silent audio, a store in a fresh folder, a bare service bridge). Helpers
// play the room the way a child does: carry a piece to its container one
// move a frame, rub a tool over the dirt, fix the football, put the photo
// frame together, and wait for each stage to take touches again.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/cleaning/cleaning_room.h"
#include "activities/cleaning/football_popup.h"
#include "activities/cleaning/frame_jigsaw.h"
#include "common/hand_indication.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/service_bridge.h"
#include "engine/storage/key_value_store.h"
#include "tests/game/game_env.h"
#include "tests/support/harness.h"

namespace pc::test {

class CleaningTest : public ::testing::Test, protected GameEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Build the room and wait until it takes touches (2 s).
    void start();
    Cleaning_Room& r() { return *room; }

    static Vec2 centre(Node* n);
    void press(Vec2 p) { last = p; h->press(p.x, p.y); }
    void moveTo(Vec2 p) { last = p; h->move(p.x, p.y); }
    void letGo() { h->release(last.x, last.y); }
    // Press on `what`, one move on the way, one onto `to`, let go.
    void carry(Node* what, Node* to);

    // The stages, each ending when the next one takes touches.
    void binAll();         // rubbish stage done, toy box in and touch back
    void fixFootball();    // taps the ball, wins its game, back in the room
    void boxAll();         // toys 1 to 5 boxed (fixing the ball first), panel up
    int sweepFloor();      // returns the working moves
    void cleanPotties();
    int wipePaws();
    void solveJigsaw();    // taps the frame tool, places all twelve, back in the room

    // Inside the football game (running scene).
    Football_Popup* football();
    int rubTowel(int maxMoves);  // towel moves over the ball region
    void pumpStroke();           // press the handle, push it down and back up
    // Inside the jigsaw (running scene).
    Frame_Jigsaw* jigsaw();
    void placePiece(int k);      // press on piece k, move it onto its place

    // What the hint hand of `overlay` shows over the next `seconds`: the
    // first point it is seen at and the point it goes furthest from there (a
    // glide's end, a sweep's far end), in world coordinates.
    struct HintPath {
        Vec2 from, to;
        bool shown = false;
    };
    HintPath watchHint(Hand_Indication* overlay, double seconds);
    // The box, in world coordinates, of what `picture` draws: its pixels
    // that are not (nearly) clear.
    static Rect drawnBox(Sprite* picture);

    int timesPlayed(const std::string& file);
    bool dispatcherOn() { return h->stage().events().isEnabled(); }

    Cleaning_Room* room = nullptr;
    Vec2 last;

    // Where the floor tool works: its head strip is then on the floor region.
    static constexpr Vec2 kSweepAt{300, 420};
    // Where the towel rubs: the middle of the ball region.
    static constexpr Vec2 kTowelAt{460, 358};
};

}  // namespace pc::test
