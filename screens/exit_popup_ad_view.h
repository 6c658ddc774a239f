// Exit_PopUp_Ad_View: "leave this activity?" over a paused activity, with
// the rectangle banner showing. Yes goes to the hub with an interstitial; no
// resumes the activity where it stopped and parks the popup out of view;
// more opens the ad side's page. The opener pauses the engine and the
// sounds first and adds the popup to its own layer.
#pragma once

#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace pc {
class Button;
class Sprite;
}  // namespace pc

class Exit_PopUp_Ad_View : public pc::Layer {
public:
    static pc::Ptr<Exit_PopUp_Ad_View> create();
    bool init() override;
    std::string className() const override { return "Exit_PopUp_Ad_View"; }
    std::string typeName() const override { return "Exit_PopUp_Ad_View"; }

    using TouchType = pc::Widget::TouchEventType;
    void touchEvent(pc::Node* sender, TouchType type);
    void Yes_touchEvent(pc::Node* sender, TouchType type);
    void No_touchEvent(pc::Node* sender, TouchType type);
    void More_touchEvent(pc::Node* sender, TouchType type);

    static constexpr const char* kPressSound = "button_press.mp3";
    static constexpr float kPanelDrop = 130;
    static constexpr float kButtonDrop = 90;
    static constexpr pc::Vec2 kParked{10000, 10000};

    pc::Button* backdrop = nullptr;
    pc::Sprite* panel = nullptr;
    pc::Button* yesButton = nullptr;
    pc::Button* noButton = nullptr;
    pc::Button* moreButton = nullptr;

private:
    void buildLayout();
    pc::Button* addButton(const char* file, pc::Vec2 at,
                          void (Exit_PopUp_Ad_View::*handler)(pc::Node*, TouchType));
    void park();

    float sx_ = 1, sy_ = 1;
    bool answered_ = false;
};
