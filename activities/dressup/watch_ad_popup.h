// Watch_Ad_Popup: the dress-up's offer to unlock a locked item with a
// rewarded video. Parked out of sight until a locked item is tapped; while
// open it takes every touch (nothing behind it reacts). The watch button
// asks for the video; the reward unlocks the item (dressup_locks.h) and
// closes the popup, a failed load closes it with the item still locked.
#pragma once

#include <functional>
#include <string>

#include "common/ad_bridge.h"
#include "engine/scene/layer.h"

namespace pc {
class Sprite;
class Touch;
struct Event;
}  // namespace pc

class Watch_Ad_Popup : public pc::Layer, public QuorraRewardListener {
public:
    static pc::Ptr<Watch_Ad_Popup> create();
    ~Watch_Ad_Popup() override;
    bool init() override;
    std::string className() const override { return "Watch_Ad_Popup"; }
    std::string typeName() const override { return "Watch_Ad_Popup"; }

    void open(int category, int item);
    void close();
    bool isOpen() const { return open_; }

    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;

    // Told (category, item) once an unlock has been counted.
    std::function<void(int, int)> onUnlocked;

    pc::Sprite* watchButton = nullptr;
    pc::Sprite* closeButton = nullptr;

    static constexpr pc::Vec2 kPark{2000, 2000};
    static constexpr int kZ = 1000;

private:
    bool touchBegan(pc::Touch* t);
    void dropRewardListener();

    bool open_ = false;
    bool waiting_ = false;  // a video was asked for
    int category_ = 0, item_ = 0;
};
