// Side games: a small game an activity pushes over itself (the football and
// the frame jigsaw of the cleaning room, the feeding's milk, juice and
// sandwich, the doctor's x-ray jigsaw). It fades in over its activity, and
// once won it says so in View_Done_Check and pops itself; the activity
// carries on from there.
#pragma once

#include "engine/core/ref.h"

namespace pc {
class Node;
class Scene;
}  // namespace pc

namespace pc::game {

// `game` pushed over the running scene with a half-second cross-fade.
void pushSideGame(Ptr<Scene> game);
// A won side game: View_Done_Check is set and `layer` pops its scene `delay`
// seconds later.
void finishSideGame(Node* layer, float delay);

}  // namespace pc::game
