// The press pulse both doctor screens use on buttons and on the jigsaw's
// pieces: after `delay`, `times` swells of 0.1 above `scale` and back, each
// half `duration` long with ease-in rate 1.5, a click at the start of each
// swell when `withSound` is set.
#pragma once

namespace pc {
class Node;
}

namespace doctor {
void Press_Pulse(float delay, int times, pc::Node* node, float duration, bool withSound, float scale);
}
