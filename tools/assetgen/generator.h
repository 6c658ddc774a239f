// The pack generator: every asset of a manifest written into one folder,
// several at a time. Each file is written whole (temp file, then rename), so
// an interrupted run never leaves a half-written asset behind.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace pc::assetgen {

struct GenerateReport {
    int files = 0;                      // files written
    std::vector<std::string> failures;  // "<name>: <reason>"
    bool stopped = false;               // nothing was made: the one failure says why
};

// The attribution of the art set, written into the pack when it uses art.
constexpr const char* kCreditsFile = "CREDITS";

// The art set's SVG files the manifest's pictures use, each once.
std::vector<std::string> artFiles(const Manifest& manifest);

// `threads` <= 0 uses the machine's cores. A missing or damaged art set
// stops it before anything is written, with one failure naming the set-up.
GenerateReport generatePack(const Manifest& manifest, const std::string& outDir, int threads);

// The bytes of every file one asset produces (name -> bytes); false with a
// reason when the asset cannot be made. Output lines produce nothing.
bool buildAsset(const Asset& asset, std::vector<std::pair<std::string, std::string>>& files,
                std::string& why);

}  // namespace pc::assetgen
