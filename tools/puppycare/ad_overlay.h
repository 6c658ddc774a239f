// The ad simulator on screen. The top banner is a labelled "AD" strip of its
// configured pixel height at the top of the window; an interstitial, the
// app-open ad and a rewarded video are a labelled card over the whole
// window; the rating request is a small card. The overlay is a node tree of
// its own, outside every scene, so the game's tree and dump never see it.
//
// OverlayRenderer (forwarding_renderer.h) draws it above each frame. Only
// the window does: headless runs keep the same ad state and log but draw no
// ads.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace pc {
class Node;
class LayerColor;
class Label;
class Stage;
}  // namespace pc

namespace pc::cli {

class AdSimulator;

class AdOverlay {
public:
    explicit AdOverlay(const AdSimulator& ads);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // Brings the nodes in line with the simulator for a design space of
    // `design` units stretched over a frame of `framePx` pixels.
    void sync(Size design, Size framePx);
    void visit(Renderer& r);

    // What the last sync() put on screen (for tests and the log).
    bool bannerVisible() const;
    float bannerDesignHeight() const;
    std::string cardShown() const;  // "" when none

private:
    struct Card {
        LayerColor* back = nullptr;
        Label* text = nullptr;
    };
    Card addCard(Color4B color, float fontSize);

    const AdSimulator& ads_;
    Ptr<Node> root_;
    Card banner_, full_, small_;
};

}  // namespace pc::cli
