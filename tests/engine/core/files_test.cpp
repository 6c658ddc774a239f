// Files: the atomic write never leaves a half-written or lost file, and
// reads fail cleanly on what is not a readable file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"

using namespace pc;
namespace fs = std::filesystem;

namespace {

// Runs the file helpers against a real scratch folder and checks both the bytes on disk and the
// names left beside them. Before each test the fixture makes an empty folder named after that test
// and redirects log lines into logged_, so a test can also assert how many lines a call produced.
// Failures are provoked through the file system itself: a folder sits where the temp file or the
// target should go, or the parent folder is absent. Tear-down detaches the log sink before
// deleting the folder.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pc_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was aborted skips TearDown, so leftovers under the same name are cleared
        // first; otherwise listing() could report stale files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        setLogSink([this](LogLevel, const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it has to be detached before the fixture is destroyed.
        setLogSink(nullptr);
        fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& p) {
        std::string s;
        // EXPECT does not stop the test, so after a failed read the caller still gets a string
        // back; the path is printed to tell the two failures apart.
        EXPECT_TRUE(Files::readAll(p, s)) << p;
        return s;
    }
    // Everything in the folder, to see that no temp file was left behind.
    std::vector<std::string> listing() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        // Directory iteration order is unspecified; sorting makes the comparison with a fixed list
        // stable. Only the top level is listed, so files inside subfolders don't show up.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
    std::vector<std::string> logged_;
};

TEST_F(FilesTest, WriteAtomicCreatesAndReplaces) {
    const std::string p = path("store.json");
    ASSERT_TRUE(Files::writeAtomic(p, "first"));
    EXPECT_EQ(read(p), "first");
    // The explicit length 6 keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "sec".
    ASSERT_TRUE(Files::writeAtomic(p, std::string("sec\0nd", 6)));
    EXPECT_EQ(read(p), std::string("sec\0nd", 6));
    ASSERT_TRUE(Files::writeAtomic(p, ""));
    EXPECT_EQ(read(p), "");
    EXPECT_EQ(listing(), std::vector<std::string>{"store.json"});
    EXPECT_TRUE(logged_.empty());
}

TEST_F(FilesTest, WriteAtomicFailureKeepsTheOldFile) {
    const std::string p = path("store.json");
    ASSERT_TRUE(Files::writeAtomic(p, "good copy"));
    // The temp file's place is taken, so the write cannot even start.
    fs::create_directory(p + ".tmp");
    EXPECT_FALSE(Files::writeAtomic(p, "new"));
    EXPECT_EQ(read(p), "good copy");
    EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(FilesTest, WriteAtomicFailedRenameLeavesNoTemp) {
    // The target is a non-empty folder: the temp is written but cannot replace it.
    const std::string p = path("taken");
    fs::create_directory(p);
    Files::writeAtomic(p + "/inner", "keep");
    EXPECT_FALSE(Files::writeAtomic(p, "new"));
    EXPECT_EQ(read(p + "/inner"), "keep");
    EXPECT_EQ(listing(), std::vector<std::string>{"taken"});
    EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(FilesTest, WriteAtomicIntoMissingFolderFails) {
    EXPECT_FALSE(Files::writeAtomic(path("no/such/dir/file"), "x"));
    EXPECT_TRUE(listing().empty());
    EXPECT_EQ(logged_.size(), 1u);
}

// The durable write (saved paintings) fails the same clean ways, with a
// reason for the caller and nothing logged.
TEST_F(FilesTest, WriteDurableReplacesWholeOrNotAtAll) {
    const std::string p = path("painting.png");
    std::string reason;
    ASSERT_TRUE(Files::writeDurable(p, "first", reason)) << reason;
    ASSERT_TRUE(Files::writeDurable(p, std::string("sec\0nd", 6), reason)) << reason;
    EXPECT_EQ(read(p), std::string("sec\0nd", 6));
    EXPECT_EQ(listing(), std::vector<std::string>{"painting.png"});
    struct Case {
        const char* what;
        std::string target;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"temp name taken", p, [&] { fs::create_directory(p + ".part"); }},
        {"target is a folder", path("taken"), [&] {
             fs::create_directory(path("taken"));
             Files::writeAtomic(path("taken/inner"), "keep");
         }},
        {"folder missing", path("no/such/dir/file"), [] {}},
    };
    for (const Case& c : cases) {
        c.setUp();
        // Without this, text left by the previous case would satisfy the non-empty check below.
        reason.clear();
        EXPECT_FALSE(Files::writeDurable(c.target, "new", reason)) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }
    EXPECT_EQ(read(p), std::string("sec\0nd", 6));
    EXPECT_EQ(read(path("taken/inner")), "keep");
    // Checked by name because listing() would also show painting.png.part, the folder the first
    // case put there.
    EXPECT_FALSE(fs::exists(path("taken.part")));
    EXPECT_TRUE(logged_.empty());
}

TEST_F(FilesTest, ReadAllFailsOnWhatIsNotAFile) {
    const std::string cases[] = {path("missing"), dir_.string()};
    for (const auto& p : cases) {
        std::string out = "untouched";
        EXPECT_FALSE(Files::readAll(p, out)) << p;
        EXPECT_EQ(out, "untouched") << p;
    }
}

TEST_F(FilesTest, FullPathSearchesRootsInOrder) {
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
    Files::writeAtomic(path("b/pic.png"), "b");
    Files::writeAtomic(path("a/only_a.png"), "a");
    // Despite its name this picture is in both roots, with different contents, so the lookup below
    // shows that the earlier root wins.
    Files::writeAtomic(path("b/only_a.png"), "b");
    // The roots outlive the fixture, so they are put back at the end for later tests in the same
    // process.
    const auto saved = Files::assetRoots();
    Files::setAssetRoots({path("a"), path("b")});
    EXPECT_EQ(Files::fullPath("pic.png"), path("b/pic.png"));
    EXPECT_EQ(Files::fullPath("only_a.png"), path("a/only_a.png"));
    EXPECT_EQ(Files::fullPath("nothing.png"), "");
    EXPECT_EQ(Files::fullPath("a"), "");  // folders are not assets
    EXPECT_EQ(Files::fullPath(path("b/pic.png")), path("b/pic.png"));
    EXPECT_FALSE(Files::exists(""));
    Files::setAssetRoots(saved);
}

}  // namespace
