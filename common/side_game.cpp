/*
 * Puts a side game on the stage's scene stack and takes it off again.
 */
#include "common/side_game.h"

#include "app/globals.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

namespace pc::game {

namespace {
constexpr float kFadeIn = 0.5f;
}  // namespace

void pushSideGame(Ptr<Scene> game) {
    if (Stage* s = Stage::current()) s->pushScene(game, Transition::crossFade(kFadeIn));
}

// The flag is set at once, before the wait, so it is already true when the pop happens. The wait
// runs on `layer`: stopping that node's actions earlier cancels the pop.
void finishSideGame(Node* layer, float delay) {
    View_Done_Check = true;
    layer->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([] {
                                           if (Stage* s = Stage::current()) s->popScene();
                                       })}));
}

}  // namespace pc::game
