// Plain value types shared by the drawn nodes and the renderers: the vertex
// format (position in design space, premultiplied colour, texture
// coordinate), the blend function and the state a batch is keyed on.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace pc {

class Texture;
class Program;
class ProgramState;

// Blend factors use the GL enum values so they pass straight through.
namespace blend {
constexpr uint32_t kZero = 0;
constexpr uint32_t kOne = 1;
constexpr uint32_t kSrcColor = 0x0300;
constexpr uint32_t kOneMinusSrcColor = 0x0301;
constexpr uint32_t kSrcAlpha = 0x0302;
constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kDstAlpha = 0x0304;
constexpr uint32_t kOneMinusDstAlpha = 0x0305;
constexpr uint32_t kDstColor = 0x0306;
constexpr uint32_t kOneMinusDstColor = 0x0307;
}  // namespace blend

struct BlendFunc {
    uint32_t src = blend::kOne;
    uint32_t dst = blend::kOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    // Premultiplied alpha: the default for everything we draw.
    static constexpr BlendFunc normal() { return {blend::kOne, blend::kOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {blend::kOne, blend::kOne}; }
    static constexpr BlendFunc disabled() { return {blend::kOne, blend::kZero}; }
};

struct Vertex {
    float x = 0, y = 0;
    Color4B color;  // premultiplied by the displayed opacity
    float u = 0, v = 0;
};

// What a run of draws must share to be one draw call. Raw pointers: the
// node that queues a draw keeps these alive until the frame is drawn.
struct DrawState {
    Texture* texture = nullptr;
    BlendFunc blend;
    Program* program = nullptr;       // null: the standard sprite program
    ProgramState* state = nullptr;    // null: no uniforms of its own
};

// Premultiplied vertex colour from a displayed colour and opacity.
inline Color4B premultipliedColor(Color3B c, uint8_t opacity) {
    auto m = [opacity](uint8_t v) { return static_cast<uint8_t>((v * opacity + 127) / 255); };
    return {m(c.r), m(c.g), m(c.b), opacity};
}

}  // namespace pc
