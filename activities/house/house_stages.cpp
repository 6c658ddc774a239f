/*
 * Turns the stage counter into a stage and a step by searching kStageRanges: 20 gives Nails, step
 * 2; 17 lies in no range, so Finish, step 0.
 */
#include "activities/house/house_stages.h"

namespace pc::game::house {

House_Stage stageOf(int counter) {
    for (const Stage_Range& r : kStageRanges)
        if (counter >= r.first && counter <= r.last) return r.stage;
    return House_Stage::Finish;
}

int stepInStage(int counter) {
    for (const Stage_Range& r : kStageRanges)
        if (counter >= r.first && counter <= r.last) return counter - r.first;
    return 0;
}

}  // namespace pc::game::house
