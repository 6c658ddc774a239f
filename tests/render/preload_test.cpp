// Preloading and the cache's keep/drop rules: pictures become textures only
// whole and within the frame's budget, a preloaded picture draws exactly as
// one loaded cold, and moving on to the next screen keeps what it needs and
// what is in use.
#include <chrono>
#include <thread>

#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

class Preload : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        for (int i = 0; i < 4; ++i)
            writePng(name(i), 32, 16, [i](int x, int y) {
                return Color4B{static_cast<uint8_t>(40 * i), static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 16),
                               static_cast<uint8_t>(x < 16 ? 255 : 128)};
            });
    }
    static std::string name(int i) { return "pic" + std::to_string(i) + ".png"; }
    static std::vector<std::string> names(int n) {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i) v.push_back(name(i));
        return v;
    }
    TextureCache& cache() { return TextureCache::shared(); }
    TexturePreloader& preloader() { return cache().preloader(); }
    // Steps until the preloader has nothing left (bounded: a worker that
    // never finishes fails the test rather than hanging it).
    void finish() {
        for (int i = 0; i < 2000 && !preloader().idle(); ++i) {
            preloader().step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        preloader().step(0.01);
        ASSERT_TRUE(preloader().idle());
    }
};

TEST_F(Preload, WithoutAWorkerEachStepMakesAtLeastOneWholeTextureAndNoneAhead) {
    preloader().setThreaded(false);
    preloader().request(names(3));
    EXPECT_EQ(cache().size(), 0u);  // nothing happens until a frame steps it
    preloader().step(0);             // a zero budget still makes progress
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_TRUE(cache().isCached(name(0)));
    preloader().step(0);
    preloader().step(0);
    EXPECT_EQ(cache().size(), 3u);
    EXPECT_TRUE(preloader().idle());
    preloader().setThreaded(true);
}

TEST_F(Preload, AWorkerDecodesAndTheCacheHandsOutThePreloadedTexture) {
    preloader().request(names(4));
    finish();
    ASSERT_EQ(cache().size(), 4u);
    Ptr<Texture> t = cache().get(name(2));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 32);
    EXPECT_EQ(t->height(), 16);
    EXPECT_NE(t->glName(), 0u);
    EXPECT_EQ(cache().get(name(2)).get(), t.get());
}

TEST_F(Preload, APreloadedPictureDrawsTheSamePixelsAsOneLoadedCold) {
    auto frame = [this] {
        Ptr<Sprite> s = Sprite::create(name(1));
        s->setPosition(200, 200);
        s->setScale(6);
        s->setRotation(12);
        show({s});
        std::vector<Color4B> px;
        for (int y = 140; y < 260; y += 3)
            for (int x = 90; x < 310; x += 3) px.push_back(pixel(x, y));
        return px;
    };
    std::vector<Color4B> cold = frame();
    cache().purge();
    preloader().request({name(1)});
    finish();
    ASSERT_TRUE(cache().isCached(name(1)));
    EXPECT_EQ(frame(), cold);
}

TEST_F(Preload, AMissingNameIsLoggedOnceAndTheRestStillArrive) {
    preloader().request({name(0), "nowhere.png", name(1)});
    finish();
    EXPECT_TRUE(cache().isCached(name(0)));
    EXPECT_TRUE(cache().isCached(name(1)));
    size_t mentions = 0;
    for (const auto& l : logLines) mentions += l.find("nowhere.png") != std::string::npos;
    EXPECT_EQ(mentions, 1u);
    EXPECT_FALSE(cache().get("nowhere.png"));
    mentions = 0;
    for (const auto& l : logLines) mentions += l.find("nowhere.png") != std::string::npos;
    EXPECT_EQ(mentions, 1u);
}

TEST_F(Preload, LeavingMidPreloadDropsTheRestAndLoadsColdAsBefore) {
    preloader().setThreaded(false);
    preloader().request(names(4));
    preloader().step(0);
    ASSERT_EQ(cache().size(), 1u);
    preloader().cancel();  // the screen moved on before the rest was ready
    preloader().step(1);
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_TRUE(preloader().idle());
    Ptr<Texture> cold = cache().get(name(3));
    ASSERT_TRUE(cold);
    EXPECT_EQ(cold->width(), 32);
    preloader().setThreaded(true);
}

TEST_F(Preload, ANewerRequestReplacesWhatAnOlderOneStillHadQueued) {
    preloader().setThreaded(false);
    preloader().request({name(0), name(1)});
    preloader().request({name(2)});
    preloader().step(1);
    preloader().step(1);
    EXPECT_TRUE(cache().isCached(name(2)));
    EXPECT_FALSE(cache().isCached(name(0)));
    EXPECT_FALSE(cache().isCached(name(1)));
    preloader().setThreaded(true);
}

TEST_F(Preload, MovingOnKeepsWhatTheNextScreenNeedsAndWhatIsInUse) {
    Ptr<Texture> inUse = cache().get(name(0));  // a sprite of the current screen holds it
    cache().get(name(1));                        // only the cache holds these two
    cache().get(name(2));
    cache().keepOnly({name(2), name(3)});
    EXPECT_TRUE(cache().isCached(name(0)));
    EXPECT_FALSE(cache().isCached(name(1)));
    EXPECT_TRUE(cache().isCached(name(2)));
    EXPECT_FALSE(cache().isCached(name(3)));  // named, but never loaded: nothing made up
    inUse.reset();
    cache().keepOnly({});
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(Preload, PreparingTheNextScreenKeepsWhatTheShowingOneMayStillLoad) {
    // A screen may load some of its pictures lazily, after it has named the
    // screen that follows it: those must survive that request.
    cache().get(name(0));  // the showing screen's, not in use yet
    cache().get(name(1));  // an earlier screen's, held by nobody
    cache().prepareNext({name(0)}, {name(2), name(3)});
    finish();
    EXPECT_TRUE(cache().isCached(name(0)));
    EXPECT_FALSE(cache().isCached(name(1)));
    EXPECT_TRUE(cache().isCached(name(2)));
    EXPECT_TRUE(cache().isCached(name(3)));
}

TEST_F(Preload, WarmingUpTheDriverFinishesAndLeavesNothingOnScreen) {
    Ptr<Sprite> s = Sprite::create(name(0));
    s->setPosition(100, 100);
    int calls = 0;
    while (!renderer->warmUp(0) && calls < 1000) ++calls;
    EXPECT_LT(calls, 1000);
    EXPECT_TRUE(renderer->warmUp(0));  // and stays done
    show({s});
    // The corner the warm-up draws in is cleared by the frame like any other.
    EXPECT_TRUE(colorNear(pixel(0, 0), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(1, 1), {0, 0, 0, 255}, 0));
}

}  // namespace
}  // namespace pc::test
