// The small pack: generated with the real generator, so the checker tests
// see exactly what the build produces.
#include "tests/assetgen/pack_fixture.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tools/assetgen/generator.h"
#include "tools/assetgen/picture.h"

namespace pc::assetgen::test {

namespace fs = std::filesystem;

namespace {

// Tests look entries up by name (Heart.png, Toy2.png, Badge1.png, Room.png) and want at least 10
// pictures in the pack; the png lines alone give 11, with Toy%d.png [1-3] counting as three.
const char* kSmallManifest = R"(# Screen: Sample
png Toy%d.png [1-3] 64x48 shape=ellipse color=#ffe066 label="Duck|Boat|Ball"
png Backdrop.png 768x1024 shape=rect color=#8fd3ff label="Sample"
png Heart.png 60x60 art=heart hit=pixels
png BlueStar.png 60x60 color=#2050ff art=star/t1
png Badge%d.png [1-2] 90x90 shape=ellipse color=#ffffff art="own:play/#20a040/30,25,35,40|own:close/#d03030/28,28,34,34"
png Room.png 768x1024 scene=kitchen color=#ffe8c2 art=sun/600,40,120,120
png Roof.png 60x40 art=own:poly/p4,36,56,36,30,4/#e53935
png Tile.png 40x40 art=own:poly/p5,5,35,5,35,35,5,35/#2050ff/flat
mp3 "Panel Entry.mp3" cue=whoosh
mp3 Praise.mp3 cue=voice say="Well done!"
mp3 Tune.mp3 cue=music dur=21
plist Burst.plist style=burst color=#ffd54f
atlasplist Sheet.plist 128x128 frames=a.png,b.png,c.png
skeleton Dog.json atlas=Dog.atlas slots="Drt1-5,Hiar_1-14" animations="Normal,Happy"
ttf arial.ttf source=LiberationSans-Regular.ttf
output Saved.png
)";

// The process id in the name keeps test programs running at the same time out of each other's
// folders.
fs::path tempRoot() {
    static fs::path root = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(getpid()));
    return root;
}

}  // namespace

const Manifest& smallManifest() {
    // Parsed once, on the first call; later calls share this object. A value-returning lambda
    // cannot use ASSERT_*, hence EXPECT_TRUE.
    static Manifest m = [] {
        Manifest out;
        ParseError error;
        EXPECT_TRUE(parseManifest(kSmallManifest, out, error)) << error.line << ": " << error.reason;
        return out;
    }();
    return m;
}

const std::string& smallPack() {
    static std::string dir = [] {
        fs::path d = tempRoot() / "pack";
        fs::remove_all(d);
        GenerateReport r = generatePack(smallManifest(), d.string(), 2);
        // The message is evaluated only when the expectation fails, so front() is reached only
        // with a failure in the list.
        EXPECT_TRUE(r.failures.empty()) << r.failures.front();
        return d.string();
    }();
    return dir;
}

// The tag names the folder: reusing one wipes the earlier copy, and "pack" is taken by the shared
// pack itself.
std::string copyOfSmallPack(const std::string& tag) {
    fs::path d = tempRoot() / tag;
    fs::remove_all(d);
    // Calling smallPack() here also creates the parent folder, which fs::copy would not.
    fs::copy(smallPack(), d, fs::copy_options::recursive);
    return d.string();
}

// A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Removes the temporary packs after the last test.
class CleanUp : public ::testing::Environment {
public:
    void TearDown() override {
        fs::remove_all(tempRoot());
        releaseFontCaches();
    }
};
// Registered during static initialisation, before the tests run; GoogleTest owns and deletes the
// object.
static ::testing::Environment* const kCleanUp = ::testing::AddGlobalTestEnvironment(new CleanUp);

}  // namespace pc::assetgen::test
