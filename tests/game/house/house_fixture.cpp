#include "tests/game/house/house_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/core/files.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/slider.h"
#include "screens/navigation.h"

namespace pc::test {

namespace {
// Enter_Effect at 0.2 s, touches from 1.2 s, the last item pop ends at 1.7 s.
constexpr double kOpening = 1.8;
}  // namespace

void HouseTest::SetUp() {
    open("pc_house");
}

void HouseTest::TearDown() {
    // Tests that install the navigation leave nothing behind for the next.
    pc::game::setExitPopupOpener(nullptr);
    pc::game::setNextSceneFactory(nullptr);
    close();
}

void HouseTest::showBanner(int pixels) {
    Device_Resosultion_Height = 1024;
    bridge->registerMethod(Quorra::kClass, "bannerHeight", "()Ljava/lang/String;",
                           [pixels](const std::vector<BridgeValue>&) { return BridgeValue{std::to_string(pixels)}; });
}

Vec2 HouseTest::screen(Vec2 p) const { return view->convertToWorldSpace(p); }

void HouseTest::start() {
    h->run(House_Making::createScene());
    h->frames(1);
    view = h->findByType<House_Making>();
    ASSERT_NE(view, nullptr);
    h->advance(kOpening);
}

Vec2 HouseTest::centre(Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

// From where the pieces and targets stand, so the helpers play in a window of
// any size.
Vec2 HouseTest::wallTouch(int k) const { return screen(view->Wall_Outline[k]->getPosition()); }
Vec2 HouseTest::roofTouch(int c) const { return screen(view->Roof_Piece[c]->getPosition() + Vec2(0, -70)); }
// The drill, the nail and the hammer are held by their working part, so a
// finger on the marker (the hole) or on the nail puts that part there.
Vec2 HouseTest::drillTouch(int i) const { return screen(view->Drill_Marker[i]->getPosition()); }
Vec2 HouseTest::nailTouch(int i) const { return screen(view->Drill_Marker[i]->getPosition()); }
Vec2 HouseTest::hammerTouch(int i) const { return screen(view->Nail[i]->getPosition()); }
// The brush hangs from the finger; a finger on the middle of the front wall
// puts its bristles on the wall.
Vec2 HouseTest::paintTouch() const { return screen(House_Making::kFrontWallMiddle); }

void HouseTest::placeWall(int k) {
    press(centre(v().Home_Panel_Item[k]));
    moveTo(wallTouch(k));
    letGo();
}

void HouseTest::placeRoof(int c) {
    press(centre(v().Roof_Thumb[c]));
    moveTo(roofTouch(c));
    letGo();
}

void HouseTest::drillHole(int i) {
    press(centre(v().Drill));
    moveTo(drillTouch(i));
    letGo();
    h->advance(1.0);  // the drill goes home
}

void HouseTest::setNail(int i) {
    press(centre(v().Nail_Tool));
    moveTo(nailTouch(i));
    letGo();
}

void HouseTest::driveNail(int i) {
    press(centre(v().Hammer));
    moveTo(hammerTouch(i));
    letGo();
    h->advance(1.2);  // two blows and home
}

void HouseTest::playUntil(int counter) {
    for (int k = 1; k <= 5 && v().Counter() < counter; ++k) placeWall(k);
    if (v().Counter() == 6 && counter > 6) h->advance(2.6);  // panel out, thumbnails in
    for (int c = 1; c <= 4 && v().Counter() < counter; ++c) placeRoof(c);
    if (v().Counter() == 11 && counter > 11) h->advance(1.1);  // the drill comes in
    for (int i = 0; i < 6 && v().Counter() < counter; ++i) drillHole(i);
    if (v().Counter() == 18 && counter > 18) h->advance(1.3);  // the nail tool comes in
    for (int i = 0; i < 6 && v().Counter() < counter; ++i) setNail(i);
    if (v().Counter() == 25 && counter > 25) h->advance(1.3);  // the hammer comes in
    for (int i = 0; i < 6 && v().Counter() < counter; ++i) driveNail(i);
    if (v().Counter() == 32 && counter > 32) {
        h->advance(0.3);  // the paint tool comes in
        paint();
    }
}

void HouseTest::paint() {
    press(centre(v().Paint_Tool));
    moveTo(paintTouch());
    letGo();
    h->advance(3.3);  // strokes, then the slider slides in
}

void HouseTest::slideHue(float y) {
    Vec2 at(centre(v().Hue_Slider).x, y);
    press(at);
    letGo();
}

void HouseTest::name(int a) { tap(centre(v().Name_Label[a])); }

std::vector<double> HouseTest::timesOf(const std::string& file) {
    std::vector<double> out;
    const auto snap = audio->snapshot();
    for (const auto& e : snap["effects"])
        if (e["file"] == file) out.push_back(e["t"].get<double>());
    return out;
}

}  // namespace pc::test
