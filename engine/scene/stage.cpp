/*
 * Runs the frame loop and the scene stack. Replace, push and pop only queue a request, which
 * step() applies after input, scheduler and actions have run, so a callback can ask for a change
 * without its scene being torn down under it. Input is queued too and handed out at the start of
 * the next running frame. A timed change keeps both scenes alive in transition_ until its duration
 * is over; meanwhile further scene requests wait, while input is dropped.
 */
#include "engine/scene/stage.h"

#include <algorithm>

#include "engine/core/log.h"

namespace pc {
namespace {
Stage* g_current = nullptr;
}

Size designSize() { return g_current ? g_current->view().getDesignSize() : Size(768, 1024); }

// Stages nest: with A then B created, destroying B makes A current again. They must therefore be
// destroyed in reverse order.
Stage::Stage() : previous_(g_current) { g_current = this; }

Stage::~Stage() {
    // Scenes go before the managers their nodes unregister from.
    pending_.clear();
    // A scene being replaced by a running transition is off the stack already.
    Ptr<Scene> leaving = transition_.push ? nullptr : transition_.outgoing;
    // After a push the outgoing scene is still on the stack and leaves in the loop below; taking
    // it here as well would exit it twice.
    transition_ = {};
    exitScene(leaving);
    while (!stack_.empty()) {
        Ptr<Scene> s = stack_.back();
        stack_.pop_back();
        exitScene(s);
    }
    // Changed last, so nodes leaving above can still reach this stage through Stage::current().
    g_current = previous_;
}

Stage* Stage::current() { return g_current; }

Scene* Stage::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

// --- scene changes ----------------------------------------------------------

void Stage::runWithScene(const Ptr<Scene>& scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    stack_.push_back(scene);
    scene->onEnter();
}

void Stage::replaceScene(const Ptr<Scene>& scene, Transition t) {
    if (scene) pending_.push_back({Op::Replace, scene, t});
}

void Stage::pushScene(const Ptr<Scene>& scene, Transition t) {
    if (scene) pending_.push_back({Op::Push, scene, t});
}

void Stage::popScene() { pending_.push_back({Op::Pop, nullptr, Transition::none()}); }

void Stage::end() { ended_ = true; }

void Stage::exitScene(const Ptr<Scene>& s) {
    if (!s) return;
    if (s->isRunning()) s->onExit();
    s->cleanup();
}

void Stage::applyPending() {
    // Requests made while a transition runs wait for it to finish.
    while (!pending_.empty() && !transition_.active) {
        // Copied out and erased before any scene callback runs, because onEnter() or onExit() may
        // add requests and reallocate pending_. Such requests are handled by this same loop unless
        // a transition has started.
        Pending p = pending_.front();
        pending_.erase(pending_.begin());
        if (p.op == Op::Pop) {
            if (stack_.size() < 2) {
                // Popping the last scene ends the program.
                if (!stack_.empty()) end();
                continue;
            }
            Ptr<Scene> top = stack_.back();
            stack_.pop_back();
            exitScene(top);
            stack_.back()->setCovered(false);
            continue;
        }
        if (stack_.empty()) {
            stack_.push_back(p.scene);
            p.scene->onEnter();
            continue;
        }
        Ptr<Scene> outgoing = stack_.back();
        bool push = p.op == Op::Push;
        if (p.t.kind != TransitionKind::None && p.t.duration > 0) {
            // The incoming scene is on top from the first moment, so getRunningScene() already
            // returns it; a replaced scene is then held for the stage by transition_.outgoing
            // alone.
            if (push)
                stack_.push_back(p.scene);
            else
                stack_.back() = p.scene;
            startTransition(outgoing, p.scene, p.t, push);
            continue;
        }
        if (push) {
            outgoing->setCovered(true);
            stack_.push_back(p.scene);
        } else {
            stack_.back() = p.scene;
            exitScene(outgoing);
        }
        p.scene->onEnter();
    }
}

void Stage::startTransition(const Ptr<Scene>& outgoing, const Ptr<Scene>& incoming, Transition t, bool push) {
    transition_ = {};
    transition_.active = true;
    transition_.push = push;
    transition_.spec = t;
    transition_.outgoing = outgoing;
    transition_.incoming = incoming;
    incoming->onEnter();
}

void Stage::advanceTransition(float dt) {
    if (!transition_.active) return;
    transition_.elapsed += dt;
    // The small tolerance absorbs rounding in the summed steps: at a duration of 0.5, a sum of
    // 0.4999995 finishes now instead of one frame later.
    if (transition_.elapsed + 1e-6 >= transition_.spec.duration) finishTransition();
}

void Stage::finishTransition() {
    Ptr<Scene> outgoing = transition_.outgoing;
    bool push = transition_.push;
    // Cleared before the scene callbacks, so they see no transition running; the local pointer
    // keeps the outgoing scene alive.
    transition_ = {};
    if (push)
        outgoing->setCovered(true);
    else
        exitScene(outgoing);
}

// --- the frame --------------------------------------------------------------

void Stage::queueTouch(TouchPhase phase, int id, Vec2 design) {
    input_.push_back({false, phase, id, design, view_.designToWindow(design), KeyCode::None, false});
}

void Stage::queueTouchWindow(TouchPhase phase, int id, Vec2 window) {
    input_.push_back({false, phase, id, view_.windowToDesign(window), window, KeyCode::None, false});
}

void Stage::queueKey(KeyCode code, bool pressed) {
    input_.push_back({true, TouchPhase::Began, 0, {}, {}, code, pressed});
}

void Stage::deliverInput() {
    std::vector<Input> batch;
    // Events queued by a handler go into the emptied input_ and wait for the next frame, leaving
    // this loop's batch untouched.
    batch.swap(input_);
    for (const Input& in : batch) {
        // The stage's own block: nothing is delivered while a transition runs.
        if (transition_.active) continue;
        Scene* root = getRunningScene();
        if (!root) continue;
        if (in.isKey)
            events_.dispatchKey(root, in.key, in.pressed);
        else
            events_.dispatchTouch(root, in.phase, in.id, in.design, in.window);
    }
}

void Stage::step(float dt) {
    writer_.reportFailures();
    if (!animating_ || ended_) return;
    clock_.tick();
    actions_.beginFrame();
    scheduler_.beginFrame();
    deliverInput();
    // A pause also freezes a running transition, but queued scene changes are still applied and
    // the frame is still drawn.
    if (!paused_) {
        scheduler_.update(dt);
        actions_.update(dt);
        advanceTransition(dt);
    }
    // Coming after advanceTransition(), this lets a waiting request start in the frame a
    // transition ends, and a new transition is first drawn at progress 0.
    applyPending();
    draw();
}

}  // namespace pc
