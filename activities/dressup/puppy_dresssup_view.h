// Puppy_Dresssup_View: activity 7, dressing the puppy up. The puppy, built
// from separate body-part sprites, stands on the left; a category panel
// (collar, hat, goggles, dress, shoes) slides in on the right. A category
// swaps it for an item panel of ten items on two pages; tapping an item
// flies its thumbnail onto the puppy and puts the piece on (one piece per
// category, so a new item replaces the old one), tapping the worn item
// takes it off. Once every category has had something put on, the
// completion burst plays and the control panel shows its next button.
#pragma once

#include <array>
#include <string>

#include "activities/dressup/dressup_catalog.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace pc {
class Scene;
class Sprite;
class Button;
class ScrollView;
class Touch;
class KeyListener;
struct Event;
}  // namespace pc
class Hand_Indication;
class Trelli_Setting_Panal;
class Watch_Ad_Popup;

class Puppy_Dresssup_View : public pc::Layer {
public:
    static constexpr int K = pc::game::dressup::kCategories;
    static constexpr int N = pc::game::dressup::kItems;

    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Puppy_Dresssup_View> create();
    bool init() override;
    std::string className() const override { return "Puppy_Dresssup_View"; }
    std::string typeName() const override { return "Puppy_Dresssup_View"; }

    // --- building -----------------------------------------------------------
    void Characer_Create();
    void Side_Panel_Create();  // the item panel
    void Main_Panel_Create();  // the category panel

    // --- panel motion -------------------------------------------------------
    void Main_Panel_Entry();
    void Main_Panel_Exit();
    void Side_Panel_Entry();
    void Side_Panel_Exit();

    // --- the child's steps --------------------------------------------------
    void Main_Panel_Event(pc::Node* sender, pc::Widget::TouchEventType type);
    void Next_Prev_Function();
    void Reset_Side_Panel();
    void Apply_Function();
    void View_Complete();
    bool onTouchesBegan(pc::Touch* touch, pc::Event* event);

    void Touch_Enable();
    void Touch_Disable();
    void KeyBackON();

    // --- state, read by tests and the hints ---------------------------------
    int selectedCategory() const { return category_; }
    // 0 = nothing of category k selected.
    int selectedItem(int k) const { return valid(k) ? selected_[k] : 0; }
    int page() const { return page_; }
    bool wornOnce(int k) const { return valid(k) && worn_[k]; }
    bool completed() const { return completed_; }

    // --- nodes (owned by the scene graph) -----------------------------------
    pc::Node* character = nullptr;
    std::array<pc::Sprite*, K + 1> wornPiece{};  // [k], 1..5
    pc::Node* itemPanel = nullptr;
    std::array<pc::Sprite*, N + 1> itemSlot{};  // [n], 1..10
    std::array<pc::Sprite*, N + 1> lockIcon{};  // [n], in its slot
    pc::Sprite* pageDown = nullptr;
    pc::Sprite* pageUp = nullptr;
    pc::Sprite* closeButton = nullptr;
    pc::Node* categoryPanel = nullptr;
    pc::ScrollView* categoryList = nullptr;
    std::array<pc::Button*, K + 1> categoryButton{};  // [k]
    Watch_Ad_Popup* watchPopup = nullptr;
    Trelli_Setting_Panal* setting = nullptr;
    Hand_Indication* hand = nullptr;

    // Timings (seconds) and places (design units), as the scene plays them.
    static constexpr float kPanelSlide = 0.5f;
    static constexpr float kMainEntryDelay = 0.5f;
    static constexpr float kSideEntryDelay = 0.6f;
    static constexpr float kPagesAfterEntry = 0.51f;
    static constexpr float kItemBlock = 1.0f;
    static constexpr float kInputBlock = 1.0f;
    static constexpr float kKeysOn = 2.0f;
    static constexpr float kFlight = 0.2f;
    static constexpr float kPanelOutX = 200;
    static constexpr float kMainInX = -250;
    static constexpr float kSideInX = -260;

private:
    static bool valid(int k) { return k >= 1 && k <= K; }
    // The item tap (step 1 of a touch); false when no shown slot was hit.
    bool tapItem(pc::Vec2 inPanel);
    // Page and close buttons (steps 2 to 4 of a touch).
    void tapPanelButtons(pc::Vec2 inPanel);
    void wear(int k, int n);
    void showLocks();
    void unlocked(int k, int n);

    int category_ = 1;
    std::array<int, K + 1> selected_{};
    int tapped_ = 0;
    int page_ = 1;
    std::array<bool, K + 1> worn_{};
    bool completed_ = false;
    pc::KeyListener* keys_ = nullptr;
};
