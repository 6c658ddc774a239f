// One check per kind of content file: does it decode, and is its structure
// what the engine reads? Each returns false with a short reason. `dir` is
// the pack folder, for files that name other files (pages, textures).
#pragma once

#include <string>
#include <vector>

namespace pc::assetgen {

bool checkPng(const std::string& bytes, std::string& why, int* width = nullptr, int* height = nullptr);
// For pictures a screen tests by their opaque pixels: the outermost ring of
// pixels must be clear, so the picture's box is never a hit by itself.
bool checkClearSurround(const std::string& bytes, std::string& why);
// `seconds`, when given, receives the playing time of the frames.
bool checkMp3(const std::string& bytes, std::string& why, double* seconds = nullptr);
bool checkParticles(const std::string& bytes, const std::string& dir, std::string& why);
bool checkAtlasPlist(const std::string& bytes, const std::string& dir,
                     const std::vector<std::string>& frames, std::string& why);
// The skeleton JSON with its atlas text; `slots` and `animations` are names
// that must be present (patterns like "Drt1-5" are expanded by the caller).
bool checkSkeleton(const std::string& json, const std::string& atlas, const std::string& dir,
                   const std::vector<std::string>& slots, const std::vector<std::string>& animations,
                   std::string& why);
bool checkFont(const std::string& bytes, std::string& why);

// "Drt1-5,Tail" -> Drt1 .. Drt5, Tail.
std::vector<std::string> expandNameList(const std::string& list);

}  // namespace pc::assetgen
