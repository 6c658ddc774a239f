// The standard shader sources. Custom programs reuse them: a fragment shader
// written for sprites gets v_color (premultiplied vertex colour) and
// v_texCoord from the sprite vertex shader, and samples u_texture.
// Attributes: a_position (vec2, design space), a_color, a_texCoord.
// Uniforms set by the renderer: u_mvp (mat4), u_texture (unit 0).
#pragma once

namespace pc::shaders {

extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// Discards texels whose alpha is not above u_alphaThreshold (stencils).
extern const char* const kAlphaTestFragment;

// The standard sprite drawn from up to kBatchUnits textures in one call:
// a_slot (float, attribute 3) picks u_tex0..u_tex7 for each vertex. Draws
// exactly the pixels of the one-texture program.
constexpr int kBatchUnits = 8;
extern const char* const kMultiSpriteVertex;
extern const char* const kMultiSpriteFragment;

// The same two for batches whose every vertex is opaque white, where the
// vertex colour changes nothing: less for a software rasteriser to
// interpolate per fragment, the same pixels.
extern const char* const kPlainSpriteVertex;
extern const char* const kPlainSpriteFragment;
extern const char* const kPlainMultiSpriteVertex;
extern const char* const kPlainMultiSpriteFragment;

}  // namespace pc::shaders
