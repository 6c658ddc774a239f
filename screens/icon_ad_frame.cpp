/*
 * Brings a waiting frame into place and shows the icon advert there, judging by whether one is
 * loaded at the moment of the call; it does not try again later.
 */
#include "screens/icon_ad_frame.h"

#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/node.h"

namespace pc::game {
namespace {
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseScale = 1.05f;
}  // namespace

void showIconAdIfLoaded(Node* frame, Vec2 framePos, float adX, float adY) {
    if (!Quorra::isIconADLoaded()) {
        Quorra::hideIconAd();
        return;
    }
    frame->setPosition(framePos);
    // One pulse takes a second, up to 1.05 and back to 1.0.
    frame->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(kPulseHalf, kPulseScale),
        ScaleTo::create(kPulseHalf, 1.0f),
    })));
    StoreiconadX = adX;
    StoreiconadY = adY;
    // The remembered place stays unscaled; POSX() and POSY() apply to this call alone.
    Quorra::showIconAd(adX * POSX(), adY * POSY(), kIconAdSize, kIconAdSize);
}

}  // namespace pc::game
