/*
 * Checks that a KeyValueStore keeps typed values in memory, writes them to a JSON file on flush
 * and gives them back in a new instance. Every test gets its own temporary folder and a log sink
 * that collects lines, so the amount of logging can be checked along with the values. Persistence
 * is tested by flushing one store and opening another on the same path, since setters change
 * memory alone. Damaged, unwritable and unreadable files have their own tests, where the store
 * must stay usable and the bytes on disk must be kept.
 */
#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/files.h"
#include "engine/core/log.h"

using namespace pc;
namespace fs = std::filesystem;

namespace {

class Store : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes over the six X characters in place, so it needs a buffer it may change;
        // afterwards tmpl holds the folder's real name.
        std::string tmpl = (fs::temp_directory_path() / "pc_store_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        // Only the name is made here: a store opened on it finds no file unless the test has
        // written or flushed one.
        path = dir + "/store.json";
        setLogSink([this](LogLevel, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it has to go before the fixture is destroyed.
        setLogSink(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line of a test opens it.
    void write(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    std::string read(const std::string& p) {
        std::string s;
        Files::readAll(p, s);
        return s;
    }

    std::string dir, path;
    std::vector<std::string> logged;
};

TEST_F(Store, EveryTypeSurvivesTheRoundTrip) {
    // A third has no finite decimal form, so the exact comparison after reloading needs enough
    // digits in the file to bring back the same float.
    const float third = 1.f / 3;
    {
        KeyValueStore s(path);
        s.setBoolForKey("yes", true);
        s.setBoolForKey("no", false);
        s.setIntegerForKey("one", 1);
        s.setIntegerForKey("low", std::numeric_limits<int>::min());
        s.setIntegerForKey("high", std::numeric_limits<int>::max());
        s.setFloatForKey("whole", 1.f);
        s.setFloatForKey("third", third);
        s.setFloatForKey("tiny", -1e-30f);
        s.setStringForKey("text", "Puppy \"Rex\"\n\tüñï ✓");
        s.setStringForKey("empty", "");
        ASSERT_TRUE(s.flush());
    }
    KeyValueStore s(path);
    EXPECT_TRUE(s.getBoolForKey("yes"));
    // The default is the opposite of what was stored, so falling back to it would fail the check.
    EXPECT_FALSE(s.getBoolForKey("no", true));
    EXPECT_EQ(s.getIntegerForKey("one"), 1);
    EXPECT_EQ(s.getIntegerForKey("low"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.getIntegerForKey("high"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.getFloatForKey("whole"), 1.f);
    EXPECT_EQ(s.getFloatForKey("third"), third);
    EXPECT_EQ(s.getFloatForKey("tiny"), -1e-30f);
    EXPECT_EQ(s.getStringForKey("text"), "Puppy \"Rex\"\n\tüñï ✓");
    EXPECT_EQ(s.getStringForKey("empty", "x"), "");
    // The type is kept, not only the value: 1 stays an integer, 1.0 a float.
    const auto& c = s.contents();
    EXPECT_TRUE(c["yes"].is_boolean());
    EXPECT_TRUE(c["one"].is_number_integer());
    EXPECT_TRUE(c["high"].is_number_integer());
    // Written without a decimal point, 1.0 would be parsed as an integer on reload.
    EXPECT_TRUE(c["whole"].is_number_float());
    EXPECT_TRUE(c["text"].is_string());
    EXPECT_TRUE(logged.empty());
}

TEST_F(Store, FloatsAreWrittenInTheirShortestForm) {
    KeyValueStore s(path);
    s.setFloatForKey("volume", 0.3f);
    s.setFloatForKey("whole", 2.f);
    ASSERT_TRUE(s.flush());
    // 0.3f widened to double is about 0.3000000119, which does not equal the parsed 0.3, so the
    // store has to hold the double that the short decimal stands for.
    EXPECT_EQ(s.contents(), nlohmann::json::parse(R"({"volume": 0.3, "whole": 2.0})"));
    // The JSON comparison treats 2 and 2.0 as equal, so the text itself is searched.
    EXPECT_NE(read(path).find("2.0"), std::string::npos);
}

TEST_F(Store, MissingKeysAndOtherTypesGiveTheDefault) {
    KeyValueStore s(path);
    EXPECT_TRUE(s.getBoolForKey("none", true));
    EXPECT_EQ(s.getIntegerForKey("none", 7), 7);
    EXPECT_EQ(s.getFloatForKey("none", 2.5f), 2.5f);
    EXPECT_EQ(s.getStringForKey("none", "dflt"), "dflt");
    EXPECT_FALSE(s.hasKey("none"));

    // Digits in a string do not make it a number: strings, booleans and numbers are not converted
    // into one another.
    s.setStringForKey("word", "12");
    s.setBoolForKey("flag", true);
    EXPECT_EQ(s.getIntegerForKey("word", -1), -1);
    EXPECT_EQ(s.getStringForKey("flag", "d"), "d");
    EXPECT_EQ(s.getFloatForKey("flag", 0.5f), 0.5f);
    EXPECT_FALSE(s.getBoolForKey("word", false));
    // Numbers read as each other.
    s.setIntegerForKey("count", 3);
    s.setFloatForKey("ratio", 2.75f);
    s.setFloatForKey("huge", 1e20f);
    EXPECT_EQ(s.getFloatForKey("count"), 3.f);
    // The fraction is cut off, 2.75 to 2, while 1e20 lies beyond int and gives the default.
    EXPECT_EQ(s.getIntegerForKey("ratio"), 2);
    EXPECT_EQ(s.getIntegerForKey("huge", -1), -1);
}

TEST_F(Store, NumbersBeyondTheirTypeReadAsTheDefault) {
    // 1e300 fits a double but not a float, whose limit is about 3.4e38. The file is still
    // accepted, as reading "fine" shows.
    write(path, R"({"big": 1e300, "fine": 2.5})");
    KeyValueStore s(path);
    EXPECT_EQ(s.getFloatForKey("big", -1.f), -1.f);
    EXPECT_EQ(s.getIntegerForKey("big", -1), -1);
    EXPECT_EQ(s.getFloatForKey("fine"), 2.5f);
}

TEST_F(Store, SettingAValueReplacesItsType) {
    KeyValueStore s(path);
    s.setIntegerForKey("k", 5);
    s.setStringForKey("k", "five");
    EXPECT_EQ(s.getStringForKey("k"), "five");
    EXPECT_EQ(s.getIntegerForKey("k", -1), -1);
}

TEST_F(Store, RemovedKeysStayRemoved) {
    {
        KeyValueStore s(path);
        s.setIntegerForKey("keep", 1);
        s.setIntegerForKey("drop", 2);
        // This flush puts "drop" on disk, so the second one has to write the file again without
        // it.
        ASSERT_TRUE(s.flush());
        s.removeKey("drop");
        s.removeKey("never-there");
        EXPECT_FALSE(s.hasKey("drop"));
        ASSERT_TRUE(s.flush());
    }
    KeyValueStore s(path);
    EXPECT_TRUE(s.hasKey("keep"));
    EXPECT_FALSE(s.hasKey("drop"));
}

TEST_F(Store, SettingChangesMemoryUntilFlush) {
    KeyValueStore s(path);
    s.setBoolForKey("FIRST_TIME", true);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(KeyValueStore(path).contents().empty());
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(KeyValueStore(path).getBoolForKey("FIRST_TIME"));
}

TEST_F(Store, NothingToWriteCreatesNoFile) {
    KeyValueStore s(path);
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(Store, NonFiniteFloatsAreRefused) {
    KeyValueStore s(path);
    s.setFloatForKey("v", 0.5f);
    // JSON has no NaN or infinity. A refused set keeps the earlier value, creates no key and logs
    // a line, two in all here.
    s.setFloatForKey("v", std::nanf(""));
    s.setFloatForKey("w", std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.getFloatForKey("v"), 0.5f);
    EXPECT_FALSE(s.hasKey("w"));
    EXPECT_EQ(logged.size(), 2u);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(KeyValueStore(path).getFloatForKey("v"), 0.5f);
}

TEST_F(Store, DefaultFileIsInTheDataFolder) {
    std::string old = Files::dataDir();
    Files::setDataDir(dir);
    KeyValueStore s;
    // The data folder is shared by the whole process, so it is put back at once. The store's path
    // was fixed when it was made and must still point into dir.
    Files::setDataDir(old);
    EXPECT_EQ(fs::path(s.path()), fs::path(dir) / KeyValueStore::kDefaultFile);
}

TEST_F(Store, TheLastMadeIsCurrent) {
    KeyValueStore outer(path);
    EXPECT_EQ(KeyValueStore::current(), &outer);
    {
        KeyValueStore inner(dir + "/other.json");
        EXPECT_EQ(KeyValueStore::current(), &inner);
    }
    // Destroying the inner store hands the role back to the outer one instead of leaving a pointer
    // to a dead object.
    EXPECT_EQ(KeyValueStore::current(), &outer);
}

TEST_F(Store, MissingFileIsAnEmptyStore) {
    KeyValueStore s(path);
    EXPECT_TRUE(s.contents().empty());
    EXPECT_TRUE(s.contents().is_object());
    EXPECT_TRUE(logged.empty());
}

struct CorruptCase {
    // Ends up in the generated test name, where GoogleTest allows letters, digits and underscores
    // but no spaces.
    const char* what;
    const char* bytes;
};

class CorruptStore : public Store, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStore, IsMovedAsideAndTheGameGoesOn) {
    const std::string bad = GetParam().bytes;
    write(path, bad);
    {
        KeyValueStore s(path);
        EXPECT_TRUE(s.contents().empty());
        EXPECT_EQ(logged.size(), 1u);
        EXPECT_EQ(read(path + ".corrupt"), bad);
        // The bad file is moved, not copied, which leaves the path free for the flush below.
        EXPECT_FALSE(fs::exists(path));
        s.setIntegerForKey("level", 4);
        ASSERT_TRUE(s.flush());
    }
    EXPECT_EQ(KeyValueStore(path).getIntegerForKey("level"), 4);
    EXPECT_EQ(read(path + ".corrupt"), bad);
}

// Well-formed JSON is refused too unless it is a flat object of strings, booleans and numbers with
// its integers in int range: 3000000000 is over 2147483647. One such value condemns the whole
// file.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptStore,
    ::testing::Values(CorruptCase{"empty", ""}, CorruptCase{"not_json", "<plist><dict/></plist>"},
                      CorruptCase{"truncated", R"({"FIRST_TIME": true, "level": 3, "na)"},
                      CorruptCase{"array", "[1, 2, 3]"}, CorruptCase{"bare_number", "42"},
                      CorruptCase{"null_value", R"({"a": null})"},
                      CorruptCase{"nested_object", R"({"a": {"b": 1}})"},
                      CorruptCase{"array_value", R"({"a": [true]})"},
                      CorruptCase{"int_too_big", R"({"a": 3000000000})"},
                      CorruptCase{"binary", "\x01\x02\xff\xfe"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Store, UnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    // A path under a regular file cannot be written, not even by root.
    write(dir + "/plainfile", "x");
    KeyValueStore s(dir + "/plainfile/store.json");
    s.setIntegerForKey("stars", 3);
    EXPECT_FALSE(s.flush());
    s.setIntegerForKey("stars", 5);
    // The value changed in between, yet the second failure adds no log line.
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(s.getIntegerForKey("stars"), 5);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(Store, AFailedWriteLeavesTheOldFileIntact) {
    {
        KeyValueStore s(path);
        s.setIntegerForKey("level", 1);
        ASSERT_TRUE(s.flush());
    }
    const std::string good = read(path);
    KeyValueStore s(path);
    s.setIntegerForKey("level", 2);
    // The temp file's place is taken, so the write fails before the rename.
    fs::create_directory(path + ".tmp");
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(read(path), good);
    EXPECT_EQ(s.getIntegerForKey("level"), 2);
    EXPECT_EQ(logged.size(), 1u);
    // The next session, with the way clear, writes again.
    fs::remove(path + ".tmp");
    // Even with the way clear, this instance does not write after its failed flush, while a new
    // one on the same path does.
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(read(path), good);
    KeyValueStore next(path);
    next.setIntegerForKey("level", 3);
    EXPECT_TRUE(next.flush());
    EXPECT_EQ(KeyValueStore(path).getIntegerForKey("level"), 3);
}

TEST_F(Store, AnUnreadableFileIsNeverWrittenOver) {
    // A folder where the file should be: it cannot be read or replaced.
    fs::create_directory(path);
    KeyValueStore s(path);
    s.setBoolForKey("k", true);
    // What could not be read must not be replaced, so the flush is refused while the value is
    // still served from memory.
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(s.getBoolForKey("k"));
    EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
