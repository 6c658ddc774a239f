// Shader programs and their per-sprite state.
//
// Program: a vertex and fragment source pair, compiled on first use under
// the current GL context (again after a context change). A source that fails
// to compile or link logs the GL info log once; the renderer then draws with
// the standard program instead.
//
// ProgramState: uniform values for one program (int, float, vec2/3/4, mat3,
// mat4) and an optional callback run just before each draw that uses it, so
// values can follow the frame. Draws share a batch only when their states
// hold equal values (and neither has a callback, unless it is the same state).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pc {

class Program : public Ref {
public:
    static Ptr<Program> create(const std::string& vertexSource, const std::string& fragmentSource,
                               const std::string& name = {});
    ~Program() override;

    const std::string& name() const { return name_; }
    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }

    // Compiles if needed under the current context; false when it failed.
    bool ready();
    // Whether compiling under the current context failed.
    bool failed() const;
    uint32_t glName() const { return id_; }
    int attribPosition() const { return aPos_; }
    int attribColor() const { return aColor_; }
    int attribTexCoord() const { return aTex_; }
    // -1 when the program has no such active uniform.
    int uniformLocation(const std::string& name);

private:
    Program() = default;
    bool build();

    std::string name_, vertex_, fragment_;
    uint32_t id_ = 0;
    uint32_t generation_ = 0;
    bool failed_ = false;
    int aPos_ = -1, aColor_ = -1, aTex_ = -1;
    std::unordered_map<std::string, int> uniforms_;
};

using Vec3f = std::array<float, 3>;
using Vec4f = std::array<float, 4>;
using Mat3f = std::array<float, 9>;   // column-major
using Mat4f = std::array<float, 16>;  // column-major
using UniformValue = std::variant<int, float, Vec2, Vec3f, Vec4f, Mat3f, Mat4f>;

class ProgramState : public Ref {
public:
    using Callback = std::function<void(ProgramState&)>;

    static Ptr<ProgramState> create(const Ptr<Program>& program);
    Program* program() const { return program_.get(); }
    const Ptr<Program>& programPtr() const { return program_; }

    void setUniform(const std::string& name, UniformValue v);
    void setUniformInt(const std::string& name, int v) { setUniform(name, v); }
    void setUniformFloat(const std::string& name, float v) { setUniform(name, v); }
    void setUniformVec2(const std::string& name, Vec2 v) { setUniform(name, v); }
    void setUniformVec3(const std::string& name, Vec3f v) { setUniform(name, v); }
    void setUniformVec4(const std::string& name, Vec4f v) { setUniform(name, v); }
    void setUniformMat3(const std::string& name, const Mat3f& m) { setUniform(name, m); }
    void setUniformMat4(const std::string& name, const Mat4f& m) { setUniform(name, m); }
    const UniformValue* uniform(const std::string& name) const;
    const std::map<std::string, UniformValue>& uniforms() const { return values_; }

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    bool hasCallback() const { return static_cast<bool>(callback_); }
    void runCallback() {
        if (callback_) callback_(*this);
    }

    // Equal for states that would draw the same (same program and values).
    uint64_t batchKey() const;

    // Sends every value to the bound program.
    void apply();

private:
    ProgramState() = default;
    Ptr<Program> program_;
    std::map<std::string, UniformValue> values_;
    Callback callback_;
    mutable uint64_t key_ = 0;
    mutable bool keyDirty_ = true;
};

// Programs by name. The standard ones are always there.
class ProgramCache {
public:
    static constexpr const char* kSprite = "sprite";
    static constexpr const char* kAlphaTest = "sprite_alpha_test";
    static constexpr const char* kMultiSprite = "sprite_multi";

    static ProgramCache& shared();
    Ptr<Program> get(const std::string& name) const;
    void add(const std::string& name, const Ptr<Program>& program);
    Program* sprite() const { return sprite_.get(); }
    Program* alphaTest() const { return alphaTest_.get(); }
    // The standard sprite over several textures (the renderer's batches),
    // and both without the vertex colour (opaque white batches).
    Program* multiSprite() const { return multiSprite_.get(); }
    Program* plainSprite() const { return plainSprite_.get(); }
    Program* plainMultiSprite() const { return plainMultiSprite_.get(); }

private:
    ProgramCache();
    std::map<std::string, Ptr<Program>> programs_;
    Ptr<Program> sprite_, alphaTest_, multiSprite_, plainSprite_, plainMultiSprite_;
};

}  // namespace pc
