// Pack checking: per asset, read the file(s) and run the check of its kind.
#include "tools/assetgen/checker.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/files.h"
#include "tools/assetgen/checks.h"

namespace pc::assetgen {

namespace fs = std::filesystem;

namespace {

// "" when the file is there, else "missing".
std::string readFile(const std::string& dir, const std::string& name, std::string& bytes) {
    fs::path p = fs::path(dir) / name;
    std::error_code ec;
    // The error_code form does not throw, so a path that cannot be examined also counts as
    // missing, as does a folder of that name.
    if (!fs::is_regular_file(p, ec)) return "missing";
    if (!Files::readAll(p.string(), bytes)) return "cannot be read";
    return "";
}

// Number ranges are written out here, so the checks receive one plain name per frame, slot or
// animation.
std::vector<std::string> listField(const Entry& e, const std::string& key) {
    return expandNameList(e.field(key));
}

}  // namespace

// Reads the asset once and hands its bytes to the check for its kind. `dir` goes along where a
// file names others, such as a sheet or particle picture.
std::string checkAsset(const Asset& asset, const std::string& dir) {
    const Entry& e = *asset.entry;
    if (e.kind == Kind::Output) return "";
    std::string bytes, why;
    std::string missing = readFile(dir, asset.name, bytes);
    if (!missing.empty()) return missing;
    bool ok = true;
    switch (e.kind) {
    case Kind::Png:
        // The edge test runs only for hit=pixels, and only after the picture is known to decode.
        ok = checkPng(bytes, why) && (e.field("hit") != "pixels" || checkClearSurround(bytes, why));
        break;
    case Kind::Mp3: ok = checkMp3(bytes, why); break;
    case Kind::Plist: ok = checkParticles(bytes, dir, why); break;
    case Kind::AtlasPlist: ok = checkAtlasPlist(bytes, dir, listField(e, "frames"), why); break;
    case Kind::Ttf: ok = checkFont(bytes, why); break;
    case Kind::Skeleton: {
        std::string atlas, atlasName = e.field("atlas");
        // The atlas is a second file named on the same line; without it no attachment could be
        // resolved, so its absence is reported against the skeleton.
        std::string atlasMissing = readFile(dir, atlasName, atlas);
        if (!atlasMissing.empty()) return "its atlas " + atlasName + " is " + atlasMissing;
        ok = checkSkeleton(bytes, atlas, dir, listField(e, "slots"), listField(e, "animations"), why);
        break;
    }
    case Kind::Output: break;
    }
    return ok ? "" : why;
}

CheckReport checkPack(const Manifest& manifest, const std::string& dir, int threads) {
    CheckReport report;
    std::vector<Asset> assets = manifest.expand();
    // The font library is not shared between threads: fonts are checked here.
    std::vector<Asset> fonts;
    auto split = std::stable_partition(assets.begin(), assets.end(),
                                       [](const Asset& a) { return a.entry->kind != Kind::Ttf; });
    // The fonts are copied out before the erase, which would make `split` invalid.
    fonts.assign(split, assets.end());
    assets.erase(split, assets.end());
    std::atomic<size_t> next{0};
    std::mutex mutex;
    // Called from several threads at once, so the lock guards the shared problem list. Assets
    // without a problem return before taking it.
    auto note = [&](const Asset& a, const std::string& why) {
        if (why.empty()) return;
        std::lock_guard<std::mutex> lock(mutex);
        report.problems.push_back(a.name + ": " + why);
    };
    auto work = [&] {
        // The atomic counter gives each index to exactly one thread, so slow files do not hold up
        // the others' work. `assets` must not change while the threads run.
        for (size_t i; (i = next++) < assets.size();) note(assets[i], checkAsset(assets[i], dir));
    };
    // hardware_concurrency may report 0 when it does not know; at least one thread has to run or
    // nothing would be checked.
    int n = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (int t = 0; t < n; ++t) pool.emplace_back(work);
    // All workers end before the fonts are opened and before the report is read without the lock.
    for (auto& t : pool) t.join();
    for (const Asset& f : fonts) note(f, checkAsset(f, dir));
    report.checked = int(assets.size() + fonts.size());
    // Threads finish in varying order; sorting makes the report the same from run to run.
    std::sort(report.problems.begin(), report.problems.end());
    return report;
}

}  // namespace pc::assetgen
