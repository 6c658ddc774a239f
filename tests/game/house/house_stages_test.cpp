// The house's stage table: every stage counter the house passes through
// names the stage whose touches it takes, and the nails count through their
// range.
#include <gtest/gtest.h>

#include "activities/house/house_stages.h"

namespace pc::test {
namespace {

using game::house::House_Stage;

TEST(HouseStages, EachCounterNamesItsStageAndTheGapsAreTheFinish) {
    struct Case {
        int counter;
        House_Stage stage;
    };
    const Case cases[] = {
        {0, House_Stage::Walls},      {4, House_Stage::Walls},      {-1, House_Stage::Walls},
        {5, House_Stage::Finish},     {6, House_Stage::Roof},       {10, House_Stage::Roof},
        {11, House_Stage::Drilling},  {16, House_Stage::Drilling},  {17, House_Stage::Finish},
        {18, House_Stage::Nails},     {23, House_Stage::Nails},     {24, House_Stage::Finish},
        {25, House_Stage::Hammering}, {30, House_Stage::Hammering}, {31, House_Stage::Finish},
        {32, House_Stage::Painting},  {33, House_Stage::Finish},    {100, House_Stage::Finish},
    };
    for (const Case& c : cases) EXPECT_EQ(game::house::stageOf(c.counter), c.stage) << c.counter;
}

TEST(HouseStages, TheNailInHandIsTheCountIntoTheNailsRange) {
    for (int nail = 0; nail < 6; ++nail) EXPECT_EQ(game::house::stepInStage(18 + nail), nail);
    EXPECT_EQ(game::house::stepInStage(6), 0);
    EXPECT_EQ(game::house::stepInStage(10), 4);
    EXPECT_EQ(game::house::stepInStage(33), 0);
}

}  // namespace
}  // namespace pc::test
