// The shared sound cues and the random praise.
#include <map>

#include "common/sound_cues.h"
#include "engine/scene/scene.h"
#include "tests/game/shell/shell_fixture.h"

namespace pc::test {
namespace {

using SoundCuesTest = ShellTest;

TEST_F(SoundCuesTest, EachCuePlaysItsFileOnceWithPlainParameters) {
    struct Case {
        void (*cue)();
        const char* file;
    };
    const Case cases[] = {{TAP_SOUND, "button_press.mp3"},
                          {PanalCome_SOUND, "Panel_Entry.mp3"},
                          {PanalOut_SOUND, "Tool_Exit.mp3"}};
    for (const Case& c : cases) {
        c.cue();
        auto ids = effectsOf(c.file);
        // Each case names a different file, so the count stays at 1 even though effects from
        // earlier cases remain on record.
        ASSERT_EQ(ids.size(), 1u) << c.file;
        auto e = rec().effect(ids[0]);
        ASSERT_TRUE(e.has_value()) << c.file;
        EXPECT_FALSE(e->loop);
        EXPECT_EQ(e->pitch, 1.0f);
        EXPECT_EQ(e->pan, 0.0f);
        EXPECT_EQ(e->gain, 1.0f);
    }
}

TEST_F(SoundCuesTest, ASecondPraiseCutsTheFirstOff) {
    Appriciation();
    // Stop_SFX holds the id of the latest praise, and the next call overwrites it, so the first id
    // is copied here.
    unsigned first = Stop_SFX;
    // Without a real first id, the inequality below would pass even if the first call had started
    // nothing.
    ASSERT_NE(first, 0u);
    h.frames(1);
    Appriciation();
    unsigned second = Stop_SFX;
    ASSERT_NE(second, first);
    EXPECT_EQ(audio->effectState(first), EffectState::Stopped);
    EXPECT_EQ(audio->effectState(second), EffectState::Playing);
    auto e = rec().effect(second);
    ASSERT_TRUE(e.has_value());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(e->file.rfind("Appriciation_", 0), 0u) << e->file;
}

TEST_F(SoundCuesTest, PraiseDrawsEachOfTheSevenVoicesUniformly) {
    constexpr int kDraws = 7000;
    std::map<std::string, int> seen;
    for (int i = 0; i < kDraws; ++i) {
        Appriciation();
        seen[rec().effect(Stop_SFX)->file]++;
    }
    // This must come before the loop below, where looking up a file that was never drawn would
    // insert it with a count of 0.
    ASSERT_EQ(seen.size(), 7u);
    for (int i = 1; i <= 7; ++i) {
        int n = seen[game::kPraiseFiles[i]];
        // 1000 expected each; 5 standard deviations is about 155.
        EXPECT_NEAR(n, kDraws / 7, 155) << game::kPraiseFiles[i];
    }
}


TEST_F(SoundCuesTest, APacedCueStartsAgainOnlyOnceTheOneBeforeHasPlayedOut) {
    auto scene = Scene::create();
    auto pacer = Node::create();
    Node* p = pacer.get();
    scene->addChild(pacer);
    h.run(scene);
    // 0.5 s of pacing: asked every frame for 1.1 s, it plays at 0, 0.5 and 1.0 s.
    std::vector<int> playedOn;
    for (int frame = 0; frame < 66; ++frame) {
        const auto id = game::playPaced(p, "MP_towel_rub.mp3", 0.5f);
        // The result is empty on frames where the cue is held back; otherwise it is the id of the
        // newest effect of that file.
        if (id) {
            playedOn.push_back(frame);
            EXPECT_EQ(*id, effectsOf("MP_towel_rub.mp3").back());
        }
        h.frames(1);
    }
    // At 60 frames a second, 0.5 s is 30 frames; the next start would fall on frame 90, beyond the
    // 66 asked.
    EXPECT_EQ(playedOn, (std::vector<int>{0, 30, 60}));
    EXPECT_EQ(effectsOf("MP_towel_rub.mp3").size(), 3u);
}

}  // namespace
}  // namespace pc::test
