#include "tests/game/teeth/teeth_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/core/files.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace pc::test {

namespace {

// Where each tool image sits from the finger and where the middle of its
// working part is drawn in its picture (pixels from the lower-left corner),
// by Drag_Tool's tag. A whole-box tool has no drawn point.
struct Tip {
    Vec2 shift;
    Vec2 inPicture;
    bool wholeBox;
};
Tip tipOf(int tag, Size tool) {
    switch (tag) {
    case 0: return {{0, 60}, {}, true};
    case 1: return {{-30, 60}, {45, 26}, false};    // the cotton's lower bud
    case 2: return {{0, -110}, {70, 226}, false};   // the suction's nozzle
    case 3: return {{0, 0}, {40, 126}, false};       // the picker's point
    case 4: return {{20, -140}, {30, 260}, false};  // the cleaner's head
    case 5: return {{0, 0}, {60, 43}, false};       // the bristles
    case 6: return {{75, -160}, {15, 295}, false};  // the laser's tip
    case 7: return {{0, 0}, {tool.width / 2 + 5, tool.height / 2 + 25}, false};
    default: return {{0, 0}, {}, true};
    }
}
}  // namespace

void TeethTest::SetUp() {
    open("pc_teeth");
}

void TeethTest::TearDown() {
    close();
}

void TeethTest::start() {
    h->run(Teeth_Clean_View::createScene());
    h->frames(1);
    view = h->findByType<Teeth_Clean_View>();
    ASSERT_NE(view, nullptr);
    // Enter 0.6 s, tray rise 0.5 s, page touches off 1.2 s.
    h->advance(2.4);
}

Vec2 TeethTest::centre(Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

void TeethTest::pick(int k) {
    Vec2 at = centre(v().Panel_Item[k]);
    if (k == 4) at.y = 200;  // the tall suction stand: press on its shown part
    last_ = at;
    h->press(at.x, at.y);
}

Vec2 TeethTest::touchFor(Node* target) const {
    Rect b = target->getBoundingBox();
    Vec2 c(b.midX(), b.midY());
    Size tool = view->Drag_Tool->getContentSize();
    Tip t = tipOf(view->Drag_Tool->getTag(), tool);
    if (t.wholeBox) return {c.x - t.shift.x, c.y - t.shift.y};
    // Tool centred at touch + shift: the working part is inPicture from its
    // lower-left corner.
    return {c.x - t.shift.x + tool.width / 2 - t.inPicture.x, c.y - t.shift.y + tool.height / 2 - t.inPicture.y};
}

int TeethTest::playTool(int k) {
    pick(k);
    int moves = 0;
    auto rubAll = [&](auto counts, auto& targets) {
        for (Node* n : targets)
            while (v().Tool_In_Hand && counts(n) && moves < 2000) {
                last_ = touchFor(n);
                moveTo(last_);
                ++moves;
            }
    };
    auto opaque = [](Node* n) { return n->getOpacity() != 0; };
    switch (k) {
    case 1: {
        h->advance(0.4);  // the opener halves slide in
        last_ = centre(v().Opener_Right);
        moveTo(last_);
        break;
    }
    case 2: {
        std::vector<Node*> t{v().Spray_Dirt};
        rubAll(opaque, t);
        break;
    }
    case 3: {
        std::vector<Node*> t{v().Blood[1], v().Blood[2], v().Blood[3]};
        rubAll(opaque, t);
        break;
    }
    case 4: {
        last_ = touchFor(v().Water);
        moveTo(last_);
        ++moves;
        break;
    }
    case 5: {
        std::vector<Node*> t;
        for (int i = 1; i <= 8; ++i) t.push_back(v().Cleanup_Dirt[i]);
        rubAll([](Node* n) { return n->isVisible(); }, t);
        break;
    }
    case 6: {
        std::vector<Node*> t{v().Brown_Teeth[1], v().Brown_Teeth[2], v().Brown_Teeth[3], v().Brown_Teeth[4]};
        rubAll(opaque, t);
        break;
    }
    case 7: {
        // Each band of the touch wears its own yellow layer.
        for (int layer = 1; layer <= 2; ++layer)
            while (v().Tool_In_Hand && v().Yellow_Teeth[layer]->getOpacity() != 0 && moves < 2000) {
                last_ = touchFor(v().Yellow_Teeth[layer]);
                last_.y = layer == 1 ? 570 : 410;
                moveTo(last_);
                ++moves;
            }
        break;
    }
    case 8: {
        std::vector<Node*> t{v().Pimple[1], v().Pimple[2], v().Pimple[3]};
        rubAll([](Node* n) { return n->getOpacity() == 255; }, t);
        break;
    }
    case 9: {
        h->advance(0.3);  // the arrow appears after 0.2 s
        last_ = touchFor(TCV_Hand[1]->arrow);
        moveTo(last_);
        ++moves;
        break;
    }
    default: break;
    }
    letGo();
    if (k == 9) {
        h->advance(0.3);
        for (int i = 1; i <= 3; ++i) {
            Vec2 c = centre(v().Insect[i]);
            h->tap(c.x, c.y);
        }
    }
    if (k == 10) {
        h->advance(0.4);  // the close-up fades in
        for (int p = 1; p <= 2; ++p) {
            Vec2 c = centre(v().Teeth_Panel_Teeth[p]);
            h->press(c.x, c.y);
            last_ = centre(v().Teeth_Popup[p]);
            moveTo(last_);
            ++moves;
            letGo();
            h->advance(0.2);
        }
    }
    waitForNextTool();
    return moves;
}

void TeethTest::playUpTo(int k) {
    for (int i = 1; i < k; ++i) playTool(i);
}

void TeethTest::waitForNextTool() {
    // Tool home 0.45 s (the suction 1.75 s more), next tool 0.26 s, page
    // 0.3 s, touches off 1.2 s.
    h->advance(v().Current_Item == 4 ? 4.2 : 2.4);
}

std::vector<std::string> TeethTest::effectsSince(double since) {
    std::vector<std::string> out;
    const auto snap = audio->snapshot();
    for (const auto& e : snap["effects"])
        if (e["t"].get<double>() >= since - 1e-9) out.push_back(e["file"].get<std::string>());
    return out;
}

std::vector<double> TeethTest::timesOf(const std::string& file) {
    std::vector<double> out;
    const auto snap = audio->snapshot();
    for (const auto& e : snap["effects"])
        if (e["file"] == file) out.push_back(e["t"].get<double>());
    return out;
}

bool TeethTest::effectLooping(const std::string& file) {
    const auto snap = audio->snapshot();
    for (const auto& e : snap["effects"])
        if (e["file"] == file) return e["loop"].get<bool>();
    return false;
}

std::string TeethTest::effectState(const std::string& file) {
    std::string state;
    const auto snap = audio->snapshot();
    for (const auto& e : snap["effects"])
        if (e["file"] == file) state = e["state"].get<std::string>();
    return state;
}

}  // namespace pc::test
