// Shared set-up for the particle tests: the fixture folder and a generated
// picture on the asset path, a fixed seed, captured log lines, and a way to
// step a system by hand (no stage needed for the simulation itself).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"

namespace pc::test {

constexpr float kFrame = 1.f / 60;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        savedRoots_ = Files::assetRoots();
        tmp_ = fs::temp_directory_path() /
               ("pc_particles_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(tmp_);
        Image img;
        img.width = img.height = 4;
        img.rgba.assign(4 * 4 * 4, 255);
        std::string reason;
        ASSERT_TRUE(saveImagePng((tmp_ / "spark.png").string(), img, reason)) << reason;
        fs::path fixtures = PC_PARTICLE_FIXTURES;
        Files::setAssetRoots({fixtures.string(), tmp_.string()});
        sharedRandom().seed(7);
        setLogSink([this](LogLevel, const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        TextureCache::shared().purge();
        Files::setAssetRoots(savedRoots_);
        std::error_code ec;
        std::filesystem::remove_all(tmp_, ec);
    }

    static void run(ParticleSystem& ps, int frames) {
        for (int i = 0; i < frames; ++i) ps.update(kFrame);
    }

    // A plain emitter: one direction, no spread, long-lived particles.
    static ParticleConfig still() {
        ParticleConfig c;
        c.maxParticles = 100;
        c.emissionRate = 10;
        c.life = {100, 0};
        c.speed = {0, 0};
        c.texture = "spark.png";
        return c;
    }

    bool logged(const std::string& a, const std::string& b = {}) const {
        for (const auto& l : logs_)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path tmp_;
    std::vector<std::string> logs_;

private:
    std::vector<std::string> savedRoots_;
};

}  // namespace pc::test
