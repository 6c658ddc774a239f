// What a phone does to the game's files: a missing asset folder, a picture
// cut short, a lost sound, a broken skeleton, a data folder that cannot be
// written, a store file that is not a store. The game starts, says what is
// wrong once, by name, and plays on; the store's good copy is never lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "screens/scene_table.h"
#include "tests/scripts/run_puppycare.h"

namespace {
namespace fs = std::filesystem;
using pc::test::readText;
using pc::test::runPuppycare;

// A short session: the start-up, a few taps where the panel and the middle
// of the screen are, and a dump. No key: on the title screen a key quits.
constexpr const char* kSession = "wait 2\ntap 65 896\ntap 384 512\nwait 1\ntap 384 512\nwait 1\ndump DUMP\n";

size_t countOf(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

// A copy of the generated pack that a test may spoil.
std::string copyPack(const std::string& tag) {
    std::string dir = pc::test::freshDir(tag) + "/assets";
    fs::copy(PC_TEST_ASSETS, dir, fs::copy_options::recursive);
    return dir;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The run went on to the end of the session and names what is running.
void expectPlayedOn(const pc::test::PuppycareRun& r) {
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.dump.is_object()) << r.err;
    EXPECT_GE(r.dump["time"].get<double>(), 4.0);
    EXPECT_FALSE(r.dump["running"].get<std::string>().empty());
}

TEST(Faults, AMissingAssetFolderIsOneClearLineAndExitTwo) {
    std::string missing = pc::test::freshDir("noassets") + "/not-here";
    auto r = runPuppycare(kSession, {"--assets", missing});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
    EXPECT_EQ(countOf(r.err, "\n"), 1u) << r.err;
    EXPECT_FALSE(fs::exists(r.dataDir + "/store.json"));
}

struct PackFault {
    const char* name;
    const char* file;  // the asset spoiled, and the name the log must give once
    std::function<void(const std::string& path)> spoil;
    const char* scene;  // where the asset is used ("" = the first scene)
};

void PrintTo(const PackFault& f, std::ostream* os) { *os << f.name; }

class SpoiledPack : public testing::TestWithParam<PackFault> {};

TEST_P(SpoiledPack, TheGameStartsLogsTheFileOnceAndPlaysOn) {
    const PackFault& f = GetParam();
    if (*f.scene && !pc::game::sceneTable().count(f.scene))
        GTEST_SKIP() << f.scene << " (the screen that loads " << f.file << ") is not in this build";
    std::string pack = copyPack(f.name);
    f.spoil(pack + "/" + f.file);
    std::vector<std::string> args = {"--assets", pack};
    if (*f.scene) args.insert(args.end(), {"--scene", f.scene});
    auto r = runPuppycare(kSession, args);
    expectPlayedOn(r);
    EXPECT_EQ(countOf(r.err, f.file), 1u) << r.err;
}

void truncateToHalf(const std::string& path) {
    fs::resize_file(path, fs::file_size(path) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SpoiledPack,
    testing::Values(
        // The first picture of the first screen.
        PackFault{"TruncatedPicture", "Loading_Screen_Portrait_BG.png", truncateToHalf, ""},
        // The music that starts with the game.
        PackFault{"MissingSound", "MM_Bg.mp3", [](const std::string& p) { fs::remove(p); }, ""},
        PackFault{"MalformedSkeleton", "Dog.json",
                  [](const std::string& p) { writeText(p, "{\"bones\": [{\"name\": \"root\"}, {\"parent\": 7"); },
                  "MainScreen"},
        PackFault{"SkeletonOfTheWrongShape", "Dog.json",
                  [](const std::string& p) { writeText(p, "{\"bones\": \"root\", \"slots\": 3}"); }, "MainScreen"}),
    [](const testing::TestParamInfo<PackFault>& i) { return std::string(i.param.name); });

TEST(Faults, AnUnwritableDataFolderKeepsTheStoreInMemoryAndPlaysOn) {
    // Root may write anywhere, but not inside a regular file.
    std::string file = pc::test::freshDir("rofile") + "/plain-file";
    writeText(file, "not a folder\n");
    std::string dataDir = file + "/data";
    auto r = runPuppycare(kSession, {"--data-dir", dataDir});
    expectPlayedOn(r);
    EXPECT_EQ(r.dump["store"]["FIRST_TIME"], true);  // set, kept in memory
    EXPECT_EQ(countOf(r.err, "cannot write " + dataDir + "/store.json"), 1u) << r.err;
    EXPECT_EQ(readText(file), "not a folder\n");
}

class StoreFiles : public testing::Test {
protected:
    std::string data = pc::test::freshDir("store") + "/data";
    std::string store = data + "/store.json";
    void SetUp() override { fs::create_directories(data); }
};

TEST_F(StoreFiles, ACorruptStoreIsSetAsideAndAFreshOneWritten) {
    const std::string bad = "{\"FIRST_TIME\": tru";
    writeText(store, bad);
    auto r = runPuppycare(kSession, {}, data);
    expectPlayedOn(r);
    EXPECT_EQ(readText(store + ".corrupt"), bad);
    EXPECT_NE(readText(store).find("\"FIRST_TIME\": true"), std::string::npos);
    EXPECT_EQ(countOf(r.err, store + " is corrupt"), 1u) << r.err;
}

TEST_F(StoreFiles, AGoodStoreOutlivesAnInterruptedWrite) {
    writeText(store, "{\n  \"DressUpLock1\": 3,\n  \"FIRST_TIME\": true\n}\n");
    writeText(store + ".tmp", "{\"DressUpLock1\": ");  // a write cut short by a crash
    auto r = runPuppycare(kSession, {}, data);
    expectPlayedOn(r);
    EXPECT_EQ(r.dump["store"]["DressUpLock1"], 3);
    EXPECT_NE(readText(store).find("\"DressUpLock1\": 3"), std::string::npos);
    EXPECT_EQ(r.err.find("corrupt"), std::string::npos) << r.err;
}

TEST_F(StoreFiles, AFailedWriteLeavesTheGoodCopyAsItWas) {
    // The first launch has not been recorded, so the game must write; the
    // temp file's place is taken by a folder, so the write cannot happen.
    const std::string good = "{\n  \"DressUpLock2\": 5\n}\n";
    writeText(store, good);
    fs::create_directories(store + ".tmp");
    auto r = runPuppycare(kSession, {}, data);
    expectPlayedOn(r);
    EXPECT_EQ(r.dump["store"]["FIRST_TIME"], true);
    EXPECT_EQ(r.dump["store"]["DressUpLock2"], 5);
    EXPECT_EQ(readText(store), good);
    EXPECT_EQ(countOf(r.err, "cannot write " + store), 1u) << r.err;
}

}  // namespace
