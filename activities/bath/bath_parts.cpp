/*
 * Builds the puppy and the thumbnail panel for the bath stages, sets and reads skeleton slot
 * alphas, and carries points and boxes between a layer and pictures nested under other parents.
 * The conversions pass through world space, so they still hold when the layer or a parent is
 * scaled. Nothing is stored here: the functions work on the nodes they are given, and those that
 * ask for a node's parent need it to be in the tree already.
 */
#include "activities/bath/bath_parts.h"

#include <cmath>

#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/pictures.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"

namespace pc::game::bath {

namespace {
constexpr int kTrack = 1;
constexpr float kWhooshAfter = 0.2f;
constexpr float kSettle = 0.1f;
}  // namespace

SkeletonAnimation* addPuppy(Node* parent, Vec2 at, float scale) {
    auto dog = SkeletonAnimation::createWithFiles("Dog.json", "Dog.atlas", 1.0f);
    dog->setName("dog");
    dog->setPosition(at);
    dog->setScale(scale);
    parent->addChild(dog, 0);
    return dog.get();
}

void hideSlot(SkeletonAnimation* dog, const std::string& name) { setSlotAlpha(dog, name, 0); }

void setSlotAlpha(SkeletonAnimation* dog, const std::string& name, float alpha) {
    for (Slot* s : dog->findSlots(name)) s->color.a = alpha;
}

float slotAlpha(SkeletonAnimation* dog, const std::string& name) {
    Slot* s = dog->findSlot(name);
    // A missing slot reads as hidden, so callers looking for an alpha above 0 pass over it.
    return s ? s->color.a : 0.0f;
}

void playOnce(SkeletonAnimation* dog, const std::string& once, const std::string& base) {
    // setAnimation replaces only its own track; clearing first also ends what other tracks still
    // play.
    dog->clearTracks();
    dog->setAnimation(kTrack, once, false);
    dog->addAnimation(kTrack, base, true, 0);
}

Sprite* addThumbPanel(Node* layer) {
    Sprite* panel = addPicture(layer, "Wembo_BathV1_ThumbPanel.png", "thumbPanel", design(kPanelHidden), 5);
    const Size size = panel->getContentSize();
    addPicture(panel, "Wembo_BathV1_ThumbPanelLeftButton.png", "panelLeftButton", Vec2(0, size.height / 2), 0,
               false);
    addPicture(panel, "Wembo_BathV1_ThumbPanelRightButton.png", "panelRightButton",
               Vec2(size.width, size.height / 2), 0, false);
    return panel;
}

// The two sequences run side by side, so `leadIn` delays the rise but not the whoosh. With a
// lead-in of 1 s the whoosh comes at 0.2 s, the panel arrives at 1.5 s and `then` runs at 1.6 s.
void panelEntry(Sprite* panel, float leadIn, std::function<void()> then) {
    ActionList rise;
    if (leadIn > 0) rise.push_back(DelayTime::create(leadIn));
    rise.push_back(EaseBackInOut::create(MoveTo::create(kPanelSlide, design(kPanelShown))));
    rise.push_back(DelayTime::create(kSettle));
    rise.push_back(CallFunc::create(std::move(then)));
    panel->runAction(Spawn::create(
        {Sequence::create({DelayTime::create(kWhooshAfter), cueAction("Panel Entry.mp3")}),
         Sequence::create(rise)}));
}

bool hits(const Node* layer, const Node* node, Vec2 point) {
    // A bounding box is given in the parent's space, so the point has to be taken there before the
    // test.
    const Vec2 inParent = node->getParent()->convertToNodeSpace(layer->convertToWorldSpace(point));
    return node->getBoundingBox().containsPoint(inParent);
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

Rect boxInLayer(const Node* layer, const Node* node) {
    const Rect b = node->getBoundingBox();
    const Node* parent = node->getParent();
    const Vec2 lo = layer->convertToNodeSpace(parent->convertToWorldSpace(Vec2(b.minX(), b.minY())));
    const Vec2 hi = layer->convertToNodeSpace(parent->convertToWorldSpace(Vec2(b.maxX(), b.maxY())));
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// Places the picture's position on `at`, measures where the wanted point landed, then shifts by
// the miss. With parent and layer spaces equal, `at` (400, 300) and the point landing on (350,
// 320), the position ends at (450, 280).
void putPointAt(const Node* layer, Node* picture, Vec2 inPicture, Vec2 at) {
    const Node* parent = picture->getParent();
    auto inParent = [&](Vec2 p) { return parent->convertToNodeSpace(layer->convertToWorldSpace(p)); };
    picture->setPosition(inParent(at));
    const Vec2 landed = pc::game::pictureToSpace(layer, picture, inPicture);
    picture->setPosition(picture->getPosition() + inParent(at) - inParent(landed));
}

Vec2 pointOffset(const Node* picture, Vec2 inPicture) {
    // With the anchor at (45, 100), the point (0, 128) and scale 0.5, the offset is (-22.5, 14).
    const Vec2 d = inPicture - picture->getAnchorPointInPoints();
    return Vec2(d.x * picture->getScaleX(), d.y * picture->getScaleY());
}

Vec2 middleOf(const Node* picture) {
    const Size s = picture->getContentSize();
    return Vec2(s.width / 2, s.height / 2);
}

}  // namespace pc::game::bath
