// What the monkey leaves between launches when it plays a launch that died
// while writing its store: the temp file cut in half, the store untouched;
// the next launch reads every value and its next write replaces the temp.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/storage/key_value_store.h"
#include "tools/puppycare/monkey.h"

namespace {
namespace fs = std::filesystem;

fs::path freshFolder() {
    std::string name = (fs::temp_directory_path() / "pc-monkey-store-XXXXXX").string();
    EXPECT_NE(::mkdtemp(name.data()), nullptr);
    return name;
}

TEST(MonkeyStore, AHalfWrittenTempFileLeavesTheStoreWhole) {
    const std::string path = (freshFolder() / "store.json").string();
    std::string before;
    {
        pc::KeyValueStore store(path);
        store.setBoolForKey("FIRST_TIME", true);
        store.setIntegerForKey("Coins", 12);
        store.setStringForKey("Name", "Puppy");
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(pc::Files::readAll(path, before));
    }
    pc::cli::leaveHalfWrittenStore(path);
    std::string half, after;
    ASSERT_TRUE(pc::Files::readAll(path + ".tmp", half));
    EXPECT_EQ(half, before.substr(0, before.size() / 2));
    ASSERT_TRUE(pc::Files::readAll(path, after));
    EXPECT_EQ(after, before);

    pc::KeyValueStore next(path);
    EXPECT_TRUE(next.getBoolForKey("FIRST_TIME"));
    EXPECT_EQ(next.getIntegerForKey("Coins"), 12);
    EXPECT_EQ(next.getStringForKey("Name"), "Puppy");
    next.setIntegerForKey("Coins", 13);
    ASSERT_TRUE(next.flush());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    pc::KeyValueStore third(path);
    EXPECT_EQ(third.getIntegerForKey("Coins"), 13);
}

TEST(MonkeyStore, WithNoStoreYetTheTempFileIsAllThereIs) {
    const std::string path = (freshFolder() / "store.json").string();
    pc::cli::leaveHalfWrittenStore(path);
    EXPECT_TRUE(fs::exists(path + ".tmp"));
    EXPECT_FALSE(fs::exists(path));
    pc::KeyValueStore store(path);
    EXPECT_FALSE(store.hasKey("FIRST_TIME"));
    EXPECT_FALSE(fs::exists(path + ".corrupt")) << "a temp file is not the store";
}

}  // namespace
