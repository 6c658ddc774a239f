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

}  // namespace pc::shaders
