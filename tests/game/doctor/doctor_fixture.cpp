#include "tests/game/doctor/doctor_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "activities/doctor/x_ray_jigsaw.h"
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/core/files.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace pc::test {


void DoctorTest::SetUp() {
    open("pc_doctor");
}

void DoctorTest::TearDown() {
    close();
}

void DoctorTest::start() {
    h->run(Doctor_View::createScene());
    h->frames(1);
    view = h->findByType<Doctor_View>();
    ASSERT_NE(view, nullptr);
    // Enter 0.6 s, panel rise 0.5 s, page touches off 1.2 s.
    h->advance(2.4);
}

Vec2 DoctorTest::centre(Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

void DoctorTest::pick(int k) {
    last_ = centre(v().Panel_Item[k]);
    h->press(last_.x, last_.y);
}

Vec2 DoctorTest::onLayer(Node* n) {
    const Rect b = n->getBoundingBox();
    return {b.midX(), b.midY()};
}

Vec2 DoctorTest::world(Vec2 onLayer) const { return view->convertToWorldSpace(onLayer); }

Vec2 DoctorTest::touchFor(Node* target) const { return world(layerTouchFor(target)); }

Vec2 DoctorTest::layerTouchFor(Node* target) const {
    // A hint arrow or hand is aimed at by its tip, the point it is shown at.
    for (int k = 1; k <= Doctor_View::kOverlays; ++k)
        if (target == DV_Hand[k]->arrow || target == DV_Hand[k]->hand) return target->getPosition();
    return onLayer(target);
}

void DoctorTest::moveTo(Vec2 p) {
    last_ = p;
    h->move(p.x, p.y);
}

void DoctorTest::moveOnto(Node* target) { moveTo(touchFor(target)); }

void DoctorTest::letGo() { h->release(last_.x, last_.y); }

void DoctorTest::pluckThorn(int k) {
    h->advance(0.3);  // the thorn's arrow appears after 0.2 s
    moveOnto(v().Thorn[k]);
    h->frames(2);  // the hand over the plate takes its place
    moveOnto(DV_Hand[1]->hand);
}

void DoctorTest::playTool(int k) {
    pick(k);
    switch (k) {
    case 1:
        for (int p = 1; p <= 4 && v().Carrying; ++p)
            if (v().Pimple[p]->getTag() == -1) moveOnto(v().Pimple[p]);
        break;
    case 2:
        // One pimple a pick: the tube squeezes, then goes home.
        for (int p = 1; p <= 4; ++p) {
            if (p > 1) {
                h->advance(1.2);  // the squeeze 0.55 s, home 0.45 s
                pick(k);
            }
            moveOnto(v().Pimple[p]);
            letGo();
        }
        break;
    case 3:
        for (int t = 1; t <= 5; ++t) {
            if (t > 1) {
                // 0.6 s after a drop the plucker is in hand again; the finger
                // moves on before it would be parked 0.3 s later.
                h->advance(0.65);
                moveTo({last_.x - 20, last_.y});
            }
            pluckThorn(t);
        }
        break;
    case 4:
        for (int m = 1; m <= 5; ++m)
            for (int i = 0; i < 200 && v().Thorn_Mark[m]->getOpacity() != 0; ++i) {
                Vec2 p = layerTouchFor(v().Thorn_Mark[m]);
                moveTo(world({p.x + static_cast<float>(i % 2), p.y}));
            }
        break;
    case 5:
    case 6: {
        const int n = k == 5 ? 2 : 4;
        for (int i = 1; i <= n; ++i) {
            if (i > 1) {
                h->advance(k == 5 ? 2.2 : 0.6);
                pick(k);
            }
            moveOnto(k == 5 ? static_cast<Node*>(v().Eye[i]) : static_cast<Node*>(v().Cut[i]));
            letGo();
        }
        break;
    }
    case 7:
        h->advance(0.3);
        moveOnto(v().Injection_Spot);
        letGo();
        h->advance(0.3);
        last_ = centre(v().Drag_Image);
        h->tap(last_.x, last_.y);
        break;
    case 8:
    case 10: moveOnto(v().Lips); break;
    case 9:
        h->advance(0.3);
        moveOnto(DV_Hand[1]->arrow);
        break;
    case 11: moveOnto(v().Bump); break;
    case 12:
        h->frames(2);
        moveOnto(DV_Hand[1]->ring);
        break;
    default: break;
    }
    letGo();
    if (k == 12) return;
    // The longest tool animation (the stethoscope) takes 3.2 s, then home
    // 0.45 s, next tool 0.26 s, a page 0.3 s and its 1.2 s without touches.
    const double busy = k == 9 ? 3.3 : k == 11 ? 2.8 : k == 8 ? 3.2 : k == 7 ? 1.3 : 0.6;
    h->advance(busy + 2.4);
}

void DoctorTest::playUpTo(int k) {
    for (int i = 1; i < k; ++i) playTool(i);
}

void DoctorTest::winJigsaw() {
    h->advance(0.3);  // the push's fade
    auto* game = h->findByType<X_Ray_Jigsaw>();
    ASSERT_NE(game, nullptr);
    h->advance(2.7);  // the pieces pop in; the game takes touches from 2.6 s
    for (int k = 1; k <= 3; ++k) {
        Vec2 from = centre(game->Piece[k]);
        h->press(from.x, from.y);
        Vec2 c = game->Piece_Place[k]->getPosition();
        h->move(c.x, c.y - 100);
        h->release(c.x, c.y - 100);
    }
}

std::vector<double> DoctorTest::timesOf(const std::string& file) {
    std::vector<double> out;
    const auto snap = audio->snapshot();
    for (const auto& e : snap["effects"])
        if (e["file"] == file) out.push_back(e["t"].get<double>());
    return out;
}

std::string DoctorTest::effectState(const std::string& file) {
    std::string state;
    const auto snap = audio->snapshot();
    for (const auto& e : snap["effects"])
        if (e["file"] == file) state = e["state"].get<std::string>();
    return state;
}

bool DoctorTest::eventsOn() { return h->stage().events().isEnabled(); }

}  // namespace pc::test
