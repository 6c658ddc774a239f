// The swatch panel: five swatches showing one page of the palette per tool,
// the page arrows, and the wobble that marks the tool's chosen colour. The
// eraser has no colour: it marks no swatch, and its arrows are faded, so
// they stay still and silent.
#include "activities/coloring/color_tables.h"
#include "activities/coloring/color_view.h"
#include "app/design_space.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"

using namespace pc;
using namespace pc::game::coloring;
using pc::game::kThumbActive;
using pc::game::kThumbFaded;

namespace {
constexpr float kTurnHalf = 0.2f;
constexpr float kWobbleStep = 0.2f;
constexpr float kWobbleAngle = 10;
constexpr float kSelectAfterTurn = 0.45f;
}  // namespace

void ColorView::DefaultSet_Method() {
    if (Tool_Mode == kEraser) {
        Sub_Up->setOpacity(kThumbFaded);
        Sub_Down->setOpacity(kThumbFaded);
        return;
    }
    const int n = Panal_Thumb[static_cast<size_t>(Tool_Mode)]->getTag();
    for (int i = 1; i <= kSwatches; ++i) {
        Sprite* swatch = Color_Thumb[static_cast<size_t>(i)];
        swatch->setTexture(pc::game::numberedName("CV_Sub_PanalThumn_%d.png", Tool_Mode));
        swatch->setColor(paletteColour(pageIndex(n, i)));
        swatch->setTag(pageIndex(n, i));
    }
    if (n < kPages) {
        Sub_Up->setOpacity(n > 1 ? kThumbActive : kThumbFaded);
        Sub_Down->setOpacity(kThumbActive);
    } else {
        Sub_Up->setOpacity(kThumbActive);
        Sub_Down->setOpacity(kThumbFaded);
    }
}

void ColorView::Up_Method() { turnPage(-1); }
void ColorView::Down_Method() { turnPage(+1); }

void ColorView::turnPage(int step) {
    Sprite* thumb = Panal_Thumb[static_cast<size_t>(Tool_Mode)];
    const int n = thumb->getTag() + step;
    // The arrows show the page of the last tool that has swatches; the
    // eraser keeps its own page, so an arrow may point past the palette.
    if (n < 1 || n > kPages) return;
    (step < 0 ? Sub_Down : Sub_Up)->setOpacity(kThumbActive);
    thumb->setTag(n);
    for (int i = 1; i <= kSwatches; ++i) {
        Sprite* swatch = Color_Thumb[static_cast<size_t>(i)];
        const int index = pageIndex(n, i);
        swatch->stopAllActions();
        swatch->runAction(Sequence::create({ScaleTo::create(kTurnHalf, 0),
                                            CallFunc::create([this, i, index] { SetColorThumb(i, index); }),
                                            ScaleTo::create(kTurnHalf, kThumbScale * meanScale())}));
        swatch->setTag(index);
    }
    if (step < 0 && n < 2) Sub_Up->setOpacity(kThumbFaded);
    if (step > 0 && n > 2) Sub_Down->setOpacity(kThumbFaded);
    scheduleOnce([this](float) { SubPanal_SelectedEffect(); }, "SubPanal_SelectedEffect", kSelectAfterTurn);
}

void ColorView::SetColorThumb(int swatch, int index) {
    Color_Thumb[static_cast<size_t>(swatch)]->setColor(paletteColour(index));
}

void ColorView::SubPanal_SelectedEffect() {
    for (int i = 1; i <= kSwatches; ++i) {
        Sprite* swatch = Color_Thumb[static_cast<size_t>(i)];
        swatch->stopAllActions();
        swatch->setRotation(0);
        if (Tool_Mode == kEraser || swatch->getTag() != Selected_Color[static_cast<size_t>(Tool_Mode)]) continue;
        swatch->runAction(RepeatForever::create(Sequence::create(
            {RotateTo::create(kWobbleStep, kWobbleAngle), RotateTo::create(kWobbleStep, 0),
             RotateTo::create(kWobbleStep, -kWobbleAngle), RotateTo::create(kWobbleStep, 0)})));
    }
}

void ColorView::Panal_Open() {
    SubPanal_SelectedEffect();
    // The call above may have stopped a turn or a pulse at any size, so the scale is restored
    // after it.
    for (int i = 1; i <= kSwatches; ++i) Color_Thumb[static_cast<size_t>(i)]->setScale(kThumbScale * meanScale());
}
