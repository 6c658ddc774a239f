// Where each tool in hand works: a point of its picture (picture pixels,
// origin bottom-left), as tools/assetgen/drawings/doctor.py and the manifest
// draw it. Each lies at the end of the picture nearest the finger, so a
// finger put on a target (where the hint arrow points) treats it.
#pragma once

#include "engine/core/math.h"

namespace pc::game::doctor {

// The spray's nozzle (DV_Panel_Use_1, 120 x 200, pointing down): its mist
// comes out here.
constexpr Vec2 kSprayNozzle{60, 2};
// The cream tube's cap (DV_Panel_Use_2, 80 x 180, standing on it).
constexpr Vec2 kTubeNozzle{40, 2};
// The plucker's tips (DV_Panel_Use_3 and _3_1, 80 x 200), bottom right.
constexpr Vec2 kPluckerTips{70, 14};
// The ear bud's lower cotton end (DV_Panel_Use_4, 40 x 160).
constexpr Vec2 kBudEnd{20, 19};
// The needle's point (DV_Panel_Use_7, 260 x 60, left edge).
constexpr Vec2 kNeedlePoint{2, 30};
// The stethoscope's chest piece (DV_Panel_Use_9, 700 x 700, top right).
constexpr Vec2 kChestPiece{670, 680};

// The syringe is held by its needle's point: the picture sits this far to
// the right of the finger (half its width less the point's x).
constexpr Vec2 kSyringeHold{128, 0};
// A working end is this square about its point (design units).
constexpr float kTipSide = 20;
// Where the plucker lets its thorn go and its hint taps: the middle of the
// plate, so the tips are over the plate with the finger there.
constexpr Vec2 kPlateHint{630, 606};
// Where the stethoscope listens: the heart spot its hint arrow points at.
constexpr Vec2 kHeartSpot{373.76f, 426.6f};

}  // namespace pc::game::doctor
