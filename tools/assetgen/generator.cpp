// Asset building per kind, and the worker pool that writes the pack.
#include "tools/assetgen/generator.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/files.h"
#include "tools/assetgen/art.h"
#include "tools/assetgen/atlas_sheet.h"
#include "tools/assetgen/drawing.h"
#include "tools/assetgen/mp3_encoder.h"
#include "tools/assetgen/particles.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/png_quantise.h"
#include "tools/assetgen/skeleton.h"
#include "tools/assetgen/sound.h"
#include "tools/assetgen/voice.h"

namespace pc::assetgen {

namespace fs = std::filesystem;

namespace {

// The cue chooses the source of the samples, and every branch ends in encodeMp3. There are two
// ways to fail: speak gives its own reason in `why`, while an encoder failure shows only as empty
// bytes and gets its reason here.
bool buildSound(const Asset& a, std::string& bytes, std::string& why) {
    const Entry& e = *a.entry;
    std::string cue = e.field("cue");
    // checkField refuses a dur of 0 or less, so 0 here can only mean that the line gave none:
    // music then lasts 24 seconds and synthCue is handed the 0.
    double dur = e.fields.count("dur") ? std::stod(e.field("dur")) : 0;
    if (cue == "voice") {
        std::vector<int16_t> pcm;
        int rate = 0;
        if (!speak(e.field("say"), pcm, rate, why)) return false;
        normalize(pcm, 0.85);
        bytes = encodeMp3(pcm, rate, 48);
    } else if (cue == "music") {
        bytes = encodeMp3(synthMusic(a.name, dur > 0 ? dur : 24), kSoundRate, 96);
    } else {
        bytes = encodeMp3(synthCue(cue, a.name, dur), kSoundRate, 64);
    }
    if (bytes.empty()) why = "the MP3 encoder failed";
    return !bytes.empty();
}

// An absolute path is kept as it is; a bare name is tried in both folders in order. When neither
// holds it the name comes back unchanged, so a missing font is reported by the caller's read, not
// here.
std::string fontPath(const std::string& source) {
    if (fs::path(source).is_absolute()) return source;
    for (const char* dir : {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2"}) {
        fs::path p = fs::path(dir) / source;
        if (fs::exists(p)) return p.string();
    }
    return source;
}

}  // namespace

// The set drops files that several pictures share and hands them back in sorted order.
std::vector<std::string> artFiles(const Manifest& manifest) {
    std::set<std::string> files;
    for (const std::string& f : drawingArtFiles(manifest)) files.insert(f);
    for (const Asset& a : manifest.expand()) {
        if (a.entry->kind == Kind::Skeleton)
            for (const auto& f : puppyArtFiles()) files.insert(f);
        if (a.entry->kind != Kind::Png) continue;
        // `pieces` is a data member, so the loop keeps the temporary spec alive until it ends;
        // reached through a call that returned a reference, it would not be. A piece with no file
        // name needs nothing from the art set.
        for (const ArtPiece& p : pictureSpec(a).pieces)
            if (!p.file.empty()) files.insert(p.file);
    }
    return {files.begin(), files.end()};
}

// Appends to `files` in the order generatePack writes them. The line's own file goes last where
// there are companions, such as an atlas sheet or a skeleton page.
bool buildAsset(const Asset& a, std::vector<std::pair<std::string, std::string>>& files, std::string& why) {
    const Entry& e = *a.entry;
    switch (e.kind) {
    case Kind::Png: {
        // Drawing lines are of kind Png too, so they have to be picked out before the ordinary
        // picture path.
        if (isDrawingLine(e)) {
            std::string png;
            if (!buildDrawingAsset(a, png, why)) return false;
            files.emplace_back(a.name, std::move(png));
            return true;
        }
        cairo_surface_t* s = drawPicture(pictureSpec(a), &why);
        if (!s) return false;
        std::string png = encodePng(s);
        // The surface is released before the result is looked at, so the failing path frees it as
        // well.
        cairo_surface_destroy(s);
        if (png.empty()) {
            why = "cairo could not encode the picture";
            return false;
        }
        files.emplace_back(a.name, std::move(png));
        return true;
    }
    case Kind::Mp3: {
        std::string bytes;
        if (!buildSound(a, bytes, why)) return false;
        files.emplace_back(a.name, std::move(bytes));
        return true;
    }
    case Kind::Plist:
        files.emplace_back(a.name, particleFile(a));
        return true;
    case Kind::AtlasPlist: {
        AtlasFiles atlas;
        if (!buildAtlas(a, atlas, why)) return false;
        files.emplace_back(atlas.sheetName, std::move(atlas.sheetPng));
        files.emplace_back(a.name, std::move(atlas.plist));
        return true;
    }
    case Kind::Skeleton: {
        SkeletonFiles sk = buildPuppy(a.name);
        files.emplace_back(sk.pageName, std::move(sk.pagePng));
        // This name comes from the manifest line, which parseLine refuses without atlas=; the
        // page's name comes from buildPuppy.
        files.emplace_back(e.field("atlas"), std::move(sk.atlas));
        files.emplace_back(a.name, std::move(sk.json));
        return true;
    }
    case Kind::Ttf: {
        std::string path = fontPath(e.field("source")), bytes;
        if (!Files::readAll(path, bytes) || bytes.empty()) {
            why = "cannot read the font " + path + " (package fonts-liberation)";
            return false;
        }
        files.emplace_back(a.name, std::move(bytes));
        return true;
    }
    case Kind::Output:
        return true;
    }
    return false;
}

// Checks come first, then voices on the calling thread, then everything else on the pool.
// setDrawings has to run before the first buildAsset.
GenerateReport generatePack(const Manifest& manifest, const std::string& outDir, int threads) {
    GenerateReport report;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        report.failures.push_back(outDir + ": cannot create the folder: " + ec.message());
        return report;
    }
    // Without the art set nothing is drawn: one line that says how to get it.
    std::vector<std::string> art = artFiles(manifest);
    std::string why;
    if (!art.empty() && !checkArtSet(art, why)) {
        report.failures.push_back(why);
        report.stopped = true;
        return report;
    }
    // Each asset points at its entry inside `manifest`, so the manifest must stay unchanged until
    // the pool has been joined.
    std::vector<Asset> assets = manifest.expand();
    setDrawings(manifest);
    // Voices come first and one at a time: the synthesiser is one shared
    // state, and nothing else may draw from its random source meanwhile.
    auto firstOther = std::stable_partition(assets.begin(), assets.end(), [](const Asset& a) {
        return a.entry->kind == Kind::Mp3 && a.entry->field("cue") == "voice";
    });
    size_t voices = size_t(firstOther - assets.begin());
    std::atomic<size_t> next{0};
    std::atomic<int> written{0};
    std::mutex failMutex;
    auto work = [&](size_t end) {
        // Taking an index from the shared counter hands each asset to one thread only. The counter
        // moves even when the test fails: with 3 voices, work(3) takes 0, 1 and 2, then stops on 3
        // and leaves `next` at 4.
        for (size_t i; (i = next++) < end;) {
            std::vector<std::pair<std::string, std::string>> files;
            std::string why;
            bool ok = buildAsset(assets[i], files, why);
            for (auto& [name, bytes] : files) {
                if (!ok) break;
                // Every picture file, whatever drew it, leaves as a palette PNG.
                if (isPngName(name)) bytes = quantisePng(bytes);
                // `ok` now carries the write's result, so a failure stops the remaining files of
                // this asset; those already written stay and are counted.
                ok = Files::writeAtomic((fs::path(outDir) / name).string(), bytes);
                if (!ok) why = "cannot write " + name;
                else ++written;
            }
            if (!ok) {
                // The failure list is the one plain container the workers change together, hence
                // the lock.
                std::lock_guard<std::mutex> lock(failMutex);
                report.failures.push_back(assets[i].name + ": " + why);
            }
        }
    };
    if (!art.empty()) {
        if (Files::writeAtomic((fs::path(outDir) / kCreditsFile).string(), creditsText())) ++written;
        else report.failures.push_back(std::string(kCreditsFile) + ": cannot write it");
    }
    work(voices);
    // Undoes the overshoot of the voice pass; without it the first asset after the voices would be
    // skipped.
    next = voices;
    // hardware_concurrency may answer 0 when it cannot tell, and the pool needs at least one
    // thread.
    int n = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    // Each thread gets a copy of `work`, but its captures are references to this function's
    // locals, so all threads must be joined before it returns.
    for (int t = 0; t < n; ++t) pool.emplace_back(work, assets.size());
    for (auto& t : pool) t.join();
    shutdownVoice();
    report.files = written;
    // Threads finish in varying order; sorting keeps the list the same from run to run.
    std::sort(report.failures.begin(), report.failures.end());
    return report;
}

}  // namespace pc::assetgen
