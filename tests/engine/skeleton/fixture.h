// A small skeleton written for the skeleton tests: three bones in a chain,
// slots with a shared name, a hidden slot and animations that cover linear
// and stepped keys, colour and attachment timelines. Files go to a fresh
// folder that becomes the only asset folder while a test runs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/skeleton_asset.h"

namespace pc::test {

// Bones: root at the origin; arm at (10, 0) on root; hand at (20, 0) on arm.
// "Swing" (2 s): arm rotates 0 -> 90 linearly over [0, 1], then holds 90
// (stepped) until it jumps to 180 at 2; hand translates (0,0) -> (10,20)
// linearly over [0, 2]. "Short" lasts 0.5 s, "Cycle" 1 s; "Fade" takes slot
// "wet" from alpha 1 to 0 over 1 s; "Blink" shows "shut" on both "spot"
// slots from 0.5 s.
inline const char* kFixtureJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "length": 20},
    {"name": "hand", "parent": "arm", "x": 20}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body",
     "attachments": [{"name": "body", "width": 40, "height": 20}]},
    {"name": "spot", "bone": "arm", "attachment": "open",
     "attachments": [{"name": "open", "region": "dot", "x": -5, "width": 4, "height": 4},
                     {"name": "shut", "region": "bar", "x": -5, "width": 4, "height": 2}]},
    {"name": "spot", "bone": "arm", "attachment": "open", "color": "ff000080",
     "attachments": [{"name": "open", "region": "dot", "x": 5, "width": 4, "height": 4},
                     {"name": "shut", "region": "bar", "x": 5, "width": 4, "height": 2}]},
    {"name": "wet", "bone": "hand", "attachment": "body", "color": [1, 1, 1, 0],
     "attachments": [{"name": "body", "width": 8, "height": 8}]}
  ],
  "animations": {
    "Swing": {"bones": {
      "arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90, "curve": "stepped"},
                         {"time": 2, "value": 180}]},
      "hand": {"translate": [{"time": 0}, {"time": 2, "x": 10, "y": 20}]}}},
    "Short": {"bones": {"root": {"scale": [{"time": 0}, {"time": 0.5, "x": 2, "y": 3}]}}},
    "Cycle": {"bones": {"arm": {"translate": [{"time": 0}, {"time": 1, "y": 4}]}}},
    "Fade": {"slots": {"wet": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"}]}}},
    "Blink": {"slots": {"spot": {"attachment": [{"time": 0, "name": "open"}, {"time": 0.5, "name": "shut"},
                                                {"time": 1, "name": "open"}]}}}
  }
})";

// 64 x 32 page; "bar" is stored turned (2 across, 4 down).
inline const char* kFixtureAtlas =
    "# test page\n"
    "page fixture.png 64 32 nearest\n"
    "region body 0 0 40 20\n"
    "region dot 40 0 4 4\n"
    "region bar 48 0 4 2 rotate\n";

class SkeletonFiles : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : leaf)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("pc_skeleton_" + leaf);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        savedRoots_ = Files::assetRoots();
        Files::setAssetRoots({dir_.string()});
        write("fixture.json", kFixtureJson);
        write("fixture.atlas", kFixtureAtlas);
        setLogSink([this](LogLevel, const std::string& line) { logs_.push_back(line); });
        SkeletonCache::shared().purge();
        TextureCache::shared().purge();
    }
    void TearDown() override {
        SkeletonCache::shared().purge();
        TextureCache::shared().purge();
        setLogSink(nullptr);
        Files::setAssetRoots(savedRoots_);
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(Files::writeAtomic((dir_ / name).string(), bytes));
    }
    // Log lines containing every one of `parts`.
    int logsWith(std::initializer_list<std::string> parts) const {
        int n = 0;
        for (const auto& l : logs_) {
            bool all = true;
            for (const auto& p : parts) all = all && l.find(p) != std::string::npos;
            n += all;
        }
        return n;
    }

    std::filesystem::path dir_;
    std::vector<std::string> savedRoots_;
    std::vector<std::string> logs_;
};

}  // namespace pc::test
