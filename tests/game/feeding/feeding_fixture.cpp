/*
 * Starts the feeding scenes on the harness and gives the tests points where things are drawn,
 * touches spread over steps, timed waits and a look at the running scene and the sounds. SetUp
 * installs the navigation before a test runs its first scene. Touch helpers share last_: press,
 * move and tap set it, glide starts from it and release lets go there, so a glide needs a press
 * before it. A scene run over a base has something to pop back to.
 */
#include "tests/game/feeding/feeding_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "activities/feeding/eating_stage.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/core/files.h"
#include "screens/navigation_install.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"

namespace pc::test {


void FeedingTest::SetUp() {
    open("pc_feeding");
    pc::game::installNavigation();
}

void FeedingTest::TearDown() {
    close();
}

void FeedingTest::showBanner(int px) {
    Device_Resosultion_Height = 1024;
    bridge->registerMethod(Quorra::kClass, "bannerHeight", "()Ljava/lang/String;",
                           [px](const std::vector<BridgeValue>&) { return BridgeValue(std::to_string(px)); });
}

void FeedingTest::run(const Ptr<Scene>& scene, bool overBase) {
    if (overBase) {
        auto base = Scene::create();
        base->addChild(Layer::create());
        h->run(base);
        h->frames(1);
        h->stage().pushScene(scene);
    } else {
        h->run(scene);
    }
    h->frames(1);
}

Vec2 FeedingTest::centre(const Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

Vec2 FeedingTest::drawnMouth(Eating_Stage& stage) {
    // The set-up pose: the mouth slot's picture centre carried to the screen.
    SkeletonAnimation* dog = stage.dog;
    Slot* mouth = dog->findSlot("mouth");
    EXPECT_NE(mouth, nullptr);
    if (!mouth) return {};
    const Bone& bone = dog->getBones()[static_cast<size_t>(mouth->data->bone)];
    const RegionAttachment* pic = mouth->shownAttachment();
    // The picture's offset is relative to its bone, so the bone's transform takes it to skeleton
    // space and the node's transform then to the screen. A slot without a picture falls back to
    // the bone's origin.
    Vec2 inSkeleton = bone.world.apply(pic ? Vec2(pic->x, pic->y) : Vec2());
    return dog->convertToWorldSpace(inSkeleton);
}

void FeedingTest::glide(Vec2 to, int steps) {
    const Vec2 from = last_;
    // Steps are measured from the saved start, because move overwrites last_. From 0 to 60 in 6
    // steps gives 10, 20 and so on up to 60.
    for (int k = 1; k <= steps; ++k) move(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
}

bool FeedingTest::waitFor(const std::function<bool()>& done, double limit) {
    const double end = h->time() + limit;
    // The condition is tested first, so one that already holds costs no frame.
    while (!done()) {
        if (h->time() > end) return false;
        h->frames(1);
    }
    return true;
}

std::string FeedingTest::running() const {
    Scene* s = h->scene();
    if (!s || s->getChildren().empty()) return "";
    return s->getChildren().front()->typeName();
}

std::vector<std::string> FeedingTest::effectsSince(double since) {
    std::vector<std::string> out;
    const auto snap = audio->snapshot();
    // The tiny tolerance keeps an effect stamped at the very moment `since` despite rounding.
    for (const auto& e : snap["effects"])
        if (e["t"].get<double>() >= since - 1e-9) out.push_back(e["file"].get<std::string>());
    return out;
}

size_t FeedingTest::count(const std::vector<std::string>& files, const std::string& file) const {
    size_t n = 0;
    for (const auto& f : files) n += f == file;
    return n;
}

}  // namespace pc::test
