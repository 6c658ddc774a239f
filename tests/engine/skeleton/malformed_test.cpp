// Faulty files: every one is reported as one line naming the file and the
// reason, and gives an empty skeleton that draws nothing and knows no
// animation. The parse entry points are checked on the buffers directly.
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_json.h"
#include "tests/engine/skeleton/fixture.h"

namespace pc::test {
namespace {

using SkeletonFaults = SkeletonFiles;

constexpr const char* kOneBone = R"({"bones": [{"name": "root"}]})";

struct SkeletonFault {
    const char* json;
    const char* reason;  // part of the logged line
};

// Bones must be listed parent first, so a parent that comes later, or a bone naming itself, gets
// the same reason as an unknown one. A rotation of 1e300 is valid JSON and fits a double but not a
// float, and has to be refused rather than turned into infinity. Names used by slots and timelines
// must exist, and key times may neither be negative nor run backwards.
TEST(SkeletonJson, FaultsGiveOneReason) {
    const SkeletonFault cases[] = {
        {"", "not valid JSON"},
        {"{\"bones\": [", "not valid JSON"},
        {"[1, 2]", "top level"},
        {"{}", "'bones' is missing"},
        {R"({"bones": []})", "'bones' is empty"},
        {R"({"bones": {"name": "root"}})", "not an array"},
        {R"({"bones": [7]})", "bone 0 is not an object"},
        {R"({"bones": [{"x": 1}]})", "'name' is missing"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "used twice"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "not an earlier bone"},
        {R"({"bones": [{"name": "a", "parent": "a"}]})", "not an earlier bone"},
        {R"({"bones": [{"name": "a", "x": "12"}]})", "'x' is not a number"},
        {R"({"bones": [{"name": "a", "rotation": 1e300}]})", "out of range"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "unknown bone 'b'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s"}]})", "'bone' is missing"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
         "unknown attachment 'x'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "12345"}]})", "rrggbb"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "gg0000"}]})",
         "not hexadecimal"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": [1, 1]}]})", "four numbers"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
            "attachments": [{"name": "p", "width": -1, "height": 2}]}]})", "negative size"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
            "attachments": [{"name": "p", "width": 1}]}]})", "'height' is missing"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
            "attachments": [{"name": "p", "width": 1, "height": 1}, {"name": "p", "width": 1, "height": 1}]}]})",
         "appears twice"},
        {R"({"bones": [{"name": "a"}], "animations": []})", "'animations' is not an object"},
        {R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"b": {}}}}})", "unknown bone 'b'"},
        {R"({"bones": [{"name": "a"}], "animations": {"A": {"slots": {"s": {}}}}})", "unknown slot 's'"},
        {R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"a": {"rotate": [{"value": 1}]}}}}})",
         "'time' is missing"},
        {R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"a": {"rotate":
            [{"time": 1}, {"time": 0.5}]}}}}})", "out of time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"a": {"scale": [{"time": -1}]}}}}})",
         "negative time"},
        {R"({"bones": [{"name": "a"}], "animations": {"A": {"bones": {"a": {"translate":
            [{"time": 0, "curve": "bezier"}]}}}}})", "unknown curve 'bezier'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "animations": {"A": {"slots": {"s": {"attachment": [{"time": 0, "name": "z"}]}}}}})",
         "has no attachment 'z'"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a reason left by the previous one cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(parseSkeletonJson(c.json, error).has_value()) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << "\n  gave: " << error;
        // The reason ends up inside a single log line, so it must not contain a line break, even
        // when the JSON itself spans several lines.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Unclosed brackets nested 200000 deep would exhaust the stack of a parser that recurses without a
// limit; the second string starts the nesting inside a bone's field, after a normal beginning. The
// parser must return with a reason in both cases. Only a non-empty reason is asked for, as its
// wording is not fixed here.
TEST(SkeletonJson, HostileInputIsRefused) {
    const std::string deep(200000, '[');
    const std::string deepInBones = R"({"bones": [{"name": "a", "x": )" + std::string(100000, '[');
    // The NUL is appended as a char to a std::string, which keeps it and the text after it. Inside
    // one literal, conversion from a C string would end there.
    const std::string withNul = std::string(R"({"bones": [{"name": "a)") + '\0' + R"("}]})";
    for (const std::string& bytes : {deep, deepInBones, withNul, std::string("\xff\xfe{\"bones\"")}) {
        std::string error;
        EXPECT_FALSE(parseSkeletonJson(bytes, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(SkeletonJson, DefaultsAndBothColourForms) {
    std::string error;
    // Hex colours are read in pairs as red, green, blue and alpha, so "ff800040" gives green 0x80
    // = 128 and alpha 0x40 = 64, each divided by 255. The unknown key "extra" is ignored, and a
    // negative scale is accepted.
    auto d = parseSkeletonJson(R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "scaleY": -1}],
        "slots": [{"name": "s", "bone": "b", "color": "ff800040", "extra": true},
                  {"name": "t", "bone": "root", "color": [2, 0.5, 0, -1], "attachment": null}]})",
                               error);
    ASSERT_TRUE(d) << error;
    // Parents are stored as indices into the bone list, so 0 is the root here.
    EXPECT_EQ(d->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(d->bones[1].scaleX, 1);
    EXPECT_FLOAT_EQ(d->bones[1].scaleY, -1);
    EXPECT_NEAR(d->slots[0].color.g, 128 / 255.f, 1e-6);
    EXPECT_NEAR(d->slots[0].color.a, 64 / 255.f, 1e-6);
    // Float colours are kept as written, outside 0..1 too.
    EXPECT_FLOAT_EQ(d->slots[1].color.r, 2);
    EXPECT_FLOAT_EQ(d->slots[1].color.a, -1);
    // An explicit null means that no attachment is shown, stored as index -1.
    EXPECT_EQ(d->slots[1].attachment, -1);
    EXPECT_TRUE(d->animations.empty());
}

struct AtlasFault {
    const char* atlas;
    const char* reason;
};

// A region must fit its page as stored. At 8 with width 9 it ends at 17, past 16. The 16 x 2
// region at (0, 4) would fit upright, but turned it is 2 across and 16 down and ends at 20. Lines
// are counted from 1.
TEST(SkeletonAtlas, FaultsNameTheLine) {
    const AtlasFault cases[] = {
        {"", "no page"},
        {"# only a comment\n\n", "no page"},
        {"region a 0 0 1 1\n", "line 1: region before any page"},
        {"page p.png 16 16\nregion a 0 0 1\n", "line 2: region needs"},
        {"page p.png 16\n", "line 1: page needs"},
        {"page p.png 16 x\n", "positive whole numbers"},
        {"page p.png 0 16\n", "positive whole numbers"},
        {"page p.png 16 16 blurry\n", "linear or nearest"},
        {"page p.png 16 16\nregion a 0 0 1.5 1\n", "four whole numbers"},
        {"page p.png 16 16\nregion a 8 8 9 1\n", "does not lie inside"},
        {"page p.png 16 16\nregion a 0 4 16 2 rotate\n", "does not lie inside"},
        {"page p.png 16 16\nregion a -1 0 2 2\n", "does not lie inside"},
        {"page p.png 16 16\nregion a 0 0 0 2\n", "does not lie inside"},
        {"page p.png 16 16\nregion a 0 0 2 2 flip\n", "unknown region flag"},
        {"page p.png 16 16\nregion a 0 0 2 2\nregion a 2 2 2 2\n", "line 3: region 'a' appears twice"},
        {"page p.png 16 16\nsize 16 16\n", "line 2: unknown line 'size'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseAtlas(c.atlas, error).has_value()) << c.atlas;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.atlas << "\n  gave: " << error;
    }
}

TEST(SkeletonAtlas, PagesRegionsAndFlags) {
    std::string error;
    // Covers a Windows line end, spaces around a line and a comment between pages. A region
    // belongs to the latest page above it. Region b is stored 3 across and 6 down from (1, 2), so
    // it ends at (4, 8), exactly on the lower edge of its 8 x 8 page.
    auto a = parseAtlas("page one.png 32 16\r\n  region a 0 0 32 16  \n# c\npage two.png 8 8 nearest\n"
                        "region b 1 2 6 3 rotate\n",
                        error);
    ASSERT_TRUE(a) << error;
    ASSERT_EQ(a->pages.size(), 2u);
    EXPECT_TRUE(a->pages[0].linear);
    EXPECT_FALSE(a->pages[1].linear);
    const AtlasRegion* b = a->findRegion("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->page, 1);
    EXPECT_TRUE(b->rotate);
    // Width and height stay those of the upright picture; they are not swapped for a turned
    // region.
    EXPECT_EQ(b->width, 6);
    EXPECT_EQ(b->height, 3);
    EXPECT_EQ(a->findRegion("c"), nullptr);
}

// One of the two files is at fault and the other is good, so the log line can be pinned to the
// right name.
struct FileFault {
    const char* what;
    const char* jsonName;
    const char* json;  // nullptr: the file is not written
    const char* atlasName;
    const char* atlas;
    const char* logged;  // the file named in the log line
};

TEST_F(SkeletonFaults, BadFilesGiveAnEmptySkeleton) {
    const FileFault cases[] = {
        {"missing skeleton", "none.json", nullptr, "ok.atlas", kFixtureAtlas, "none.json"},
        {"missing atlas", "ok.json", kFixtureJson, "none.atlas", nullptr, "none.atlas"},
        {"broken JSON", "bad.json", "{\"bones\": [{\"name\": ", "ok.atlas", kFixtureAtlas, "bad.json"},
        {"bad bone", "bad.json", R"({"bones": [{"name": 3}]})", "ok.atlas", kFixtureAtlas, "bad.json"},
        {"binary junk", "bad.json", "\x89PNG\r\n\x1a\n\0\0", "ok.atlas", kFixtureAtlas, "bad.json"},
        {"broken atlas", "ok.json", kFixtureJson, "bad.atlas", "page x.png 1\n", "bad.atlas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases reuse bad.json with the same atlas. Clearing the log and purging the cache
        // keeps each count and each load independent of the case before.
        logs_.clear();
        SkeletonCache::shared().purge();
        if (c.json) write(c.jsonName, c.json);
        if (c.atlas) write(c.atlasName, c.atlas);
        auto sk = SkeletonAnimation::createWithFiles(c.jsonName, c.atlasName);
        ASSERT_TRUE(sk);
        EXPECT_TRUE(sk->isEmpty());
        EXPECT_TRUE(sk->getSlots().empty());
        EXPECT_TRUE(sk->getBones().empty());
        EXPECT_TRUE(sk->findSlots("spot").empty());
        EXPECT_FLOAT_EQ(sk->getAnimationDuration("Swing"), 0);
        EXPECT_FALSE(sk->setAnimation(0, "Swing", true));
        EXPECT_FALSE(sk->addAnimation(0, "Swing", true, 0));
        // Stepping an empty skeleton must be harmless, since callers receive an object and not
        // null when loading fails.
        sk->update(0.5f);
        EXPECT_EQ(sk->getCurrentAnimationName(0), "");
        EXPECT_EQ(sk->resourceName(), c.jsonName);
        // The bad file is the fault, reported once; names asked of the empty
        // skeleton it leaves are not new faults.
        EXPECT_EQ(logsWith({c.logged}), 1);
        EXPECT_EQ(logs_.size(), 1u) << "the fault alone";
        // A failed load is not kept, so creating the skeleton again reads the files anew.
        EXPECT_FALSE(SkeletonCache::shared().isCached(c.jsonName, c.atlasName));
    }
}

// Both spot slots use "dot" and "bar", yet each missing region is logged once, not once per
// attachment.
TEST_F(SkeletonFaults, RegionMissingFromTheAtlasDropsOnlyItsAttachments) {
    write("short.atlas", "page fixture.png 64 32\nregion body 0 0 40 20\n");
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "short.atlas");
    EXPECT_FALSE(sk->isEmpty());
    EXPECT_EQ(logsWith({"fixture.json", "'dot'", "short.atlas"}), 1);
    EXPECT_EQ(logsWith({"'bar'"}), 1);
    // The attachment is still found and shown, but page -1 marks it as having no picture. The body
    // keeps its page, index 0.
    EXPECT_EQ(sk->findSlot("spot")->shownAttachment()->page, -1);
    EXPECT_EQ(sk->findSlot("body")->shownAttachment()->page, 0);
}

TEST_F(SkeletonFaults, GoodFilesAreReadOnceAndShared) {
    auto a = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    EXPECT_TRUE(SkeletonCache::shared().isCached("fixture.json", "fixture.atlas"));
    // The file is spoilt after the first load, so b can only be good if it came from the cache.
    // The equal addresses below show that both instances use the same asset.
    write("fixture.json", "not json any more");
    auto b = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    EXPECT_EQ(&a->asset(), &b->asset());
    EXPECT_EQ(b->typeName(), "SkeletonAnimation");
    // After a purge the file is read again; live instances keep their data.
    SkeletonCache::shared().purge();
    auto c = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    EXPECT_TRUE(c->isEmpty());
    // The purge drops only the cache's hold on the asset; a still has it, so the bad file read for
    // c cannot affect it.
    EXPECT_FALSE(a->isEmpty());
    EXPECT_FLOAT_EQ(a->getAnimationDuration("Swing"), 2);
}

}  // namespace
}  // namespace pc::test
