// Menu items: MenuItem carries the enabled flag, the selected state and the
// callback; MenuItemImage draws it with a normal, a selected and a disabled
// picture (the normal one stands in for a missing one). Items live in a Menu,
// which does their touch handling.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace pc {

class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // Shown while the finger is down over the item.
    virtual void selected();
    virtual void unselected();
    // The callback, when enabled.
    virtual void activate();

    std::string typeName() const override { return "MenuItem"; }

protected:
    MenuItem();
    virtual void refresh() {}

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemImage : public MenuItem {
public:
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     Callback cb = nullptr);
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback cb = nullptr);
    MenuItemImage();
    bool init() override;

    Sprite* getNormalImage() const { return normal_.get(); }
    Sprite* getSelectedImage() const { return selected_.get(); }
    Sprite* getDisabledImage() const { return disabled_.get(); }
    std::string typeName() const override { return "MenuItemImage"; }
    std::string resourceName() const override { return normalFile_; }

protected:
    void refresh() override;

private:
    void load(const std::string& normal, const std::string& selected, const std::string& disabled);

    Ptr<Sprite> normal_, selected_, disabled_;
    std::string normalFile_;
};

}  // namespace pc
