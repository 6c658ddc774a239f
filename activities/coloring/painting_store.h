// The child's paintings, one file a picture in the data folder, and the
// snapshot files a tool change leaves there. Every file is written off the
// main thread by the stage's writer (a newer save of a file replaces one
// still waiting), durably: a temporary file, flushed, renamed, the folder
// flushed, so neither a killed process nor a power cut leaves half a
// picture. What is written comes from read-backs the canvas already shows
// from memory: a failed write is one warning and changes nothing on screen.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace pc::game::coloring {

// The file that keeps picture `picture`'s painting.
std::string paintingPath(int picture);

// Picture `picture`'s painting as last kept, upright and premultiplied, ready
// for a texture; empty when it was never painted. A file that cannot be
// decoded, or is not `size`, is set aside as "<file>.damaged" with one
// warning, and the picture opens blank. A save of it still on its way is
// waited for first, so a reader never sees an older painting.
Image loadPainting(int picture, Size size);

// Read-backs as a render target gives them (bottom row first, premultiplied).
using RawPicture = std::shared_ptr<const Image>;

// Writes `raw` as the PNG `path`, upright with straight alpha, off the main
// thread. With a `canvas` size, the picture sits centred on a clear canvas
// of that size.
void writePicture(const std::string& path, RawPicture raw, Size canvas = {});

// Until every file queued so far is on the disk (tests, and readers of the
// snapshot files).
void flushPictures();

}  // namespace pc::game::coloring
