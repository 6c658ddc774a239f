/*
 * Ties one locked dress-up item to one rewarded video at a time. open() stores the item and moves
 * the panel to the origin, a tap on the watch button registers the popup with the ad bridge, and
 * the bridge's callback ends the wait through close(). open_ and waiting_ gate the touches and the
 * reward, so a reward counts only between that tap and the next close().
 */
#include "activities/dressup/watch_ad_popup.h"

#include "activities/dressup/dressup_locks.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/pictures.h"
#include "common/small_animations.h"
#include "common/sound_cues.h"
#include "engine/core/log.h"
#include "engine/event/event_hub.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::addScaledPicture;
using pc::game::design;
using pc::game::kDesignCentre;

namespace {
constexpr Vec2 kWatchAt{384, 450};
constexpr Vec2 kCloseAt{610, 690};

}  // namespace

Ptr<Watch_Ad_Popup> Watch_Ad_Popup::create() { return createNode<Watch_Ad_Popup>(); }

Watch_Ad_Popup::~Watch_Ad_Popup() { dropRewardListener(); }

bool Watch_Ad_Popup::init() {
    addScaledPicture(this, "exit_popup_tranperent_bg.png", kDesignCentre);
    addScaledPicture(this, "Watch_Pop_panel.png", kDesignCentre);
    watchButton = addScaledPicture(this, "Watch_Ad_button.png", kWatchAt);
    Scale_In_Out(watchButton, 1.0f);
    closeButton = addScaledPicture(this, "Watch_close_button.png", kCloseAt);
    setPosition(kPark);

    pc::game::listenToTouches(this, {.began = [this](Touch* t) { return touchBegan(t); }, .swallow = true});
    return true;
}

void Watch_Ad_Popup::open(int category, int item) {
    category_ = category;
    item_ = item;
    open_ = true;
    waiting_ = false;
    setPosition(Vec2(0, 0));
}

void Watch_Ad_Popup::close() {
    open_ = false;
    waiting_ = false;
    dropRewardListener();
    setPosition(kPark);
}

bool Watch_Ad_Popup::touchBegan(Touch* t) {
    if (!open_) return false;
    Vec2 p = convertToNodeSpace(t->getLocation());
    if (closeButton->getBoundingBox().containsPoint(p)) {
        TAP_SOUND();
        close();
    } else if (!waiting_ && watchButton->getBoundingBox().containsPoint(p)) {
        TAP_SOUND();
        // waiting_ and the listener are set before the video is requested, so a callback that
        // comes at once already finds both in place.
        waiting_ = true;
        Quorra::setQuorraRewardListener(this);
        Quorra::showRewardAds();
    }
    return true;  // modal: nothing behind it reacts while it is open
}

void Watch_Ad_Popup::onRewardAdFailedToLoad() {
    PC_LOGW("dress-up: the reward video did not load; item %d of category %d stays locked", item_, category_);
    close();
}

void Watch_Ad_Popup::onUserEarnedReward() {
    if (!open_ || !waiting_) return;
    int k = category_, n = item_;
    pc::game::dressup::recordUnlock(k, n);
    close();
    if (onUnlocked) onUnlocked(k, n);
}

// Leaves the bridge alone when another object has registered since, as removing that listener
// would cost its owner the callbacks. The destructor needs this too: the bridge must not keep a
// pointer to a destroyed popup.
void Watch_Ad_Popup::dropRewardListener() {
    if (Quorra::rewardListener() == this) Quorra::removeQuorraRewardListener();
}
