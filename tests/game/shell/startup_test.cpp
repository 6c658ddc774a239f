// The start-up sequence, first and later launches, and going to the
// background and back.
#include "app/app_delegate.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tests/game/shell/shell_fixture.h"

namespace pc::test {
namespace {

// Launches an AppDelegate on the fixture's stage, store and audio, then reads the results back
// from those and from the globals. launch() sets a 576 x 768 frame before it starts the delegate,
// because the resolution checks expect those numbers, and it supplies an empty scene to run. The
// store tests look at or fill the store before launch() and afterwards open the same file a second
// time, which shows what reached the disk and not what is in memory.
class StartupTest : public ShellTest {
protected:
    void launch() {
        h.stage().view().setFrameSize(Size(576, 768));
        ASSERT_TRUE(delegate.applicationDidFinishLaunching([] { return Scene::create(); }));
    }
    AppDelegate delegate;
};

TEST_F(StartupTest, FirstLaunchWritesFirstTimeAndFlushesIt) {
    EXPECT_FALSE(store->getBoolForKey("FIRST_TIME", false));
    launch();
    EXPECT_TRUE(store->getBoolForKey("FIRST_TIME", false));
    KeyValueStore reread((dir / "store.json").string());
    EXPECT_TRUE(reread.getBoolForKey("FIRST_TIME", false));
}

TEST_F(StartupTest, LaterLaunchLeavesTheStoreAlone) {
    store->setBoolForKey("FIRST_TIME", true);
    store->flush();
    // Set in memory only: a flush at start-up would put it on disk.
    store->setIntegerForKey("unsaved", 7);
    launch();
    KeyValueStore reread((dir / "store.json").string());
    EXPECT_TRUE(reread.getBoolForKey("FIRST_TIME", false));
    EXPECT_EQ(reread.getIntegerForKey("unsaved", 0), 0);
}

TEST_F(StartupTest, SetsTheDesignSpaceVolumesAndMusicThenRunsTheFirstScene) {
    launch();
    EXPECT_EQ(ResolutionSize.width, 576);
    EXPECT_EQ(ResolutionSize.height, 768);
    EXPECT_EQ(Device_Resosultion_Height, 768);
    EXPECT_EQ(h.stage().view().getDesignSize().width, 768);
    EXPECT_EQ(h.stage().view().getDesignSize().height, 1024);
    const RecordedMusic& m = rec().music();
    EXPECT_EQ(m.file, "MM_Bg.mp3");
    EXPECT_TRUE(m.playing);
    EXPECT_TRUE(m.loop);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.2f);
    // 0.2 is the volume the music starts at; 0.3 is set once it plays.
    float before = -1, after = -1;
    // In the two volumes -1 means not seen yet. before ends as the last value set ahead of
    // playMusic and after keeps the first one set behind it, so the calls 0.2, play, 0.3 give 0.2
    // and 0.3.
    bool started = false;
    for (const auto& c : rec().calls()) {
        if (c.what == std::string("playMusic")) started = true;
        if (c.what != std::string("setMusicVolume")) continue;
        if (!started) before = c.value;
        else if (after < 0) after = c.value;
    }
    EXPECT_FLOAT_EQ(before, 0.2f);
    EXPECT_FLOAT_EQ(after, 0.3f);
    EXPECT_NE(h.scene(), nullptr);
}

TEST_F(StartupTest, BackgroundAndBackNeitherRestartsTheMusicNorResetsGlobals) {
    launch();
    h.advance(0.5);
    isSelectedLevel = 5;
    open_check = 1;
    size_t plays = 0;
    // Counted before and after rather than expected to be 1, so the test does not depend on how
    // often the launch itself starts music.
    for (const auto& c : rec().calls()) plays += c.what == std::string("playMusic");
    uint64_t frame = h.stage().frame();

    delegate.applicationDidEnterBackground();
    h.frames(30);
    EXPECT_EQ(h.stage().frame(), frame) << "the frame loop stops in the background";
    EXPECT_TRUE(rec().music().playing) << "the delegate leaves the sound alone";
    delegate.applicationWillEnterForeground();
    h.frames(1);

    // Exactly one frame is added: the 30 asked for in the background are not made up for on
    // return.
    EXPECT_EQ(h.stage().frame(), frame + 1);
    size_t playsAfter = 0;
    for (const auto& c : rec().calls()) playsAfter += c.what == std::string("playMusic");
    EXPECT_EQ(playsAfter, plays);
    EXPECT_EQ(isSelectedLevel, 5);
    EXPECT_EQ(open_check, 1);
}

}  // namespace
}  // namespace pc::test
