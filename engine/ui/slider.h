// Slider: a track, a progress bar over it and a thumb, for a value between
// a minimum and a maximum.
//
// The slider is as big as its track; the value runs along its own x axis,
// so it works the same when the node is rotated (a vertical slider is one
// rotated by 90 degrees). A touch on the track or the thumb takes the value
// to the finger and follows it; every value change a touch makes (on press
// and on each move) calls the value-changed callback; setValue never does.
// A disabled slider takes no touch.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace pc {

class Sprite;

class Slider : public Widget {
public:
    using Callback = std::function<void(Node* sender)>;

    static Ptr<Slider> create(const std::string& track, const std::string& progress, const std::string& thumb);
    Slider();
    bool init() override;

    void setMinimumValue(float v);
    void setMaximumValue(float v);
    float getMinimumValue() const { return min_; }
    float getMaximumValue() const { return max_; }
    // Clamped to [min, max]; no callback.
    void setValue(float v);
    float getValue() const { return value_; }
    void setValueChangedCallback(Callback cb) { callback_ = std::move(cb); }
    // The thumb's share of the track, 0..1.
    float fraction() const;

    Sprite* getThumb() const { return thumb_.get(); }
    Sprite* getProgress() const { return progress_.get(); }
    bool hitTest(Vec2 world) const override;
    std::string typeName() const override { return "Slider"; }
    std::string resourceName() const override { return trackFile_; }

protected:
    bool onPress(Touch* t) override;
    void onDrag(Touch* t) override;

private:
    void load(const std::string& track, const std::string& progress, const std::string& thumb);
    void followTouch(Touch* t);
    void layout();

    Ptr<Sprite> track_, progress_, thumb_;
    std::string trackFile_;
    Size progressFull_;
    float min_ = 0, max_ = 100, value_ = 0;
    Callback callback_;
};

}  // namespace pc
