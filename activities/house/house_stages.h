// The house's stages by its stage counter: one table of counter ranges that
// says what a touch picks up, what a move drops and where a drop that missed
// flies back to. The counter passes 5, 17, 24 and 31 inside the drop that
// ends a stage; those and every count from 33 on (the colouring, naming and
// feeding after the paint) are the finish.
#pragma once

#include <limits>

namespace pc::game::house {

enum class House_Stage { Walls, Roof, Drilling, Nails, Hammering, Painting, Finish };

struct Stage_Range {
    House_Stage stage;
    int first, last;  // counter values, both included
};

inline constexpr Stage_Range kStageRanges[] = {
    {House_Stage::Walls, std::numeric_limits<int>::min(), 4},
    {House_Stage::Roof, 6, 10},
    {House_Stage::Drilling, 11, 16},
    {House_Stage::Nails, 18, 23},
    {House_Stage::Hammering, 25, 30},
    {House_Stage::Painting, 32, 32},
};

// The stage of `counter`: its range in the table, else the finish.
House_Stage stageOf(int counter);
// How far into its stage's range `counter` is (0 at the first count; the
// nails count the nail in hand this way); 0 for the finish.
int stepInStage(int counter);

}  // namespace pc::game::house
