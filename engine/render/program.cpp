// Shader programs compiled lazily per GL context, their uniform state and the program cache.
#include "engine/render/program.h"

#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gl_context.h"
#include "engine/render/shaders.h"

namespace pc {
namespace {

// glGetString returns null without a current context; that counts as not ES.
bool isEsContext() {
    const GLubyte* v = glGetString(GL_VERSION);
    return v && std::strstr(reinterpret_cast<const char*>(v), "OpenGL ES") != nullptr;
}

// Sources are written for GLSL ES 1.00; a desktop context gets a version
// that accepts the precision qualifiers.
std::string prepared(const std::string& src) {
    // rfind with position 0 is a starts-with test. A source bringing its own #version passes
    // unchanged, since the directive may appear only once and must come first.
    if (src.rfind("#version", 0) == 0 || isEsContext()) return src;
    return "#version 130\n" + src;
}

// Flattens the GL log to one line for the logger. The buffer is zero-filled and at least two bytes
// long, so a reported length of 0 still yields a valid empty string.
std::string infoLog(GLuint obj, bool program) {
    GLint len = 0;
    program ? glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len) : glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> buf(static_cast<size_t>(std::max(len, 1)) + 1, 0);
    program ? glGetProgramInfoLog(obj, len, nullptr, buf.data()) : glGetShaderInfoLog(obj, len, nullptr, buf.data());
    std::string s(buf.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

// Returns 0 on failure, after logging and deleting the shader; otherwise the caller must delete
// it.
GLuint compile(GLenum kind, const std::string& src, const std::string& name) {
    GLuint sh = glCreateShader(kind);
    std::string text = prepared(src);
    const char* p = text.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        PC_LOGE("shader: %s shader of '%s' does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                name.c_str(), infoLog(sh, false).c_str());
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

}  // namespace

// Makes no GL call, so programs can be created before a context exists; ready() does the
// compiling.
Ptr<Program> Program::create(const std::string& vertexSource, const std::string& fragmentSource,
                             const std::string& name) {
    Ptr<Program> p(new Program);
    p->vertex_ = vertexSource;
    p->fragment_ = fragmentSource;
    p->name_ = name.empty() ? "custom" : name;
    return p;
}

// A GL name from an earlier context may belong to something else in the present one, so it is
// deleted only while its own generation is current.
Program::~Program() {
    if (id_ && generation_ == GLContext::generation() && GLContext::anyCurrent()) glDeleteProgram(id_);
}

// Never compiles: it is false until ready() has tried and failed in this generation.
bool Program::failed() const { return generation_ == GLContext::generation() && failed_; }

// Builds at most once per context generation and remembers the outcome, so a broken source is
// neither recompiled nor logged each frame. generation_ starts at 0, so the first build relies on
// GLContext::generation() being past 0.
bool Program::ready() {
    if (generation_ == GLContext::generation()) return !failed_;
    // Leaves the generation unrecorded, so a later call with a context still builds.
    if (!GLContext::anyCurrent()) return false;
    generation_ = GLContext::generation();
    // The old name is dropped, not deleted, because it belonged to the previous context. Cached
    // uniform locations go with it.
    id_ = 0;
    uniforms_.clear();
    failed_ = !build();
    return !failed_;
}

bool Program::build() {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_, name_);
    // Skipped when the vertex shader failed, so build() logs one error at a time.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment_, name_) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Fixed slots so every program reads the same vertex layout.
    glBindAttribLocation(prog, 0, "a_position");
    glBindAttribLocation(prog, 1, "a_color");
    glBindAttribLocation(prog, 2, "a_texCoord");
    glBindAttribLocation(prog, 3, "a_slot");
    // Attribute bindings take effect at linking, so they must all be made before this call.
    glLinkProgram(prog);
    // GL keeps attached shaders alive until the program goes, so deleting them here only gives up
    // our hold.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        PC_LOGE("shader: program '%s' does not link: %s", name_.c_str(), infoLog(prog, true).c_str());
        glDeleteProgram(prog);
        return false;
    }
    id_ = prog;
    aPos_ = glGetAttribLocation(prog, "a_position");
    aColor_ = glGetAttribLocation(prog, "a_color");
    aTex_ = glGetAttribLocation(prog, "a_texCoord");
    return true;
}

// Misses are cached as -1 too, sparing repeated driver queries. A lookup made before the program
// is built also stores -1, which ready() clears when it builds.
int Program::uniformLocation(const std::string& name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int loc = id_ ? glGetUniformLocation(id_, name.c_str()) : -1;
    uniforms_[name] = loc;
    return loc;
}

// --- ProgramState -------------------------------------------------------------

Ptr<ProgramState> ProgramState::create(const Ptr<Program>& program) {
    Ptr<ProgramState> s(new ProgramState);
    s->program_ = program;
    return s;
}

// May change the value's type as well as its contents; either way the batch key must be
// recomputed.
void ProgramState::setUniform(const std::string& name, UniformValue v) {
    values_[name] = std::move(v);
    keyDirty_ = true;
}

const UniformValue* ProgramState::uniform(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

// A callback may change values just before the draw, so such a state is keyed by its own address
// and matches only itself. Otherwise the hash is kept until setUniform() marks it stale.
uint64_t ProgramState::batchKey() const {
    if (callback_) return reinterpret_cast<uintptr_t>(this);
    if (!keyDirty_) return key_;
    // FNV-1a over names and raw values; collisions only cost a wrong merge
    // in theory, so the key also mixes the program.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    uintptr_t prog = reinterpret_cast<uintptr_t>(program_.get());
    mix(&prog, sizeof prog);
    // The map iterates in name order, so the order in which uniforms were set does not affect the
    // key.
    for (const auto& [name, v] : values_) {
        mix(name.data(), name.size());
        // Int 0 and float 0 have the same four zero bytes; the type index tells them apart.
        size_t idx = v.index();
        mix(&idx, sizeof idx);
        std::visit([&mix](const auto& x) { mix(&x, sizeof x); }, v);
    }
    // Setting the low bit also keeps hashes, now odd, apart from the even object addresses used
    // for states with callbacks.
    key_ = h | 1;  // never 0, which means "no state"
    keyDirty_ = false;
    return key_;
}

// Neither compiles nor binds: glUniform calls write to the bound program, so program_ must be
// ready and in use already.
void ProgramState::apply() {
    Program* p = program_.get();
    if (!p) return;
    for (const auto& [name, v] : values_) {
        int loc = p->uniformLocation(name);
        if (loc < 0) continue;
        std::visit(
            [loc](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                // The last branch takes whatever is left, today only Mat4f; a type added to
                // UniformValue needs its own branch here.
                if constexpr (std::is_same_v<T, int>) glUniform1i(loc, x);
                else if constexpr (std::is_same_v<T, float>) glUniform1f(loc, x);
                else if constexpr (std::is_same_v<T, Vec2>) glUniform2f(loc, x.x, x.y);
                else if constexpr (std::is_same_v<T, Vec3f>) glUniform3fv(loc, 1, x.data());
                else if constexpr (std::is_same_v<T, Vec4f>) glUniform4fv(loc, 1, x.data());
                else if constexpr (std::is_same_v<T, Mat3f>) glUniformMatrix3fv(loc, 1, GL_FALSE, x.data());
                else glUniformMatrix4fv(loc, 1, GL_FALSE, x.data());
            },
            v);
    }
}

// --- ProgramCache -------------------------------------------------------------

ProgramCache& ProgramCache::shared() {
    static ProgramCache cache;
    return cache;
}

// Only sources are stored here; each program compiles at its first ready().
ProgramCache::ProgramCache() {
    sprite_ = Program::create(shaders::kSpriteVertex, shaders::kSpriteFragment, kSprite);
    alphaTest_ = Program::create(shaders::kSpriteVertex, shaders::kAlphaTestFragment, kAlphaTest);
    programs_[kSprite] = sprite_;
    programs_[kAlphaTest] = alphaTest_;
    multiSprite_ = Program::create(shaders::kMultiSpriteVertex, shaders::kMultiSpriteFragment, kMultiSprite);
    programs_[kMultiSprite] = multiSprite_;
    // The two plain programs are not entered in programs_, so get() does not find them by name;
    // they are reached through their accessors.
    plainSprite_ = Program::create(shaders::kPlainSpriteVertex, shaders::kPlainSpriteFragment, "sprite_plain");
    plainMultiSprite_ =
        Program::create(shaders::kPlainMultiSpriteVertex, shaders::kPlainMultiSpriteFragment, "sprite_plain_multi");
}

Ptr<Program> ProgramCache::get(const std::string& name) const {
    auto it = programs_.find(name);
    return it == programs_.end() ? nullptr : it->second;
}

// Replaces an existing entry of that name and ignores null. Replacing a standard name changes what
// get() returns, but sprite() and the other accessors keep the original.
void ProgramCache::add(const std::string& name, const Ptr<Program>& program) {
    if (program) programs_[name] = program;
}

}  // namespace pc
