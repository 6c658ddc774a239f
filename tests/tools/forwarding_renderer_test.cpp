// The headless frame skipper: frames nobody looks at are left out, while
// render targets and anything drawn outside a frame still reach the real
// renderer, and a screenshot's frame is drawn in full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/puppycare/forwarding_renderer.h"

namespace pc::cli {
namespace {

// Records what reaches it.
class Recorder : public Renderer {
public:
    void beginFrame(Color4F) override { log.push_back("beginFrame"); }
    void endFrame() override { log.push_back("endFrame"); }
    void drawTriangles(const DrawState&, const Vertex*, uint32_t, const uint16_t*, uint32_t, float) override {
        log.push_back("draw");
    }
    void pushGroup(float) override { log.push_back("push"); }
    void popGroup() override { log.push_back("pop"); }
    void beginClip(bool, float) override { log.push_back("clip"); }
    void beginTarget(const TargetSurface&) override {
        ++targets;
        log.push_back("beginTarget");
    }
    void endTarget() override {
        --targets;
        log.push_back("endTarget");
    }
    bool inTarget() const override { return targets > 0; }
    std::vector<std::string> log;
    int targets = 0;
};

void frameWithATarget(Renderer& r) {
    Vertex v[4] = {};
    r.beginFrame(Color4F{0, 0, 0, 1});
    r.pushGroup(0);
    r.drawQuad(DrawState{}, v, 0);
    r.beginClip(false, 1);
    r.beginTarget(TargetSurface{});
    r.drawQuad(DrawState{}, v, 0);
    r.endTarget();
    r.popGroup();
    r.endFrame();
}

TEST(FrameSkippingRenderer, LeavesOutTheFrameButNotWhatIsPaintedIntoATarget) {
    Recorder inner;
    FrameSkippingRenderer r(inner);
    frameWithATarget(r);
    EXPECT_EQ(inner.log, (std::vector<std::string>{"beginTarget", "draw", "endTarget"}));
}

TEST(FrameSkippingRenderer, DrawsEverythingOutsideAFrameAndWholeFramesWhenAsked) {
    Recorder inner;
    FrameSkippingRenderer r(inner);
    Vertex v[4] = {};
    r.drawQuad(DrawState{}, v, 0);  // a callback drawing between frames
    EXPECT_EQ(inner.log, std::vector<std::string>{"draw"});
    inner.log.clear();
    r.setDrawFrames(true);
    frameWithATarget(r);
    EXPECT_EQ(inner.log, (std::vector<std::string>{"beginFrame", "push", "draw", "clip", "beginTarget", "draw",
                                                   "endTarget", "pop", "endFrame"}));
}

}  // namespace
}  // namespace pc::cli
