/*
 * Passes a touch on to the item under it: pressing selects, dragging moves the selection, and
 * lifting activates. selected_ carries the item from one handler to the next, and each selected()
 * is matched by an unselected().
 */
#include "engine/ui/menu.h"

#include "engine/scene/view.h"
#include "engine/ui/hit_test.h"

namespace pc {

Menu::Menu() {
    Size d = designSize();
    setContentSize(d);
    setIgnoreAnchorPointForPosition(true);
    setPosition(d.width / 2, d.height / 2);
}

Ptr<Menu> Menu::create() { return createNode<Menu>(); }

Ptr<Menu> Menu::create(std::initializer_list<Ptr<MenuItem>> items) {
    Ptr<Menu> m = create();
    // Null entries are skipped.
    for (const auto& i : items)
        if (i) m->addChild(i);
    return m;
}

MenuItem* Menu::itemAt(Vec2 world) const {
    if (!isShownInTree(this)) return nullptr;
    const auto& kids = getChildren();
    // Front-most first: later children of equal z draw on top.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isEnabled() && hitsNode(item, world)) return item;
    }
    return nullptr;
}

bool Menu::onPress(Touch* t) {
    selected_ = itemAt(t->getLocation());
    if (!selected_) return false;
    selected_->selected();
    return true;
}

// Sliding off every item clears the selection; sliding back selects again.
void Menu::onDrag(Touch* t) {
    MenuItem* now = itemAt(t->getLocation());
    if (now == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_ = now;
    if (selected_) selected_->selected();
}

void Menu::onRelease(Touch* t) {
    // The local pointer keeps the item alive during activate(), and selected_ is cleared
    // beforehand, so nothing in the menu is touched after the callback.
    Ptr<MenuItem> item = selected_;
    selected_ = nullptr;
    if (!item) return;
    item->unselected();
    // Only over the same item, and only if it is still shown and enabled.
    if (itemAt(t->getLocation()) == item.get()) item->activate();
}

// Restores the item's look without activating it.
void Menu::onCancel(Touch*) {
    if (selected_) selected_->unselected();
    selected_ = nullptr;
}

}  // namespace pc
