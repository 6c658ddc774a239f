/*
 * Creates sprites, sets them up and hands them to a parent. addPicture uses the position as given;
 * addScaledPicture converts its point first.
 */
#include "common/pictures.h"

#include "app/design_space.h"
#include "common/design_point.h"
#include "engine/scene/sprite.h"

namespace pc::game {

Sprite* addPicture(Node* parent, const std::string& file, const std::string& name, Vec2 at, int z, bool visible) {
    auto s = file.empty() ? Sprite::create() : Sprite::create(file);
    s->setName(name);
    s->setPosition(at);
    s->setVisible(visible);
    parent->addChild(s, z);
    return s.get();
}

Sprite* addScaledPicture(Node* parent, const std::string& file, Vec2 at) {
    auto s = Sprite::create(file);
    s->setPosition(design(at));
    // Width and height take separate factors, so the picture may be stretched.
    s->setScale(POSX(), POSY());
    parent->addChild(s);
    return s.get();
}

}  // namespace pc::game
