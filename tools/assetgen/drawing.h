// Drawings to colour: a picture put together from art-set pieces (and the
// generator's own shapes), cut along the edges of its parts into regions a
// child fills with one tap, each a closed part of the drawing that the line
// art rings.
//
// One manifest line defines a drawing and makes its line art: `drawing=`
// (the pieces, as `art=` writes them, boxes in the line's pixels),
// `centres=` (where the game places each region picture's centre, design
// units, in region order) and `at=` (where it places the line art's
// centre). The parts the pieces draw are split into their connected
// pieces; pieces too small for a finger are joined to a neighbour, and
// the smallest are joined until there are as many as centres; each is
// given the centre that needs the smallest picture. Lines with
// `region-of=NAME` make those regions (white, for the game to tint),
// each as small as its shape allows around its centre and at most the
// line's size; `coloured-of=NAME` makes the drawing coloured in with the
// art's own colours on the paper card, scaled to the line's size.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace pc::assetgen {

// The drawings a manifest defines, for the lines made from them; set before
// building any of them.
void setDrawings(const Manifest& manifest);
// Whether the line is a drawing, or made from one.
bool isDrawingLine(const Entry& entry);
// The PNG of one such asset; false with a reason.
bool buildDrawingAsset(const Asset& asset, std::string& png, std::string& why);
// The art set's files drawings use.
std::vector<std::string> drawingArtFiles(const Manifest& manifest);

}  // namespace pc::assetgen
