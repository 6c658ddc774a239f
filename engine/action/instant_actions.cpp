/*
 * Actions that do their whole work in update() and ignore the progress value they are given. The
 * effect happens on every update() call that finds a target, so running it just once is up to the
 * caller.
 */
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"

namespace pc {

Ptr<Place> Place::create(Vec2 pos) { return Ptr<Place>(new Place(pos)); }
Ptr<Action> Place::clone() const { return create(pos_); }
void Place::update(float) {
    if (target_) target_->setPosition(pos_);
}

Ptr<Show> Show::create() { return Ptr<Show>(new Show); }
Ptr<Action> Show::clone() const { return create(); }
// Undoes by opposite: the reverse hides the node whatever its visibility was before Show ran.
Ptr<FiniteTimeAction> Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Ptr<Hide> Hide::create() { return Ptr<Hide>(new Hide); }
Ptr<Action> Hide::clone() const { return create(); }
Ptr<FiniteTimeAction> Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Ptr<CallFunc> CallFunc::create(Fn fn) { return Ptr<CallFunc>(new CallFunc(std::move(fn))); }
Ptr<Action> CallFunc::clone() const { return create(fn_); }
// A call-back has no opposite, so the reverse calls the same function again.
Ptr<FiniteTimeAction> CallFunc::reverse() const { return create(fn_); }
void CallFunc::update(float) {
    // The call-back may stop this action or release the node: touch nothing
    // of ours after it returns.
    if (target_ && fn_) fn_();
}

Ptr<CallFuncN> CallFuncN::create(Fn fn) { return Ptr<CallFuncN>(new CallFuncN(std::move(fn))); }
Ptr<Action> CallFuncN::clone() const { return create(fn_); }
Ptr<FiniteTimeAction> CallFuncN::reverse() const { return create(fn_); }
void CallFuncN::update(float) {
    // As with CallFunc, the call-back may stop this action or release the node, so nothing may
    // follow it.
    if (target_ && fn_) fn_(target_);
}

Ptr<RemoveSelf> RemoveSelf::create(bool cleanup) { return Ptr<RemoveSelf>(new RemoveSelf(cleanup)); }
Ptr<Action> RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float) {
    // Keep this last: removal may release the node and, with it, this action.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace pc
