// The progress bar of the cleaning room and its football game: the back's
// node name says where it is ("OUT" above the screen, "IN" shown), so a call
// that finds the bar already there does nothing.
#pragma once

namespace pc {
class Sprite;
class ProgressTimer;
}  // namespace pc

// "OUT" -> "IN": slides down under the top edge with a whoosh.
void Slide_Progress_In(pc::Sprite* back);
// "IN" -> "OUT": after a short wait slides back up, then empties the fill.
void Slide_Progress_Out(pc::Sprite* back, pc::ProgressTimer* fill);
