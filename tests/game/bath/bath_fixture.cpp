/*
 * Gives each test a fresh game with its own data folder, silent audio and a clock driven by the
 * harness, then plays the two bath stages by simulated touches. Points given in the layer's space
 * are turned into screen points, and the last one is kept so that the finger is lifted where it
 * was. The step helpers build on one another: each expects the state left by the one before, and
 * the two UpTo functions chain them in that order. Sounds are checked from the audio engine's
 * snapshot.
 */
#include "tests/game/bath/bath_fixture.h"

#include <unistd.h>

#include "activities/bath/p_hand_indication.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/navigation.h"

namespace pc::test {

namespace {
int& runs() {
    static int n = 0;
    return n;
}
}  // namespace

void BathTest::SetUp() {
    Files::setAssetRoots({PC_TEST_ASSETS});
    // The process id keeps test programs running side by side apart, and the counter does so for
    // the tests within one. An id can come round again, so leftovers are removed first.
    dir = std::filesystem::temp_directory_path() /
          ("pc-bath-" + std::to_string(::getpid()) + "-" + std::to_string(runs()++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Files::setDataDir(dir.string());
    pc::game::resetGlobals();
    Quorra::removeQuorraRewardListener();
    pc::game::setExitPopupOpener(nullptr);
    pc::game::setNextSceneFactory(nullptr);
    sharedRandom().seed(1);
    audio = std::make_unique<AudioEngine>(AudioOutput::Silent);
    // The harness does not exist yet: the clock is looked up through h at each call, so nothing
    // may ask for the time before h is made below.
    audio->setTimeSource([this] { return h->time(); });
    store = std::make_unique<KeyValueStore>((dir / "store.json").string());
    bridge = std::make_unique<ServiceBridge>();
    h = std::make_unique<Harness>();
    bridge->setTimeSource([this] { return h->time(); });
}

void BathTest::TearDown() {
    // Torn down in the reverse of the order in SetUp. Once h is gone the clocks set there have
    // nothing to read, so the time must not be asked for again.
    h.reset();
    bridge.reset();
    store.reset();
    audio.reset();
    pc::game::setExitPopupOpener(nullptr);
    pc::game::setNextSceneFactory(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BathTest::showBanner(int px) {
    Device_Resosultion_Height = 768;
    // The text is copied into the handler, which runs later, when px and this call are gone.
    const std::string value = std::to_string(px);
    bridge->registerMethod(Quorra::kClass, "bannerHeight", "()Ljava/lang/String;",
                           [value](const std::vector<BridgeValue>&) { return BridgeValue(value); });
}

// --- touches ---------------------------------------------------------------------

Layer* BathTest::layer() const {
    // The second stage wins once it is set; with neither set this is null and the touch helpers
    // cannot be used.
    if (view2) return view2;
    return view1;
}

Vec2 BathTest::screen(Vec2 inLayer) const { return layer()->convertToWorldSpace(inLayer); }

Vec2 BathTest::screenOf(const Node* n) const {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

void BathTest::press(Vec2 inLayer) {
    last_ = screen(inLayer);
    h->press(last_.x, last_.y);
}

void BathTest::pressOn(const Node* n) {
    last_ = screenOf(n);
    h->press(last_.x, last_.y);
}

void BathTest::move(Vec2 inLayer) {
    last_ = screen(inLayer);
    h->move(last_.x, last_.y);
}

// Lifts the finger where the last press or move left it, so the release adds no travel. tapOn does
// not update that point.
void BathTest::letGo() { h->release(last_.x, last_.y); }

void BathTest::tapOn(const Node* n) {
    Vec2 c = screenOf(n);
    h->tap(c.x, c.y);
}

// --- a child who follows the hand -------------------------------------------------

BathTest::Glide BathTest::watchGlide() {
    // The stroke ends with the hand resting at its end while it fades, then
    // jumping back to its start: the biggest step between two frames.
    const Node* hand = layer() == view2 ? v2().hints->hand : v1().hints->hand;
    Vec2 before = hand->getPosition();
    Glide g{before, before};
    // Below any distance, so the first frame is taken even if the hand stands still.
    float jump = -1;
    for (int f = 0; f < 96; ++f) {
        h->frames(1);
        const Vec2 now = hand->getPosition();
        if (now.distance(before) > jump) {
            // After the jump the hand is at the stroke's start, before it at the end. For x = 100,
            // 150, 200, 100 the biggest step is the last, 100 long, which gives from = 100 and to
            // = 200.
            jump = now.distance(before);
            g = {now, before};
        }
        before = now;
    }
    return g;
}

void BathTest::followGlide(const Glide& g, Vec2 aim, int rubMoves) {
    press(g.from);
    const Vec2 end = g.to + aim;
    constexpr int kAlong = 30;
    // Thirty equal steps, the last exactly on the end; the rubbing then swings 10 to either side
    // of it. The finger stays down, so the caller has to let go.
    for (int m = 1; m <= kAlong; ++m) move(g.from + (end - g.from) * (static_cast<float>(m) / kAlong));
    for (int m = 0; m < rubMoves; ++m) move(end + Vec2(m % 2 == 0 ? 10.0f : -10.0f, 0));
}

Vec2 BathTest::aimOf(int n) {
    const Vec2 aims[] = {{15, 0}, {0, -15}, {-10, 11}, {-15, 0}, {11, 10}, {0, 15}, {-11, -10}, {10, -11}};
    return aims[n % 8];
}

// --- first stage -----------------------------------------------------------------

void BathTest::startV1() {
    h->run(WemboBathView1::createScene());
    h->frames(1);
    view1 = h->findByType<WemboBathView1>();
    ASSERT_NE(view1, nullptr);
}

void BathTest::tapTap() {
    tapOn(v1().waterTap);
    h->advance(0.4);  // three frames of the tap, then the hint at the pipe
}

void BathTest::fillTub() {
    // Works only after tapTap, which waits until the hand lies at the pipe.
    tapOn(v1().hints->hand);
    h->advance(4.0 + 0.7);  // the fill, then the panel slides up
}

void BathTest::dropToy(int c) {
    pressOn(v1().toyThumbs[c]);
    move(WemboBathView1::tubToyHome);
    letGo();
    h->advance(0.9);  // the panel holds still while the tools take the toys' slots
}

int BathTest::rubTowel() {
    pressOn(v1().toolThumbs[1]);
    // Finger where the middle of the cloth lies on the puppy's centre.
    const Vec2 at = WemboBathView1::dogCentre + Vec2(30, -40);
    int moves = 0;
    // The step takes the towel out of the hand when it finishes, which ends the loop; the limit of
    // 500 keeps a towel that never finishes from hanging the test.
    while (v1().selectedTool == 1 && moves < 500) {
        move(at + Vec2(static_cast<float>(moves % 2), 0));
        ++moves;
    }
    letGo();
    return moves;
}

void BathTest::pickAll() {
    pressOn(v1().toolThumbs[2]);
    h->advance(0.35);  // the tray slides in
    // The tweezers' tips are at the finger.
    for (int k = 1; k <= WemboBathView1::kItems; ++k) {
        move(WemboBathView1::kSpots[k - 1]);
        move(layer()->convertToNodeSpace(screenOf(v1().trayItems[k])));
    }
    letGo();
}

void BathTest::pourShampoo() {
    pressOn(v1().toolThumbs[3]);
    move(v1().shampooDrops[1]->getPosition() - Vec2(0, 80));
    letGo();
    h->advance(3.0);
}

void BathTest::lather() {
    pressOn(v1().toolThumbs[4]);
    for (int k = 1; k <= WemboBathView1::kBubbles && v1().selectedTool == 4; ++k)
        move(v1().soapBubbles[k]->getPosition());
    letGo();
}

int BathTest::rinse() {
    press(WemboBathView1::showerHome + Vec2(0, 60));
    int moves = 0;
    while (v1().selectedTool == 5 && moves < 500) {
        move(Vec2(396 + static_cast<float>(moves % 2), 700));
        ++moves;
    }
    letGo();
    return moves;
}

void BathTest::playV1UpTo(int n) {
    // n is the step to stop at: 5 taps, fills, drops toy 1 and rubs, leaving the picker's step to
    // the test. It expects a stage just started, since it begins with the tap.
    if (n > 1) tapTap();
    if (n > 2) fillTub();
    if (n > 3) dropToy(1);
    if (n > 4) rubTowel();
    if (n > 5) pickAll();
    if (n > 6) pourShampoo();
    if (n > 7) lather();
    if (n > 8) rinse();
    h->frames(1);
}

// --- second stage -------------------------------------------------------------------

void BathTest::startV2() {
    // Cleared before the new scene runs, so no helper reaches a first stage that has been
    // replaced.
    view1 = nullptr;
    h->run(WemboBathView2::createScene());
    h->frames(1);
    view2 = h->findByType<WemboBathView2>();
    ASSERT_NE(view2, nullptr);
    h->advance(1.0);  // the stage's first-second lock; the panel is up
}

int BathTest::wipeDrops() {
    pressOn(v2().toolThumbs[1]);
    int moves = 0;
    for (int k = 1; k <= WemboBathView2::kDrops && v2().selectedTool == 1; ++k, ++moves)
        move(v2().waterDrops[k]->getPosition());
    letGo();
    return moves;
}

void BathTest::dry() {
    pressOn(v2().toolThumbs[2]);
    const Vec2 zone = WemboBathView2::kDogAt + Vec2(0, 250);
    for (int f = 0; v2().selectedTool == 2 && f < 600; ++f) move(zone + Vec2(static_cast<float>(f % 2), 0));
    letGo();
}

void BathTest::strokeFur() {
    pressOn(v2().toolThumbs[3]);
    const Vec2 centres[] = {{430, 793}, {397, 389}, {595, 622}, {214, 656}};
    for (Vec2 c : centres) move(c + Vec2(30, 0));
    letGo();
}

int BathTest::brushTeeth() {
    // This tool is opened by a tap and used by a second press, on the toothbrush itself, once the
    // close-up has had 0.6 s to appear.
    tapOn(v2().toolThumbs[4]);
    h->advance(0.6);
    pressOn(v2().toothbrush);
    int moves = 0;
    const Vec2 teeth = v2().teethYellow->getPosition();
    while (v2().selectedTool == 4 && moves < 500) {
        move(teeth + Vec2(static_cast<float>(moves % 2), 0));
        ++moves;
    }
    letGo();
    h->advance(1.0);  // the close-up hides
    return moves;
}

void BathTest::clipNails() {
    tapOn(v2().toolThumbs[5]);
    h->advance(0.6);
    pressOn(v2().nailCutter);
    for (int k = 1; k <= WemboBathView2::kNails; ++k) move(v2().nailMarkers[k]->getPosition() + Vec2(75, 50));
    letGo();
}

void BathTest::playV2UpTo(int tool) {
    // Stops with the given tool next in turn: 3 wipes and dries, then leaves the fur to the test.
    if (tool > 1) wipeDrops();
    if (tool > 2) dry();
    if (tool > 3) strokeFur();
    if (tool > 4) brushTeeth();
    if (tool > 5) clipNails();
    h->frames(1);
}

// --- sounds -----------------------------------------------------------------------------

// A copy: the range must outlive the loop.
nlohmann::json BathTest::effects() { return audio->snapshot()["effects"]; }

std::vector<std::string> BathTest::effectFiles() {
    std::vector<std::string> out;
    for (const auto& e : effects()) out.push_back(e["file"].get<std::string>());
    return out;
}

size_t BathTest::count(const std::string& file) {
    size_t n = 0;
    for (const auto& f : effectFiles()) n += f == file;
    return n;
}

std::vector<double> BathTest::timesOf(const std::string& file) {
    std::vector<double> out;
    for (const auto& e : effects())
        if (e["file"] == file) out.push_back(e["t"].get<double>());
    return out;
}

// Later entries overwrite earlier ones, so a sound played twice reports its latest play; one never
// played gives an empty string.
std::string BathTest::stateOf(const std::string& file) {
    std::string state;
    for (const auto& e : effects())
        if (e["file"] == file) state = e["state"].get<std::string>();
    return state;
}

}  // namespace pc::test
