/*
 * Builds a progress bar as a timer on a back sprite, so moving the back moves both, and advances
 * its percentage.
 */
#include "common/progress_bar.h"

#include "app/design_space.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"

using namespace pc;

Progress_Bar_Parts Create_Progress_Bar(Node* parent, Vec2 pos, int z) {
    auto back = Sprite::create("CR_Progress_Back.png");
    back->setPosition(Vec2(pos.x * POSX(), pos.y * POSY()));
    parent->addChild(back, z);

    auto bar = ProgressTimer::create(Sprite::create("CR_Progress_Front.png"));
    bar->setType(ProgressTimer::Type::Bar);
    // Midpoint x 0 fixes the left edge, and the change rate (1, 0) lets only the width vary.
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(0);
    // A child's position counts from its parent's lower left corner, so half the size is the
    // centre.
    Size s = back->getContentSize();
    bar->setPosition(Vec2(s.width / 2, s.height / 2));
    back->addChild(bar, 0);
    return {back.get(), bar.get()};
}

float Add_Progress(ProgressTimer* bar, double step) {
    bar->setPercentage(static_cast<float>(static_cast<double>(bar->getPercentage()) + step));
    return bar->getPercentage();
}
