// The game's shared state: plain process-wide variables with their initial
// values, and the publication pointers through which an activity's delayed
// callbacks reach its control panel and hint overlays. The pointers do not
// own; they keep their old value after their scene is gone and are
// overwritten when the scene is built again. Nothing here is persisted.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

class Hand_Indication;
class Trelli_Setting_Panal;
class PHand_Indication;
class PixelCollision;

extern int isSelectedLevel;
extern int dressupNextVar;
extern int open_check;
extern bool RateUsManage;
extern float StoreiconadX;
extern float StoreiconadY;
extern unsigned int Stop_SFX;
extern bool View_Done_Check;
extern unsigned int Sandwich_Burger_Value;
extern int Color_PainSelection;
extern int Prev_Level;
extern float hair_value;
extern bool LockManange;
extern float IPHONESCALE;
extern float IPHONEHEIGHT;
extern pc::Size ResolutionSize;
extern float Device_Resosultion_Height;

extern Hand_Indication* CR_Hand[10];
extern Trelli_Setting_Panal* CR_Setting;
extern Hand_Indication* DV_Hand[8];
extern Trelli_Setting_Panal* DV_stn;
extern Hand_Indication* TCV_Hand[8];
extern Trelli_Setting_Panal* TCV_stn;
extern Hand_Indication* EP_Hand;
extern Trelli_Setting_Panal* EP_stn;
extern Hand_Indication* EP_Hand_2;
extern Trelli_Setting_Panal* EP_stn_2;
extern Hand_Indication* JV_Hand;
extern Trelli_Setting_Panal* JV_stn;
extern Hand_Indication* MP_Hand;
extern Trelli_Setting_Panal* MP_stn;
extern Hand_Indication* SB_Hand;
extern Trelli_Setting_Panal* SB_stn;
extern Hand_Indication* HM_Hand;
extern Trelli_Setting_Panal* HM_stn;
extern Hand_Indication* FP_Hand;
extern Trelli_Setting_Panal* FP_stn;
extern Hand_Indication* FJ_Hand;
extern Trelli_Setting_Panal* FJ_stn;
extern Hand_Indication* XJ_Hand;
extern Trelli_Setting_Panal* XJ_stn;
extern Hand_Indication* Puppy_Dresssup_Hand;
extern Trelli_Setting_Panal* Puppy_Dresssup_Setting;
extern PHand_Indication* Cls_HandIndi;
extern Trelli_Setting_Panal* BathV1;
extern PHand_Indication* Cls_HandIndi2;
extern Trelli_Setting_Panal* BathV2_stn;
extern Trelli_Setting_Panal* CV_stn;
extern PixelCollision* CV_Color;

namespace pc::game {

// Every global back to its initial value (a test starts as a fresh process).
void resetGlobals();

}  // namespace pc::game
