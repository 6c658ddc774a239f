/*
 * Defines the process-wide variables with their starting values, and a reset that restores them.
 * The two lists are kept in step by hand: a new global, or a changed starting value, has to be
 * entered both in its definition and in resetGlobals. The weak pointers start null and own
 * nothing, so clearing them does not destroy a node.
 */
#include "app/globals.h"

#include <algorithm>

int isSelectedLevel = 1;
int dressupNextVar = 0;
int open_check = 0;
bool RateUsManage = false;
float StoreiconadX = 0;
float StoreiconadY = 0;
unsigned int Stop_SFX = 0;
bool View_Done_Check = false;
unsigned int Sandwich_Burger_Value = 0;
int Color_PainSelection = 0;
int Prev_Level = 0;
float hair_value = 0;
bool LockManange = false;
float IPHONESCALE = 1.0f;
float IPHONEHEIGHT = 0.0f;
pc::Size ResolutionSize{0, 0};
// Zero means not known yet: GetBannerHeight leaves the scale alone until launch has stored the
// real height.
float Device_Resosultion_Height = 0;

// The array sizes are repeated in the extern declarations of globals.h and must agree with them,
// or the code does not compile.
pc::WeakPtr<Hand_Indication> CR_Hand[10] = {};
pc::WeakPtr<Trelli_Setting_Panal> CR_Setting;
pc::WeakPtr<Hand_Indication> DV_Hand[8] = {};
pc::WeakPtr<Trelli_Setting_Panal> DV_stn;
pc::WeakPtr<Hand_Indication> TCV_Hand[8] = {};
pc::WeakPtr<Trelli_Setting_Panal> TCV_stn;
pc::WeakPtr<Hand_Indication> EP_Hand;
pc::WeakPtr<Trelli_Setting_Panal> EP_stn;
pc::WeakPtr<Hand_Indication> EP_Hand_2;
pc::WeakPtr<Trelli_Setting_Panal> EP_stn_2;
pc::WeakPtr<Hand_Indication> JV_Hand;
pc::WeakPtr<Trelli_Setting_Panal> JV_stn;
pc::WeakPtr<Hand_Indication> MP_Hand;
pc::WeakPtr<Trelli_Setting_Panal> MP_stn;
pc::WeakPtr<Hand_Indication> SB_Hand;
pc::WeakPtr<Trelli_Setting_Panal> SB_stn;
pc::WeakPtr<Hand_Indication> HM_Hand;
pc::WeakPtr<Trelli_Setting_Panal> HM_stn;
pc::WeakPtr<Hand_Indication> FP_Hand;
pc::WeakPtr<Trelli_Setting_Panal> FP_stn;
pc::WeakPtr<Hand_Indication> FJ_Hand;
pc::WeakPtr<Trelli_Setting_Panal> FJ_stn;
pc::WeakPtr<Hand_Indication> XJ_Hand;
pc::WeakPtr<Trelli_Setting_Panal> XJ_stn;
pc::WeakPtr<Hand_Indication> Puppy_Dresssup_Hand;
pc::WeakPtr<Trelli_Setting_Panal> Puppy_Dresssup_Setting;
pc::WeakPtr<PHand_Indication> Cls_HandIndi;
pc::WeakPtr<Trelli_Setting_Panal> BathV1;
pc::WeakPtr<PHand_Indication> Cls_HandIndi2;
pc::WeakPtr<Trelli_Setting_Panal> BathV2_stn;
pc::WeakPtr<Trelli_Setting_Panal> CV_stn;
pc::WeakPtr<PixelCollision> CV_Color;

namespace pc::game {

// Only isSelectedLevel and IPHONESCALE go back to 1; the other plain values return to zero or
// false.
void resetGlobals() {
    isSelectedLevel = 1;
    dressupNextVar = 0;
    open_check = 0;
    RateUsManage = false;
    StoreiconadX = StoreiconadY = 0;
    Stop_SFX = 0;
    View_Done_Check = false;
    Sandwich_Burger_Value = 0;
    Color_PainSelection = 0;
    Prev_Level = 0;
    hair_value = 0;
    LockManange = false;
    IPHONESCALE = 1.0f;
    IPHONEHEIGHT = 0.0f;
    ResolutionSize = {0, 0};
    Device_Resosultion_Height = 0;
    // The bounds come from the arrays themselves, so a changed size needs no edit here.
    std::fill(std::begin(CR_Hand), std::end(CR_Hand), nullptr);
    std::fill(std::begin(DV_Hand), std::end(DV_Hand), nullptr);
    std::fill(std::begin(TCV_Hand), std::end(TCV_Hand), nullptr);
    // One chain for each pointer type: an assignment hands its left side on to the next, so
    // pointers to different classes are kept in separate chains.
    CR_Setting = DV_stn = TCV_stn = EP_stn = EP_stn_2 = JV_stn = MP_stn = SB_stn = HM_stn = FP_stn = FJ_stn =
        XJ_stn = Puppy_Dresssup_Setting = BathV1 = BathV2_stn = CV_stn = nullptr;
    EP_Hand = EP_Hand_2 = JV_Hand = MP_Hand = SB_Hand = HM_Hand = FP_Hand = FJ_Hand = XJ_Hand =
        Puppy_Dresssup_Hand = nullptr;
    Cls_HandIndi = Cls_HandIndi2 = nullptr;
    CV_Color = nullptr;
}

}  // namespace pc::game
