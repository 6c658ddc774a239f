// The shared pointers an activity publishes follow its nodes while the
// activity runs and read null once its scene has been replaced, so the state
// dump (and any later reader) never touches a freed node.
#include <functional>

#include "activities/dressup/puppy_dresssup_view.h"
#include "activities/teeth/teeth_clean_view.h"
#include "app/globals_json.h"
#include "screens/level_screen.h"
#include "tests/game/shell/shell_fixture.h"

namespace pc::test {
namespace {

struct Published {
    const char* scene;
    std::function<Ptr<Scene>()> create;
    const char* global;  // dump name; an array's entries are all checked
    std::function<bool()> set;  // every pointer of this global reads non-null
    std::function<bool()> cleared;
};

// Entries first..last of an array of pointers all live, or all null.
template <class T, size_t N>
bool all(const WeakPtr<T> (&arr)[N], int first, int last, bool live) {
    for (int i = first; i <= last; ++i)
        if (bool(arr[i]) != live) return false;
    return true;
}

class SharedPointers : public ShellTest, public ::testing::WithParamInterface<Published> {};

TEST_P(SharedPointers, ReadNullOnceTheirSceneIsReplaced) {
    const Published& c = GetParam();
    h.run(c.create());
    h.advance(0.5);
    ASSERT_TRUE(c.set()) << c.global << " not published by " << c.scene;
    EXPECT_FALSE(game::globalsJson()[c.global].is_null());

    h.stage().replaceScene(LevelScreen::createScene());
    h.frames(2);
    EXPECT_TRUE(c.cleared()) << c.global << " still points into " << c.scene;
    const auto dumped = game::globalsJson()[c.global];
    if (dumped.is_array()) {
        for (const auto& v : dumped) EXPECT_TRUE(v.is_null()) << c.global;
    } else {
        EXPECT_TRUE(dumped.is_null()) << c.global;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Activities, SharedPointers,
    ::testing::Values(
        Published{"Teeth_Clean_View", [] { return Teeth_Clean_View::createScene(); }, "TCV_Hand",
                  [] { return all(TCV_Hand, 1, 6, true); }, [] { return all(TCV_Hand, 0, 7, false); }},
        Published{"Teeth_Clean_View", [] { return Teeth_Clean_View::createScene(); }, "TCV_stn",
                  [] { return bool(TCV_stn); }, [] { return !TCV_stn; }},
        Published{"Puppy_Dresssup_View", [] { return Puppy_Dresssup_View::createScene(); }, "Puppy_Dresssup_Hand",
                  [] { return bool(Puppy_Dresssup_Hand); }, [] { return !Puppy_Dresssup_Hand; }},
        Published{"Puppy_Dresssup_View", [] { return Puppy_Dresssup_View::createScene(); },
                  "Puppy_Dresssup_Setting", [] { return bool(Puppy_Dresssup_Setting); },
                  [] { return !Puppy_Dresssup_Setting; }}),
    [](const auto& info) { return std::string(info.param.global); });

}  // namespace
}  // namespace pc::test
