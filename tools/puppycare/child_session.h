// Inside the child player (child.h): one session, launch after launch.
// child.cpp holds the loop, the activities and the report; child_screens.cpp
// the screens between activities. What the child sees (child_sight.h),
// touches when no hand shows (child_no_hint.h) and paints (child_colouring.h)
// it shares with the monkey's child half.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "tools/puppycare/child_colouring.h"
#include "tools/puppycare/child_finger.h"
#include "tools/puppycare/child_no_hint.h"
#include "tools/puppycare/fault_watch.h"
#include "tools/puppycare/hint_follower.h"
#include "tools/puppycare/hint_watch.h"
#include "tools/puppycare/progress_watch.h"
#include "tools/puppycare/screen_changes.h"

namespace pc {
class Node;
class Scene;
}  // namespace pc

namespace pc::cli {

class Launcher;
class Program;

class ChildSession {
public:
    ChildSession(Launcher& launcher, int activities, uint32_t seed);

    int run();
    nlohmann::json report() const;

private:
    struct Activity {
        int level = 0;
        std::string name, scene;
        bool finished = false;
        double start = 0, time = 0;
        uint64_t touchesAtStart = 0, touches = 0;
        std::vector<std::string> scenes;
    };

    // --- the loop (child.cpp) -------------------------------------------------
    void turn();
    void playActivity();
    void followOrWait();
    void checkStall();
    void stall(const std::string& why);
    void beginActivity(const std::string& screen);
    void markFinished();
    void endActivity();
    bool relaunch();
    void frame();
    void frames(int n);
    void deliver(TouchPhase phase, Vec2 at);
    bool gestureOver();
    void react();
    bool madeProgressSince(double t) const { return progress_.lastProgress() > t; }
    double now() const;

    // --- screens between activities (child_screens.cpp) -----------------------
    bool betweenActivities(const std::string& screen);
    void onHub();
    void answerPopup();
    void goHome();
    Scene* scene() const;
    Node* shown(const std::string& picture) const;
    void tapNode(Node* n);
    void stray();

    bool colouring(const std::string& screen);

    Launcher& launcher_;
    Program* p_ = nullptr;
    int asked_;
    uint32_t seed_;
    Random rng_;
    FaultWatch watch_;
    HintWatch eyes_;
    ProgressWatch progress_;
    ChildFinger finger_;
    ScreenChanges changes_;
    HintFollower follower_;
    NoHintTouches noHint_;
    ChildColouring colouring_;

    std::optional<Activity> current_;
    std::vector<Activity> done_;
    std::set<int> played_;  // activity numbers taken from the hub or reached
    nlohmann::json stalls_ = nlohmann::json::array();
    bool givingUp_ = false;
    double givingUpSince_ = 0;
    double waitingSince_ = -1, patience_ = 0;
    double lastTry_ = -1;
    uint64_t strays_ = 0;
    const Scene* gestureScene_ = nullptr;
    bool fatal_ = false;
    bool nothingLeft_ = false;  // every activity of the hub has been played
    uint64_t framesSinceLook_ = 0;
};

}  // namespace pc::cli
