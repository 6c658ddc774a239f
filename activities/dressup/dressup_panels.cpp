// The dress-up's two side panels: the category panel (a scroll list of five
// category buttons) and the item panel (ten slots on two pages, page and
// close buttons), how they slide, and how the item panel fills a page.
#include <algorithm>

#include "activities/dressup/dressup_bounce.h"
#include "activities/dressup/dressup_locks.h"
#include "activities/dressup/puppy_dresssup_view.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/pictures.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

using namespace pc;
using namespace pc::game::dressup;
using pc::game::addScaledPicture;
using pc::game::design;
using pc::game::kEndless;

namespace {

// Both panels keep their parts at fixed design places and only the layer moves sideways. A slot at
// x 920 shows at 920 - 260 = 660 with the item panel in and at 920 + 200 = 1120 with it out, so
// weigh a change here against kSideInX, kMainInX and kPanelOutX.
constexpr float kPanelX = 920;
constexpr float kPanelY = 512;
constexpr float kItemPanelScaleX = 1.13f;
constexpr float kCategoryPanelScaleY = 0.98f;
// Five heights serve ten slots: item 6 gives (6 - 1) % 5 = 0 and lands at 800, just where item 1
// sits. The two pages overlap, so only one of them may be visible at a time.
constexpr float kSlotY[kItemsPerPage] = {800, 650, 500, 350, 200};
constexpr Vec2 kPageDownAt{915, 115};
constexpr Vec2 kPageUpAt{915, 910};
constexpr Vec2 kCloseAt{810, 890};
constexpr Vec2 kLockInSlot{50, 50};
// Opacity doubles as the enabled state of a page button: a tap counts only at 255, so this value
// both greys the button and shuts it.
constexpr uint8_t kDimmed = 150;
constexpr Size kListSize{165, 700};
constexpr Vec2 kListAt{844, 160};
constexpr float kButtonX = 75;
constexpr float kButtonTop = 660;
constexpr float kButtonGap = 18;
constexpr int kListRows = 6;  // inner height in thumbnails
constexpr float kPageBounce = 0.15f;
constexpr float kSelectedBounce = 0.2f;
constexpr float kSelectedBounceAfter = 0.5f;

std::string mainThumb(int k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "PDV_Main_Thumb_%d.png", k);
    return buf;
}

// Stopping a squash midway leaves the node at some in-between scale, hence the reset. Stopping
// also brings the running-action count to zero, which is what lets a category button be tapped
// again.
void restBounce(Node* n) {
    n->stopAllActions();
    n->setScale(1.0f);
}

// Slide a panel layer to x, with the easing and the sound of that slide.
void slidePanel(Node* layer, float x, bool easeOut, void (*sound)(), float wait = 0) {
    Ptr<ActionInterval> move = MoveTo::create(Puppy_Dresssup_View::kPanelSlide, design(Vec2(x, 0)));
    Ptr<FiniteTimeAction> eased;
    if (easeOut)
        eased = EaseBackOut::create(move);
    else
        eased = EaseBackIn::create(move);
    // The sound is tied to the slide and not to the wait, so a delayed panel stays silent until it
    // moves. The wait is itself an action on the layer, so the panel already counts as busy before
    // it starts to slide.
    auto withSound = Spawn::create({eased, CallFunc::create([sound] { sound(); })});
    if (wait > 0)
        layer->runAction(Sequence::create({DelayTime::create(wait), withSound}));
    else
        layer->runAction(withSound);
}

void panelEntrySound() { pc::game::playCue("Panel_Entry.mp3"); }

}  // namespace

void Puppy_Dresssup_View::Side_Panel_Create() {
    auto layer = Layer::create();
    layer->setPosition(design({kPanelOutX, 0}));
    itemPanel = layer.get();
    addChild(layer);

    auto bg = addScaledPicture(itemPanel, "PDV_Main_Panel.png", {kPanelX, kPanelY});
    bg->setScaleX(kItemPanelScaleX * POSX());
    for (int n = 1; n <= N; ++n) {
        auto slot = Sprite::create();
        slot->setPosition(design({kPanelX, kSlotY[(n - 1) % kItemsPerPage]}));
        slot->setVisible(false);
        itemSlot[n] = slot.get();
        itemPanel->addChild(slot);
        // As a child of the slot the lock hides with it, and its place is in the slot's own units,
        // so it does not go through design().
        auto lock = Sprite::create("BA_watch_lock_smfp.png");
        lock->setPosition(kLockInSlot);
        lock->setVisible(false);
        lockIcon[n] = lock.get();
        slot->addChild(lock);
    }
    pageDown = addScaledPicture(itemPanel, "PDV_UP_Btn.png", kPageDownAt);
    pageDown->setFlippedY(true);
    pageUp = addScaledPicture(itemPanel, "PDV_UP_Btn.png", kPageUpAt);
    pageUp->setOpacity(kDimmed);
    closeButton = addScaledPicture(itemPanel, "Trelli_btn_Close.png", kCloseAt);
}

void Puppy_Dresssup_View::Main_Panel_Create() {
    auto layer = Layer::create();
    layer->setPosition(design({kPanelOutX, 0}));
    categoryPanel = layer.get();
    addChild(layer, 3);

    auto bg = addScaledPicture(categoryPanel, "PDV_Main_Panel.png", {kPanelX, kPanelY});
    bg->setScaleY(kCategoryPanelScaleY * POSY());

    auto list = ScrollView::create(kListSize, ScrollView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setAnchorPoint(Vec2(0, 0));  // placed by its bottom-left corner, inside the panel
    list->setPosition(design(kListAt));
    categoryList = list.get();
    categoryPanel->addChild(list);

    float h = 0;
    for (int k = 1; k <= K; ++k) {
        auto button = Button::create(mainThumb(k));
        if (k == 1) {
            h = button->getContentSize().height;
            categoryList->setInnerContainerSize(Size(kListSize.width, kListRows * h));
        }
        // The tag is how Main_Panel_Event learns which category was tapped; it must stay the
        // 1-based k.
        button->setTag(k);
        button->setPressedActionEnabled(false);
        button->setPosition(Vec2(kButtonX, kButtonTop - (h + kButtonGap) * static_cast<float>(k - 1)));
        button->addTouchEventListener([this](Node* sender, Widget::TouchEventType type) { Main_Panel_Event(sender, type); });
        auto back = Sprite::create("PDV_Back_Icon.png");
        Size c = button->getContentSize();
        back->setPosition(Vec2(c.width / 2, c.height / 2));
        button->addChild(back, -1);
        categoryButton[k] = button.get();
        categoryList->addChild(button);
    }
    // Must come after the loop, since the entry rests every button in categoryButton and would
    // meet null pointers before that.
    Main_Panel_Entry();
}

// Resting the buttons ends the endless bounce of the category chosen last; with it still running,
// Main_Panel_Event would refuse that button when the child returns to it. The delay of 0.5 s
// equals kPanelSlide, so after a close the item panel has left before this one sets off.
void Puppy_Dresssup_View::Main_Panel_Entry() {
    for (int k = 1; k <= K; ++k) restBounce(categoryButton[k]);
    slidePanel(categoryPanel, kMainInX, true, panelEntrySound, kMainEntryDelay);
}

void Puppy_Dresssup_View::Main_Panel_Exit() { slidePanel(categoryPanel, kPanelOutX, true, panelEntrySound); }

void Puppy_Dresssup_View::Side_Panel_Exit() { slidePanel(itemPanel, kPanelOutX, false, PanalOut_SOUND); }

void Puppy_Dresssup_View::Side_Panel_Entry() {
    Main_Panel_Exit();
    Side_Panel_Exit();
    // The exit above runs from 0 to 0.5 s, the page is refilled at 0.51 s, and this entry slides
    // from 0.6 to 1.1 s. Keep kPanelSlide < kPagesAfterEntry < kSideEntryDelay, or the child sees
    // the slots change on screen.
    slidePanel(itemPanel, kSideInX, true, PanalCome_SOUND, kSideEntryDelay);
    page_ = 1;
    unschedule("Next_Prev_Function");
    scheduleOnce([this](float) { Next_Prev_Function(); }, "Next_Prev_Function", kPagesAfterEntry);
}

void Puppy_Dresssup_View::Main_Panel_Event(Node* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::Ended || !sender) return;
    // The item panel is busy from a category tap until it has arrived, which drops a second tap in
    // that time. A sender with an action is the category already chosen, still bouncing.
    if (itemPanel->getNumberOfRunningActions() > 0 || sender->getNumberOfRunningActions() > 0) return;
    int k = sender->getTag();
    if (!valid(k)) {
        PC_LOGW("dress-up: a category button with tag %d", k);
        return;
    }
    category_ = k;
    TAP_SOUND();
    // Rest all buttons first, then start the new bounce; the other way round would stop the mark
    // just set.
    for (int i = 1; i <= K; ++i) restBounce(categoryButton[i]);
    sender->runAction(squashBounce(0, kSelectedBounce, kEndless));
    Side_Panel_Entry();
}

void Puppy_Dresssup_View::Next_Prev_Function() {
    Reset_Side_Panel();
    page_ = std::clamp(page_, 1, 2);
    pageUp->setOpacity(page_ == 1 ? kDimmed : 255);
    pageDown->setOpacity(page_ == 2 ? kDimmed : 255);
    int first = firstItemOf(page_);
    for (int n = first; n < first + kItemsPerPage; ++n) {
        Sprite* slot = itemSlot[n];
        slot->setVisible(true);
        slot->setTexture(thumbName(category_, n));
        // This bounce lasts 2 * 0.15 = 0.3 s, and the selected slot's endless one, queued by
        // Reset_Side_Panel, waits 0.5 s, so the two do not pull at the scale together.
        slot->runAction(squashBounce(0, kPageBounce, 1));
    }
    showLocks();
}

void Puppy_Dresssup_View::Reset_Side_Panel() {
    for (int n = 1; n <= N; ++n) {
        Sprite* slot = itemSlot[n];
        restBounce(slot);
        slot->setRotation(0);
        slot->setVisible(false);
    }
    int sel = selected_[category_];
    // A selection of 0 means nothing is chosen and has no slot. The bounce is started even when
    // the selected item is on the other page; it then runs unseen until the next reset.
    if (validItem(sel))
        itemSlot[sel]->runAction(Sequence::create(
            {DelayTime::create(kSelectedBounceAfter), squashBounce(0, kSelectedBounce, kEndless)}));
}

void Puppy_Dresssup_View::showLocks() {
    for (int n = 1; n <= N; ++n) lockIcon[n]->setVisible(LockManange && isLocked(category_, n));
}

// Locks of another category need no redraw now, because Next_Prev_Function reads them afresh when
// that category is opened.
void Puppy_Dresssup_View::unlocked(int k, int) {
    if (k == category_) showLocks();
}
