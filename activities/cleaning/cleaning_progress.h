// The progress bar of the cleaning room and its football game: the back's
// node name says where it is ("OUT" above the screen, "IN" shown), so a call
// that finds the bar already there does nothing.
#pragma once

namespace pc {
class Sprite;
class ProgressTimer;
}  // namespace pc

// "OUT" -> "IN": slides down under the top edge with a whoosh. A bar called
// back while it is still leaving is emptied now, as its slide-out would have
// done: the next task starts from 0 %.
void Slide_Progress_In(pc::Sprite* back, pc::ProgressTimer* fill);
// "IN" -> "OUT": after a short wait slides back up, then empties the fill.
void Slide_Progress_Out(pc::Sprite* back, pc::ProgressTimer* fill);
