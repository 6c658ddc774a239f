/*
 * Keeps a menu item's enabled and selected state and shows it through one of three stacked
 * sprites. The state setters change a flag and then call the virtual refresh(), which makes
 * exactly one sprite visible. load() and refresh() work on the sprites that init() makes, so
 * init() has to run before a picture is loaded.
 */
#include "engine/ui/menu_item.h"

#include "engine/scene/sprite.h"

namespace pc {

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void MenuItem::setEnabled(bool on) {
    enabled_ = on;
    // A disabled item gives up its selection, so enabling it again shows the normal picture and
    // not a leftover pressed one.
    if (!on) selected_ = false;
    refresh();
}

void MenuItem::selected() {
    selected_ = true;
    refresh();
}

void MenuItem::unselected() {
    selected_ = false;
    refresh();
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item: keep it alive until it returns.
    Ptr<Node> self(this);
    // A copy is run, so a callback that calls setCallback() does not replace the function while it
    // executes.
    auto cb = callback_;
    cb(this);
}

MenuItemImage::MenuItemImage() = default;

bool MenuItemImage::init() {
    normal_ = Sprite::create();
    selected_ = Sprite::create();
    disabled_ = Sprite::create();
    for (Sprite* s : {normal_.get(), selected_.get(), disabled_.get()}) {
        s->setAnchorPoint(Vec2(0, 0));
        addChild(Ptr<Node>(s));
    }
    return true;
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected, Callback cb) {
    return create(normal, selected, "", std::move(cb));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback cb) {
    Ptr<MenuItemImage> item = createNode<MenuItemImage>();
    item->load(normal, selected, disabled);
    item->setCallback(std::move(cb));
    return item;
}

void MenuItemImage::load(const std::string& normal, const std::string& selected, const std::string& disabled) {
    normalFile_ = normal;
    normal_->setTexture(normal);
    if (!selected.empty()) selected_->setTexture(selected);
    if (!disabled.empty()) disabled_->setTexture(disabled);
    setContentSize(normal_->getContentSize());
    refresh();
}

void MenuItemImage::refresh() {
    // refresh() is reachable through the state setters before init() has made the sprites.
    if (!normal_) return;
    bool showDisabled = !isEnabled() && disabled_->hasPicture();
    bool showSelected = isEnabled() && isSelected() && selected_->hasPicture();
    disabled_->setVisible(showDisabled);
    selected_->setVisible(showSelected);
    normal_->setVisible(!showDisabled && !showSelected);
}

}  // namespace pc
