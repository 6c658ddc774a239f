// The checker on a generated pack: clean as made, and every kind of damage
// named with the file and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/assetgen/pack_fixture.h"
#include "tools/assetgen/checker.h"

namespace pc::assetgen {
namespace {

namespace fs = std::filesystem;
using test::copyOfSmallPack;
using test::readBytes;
using test::smallManifest;
using test::smallPack;
using test::writeBytes;

TEST(Checker, AGeneratedPackIsClean) {
    // The message after << is evaluated only when the check fails, so front() is not called on the
    // empty list of a clean pack.
    CheckReport r = checkPack(smallManifest(), smallPack());
    EXPECT_TRUE(r.ok()) << r.problems.front();
    // 3 + 1 + 7 + 3 and five single entries make 19; adding an asset to the small manifest changes
    // the number.
    EXPECT_EQ(r.checked, 19);  // 3 toys, backdrop, 7 art pictures, 3 sounds, burst, sheet, skeleton, font, output
}

TEST(Checker, TheBuildsPackIsClean) {
    Manifest m;
    ParseError error;
    // ASSERT ends the test here, since checking a pack against a manifest that did not load would
    // say nothing about the pack.
    ASSERT_TRUE(loadManifest(PC_ASSETGEN_MANIFEST, m, error));
    CheckReport r = checkPack(m, PC_ASSETGEN_PACK);
    EXPECT_TRUE(r.ok()) << r.problems.size() << " problems, first: " << r.problems.front();
}

TEST(Checker, DamagedFilesAreEachReported) {
    // The damage is done to a copy, because the other tests read the shared small pack.
    std::string dir = copyOfSmallPack("damaged");
    fs::remove(fs::path(dir) / "Toy2.png");
    std::string png = readBytes(fs::path(dir) / "Toy3.png");
    // Half a picture is still there to be opened, so the report has to come from decoding and not
    // from a missing file.
    writeBytes(fs::path(dir) / "Toy3.png", png.substr(0, png.size() / 2));
    writeBytes(fs::path(dir) / "Burst.plist", "<?xml version=\"1.0\"?><plist><dict><key>life</key>");
    CheckReport r = checkPack(smallManifest(), dir);
    // The indexes below need exactly three entries. They also fix the order of the report, Burst,
    // Toy2, Toy3, which is not the order in which the files were damaged.
    ASSERT_EQ(r.problems.size(), 3u);
    // rfind(text, 0) == 0 means "starts with", which leaves the detail after the reason free to
    // change.
    EXPECT_EQ(r.problems[0].rfind("Burst.plist: not a property list", 0), 0u) << r.problems[0];
    EXPECT_EQ(r.problems[1], "Toy2.png: missing");
    EXPECT_EQ(r.problems[2].rfind("Toy3.png: PNG does not decode", 0), 0u) << r.problems[2];
}

// One way to spoil one file: change gets the file's bytes and returns what is written back in
// their place.
struct Damage {
    const char* file;
    std::function<std::string(const std::string&)> change;
    const char* reason;  // the start of the reported reason
};

TEST(Checker, EachKindNamesItsFault) {
    const Damage cases[] = {
        {"Praise.mp3", [](const std::string& b) { return b.substr(0, b.size() - 7); }, "truncated"},
        {"Praise.mp3", [](const std::string&) { return std::string("ID3"); }, "no audio frames"},
        {"Tune.mp3", [](const std::string& b) { return "junk" + b; }, "no MPEG layer III frame"},
        {"Burst.plist", [](const std::string& b) {
             // The list stays well formed and keeps its key, so only the check of the value's type
             // can object. If the fixture no longer held this exact text, find would give npos and
             // replace would throw.
             std::string s = b;
             const std::string mode = "<string>gravity</string>";
             s.replace(s.find(mode), mode.size(), "<integer>3</integer>");
             return s; }, "key 'mode' has the wrong type"},
        {"Dog.atlas", [](const std::string& b) { return b + "region extra 1000 1000 500 500\n"; }, "atlas line"},
        {"Dog.json", [](const std::string& b) { return b.substr(0, b.size() / 2); }, "not a JSON object"},
        {"Dog.png", [](const std::string&) { return std::string(); }, "atlas line 2: page picture Dog.png"},
        {"Sheet.png", [](const std::string&) { return std::string("not a png"); }, "its sheet picture"},
        {"arial.ttf", [](const std::string& b) { return b.substr(0, 64); }, "not a usable font"},
    };
    // Numbers the copies kind0, kind1 and so on, so the damage of one case is not still there in
    // the next.
    int n = 0;
    for (const auto& c : cases) {
        // Praise.mp3 is in the table twice, so the file name alone would not tell which case
        // failed.
        SCOPED_TRACE(std::string(c.file) + " / " + c.reason);
        std::string dir = copyOfSmallPack("kind" + std::to_string(n++));
        fs::path p = fs::path(dir) / c.file;
        writeBytes(p, c.change(readBytes(p)));
        CheckReport r = checkPack(smallManifest(), dir);
        // A failed ASSERT leaves the whole test, so the cases after it do not run.
        ASSERT_EQ(r.problems.size(), 1u);
        std::string owner = std::string(c.file).find("Dog") == 0 ? "Dog.json: " : std::string(c.file).find("Sheet") == 0 ? "Sheet.plist: " : std::string(c.file) + ": ";
        EXPECT_EQ(r.problems[0].rfind(owner + c.reason, 0), 0u) << r.problems[0];
    }
}

TEST(Checker, ASkeletonWithoutARequiredSlotIsReported) {
    std::string dir = copyOfSmallPack("noslot");
    fs::path p = fs::path(dir) / "Dog.json";
    std::string json = readBytes(p);
    // Renames the slot wherever it is named, so no reference to the old name is left behind. The
    // loop ends because the new text does not contain the old one; both are 6 characters with
    // their quotes.
    for (size_t at; (at = json.find("\"Drt3\"")) != std::string::npos;) json.replace(at, 6, "\"Dirt\"");
    writeBytes(p, json);
    CheckReport r = checkPack(smallManifest(), dir);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0], "Dog.json: slot 'Drt3' is missing");
}

// Heart.png is marked as tested by its opaque pixels: a picture opaque to
// its edge in its place is named; the same bytes elsewhere are fine.
TEST(Checker, APixelTestedPictureWithoutAClearSurroundIsReported) {
    std::string dir = copyOfSmallPack("surround");
    writeBytes(fs::path(dir) / "Heart.png", readBytes(fs::path(dir) / "Backdrop.png"));
    CheckReport r = checkPack(smallManifest(), dir);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].rfind("Heart.png: a screen tests its opaque pixels but it lacks a clear surround", 0), 0u)
        << r.problems[0];
    // Heart.png is put back first, so the second check depends on Toy1.png alone.
    writeBytes(fs::path(dir) / "Heart.png", readBytes(fs::path(smallPack()) / "Heart.png"));
    writeBytes(fs::path(dir) / "Toy1.png", readBytes(fs::path(dir) / "Backdrop.png"));
    EXPECT_TRUE(checkPack(smallManifest(), dir).ok());
}

TEST(Checker, OutputNamesAreNotLookedFor) {
    std::string dir = copyOfSmallPack("output");
    // If the fixture did hold Saved.png, the check below would pass without proving anything.
    ASSERT_FALSE(fs::exists(fs::path(dir) / "Saved.png"));
    EXPECT_TRUE(checkPack(smallManifest(), dir).ok());
}

}  // namespace
}  // namespace pc::assetgen
