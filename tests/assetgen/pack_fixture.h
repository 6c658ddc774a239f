// A small manifest with one line of every kind, generated once into a
// temporary folder for the checker and content tests.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/manifest.h"

namespace pc::assetgen::test {

const Manifest& smallManifest();
// The folder holding the small manifest's generated pack (made on first use).
const std::string& smallPack();
// A fresh copy of the small pack that a test may damage.
std::string copyOfSmallPack(const std::string& tag);

std::string readBytes(const std::filesystem::path& p);
void writeBytes(const std::filesystem::path& p, const std::string& bytes);

}  // namespace pc::assetgen::test
