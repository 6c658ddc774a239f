// The stage: the scene stack, the frame loop and the managers every node
// uses (actions, scheduler, event hub), plus the view and the writer of
// files saved off the main thread.
//
// One stage exists while the program runs; Stage::current() finds it (the
// one global of the engine, with the shared random engine). Creating a Stage
// makes it current; destroying it releases its scenes first.
//
// A frame (step(dt)): the queued input events, then the scheduled calls and
// per-frame updates, then the actions, then a pending scene change, then the
// draw. A scene change asked for inside any callback takes effect at the end
// of that frame's update. During a transition both scenes tick and no touch
// or key is delivered; this block is the stage's own and leaves the event
// hub's switch as the game set it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/action/action_manager.h"
#include "engine/core/background_writer.h"
#include "engine/core/clock.h"
#include "engine/event/event_hub.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "engine/schedule/scheduler.h"

namespace pc {

class Renderer;

enum class TransitionKind { None, CrossFade, Fade };

struct Transition {
    TransitionKind kind = TransitionKind::None;
    float duration = 0;
    Color3B color = Color3B::black();  // Fade only
    static Transition none() { return {}; }
    static Transition crossFade(float d) { return {TransitionKind::CrossFade, d, Color3B::black()}; }
    static Transition fade(float d, Color3B c = Color3B::black()) { return {TransitionKind::Fade, d, c}; }
};

class Stage {
public:
    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    static Stage* current();

    // --- scenes -------------------------------------------------------------
    // The first scene, entered at once.
    void runWithScene(const Ptr<Scene>& scene);
    void replaceScene(const Ptr<Scene>& scene, Transition t = Transition::none());
    void pushScene(const Ptr<Scene>& scene, Transition t = Transition::none());
    void popScene();
    // The program quits after this frame.
    void end();
    bool hasEnded() const { return ended_; }
    Scene* getRunningScene() const;
    const std::vector<Ptr<Scene>>& sceneStack() const { return stack_; }
    bool isTransitionRunning() const { return transition_.active; }

    // --- time ---------------------------------------------------------------
    // One frame of dt seconds (the headless loop passes exactly 1/60).
    void step(float dt);
    // Stage pause: actions and schedules stop, touches and keys still arrive.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Frame loop stop/start for background/foreground: while stopped, step()
    // does nothing, so everything continues where it was.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    const Clock& clock() const { return clock_; }
    double time() const { return clock_.seconds(); }
    uint64_t frame() const { return clock_.frames(); }

    // --- input (queued, delivered at the start of the next frame) -----------
    void queueTouch(TouchPhase phase, int id, Vec2 design);
    void queueTouchWindow(TouchPhase phase, int id, Vec2 window);
    void queueKey(KeyCode code, bool pressed);

    // --- managers and view --------------------------------------------------
    ActionManager& actions() { return actions_; }
    Scheduler& scheduler() { return scheduler_; }
    EventHub& events() { return events_; }
    View& view() { return view_; }
    // Files written off the main thread (saved pictures); the stage's end
    // waits for them, so a run that ends leaves every file whole.
    BackgroundWriter& writer() { return writer_; }

    // --- drawing ------------------------------------------------------------
    // Null: logic only (no draw); the renderer is not owned.
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    void draw();
    // Called after each frame's draw (the platform swaps buffers there).
    std::function<void()> onAfterDraw;

    // Transition state, for the draw: progress in [0, 1].
    struct TransitionState {
        bool active = false;
        bool push = false;
        Transition spec;
        Ptr<Scene> outgoing, incoming;
        double elapsed = 0;
        float progress() const {
            return spec.duration > 0 ? static_cast<float>(std::min(1.0, elapsed / spec.duration)) : 1.f;
        }
    };
    const TransitionState& transitionState() const { return transition_; }

private:
    enum class Op { Replace, Push, Pop };
    struct Pending {
        Op op;
        Ptr<Scene> scene;
        Transition t;
    };
    struct Input {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 design, window;
        KeyCode key;
        bool pressed;
    };
    void deliverInput();
    void applyPending();
    void startTransition(const Ptr<Scene>& outgoing, const Ptr<Scene>& incoming, Transition t, bool push);
    void advanceTransition(float dt);
    void finishTransition();
    void exitScene(const Ptr<Scene>& s);

    // First, so it goes last: what the scenes queued while leaving is written.
    BackgroundWriter writer_;
    std::vector<Ptr<Scene>> stack_;
    std::vector<Pending> pending_;
    std::vector<Input> input_;
    TransitionState transition_;
    ActionManager actions_;
    Scheduler scheduler_;
    EventHub events_;
    View view_;
    Clock clock_;
    Renderer* renderer_ = nullptr;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    Stage* previous_ = nullptr;
};

}  // namespace pc
