// Menu: a node holding menu items, with one touch listener for all of them.
//
// A menu covers the design space and sits at its centre by default, so item
// positions are offsets from the centre. Touch-began is taken when an
// enabled, visible item is under the finger (front-most item first) and the
// menu and every ancestor are shown. The item under the finger shows its
// selected picture while held (sliding onto another item selects that one),
// and the selected item's callback fires when the finger lifts over it. A hidden menu, item or ancestor never fires; nor does a
// disabled item or menu.
#pragma once

#include "engine/ui/menu_item.h"
#include "engine/ui/widget.h"

namespace pc {

class Menu : public Widget {
public:
    static Ptr<Menu> create();
    static Ptr<Menu> create(std::initializer_list<Ptr<MenuItem>> items);
    Menu();

    // The item under the point (design space), or null.
    MenuItem* itemAt(Vec2 world) const;
    bool hitTest(Vec2 world) const override { return itemAt(world) != nullptr; }
    std::string typeName() const override { return "Menu"; }

protected:
    bool onPress(Touch* t) override;
    void onDrag(Touch* t) override;
    void onRelease(Touch* t) override;
    void onCancel(Touch* t) override;

private:
    Ptr<MenuItem> selected_;
};

}  // namespace pc
