// The standard sprite shaders (GLSL ES 1.00).
#include "engine/render/shaders.h"

#include <string>

namespace pc::shaders {

// Positions arrive as x and y only; z is set to 0 and w to 1 so that the translation in u_mvp
// takes effect. Any fragment shader linked with this one must declare the varyings it reads with
// these names and types, or the program does not link.
const char* const kSpriteVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Vertex colour and texel are both premultiplied, so one multiplication per channel gives a
// premultiplied result. White at half opacity (0.5, 0.5, 0.5, 0.5) over an opaque red texel (1, 0,
// 0, 1) gives (0.5, 0, 0, 0.5).
const char* const kSpriteFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The threshold is compared with the product, so vertex opacity counts as well: a texel alpha of
// 0.8 under a vertex alpha of 0.5 gives 0.4 and is dropped at a threshold of 0.5. Equality also
// discards, so a threshold of 0 still removes fully transparent fragments.
const char* const kAlphaTestFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaThreshold) discard;
    gl_FragColor = c;
}
)";

// The multi-texture programs, with and without the vertex colour, from one
// source: TINTED picks the variant.
const std::string kMultiVertexBody = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute float a_slot;
uniform mat4 u_mvp;
varying mediump vec2 v_texCoord;
varying mediump float v_slot;
#if TINTED
attribute vec4 a_color;
varying lowp vec4 v_color;
#endif
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_slot = a_slot;
#if TINTED
    v_color = a_color;
#endif
}
)";

// Samplers can only be picked by constant index here, hence the ladder; a
// triangle's vertices share one slot, so every fragment takes one branch.
const std::string kMultiFragmentBody = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
varying mediump float v_slot;
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
uniform sampler2D u_tex2;
uniform sampler2D u_tex3;
uniform sampler2D u_tex4;
uniform sampler2D u_tex5;
uniform sampler2D u_tex6;
uniform sampler2D u_tex7;
#if TINTED
varying lowp vec4 v_color;
#endif
void main() {
    vec4 t;
    if (v_slot < 3.5) {
        if (v_slot < 1.5) t = v_slot < 0.5 ? texture2D(u_tex0, v_texCoord) : texture2D(u_tex1, v_texCoord);
        else t = v_slot < 2.5 ? texture2D(u_tex2, v_texCoord) : texture2D(u_tex3, v_texCoord);
    } else {
        if (v_slot < 5.5) t = v_slot < 4.5 ? texture2D(u_tex4, v_texCoord) : texture2D(u_tex5, v_texCoord);
        else t = v_slot < 6.5 ? texture2D(u_tex6, v_texCoord) : texture2D(u_tex7, v_texCoord);
    }
#if TINTED
    gl_FragColor = v_color * t;
#else
    gl_FragColor = t;
#endif
}
)";

// The define has to come before the body, because the preprocessor evaluates #if TINTED as it
// reads. Strings within one file are initialised in the order they are written, so these prefixes
// must stay above the sources joined from them.
const std::string kTinted = "#define TINTED 1\n", kUntinted = "#define TINTED 0\n";
const std::string kMultiVertex = kTinted + kMultiVertexBody, kMultiFragment = kTinted + kMultiFragmentBody;
const std::string kPlainMultiVertex = kUntinted + kMultiVertexBody;
const std::string kPlainMultiFragment = kUntinted + kMultiFragmentBody;

// These pointers look into the strings above, which must therefore stay unmodified and at
// namespace scope. They are filled in during static initialisation, so another file's static
// initialiser must not rely on them.
const char* const kMultiSpriteVertex = kMultiVertex.c_str();
const char* const kMultiSpriteFragment = kMultiFragment.c_str();
const char* const kPlainMultiSpriteVertex = kPlainMultiVertex.c_str();
const char* const kPlainMultiSpriteFragment = kPlainMultiFragment.c_str();

// Has no v_color output, so it cannot be linked with kSpriteFragment, which reads one.
const char* const kPlainSpriteVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

const char* const kPlainSpriteFragment = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

}  // namespace pc::shaders
