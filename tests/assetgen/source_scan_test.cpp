// Asset names in the game's sources: the scanner itself on sample code, and
// every name the game's folders hold checked against the manifest, so a
// typo fails here rather than in a child's game.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/assetgen/pack_fixture.h"
#include "tools/assetgen/source_scan.h"

namespace pc::assetgen {
namespace {

namespace fs = std::filesystem;

// The scanner has to skip both comment styles, step over the quote in the character literal
// without taking it for the start of a string, and drop strings that name no asset, such as
// "Normal" and the log format. Four texts remain.
TEST(SourceScan, FindsAssetLiteralsOnly) {
    const std::string code = R"(
        // "Commented.png" is not code
        auto* bg = Sprite::create("TCV_Bg.png");   /* "Block.png" neither */
        playEffect("Panel Entry.mp3");
        sprintf(name, "Wembo_BathV1_Toy%d.png", k);
        char q = '"'; log("X=%0.2f");
        setAnimation(0, "Normal", true); std::string esc = "say \"hi\".png";
    )";
    auto found = assetLiterals(code);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].text, "TCV_Bg.png");
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[1].text, "Panel Entry.mp3");
    EXPECT_EQ(found[2].text, "Wembo_BathV1_Toy%d.png");
    // Escapes come back decoded: the sample has a backslash before each inner quote, the found
    // text has none.
    EXPECT_EQ(found[3].text, "say \"hi\".png");
}

// A literal with format fields counts as provided when some name fits it: "%s_Use_%d_%d.png" fits
// "PDV_Hat_Use_2_3.png", while "Tooy%d.png" fits nothing. Case matters, so "toy1.png" fails
// although "Toy1.png" is listed.
TEST(SourceScan, PatternsMatchWhatTheManifestCanProduce) {
    const std::vector<std::string> names = {"Toy1.png", "Toy2.png", "PDV_Hat_Use_2_3.png", "Dog.atlas"};
    const std::pair<const char*, bool> cases[] = {
        {"Toy1.png", true}, {"Toy9.png", false}, {"Toy%d.png", true}, {"Tooy%d.png", false},
        {"%s_Use_%d_%d.png", true}, {"%s_Thumb_%d_%d.png", false}, {"Dog.atlas", true}, {"toy1.png", false},
    };
    for (const auto& [literal, provided] : cases) EXPECT_EQ(literalProvided(literal, names), provided) << literal;
}

TEST(SourceScan, EveryAssetTheGameNamesIsInTheManifest) {
    Manifest m;
    ParseError error;
    // Must stop here on failure, since an empty name list would report every literal in the game.
    ASSERT_TRUE(loadManifest(PC_ASSETGEN_MANIFEST, m, error)) << error.reason;
    std::vector<std::string> names = manifestFileNames(m);
    int files = 0;
    for (const char* folder : {"app", "common", "screens", "activities"}) {
        fs::path root = fs::path(PC_SOURCE_ROOT) / folder;
        if (!fs::is_directory(root)) continue;  // folders arrive as the game is written
        for (const auto& f : fs::recursive_directory_iterator(root)) {
            std::string ext = f.path().extension().string();
            if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            // The check inside is an EXPECT, so one run lists all missing names with their file
            // and line.
            for (const auto& lit : assetLiterals(test::readBytes(f.path())))
                EXPECT_TRUE(literalProvided(lit.text, names))
                    << f.path().string() << ":" << lit.line << ": \"" << lit.text << "\" is not in the manifest";
        }
    }
    RecordProperty("source_files_scanned", files);
}

}  // namespace
}  // namespace pc::assetgen
