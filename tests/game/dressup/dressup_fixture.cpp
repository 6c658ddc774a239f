/*
 * Runs a dress-up scene for the tests, taps it and reads back what was heard and shown. SetUp
 * prepares the folder, globals, services and harness; start() then builds the scene and fills the
 * view pointer that the helpers rely on, so it has to come before them. The tap helpers aim at the
 * centre of a node and then advance harness time past the slide or block that follows. Sounds are
 * stamped with that same time, which lets tests compare moments exactly.
 */
#include "tests/game/dressup/dressup_fixture.h"

#include <filesystem>

#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/core/files.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"

namespace pc::test {

Services::Services(const std::string& dir) {
    audio = std::make_unique<AudioEngine>(AudioOutput::Silent);
    store = std::make_unique<KeyValueStore>(dir + "/store.json");
    bridge = std::make_unique<ServiceBridge>();
    // The handler keeps a pointer to this Services, so the object must stay where it was built;
    // its owners hold it by unique_ptr.
    bridge->registerMethod(Quorra::kClass, "RewardVideoAD", "()V", [this](const std::vector<BridgeValue>&) {
        ++rewardAsks;
        return BridgeValue();
    });
}

std::string DressUpTest::freshDir() {
    auto base = std::filesystem::temp_directory_path() / "pc_dressup";
    std::filesystem::create_directories(base);
    std::string tmpl = (base / "runXXXXXX").string();
    // mkdtemp writes the final name over the six X characters, so it needs a writable string.
    return mkdtemp(tmpl.data());
}

void DressUpTest::SetUp() {
    Files::setAssetRoots({PC_TEST_ASSETS});
    dir = freshDir();
    Files::setDataDir(dir);
    pc::game::resetGlobals();
    services = std::make_unique<Services>(dir);
    h = std::make_unique<Harness>();
    services->audio->setTimeSource([this] { return h->time(); });
}

void DressUpTest::TearDown() {
    // The scene goes first, while the services it may still use exist.
    h.reset();
    services.reset();
}

void DressUpTest::start(bool waitForPanel) {
    h->run(Puppy_Dresssup_View::createScene());
    h->frames(1);
    view = h->findByType<Puppy_Dresssup_View>();
    ASSERT_NE(view, nullptr);
    if (waitForPanel) h->advance(1.1);
}

Vec2 DressUpTest::centre(Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

void DressUpTest::openCategory(int k) {
    tapOn(v().categoryButton[k]);
    // With an entry delay of 0.6 s and a slide of 0.5 s this waits 1.2 s.
    h->advance(Puppy_Dresssup_View::kSideEntryDelay + Puppy_Dresssup_View::kPanelSlide + 0.1);
}

void DressUpTest::tapItem(int n) {
    tapOn(v().itemSlot[n]);
    h->advance(Puppy_Dresssup_View::kItemBlock + 0.05);
}

void DressUpTest::showPage(int page) {
    if (v().page() == page) return;
    tapOn(page == 2 ? v().pageDown : v().pageUp);
    h->advance(0.4);
}

std::vector<std::string> DressUpTest::effectsSince(double since) {
    std::vector<std::string> out;
    const nlohmann::json snap = services->audio->snapshot();
    // The small slack keeps an effect played exactly at `since` from being lost to rounding.
    for (const auto& e : snap["effects"])
        if (e["t"].get<double>() >= since - 1e-9) out.push_back(e["file"].get<std::string>());
    return out;
}

double DressUpTest::effectTime(const std::string& file, double since) {
    const nlohmann::json snap = services->audio->snapshot();
    for (const auto& e : snap["effects"])
        if (e["file"] == file && e["t"].get<double>() >= since - 1e-9) return e["t"].get<double>();
    return -1;
}

int DressUpTest::shownPieces(int k) {
    std::string prefix = std::string(pc::game::dressup::categoryInfo(k).name) + "_Use_";
    int count = 0;
    for (Node* n : h->findAll([&](Node* x) { return x->resourceName().rfind(prefix, 0) == 0; }, v().character))
        if (n->isVisible()) ++count;
    return count;
}

}  // namespace pc::test
