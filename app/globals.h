// The game's shared state: plain process-wide variables with their initial
// values, and the publication pointers through which an activity's delayed
// callbacks reach its control panel and hint overlays. The pointers are weak:
// they do not own, keep pointing at a live node until the scene is built
// again, and read null once their node is destroyed (a replaced scene never
// leaves one dangling). Nothing here is persisted.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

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

extern pc::WeakPtr<Hand_Indication> CR_Hand[10];
extern pc::WeakPtr<Trelli_Setting_Panal> CR_Setting;
extern pc::WeakPtr<Hand_Indication> DV_Hand[8];
extern pc::WeakPtr<Trelli_Setting_Panal> DV_stn;
extern pc::WeakPtr<Hand_Indication> TCV_Hand[8];
extern pc::WeakPtr<Trelli_Setting_Panal> TCV_stn;
extern pc::WeakPtr<Hand_Indication> EP_Hand;
extern pc::WeakPtr<Trelli_Setting_Panal> EP_stn;
extern pc::WeakPtr<Hand_Indication> EP_Hand_2;
extern pc::WeakPtr<Trelli_Setting_Panal> EP_stn_2;
extern pc::WeakPtr<Hand_Indication> JV_Hand;
extern pc::WeakPtr<Trelli_Setting_Panal> JV_stn;
extern pc::WeakPtr<Hand_Indication> MP_Hand;
extern pc::WeakPtr<Trelli_Setting_Panal> MP_stn;
extern pc::WeakPtr<Hand_Indication> SB_Hand;
extern pc::WeakPtr<Trelli_Setting_Panal> SB_stn;
extern pc::WeakPtr<Hand_Indication> HM_Hand;
extern pc::WeakPtr<Trelli_Setting_Panal> HM_stn;
extern pc::WeakPtr<Hand_Indication> FP_Hand;
extern pc::WeakPtr<Trelli_Setting_Panal> FP_stn;
extern pc::WeakPtr<Hand_Indication> FJ_Hand;
extern pc::WeakPtr<Trelli_Setting_Panal> FJ_stn;
extern pc::WeakPtr<Hand_Indication> XJ_Hand;
extern pc::WeakPtr<Trelli_Setting_Panal> XJ_stn;
extern pc::WeakPtr<Hand_Indication> Puppy_Dresssup_Hand;
extern pc::WeakPtr<Trelli_Setting_Panal> Puppy_Dresssup_Setting;
extern pc::WeakPtr<PHand_Indication> Cls_HandIndi;
extern pc::WeakPtr<Trelli_Setting_Panal> BathV1;
extern pc::WeakPtr<PHand_Indication> Cls_HandIndi2;
extern pc::WeakPtr<Trelli_Setting_Panal> BathV2_stn;
extern pc::WeakPtr<Trelli_Setting_Panal> CV_stn;
extern pc::WeakPtr<PixelCollision> CV_Color;

namespace pc::game {

// Every global back to its initial value (a test starts as a fresh process).
void resetGlobals();

}  // namespace pc::game
