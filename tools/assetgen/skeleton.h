// The puppy: a boned cartoon dog made of simple shapes, written as the
// skeleton JSON, its atlas text and one atlas page picture, in the formats
// of docs/skeleton.md.
#pragma once

#include <string>
#include <vector>

namespace pc::assetgen {

struct SkeletonFiles {
    std::string json;
    std::string atlas;
    std::string pageName;  // the page picture the atlas names
    std::string pagePng;
};

// `jsonName` is the skeleton's file name ("Dog.json"); the page picture is
// named after it ("Dog.png").
SkeletonFiles buildPuppy(const std::string& jsonName);

// The art set's files the puppy's parts are drawn from.
std::vector<std::string> puppyArtFiles();

}  // namespace pc::assetgen
