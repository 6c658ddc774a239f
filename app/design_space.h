// The portrait design space (768 x 1024, origin bottom-left) and the
// banner-room adjustment every activity applies to its own layer.
#pragma once

namespace pc {
class Node;
}

// Design units to window units; the window is always the design size, so
// both are 1.0 at run time, but screens still place everything through them.
float POSX();
float POSY();

// Shrinks `node` vertically once to leave room for the top banner (when a
// banner height is known), and brings the background music back if
// something stopped it. A node whose vertical scale is not exactly 1.0 is
// left alone.
void GetBannerHeight(pc::Node* node);
// GetBannerHeight now, then again every second for as long as the node runs.
void viewScale(pc::Node* node);
