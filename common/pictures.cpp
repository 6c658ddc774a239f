#include "common/pictures.h"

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

}  // namespace pc::game
