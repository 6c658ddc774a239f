// Where each tool of Teeth_Clean_View works and what it must reach. A tool
// works at the part of its picture that does the work (the cotton's bud, the
// suction's nozzle, the picker's point, the cleaner's head, the bristles,
// the laser's tip), drawn a finger's width or two from the finger so that a
// child who puts the finger on the dirt cleans it; every target the child
// must reach has a child-sized window about its laid-out place.
#include "activities/teeth/teeth_clean_view.h"
#include "common/nearest_target.h"
#include "common/child_reach.h"
#include "common/hit_probe.h"
#include "engine/scene/sprite.h"

using namespace pc;

namespace {

// The working part of a tool's picture: its middle in picture pixels (from
// the lower-left corner; tools/assetgen/manifest draws it there) and the
// side of the square that works.
struct WorkingPart {
    Vec2 inPicture;
    float side;
};

// The drawn working parts of the tools with tags 1..6.
constexpr WorkingPart kDrawnParts[] = {
    {{45, 26}, 35},   // 1 the cotton's lower bud
    {{70, 226}, 20},  // 2 the suction's nozzle
    {{40, 126}, 5},   // 3 the dirt picker's point
    {{30, 260}, 25},  // 4 the stain cleaner's head
    {{60, 43}, 25},   // 5 the brush's bristles
    {{15, 295}, 10},  // 6 the laser's tip
};

}  // namespace

Rect Teeth_Clean_View::workingSquare() const {
    const Rect box = Drag_Tool->getBoundingBox();
    const int tag = Drag_Tool->getTag();
    if (tag >= 1 && tag <= 6) {
        const WorkingPart& p = kDrawnParts[tag - 1];
        return pc::game::squareAt(pc::game::pictureToSpace(this, Drag_Tool, p.inPicture), p.side);
    }
    // The magnifier looks through its lens, above and right of its middle.
    if (tag == 7) return Rect(box.midX() - 20, box.midY(), 50, 50);
    // The spray mists from its whole picture; a tooth cap is carried whole.
    return box;
}

int Teeth_Clean_View::reachedNumber(const Rect& tip, Sprite* const* sprites, int count,
                                     const std::function<bool(const Sprite*)>& toDo) const {
    std::vector<pc::game::ChildTarget> targets;
    for (int k = 1; k <= count; ++k) targets.push_back({sprites[k]->getBoundingBox(), toDo(sprites[k])});
    return pc::game::reachedTarget(tip, targets) + 1;
}
