/*
 * Builds one JSON object from the current values of the shared globals. Plain variables are copied
 * in as numbers and booleans, while publication pointers pass through the `pointer` overloads,
 * singly or slot by slot through `pointers`, and come out as a class name or null. Nothing is
 * cached, so each call reads the globals afresh and changes none of them.
 */
#include "app/globals_json.h"

#include "app/globals.h"

namespace pc::game {
namespace {

// Each pointer is named by the class it holds, without including the folders
// above this one; a weak pointer reads null once its node is gone, so this
// never touches freed memory whatever scene the game is in.
template <class T>
nlohmann::json named(const WeakPtr<T>& p, const char* className) {
    // A default-constructed json is null, so a dead or unset pointer still yields a value and its
    // key stays in the dump.
    return p ? nlohmann::json(className) : nlohmann::json();
}
// The overload is chosen by the pointer's declared type, so the name reported is that type, not a
// derived class. A pointer to another class needs its own overload, placed above `pointers`, which
// calls them.
nlohmann::json pointer(const WeakPtr<Hand_Indication>& p) { return named(p, "Hand_Indication"); }
nlohmann::json pointer(const WeakPtr<Trelli_Setting_Panal>& p) { return named(p, "Trelli_Setting_Panal"); }
nlohmann::json pointer(const WeakPtr<PHand_Indication>& p) { return named(p, "PHand_Indication"); }
nlohmann::json pointer(const WeakPtr<PixelCollision>& p) { return named(p, "PixelCollision"); }

// N is deduced from the array's declaration, so a resized array needs no change here.
template <class T, size_t N>
nlohmann::json pointers(const WeakPtr<T> (&arr)[N]) {
    nlohmann::json a = nlohmann::json::array();
    // Null slots are pushed too, keeping index and slot aligned: if only CR_Hand[2] is live, the
    // result has ten entries and the name is at index 2.
    for (const auto& p : arr) a.push_back(pointer(p));
    return a;
}

}  // namespace

// The list is kept by hand: a global added to globals.h appears in the dump only once it gets a
// line here.
nlohmann::json globalsJson() {
    nlohmann::json g;
    g["isSelectedLevel"] = isSelectedLevel;
    g["dressupNextVar"] = dressupNextVar;
    g["open_check"] = open_check;
    g["RateUsManage"] = RateUsManage;
    g["StoreiconadX"] = StoreiconadX;
    g["StoreiconadY"] = StoreiconadY;
    g["Stop_SFX"] = Stop_SFX;
    g["View_Done_Check"] = View_Done_Check;
    g["Sandwich_Burger_Value"] = Sandwich_Burger_Value;
    g["Color_PainSelection"] = Color_PainSelection;
    g["Prev_Level"] = Prev_Level;
    g["hair_value"] = hair_value;
    g["LockManange"] = LockManange;
    g["IPHONESCALE"] = IPHONESCALE;
    g["IPHONEHEIGHT"] = IPHONEHEIGHT;
    // Two numbers in braces become a JSON array, width first, not an object.
    g["ResolutionSize"] = {ResolutionSize.width, ResolutionSize.height};
    g["Device_Resosultion_Height"] = Device_Resosultion_Height;
    g["CR_Hand"] = pointers(CR_Hand);
    g["CR_Setting"] = pointer(CR_Setting);
    g["DV_Hand"] = pointers(DV_Hand);
    g["DV_stn"] = pointer(DV_stn);
    g["TCV_Hand"] = pointers(TCV_Hand);
    g["TCV_stn"] = pointer(TCV_stn);
    g["EP_Hand"] = pointer(EP_Hand);
    g["EP_stn"] = pointer(EP_stn);
    g["EP_Hand_2"] = pointer(EP_Hand_2);
    g["EP_stn_2"] = pointer(EP_stn_2);
    g["JV_Hand"] = pointer(JV_Hand);
    g["JV_stn"] = pointer(JV_stn);
    g["MP_Hand"] = pointer(MP_Hand);
    g["MP_stn"] = pointer(MP_stn);
    g["SB_Hand"] = pointer(SB_Hand);
    g["SB_stn"] = pointer(SB_stn);
    g["HM_Hand"] = pointer(HM_Hand);
    g["HM_stn"] = pointer(HM_stn);
    g["FP_Hand"] = pointer(FP_Hand);
    g["FP_stn"] = pointer(FP_stn);
    g["FJ_Hand"] = pointer(FJ_Hand);
    g["FJ_stn"] = pointer(FJ_stn);
    g["XJ_Hand"] = pointer(XJ_Hand);
    g["XJ_stn"] = pointer(XJ_stn);
    g["Puppy_Dresssup_Hand"] = pointer(Puppy_Dresssup_Hand);
    g["Puppy_Dresssup_Setting"] = pointer(Puppy_Dresssup_Setting);
    g["Cls_HandIndi"] = pointer(Cls_HandIndi);
    g["BathV1"] = pointer(BathV1);
    g["Cls_HandIndi2"] = pointer(Cls_HandIndi2);
    g["BathV2_stn"] = pointer(BathV2_stn);
    g["CV_stn"] = pointer(CV_stn);
    g["CV_Color"] = pointer(CV_Color);
    return g;
}

}  // namespace pc::game
