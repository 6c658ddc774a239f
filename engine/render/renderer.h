// The renderer seen by the scene graph. Nodes queue what they draw during
// visit(); the renderer batches and submits it at the end of the frame.
// The null renderer (logic-only runs) accepts everything and draws nothing.
#pragma once

#include "engine/core/math.h"

namespace pc {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Color4F clear) = 0;
    virtual void endFrame() = 0;
    // True when nothing is drawn (no GL context).
    virtual bool isNull() const { return false; }
};

class NullRenderer : public Renderer {
public:
    void beginFrame(Color4F) override {}
    void endFrame() override {}
    bool isNull() const override { return true; }
};

}  // namespace pc
