/*
 * Loads particle settings from plist files and dictionaries and checks the resulting config, the
 * texture and the log. Good files must give their exact values without logging, and settings must
 * survive being written to XML and read back. A missing picture is logged but leaves a working
 * system, while a bad file gives a system that never emits and logs one reason. Files are found by
 * bare name because the fixture puts both the fixture folder and its temporary folder on the asset
 * path.
 */
#include <fstream>

#include "tests/engine/particles/particle_fixture.h"

using namespace pc;
using pc::test::ParticleTest;

namespace {
class Loading : public ParticleTest {};
}  // namespace

TEST_F(Loading, GravityFileGivesItsSettings) {
    auto ps = ParticleSystem::create("gravity.plist");
    const ParticleConfig& c = ps->config();
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.emissionRate, 20);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.life.variance, 0.25f);
    EXPECT_FLOAT_EQ(c.angle.value, 90);  // written as <integer>
    EXPECT_EQ(c.gravity, Vec2(5, -200));
    EXPECT_FLOAT_EQ(c.tangentialAccel.value, -4);
    EXPECT_EQ(c.positionVariance, Vec2(8, 2));
    EXPECT_EQ(c.startColor, (Color4F{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(c.startColorVariance.g, 0.1f);
    // kSameAsStart is a marker, not a size, and has to come through loading unchanged.
    EXPECT_FLOAT_EQ(c.endSize.value, ParticleConfig::kSameAsStart);
    EXPECT_FLOAT_EQ(c.endSpin.value, 180);
    EXPECT_EQ(c.positionType, PositionType::Relative);
    EXPECT_EQ(c.blend, BlendFunc::additive());
    ASSERT_NE(ps->getTexture(), nullptr);
    // The picture generated in SetUp() is 4 by 4, so the width shows that a real image was
    // decoded.
    EXPECT_EQ(ps->getTexture()->width(), 4);
    EXPECT_EQ(ps->resourceName(), "gravity.plist");
    EXPECT_TRUE(ps->isActive());
    EXPECT_TRUE(logs_.empty());
}

TEST_F(Loading, RadialFileGivesItsSettingsAndDerivesTheRate) {
    auto ps = ParticleSystem::create("radial.plist");
    const ParticleConfig& c = ps->config();
    EXPECT_EQ(c.mode, EmitterMode::Radial);
    EXPECT_FLOAT_EQ(c.startRadius.value, 50);
    EXPECT_FLOAT_EQ(c.startRadius.variance, 5);
    EXPECT_FLOAT_EQ(c.endRadius.value, 0);
    EXPECT_FLOAT_EQ(c.rotatePerSecond.variance, 10);
    EXPECT_EQ(c.positionType, PositionType::Grouped);
    EXPECT_EQ(c.blend, BlendFunc::normal());
    // No rate in the file: just fast enough to stay full (12 alive, 3 s each).
    EXPECT_FLOAT_EQ(c.emissionRate, 4);
}

TEST_F(Loading, WrittenSettingsReadBackTheSame) {
    ParticleConfig c = ParticleSystem::create("gravity.plist")->config();
    // The loaded file supplies the bulk of the values; these changes add the radial fields,
    // another position type and a blend pair picked by separate factors, so those paths are
    // written and read too.
    c.mode = EmitterMode::Radial;
    c.positionType = PositionType::Grouped;
    c.rotatePerSecond = {45, 5};
    c.endRadius = {10, 2};
    c.blend = {blend::kSrcAlpha, blend::kOneMinusDstColor};
    // The explicit length keeps the trailing zero byte, which a plain literal would lose. Together
    // with the non-ASCII first byte it shows that binary data survives the trip through XML text.
    c.textureData = std::string("\x89PNG\0", 5);
    PlistValue written = writeParticleConfig(c);
    PlistValue parsed = PlistValue::parse(written.toXml());
    ParticleConfig back;
    std::string reason;
    ASSERT_TRUE(readParticleConfig(parsed, back, reason)) << reason;
    // Comparing the written forms covers each field the writer emits in one step. A field it left
    // out would be missing from both sides, so the blend and picture data are also compared
    // directly below.
    EXPECT_EQ(writeParticleConfig(back), written);
    EXPECT_EQ(back.blend, c.blend);
    EXPECT_EQ(back.textureData, c.textureData);
}

TEST_F(Loading, EmbeddedPictureIsUsedWhenTheNamedOneIsMissing) {
    std::string png;
    ASSERT_TRUE(Files::readAll((tmp_ / "spark.png").string(), png));
    PlistValue d = PlistValue::makeDict();
    // The data is the fixture's own 4 by 4 picture, so a height of 4 means the embedded copy was
    // decoded.
    d.set("texture", "not_there.png").set("textureData", PlistValue::makeData(png));
    auto ps = ParticleSystem::createWithDict(d, "embedded.plist");
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->height(), 4);
}

TEST_F(Loading, MissingPictureIsLoggedAndTheSystemStillRuns) {
    PlistValue d = PlistValue::makeDict();
    d.set("texture", "not_there.png").set("emissionRate", 60);
    auto ps = ParticleSystem::createWithDict(d, "nopic.plist");
    EXPECT_EQ(ps->getTexture(), nullptr);
    EXPECT_TRUE(logged("nopic.plist", "not_there.png"));
    // Emission does not depend on the texture: 60 per second gives one particle a frame, 10 in
    // all.
    run(*ps, 10);
    EXPECT_EQ(ps->getParticleCount(), 10u);

    // Naming no picture at all is logged with its own message, told apart from the earlier line by
    // the file name.
    auto unnamed = ParticleSystem::createWithDict(PlistValue::makeDict(), "plain.plist");
    EXPECT_EQ(unnamed->getTexture(), nullptr);
    EXPECT_TRUE(logged("plain.plist", "no picture named"));
}

// One broken input and the log text it must produce. The strings are held by value because dict()
// returns temporaries that would be gone by the time the test runs.
struct BadFile {
    const char* name;
    std::string file;  // a fixture, or written from `text` when that is set
    std::string text;
    std::string reason;  // part of the logged line
};

class BadFiles : public ParticleTest, public ::testing::WithParamInterface<BadFile> {};

// Two seconds of updates, a reset and another second must all leave the system empty, so a failed
// load cannot be revived by restarting it. Exactly one log line means the reason is given at load
// and not repeated by later updates.
TEST_P(BadFiles, GiveAnEmptySystemAndOneLoggedReason) {
    const BadFile& b = GetParam();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // create() reads it.
    if (!b.text.empty()) std::ofstream(tmp_ / b.file) << b.text;
    auto ps = ParticleSystem::create(b.file);
    ASSERT_NE(ps, nullptr);
    run(*ps, 120);
    ps->resetSystem();
    run(*ps, 60);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(logs_.size(), 1u);
    // The check for an empty log keeps the failure message from indexing logs_[0] when nothing was
    // logged.
    EXPECT_TRUE(logged(b.file, b.reason)) << (logs_.empty() ? "" : logs_[0]);
}

// Wraps the body in a well-formed plist, so the key in the row is the only thing wrong with the
// file.
static std::string dict(const std::string& body) {
    return "<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Rows with empty text name a fixture, except Missing, whose file must not exist. The reasons are
// matched as substrings: Truncated asks only for the word that introduces a line number, while the
// rows for a bad key also pin the key's name, so a change to those messages has to be made here
// too.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    ::testing::Values(
        BadFile{"Missing", "absent.plist", "", "file not found"},
        BadFile{"Truncated", "truncated.plist", "", "line "},
        BadFile{"WrongType", "wrong_type.plist", "", "key 'speed': expected a number"},
        BadFile{"TopIsArray", "array.plist", "<plist><array/></plist>", "expected a dict"},
        BadFile{"ShortColour", "colour.plist",
                dict("<key>endColor</key><array><real>1</real><real>1</real></array>"),
                "key 'endColor': expected an array of four numbers"},
        BadFile{"UnknownMode", "mode.plist", dict("<key>mode</key><string>spiral</string>"),
                "key 'mode': unknown value 'spiral'"},
        BadFile{"ModeNotString", "mode2.plist", dict("<key>mode</key><integer>1</integer>"),
                "key 'mode': expected a string"},
        BadFile{"TooMany", "many.plist", dict("<key>maxParticles</key><integer>99999999</integer>"),
                "key 'maxParticles': must be 1..10000"},
        BadFile{"NegativeRate", "rate.plist", dict("<key>emissionRate</key><real>-3</real>"),
                "key 'emissionRate': must not be negative"},
        BadFile{"BadBlend", "blend.plist", dict("<key>blendSource</key><string>glow</string>"),
                "key 'blendSource': unknown blend factor 'glow'"},
        BadFile{"TextureNotString", "tex.plist", dict("<key>texture</key><true/>"),
                "key 'texture': expected a string"},
        BadFile{"FutureFormat", "v2.plist", dict("<key>formatVersion</key><integer>2</integer>"),
                "key 'formatVersion': version 2 is not supported"}),
    [](const auto& info) { return std::string(info.param.name); });
