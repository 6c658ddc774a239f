// ProgressTimer: shows part of a sprite by a percentage, as a bar (growing
// from a midpoint along the axes of its change rate) or radially (a
// clockwise sweep from twelve o'clock around the midpoint).
//
// The percentage is a float clamped to 0..100. The timer owns its sprite
// (not as a child); its content size is the sprite's.
#pragma once

#include <vector>

#include "engine/scene/sprite.h"

namespace pc {

class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    static Ptr<ProgressTimer> create(const Ptr<Sprite>& sprite);
    explicit ProgressTimer(const Ptr<Sprite>& sprite);

    void setType(Type t);
    Type getType() const { return type_; }
    // Bar: the point the bar grows from; radial: the centre of the sweep.
    // Both in the sprite's unit square (0..1).
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    // Bar: 1 on an axis grows along it, 0 keeps that axis whole.
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return rate_; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverse_; }

    void setPercentage(float p);
    float getPercentage() const { return percentage_; }

    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(const Ptr<Sprite>& sprite);

    std::string typeName() const override { return "ProgressTimer"; }
    std::string resourceName() const override { return sprite_ ? sprite_->resourceName() : std::string(); }
    void draw(Renderer& r, const Affine& transform, uint32_t flags) override;

    // The shown polygon in the unit square (fan for radial, quad for bar),
    // recomputed when anything changes.
    const std::vector<Vec2>& shape() const { return shape_; }

private:
    void rebuild();
    void rebuildBar(float alpha);
    void rebuildRadial(float alpha);

    Ptr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    bool reverse_ = false;
    float percentage_ = 0;
    std::vector<Vec2> shape_;
    bool fan_ = false;
};

}  // namespace pc
