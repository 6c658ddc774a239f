// Widgets under test: small PNGs of known sizes written to a temporary asset
// folder, a harness running an empty scene, and a record of callbacks.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "tests/support/harness.h"

namespace pc::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test processes running side by side out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("pc_ui_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        const struct {
            const char* name;
            int w, h;
        } pictures[] = {{"btn.png", 100, 50},   {"btn_on.png", 100, 50}, {"btn_off.png", 100, 50},
                        {"item.png", 80, 40},   {"item_on.png", 80, 40}, {"item_off.png", 80, 40},
                        {"track.png", 200, 20}, {"bar.png", 200, 20},    {"thumb.png", 30, 30}};
        for (auto& p : pictures) writePng(p.name, p.w, p.h);
        // The roots are shared by the whole process, so they are kept here for TearDown to put
        // back before the next test.
        oldRoots_ = Files::assetRoots();
        Files::setAssetRoots({dir_.string()});
        scene_ = Scene::create();
        // The pictures and roots must be ready by now, since tests create widgets from them right
        // after SetUp.
        h.run(scene_);
    }
    void TearDown() override {
        Files::setAssetRoots(oldRoots_);
        // With an error code the removal reports a failure instead of throwing.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A failed assertion leaves just this function, so SetUp would go on with the next picture.
    void writePng(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / name).string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // Members are destroyed in reverse order, so scene_ lets go of the scene before the harness
    // goes.
    Harness h;
    Ptr<Scene> scene_;
    std::vector<std::string> events;

private:
    std::filesystem::path dir_;
    std::vector<std::string> oldRoots_;
};

}  // namespace pc::test
