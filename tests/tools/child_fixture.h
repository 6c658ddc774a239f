// Small scenes for the child player's tests: one thing to do, shown by a
// hint hand, and a "next" button (the control panel's picture) that comes
// when it is done; with `leave`, half a second later the scene gives way to
// a FixtureDone screen (what random play "reaches"); with `panel`, it
// carries the activities' control panel instead (home with its exit popup,
// and the real next button, which leads on through the loading screen).
// Every touch that goes down is recorded with where it went down.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/layer.h"

#include "tools/puppycare/options.h"

class Trelli_Setting_Panal;

namespace pc {
class Scene;
class Sprite;
}  // namespace pc

namespace pc::cli {
class Launcher;
}

namespace pc::test {

enum class FixtureTask {
    Tap,         // tap the target three times; the hand taps on it
    DeadHint,    // the same target, but the hand taps where nothing is
    Drop,        // take the piece to a drop window 30 units across; the hand glides there
    Rub,         // rub over a strip 120 moves long; the hand rubs along it
};

class ChildFixture : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene(FixtureTask task, bool leave = false, bool panel = false);
    std::string className() const override { return "ChildFixture"; }
    std::string typeName() const override { return "ChildFixture"; }

    static constexpr Vec2 kTarget{400, 480};     // the tap target's middle (180 x 100)
    static constexpr Vec2 kNothing{150, 760};    // where the dead hint taps
    static constexpr Vec2 kPiece{200, 200};      // the piece's home (100 x 100)
    static constexpr Vec2 kWindow{560, 640};     // the drop window's middle
    static constexpr float kWindowReach = 15;    // half the window's width
    static constexpr Vec2 kRubFrom{250, 500}, kRubTo{520, 500};
    static constexpr int kTapsNeeded = 3, kDropsNeeded = 2, kRubMoves = 120;

    // Where every touch went down, since the scene was made.
    static const std::vector<Vec2>& presses();

private:
    void build(FixtureTask task, bool leave, bool panel);
    void done();
    bool began(Vec2 at);
    void moved(Vec2 at);
    void ended(Vec2 at);

    FixtureTask task_ = FixtureTask::Tap;
    pc::Sprite* target_ = nullptr;
    pc::Sprite* piece_ = nullptr;
    pc::Sprite* next_ = nullptr;
    Trelli_Setting_Panal* panel_ = nullptr;
    bool carrying_ = false, rubbing_ = false, finished_ = false, leave_ = false;
    int count_ = 0;
};

// A headless run in a fresh data folder whose first screen the fixture
// replaces; `scene` names another first screen to play the real game from.
pc::cli::Options fixtureOptions(const std::string& scene = "Hand_Indication");
// The first launch with the fixture running in place of its first screen.
void startOnFixture(pc::cli::Launcher& launcher, FixtureTask task, bool leave = false, bool panel = false);

}  // namespace pc::test
