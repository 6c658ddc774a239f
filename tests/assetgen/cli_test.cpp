// The assetgen command: exit codes and the lines it prints for a broken
// manifest and for a pack with a missing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tests/assetgen/pack_fixture.h"

namespace pc::assetgen {
namespace {

namespace fs = std::filesystem;

// What one run of the tool gave: its exit code, or -1 when there is none, and all the text it
// printed.
struct Outcome {
    int status;
    std::string output;
};

// Runs the tool through the shell, which splits args at spaces, so paths passed in must not
// contain any. 2>&1 joins the error stream to the normal one, because popen reads only the latter
// and the tests look for error lines.
Outcome run(const std::string& args) {
    std::string cmd = std::string(PC_ASSETGEN_TOOL) + " " + args + " 2>&1";
    Outcome r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // Not a limit on line length: fgets returns a longer line in pieces of up to 511 characters,
    // and they are joined again in output.
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    int raw = pclose(p);
    // pclose gives a wait status and not the exit code; on Linux an exit code of 2 arrives as 512.
    // A tool ended by a signal has no exit code and becomes -1, which no test expects.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(Command, ABrokenManifestLineStopsWithFileLineAndReason) {
    fs::path dir = fs::temp_directory_path() / "assetgen_cli_test";
    fs::create_directories(dir);
    fs::path manifest = dir / "manifest";
    test::writeBytes(manifest, "# Screen: A\npng A.png 10x10\npng B.png 10 x 10\n");
    Outcome r = run("--manifest " + manifest.string() + " --out " + (dir / "out").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(manifest.string() + ":3: bad size"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "out" / "A.png"));  // nothing is written from a broken manifest
    fs::remove_all(dir);
}

TEST(Command, CheckListsEachMissingNameAndFails) {
    std::string pack = test::copyOfSmallPack("cli");
    // The manifest is put beside the copied pack, not in it, and names just the files this test is
    // about.
    fs::path manifest = fs::path(pack).parent_path() / "cli.manifest";
    test::writeBytes(manifest, "png Toy%d.png [1-3] 64x48\nmp3 \"Panel Entry.mp3\" cue=whoosh\n");
    fs::remove(fs::path(pack) / "Panel Entry.mp3");
    Outcome bad = run("--manifest " + manifest.string() + " --check " + pack);
    // 1 stands for a pack with problems, as against 2 for a broken manifest or wrong usage.
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("Panel Entry.mp3: missing\n"), std::string::npos) << bad.output;
    // The sound is still missing, but this manifest no longer asks for it, so the same folder
    // passes. Toy%d.png with [1-3] stands for three files, hence "all 3 assets".
    test::writeBytes(manifest, "png Toy%d.png [1-3] 64x48\n");
    Outcome good = run("--manifest " + manifest.string() + " --check " + pack);
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("all 3 assets"), std::string::npos) << good.output;
}

TEST(Command, AnUnknownArtNameIsAManifestError) {
    fs::path dir = fs::temp_directory_path() / "assetgen_cli_art";
    fs::create_directories(dir);
    fs::path manifest = dir / "manifest";
    test::writeBytes(manifest, "# Screen: A\npng A.png 10x10 art=tooth\npng B.png 10x10 art=tooth+unicorn\n");
    Outcome r = run("--manifest " + manifest.string() + " --out " + (dir / "out").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(manifest.string() + ":3: art=tooth+unicorn: unknown art name 'unicorn'"), std::string::npos)
        << r.output;
    fs::remove_all(dir);
}

// Without the art set, or with a damaged one, nothing is written and one
// line says what is wrong; a missing set names the command that installs it.
TEST(Command, AMissingOrDamagedArtSetStopsTheGenerator) {
    fs::path dir = fs::temp_directory_path() / "assetgen_cli_artset";
    // Pictures left by a run that stopped early would upset the checks below that A.png and B.png
    // do not exist.
    fs::remove_all(dir);
    fs::path set = dir / "set" / "node_modules" / "@twemoji" / "svg";
    fs::create_directories(set);
    fs::path manifest = dir / "manifest";
    test::writeBytes(manifest, "# Screen: A\npng A.png 40x40 art=tooth\npng B.png 40x40 shape=ellipse\n");
    // The same manifest and output folder serve all three runs; only the state of the art set
    // changes, from no folder, to a set without its picture, to a picture cut short.
    std::string gen = "--manifest " + manifest.string() + " --out " + (dir / "out").string();

    Outcome missing = run("--art " + (dir / "none").string() + " " + gen);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("is missing in " + (dir / "none").string() +
                                  "; run: cmake --build <build folder> --target artset"),
              std::string::npos)
        << missing.output;
    // One newline means one line, although the manifest asks for two pictures.
    EXPECT_EQ(std::count(missing.output.begin(), missing.output.end(), '\n'), 1) << missing.output;
    // B.png needs no art, yet it is not made either. This has to be checked before the third run,
    // which does write it.
    EXPECT_FALSE(fs::exists(dir / "out" / "B.png"));

    // With this file the set is found, so the complaint moves on to the picture that art=tooth
    // needs.
    test::writeBytes(set / "package.json", "{\"name\": \"@twemoji/svg\", \"version\": \"15.0.0\"}");
    Outcome noFile = run("--art " + (dir / "set").string() + " " + gen);
    EXPECT_EQ(noFile.status, 1);
    EXPECT_NE(noFile.output.find("is damaged: 1f9b7.svg is missing or empty"), std::string::npos) << noFile.output;

    // The file is present and not empty, so it gets past the previous complaint and fails when it
    // is read: the text stops inside the path element.
    test::writeBytes(set / "1f9b7.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 36 36\"><path d=");
    Outcome broken = run("--art " + (dir / "set").string() + " " + gen);
    // One failed picture is enough for exit code 1, even though B.png is written.
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("A.png: art 1f9b7 (" + (set / "1f9b7.svg").string() + ")"), std::string::npos)
        << broken.output;
    EXPECT_FALSE(fs::exists(dir / "out" / "A.png"));
    EXPECT_TRUE(fs::exists(dir / "out" / "B.png"));  // the others are still made
    fs::remove_all(dir);
}

// Sheets of the build's pack for a person to look at, left in the build
// tree (tests/assetgen/contact_sheet/); not compared with anything.
TEST(Command, ContactSheetsOfTheBuildsPackAreWritten) {
    fs::path out = fs::path(PC_TEST_OUTPUT_DIR) / "contact_sheet";
    // Sheets of an earlier run would satisfy the checks below even if this run wrote none. The new
    // ones are left in place at the end.
    fs::remove_all(out);
    fs::create_directories(out);
    Outcome r = run("--contact-sheet " + (out / "pack.png").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(out / "pack.png"));
    // The pack needs more than one sheet; the second takes the given name with -2 before the
    // extension.
    EXPECT_TRUE(fs::exists(out / "pack-2.png"));
}

// A folder's pictures (the stage pictures of the end-to-end scripts), its
// subfolders too; a folder without any is a failure, not an empty sheet.
TEST(Command, ContactSheetsOfAFolderOfPictures) {
    fs::path dir = fs::temp_directory_path() / "assetgen_cli_folder";
    fs::remove_all(dir);
    fs::create_directories(dir / "shots" / "more");
    fs::copy_file(fs::path(test::smallPack()) / "Toy1.png", dir / "shots" / "a.png");
    // One of the two pictures lies a folder deeper than the one named on the command line.
    fs::copy_file(fs::path(test::smallPack()) / "Backdrop.png", dir / "shots" / "more" / "b.png");
    Outcome r = run("--contact-sheet " + (dir / "sheet.png").string() + " --pictures " + (dir / "shots").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "sheet.png"));
    EXPECT_FALSE(fs::exists(dir / "sheet-2.png"));  // two pictures fit one sheet
    fs::create_directories(dir / "empty");
    Outcome none = run("--contact-sheet " + (dir / "none.png").string() + " --pictures " + (dir / "empty").string());
    // The command itself is well formed, so this is 1 and not the 2 of wrong usage.
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("no pictures"), std::string::npos) << none.output;
    EXPECT_FALSE(fs::exists(dir / "none.png"));
    // --pictures only says where the pictures come from; without --contact-sheet there is nothing
    // to write, and that counts as wrong usage.
    EXPECT_EQ(run("--pictures " + (dir / "shots").string()).status, 2);
    fs::remove_all(dir);
}

// In order: an unknown option, an option without its value, a folder that does not exist, and two
// options that exclude each other. Code 2 keeps these apart from a pack that was checked and found
// faulty, which gives 1.
TEST(Command, BadUsageExitsWithTwo) {
    EXPECT_EQ(run("--frobnicate").status, 2);
    EXPECT_EQ(run("--check").status, 2);
    EXPECT_EQ(run("--check /no/such/folder").status, 2);
    EXPECT_EQ(run("--out a --check b").status, 2);
}

}  // namespace
}  // namespace pc::assetgen
