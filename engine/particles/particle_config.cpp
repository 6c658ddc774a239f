/*
 * Converts particle settings from a property-list dict to a ParticleConfig and back. Reading
 * passes one KeyReader through four group readers; they share its reason string, and the first
 * fault to fill it turns the remaining reads into no-ops. A missing key leaves the field's default
 * in place, and the caller's config is assigned after the whole dict has passed. Writing uses the
 * same name tables as reading, so both directions agree on the spelling.
 */
#include "engine/particles/particle_config.h"

#include <cmath>
#include <cstring>

namespace pc {
namespace {

constexpr int kFormatVersion = 1;

struct NamedFactor {
    const char* name;
    uint32_t value;
};
constexpr NamedFactor kFactors[] = {
    {"zero", blend::kZero},
    {"one", blend::kOne},
    {"sourceColor", blend::kSrcColor},
    {"oneMinusSourceColor", blend::kOneMinusSrcColor},
    {"sourceAlpha", blend::kSrcAlpha},
    {"oneMinusSourceAlpha", blend::kOneMinusSrcAlpha},
    {"destinationAlpha", blend::kDstAlpha},
    {"oneMinusDestinationAlpha", blend::kOneMinusDstAlpha},
    {"destinationColor", blend::kDstColor},
    {"oneMinusDestinationColor", blend::kOneMinusDstColor},
};

// Reads known keys; the first fault is kept in `reason` and later reads are
// skipped, so the reader code stays a flat list of keys.
class KeyReader {
public:
    KeyReader(const PlistValue& d, std::string& reason) : d_(d), reason_(reason) {}
    // The reason text doubles as the error flag, so it must be empty before the first read and a
    // fault must never be reported with an empty text.
    bool ok() const { return reason_.empty(); }

    void number(const char* key, float& out) {
        const PlistValue* v = present(key);
        if (!v) return;
        double x = v->asDouble();
        // Infinities, NaN and magnitudes above 1e9 are refused with the same message as a wrong
        // type, so what reaches the simulation is a finite float.
        if (!v->isNumber() || !std::isfinite(x) || std::fabs(x) > 1e9) return fail(key, "expected a number");
        out = static_cast<float>(x);
    }
    void ranged(const char* key, Ranged& out) {
        number(key, out.value);
        // Both halves are optional on their own: "life" without "lifeVariance" changes the value
        // and keeps the default variance.
        number((std::string(key) + "Variance").c_str(), out.variance);
    }
    void integer(const char* key, int& out, int lo, int hi) {
        const PlistValue* v = present(key);
        if (!v) return;
        if (!v->isNumber()) return fail(key, "expected a number");
        double x = v->asDouble();
        // Written as a negated test so that NaN, which fails both comparisons, is refused too and
        // never reaches the cast below. The cast drops a fraction, so 2.7 reads as 2.
        if (!(x >= lo && x <= hi)) return fail(key, "must be " + std::to_string(lo) + ".." + std::to_string(hi));
        out = static_cast<int>(x);
    }
    void color(const char* key, Color4F& out) {
        const PlistValue* v = present(key);
        if (!v) return;
        const auto& a = v->array();
        if (!v->isArray() || a.size() != 4) return fail(key, "expected an array of four numbers");
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!a[i].isNumber() || !std::isfinite(a[i].asDouble()))
                return fail(key, "expected an array of four numbers");
            c[i] = a[i].asFloat();
        }
        // Assigned after all four numbers have passed, so a fault in the third leaves the default
        // colour whole. Channels are not limited to 0..1 here; the simulation clamps them when a
        // particle is born.
        out = {c[0], c[1], c[2], c[3]};
    }
    void string(const char* key, std::string& out) {
        const PlistValue* v = present(key);
        if (!v) return;
        if (!v->isString()) return fail(key, "expected a string");
        out = v->asString();
    }
    void data(const char* key, std::string& out) {
        const PlistValue* v = present(key);
        if (!v) return;
        if (!v->isData()) return fail(key, "expected base64 data");
        out = v->asString();
    }
    // A string that must be one of `names`; `out` gets its index.
    template <size_t N>
    void choice(const char* key, const char* const (&names)[N], int& out) {
        std::string s;
        // Absence is checked here as well as in string(), because a missing key would leave s
        // empty and then be reported as an unknown value.
        const PlistValue* v = present(key);
        if (!v) return;
        string(key, s);
        if (!ok()) return;
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) {
                out = static_cast<int>(i);
                return;
            }
        fail(key, "unknown value '" + s + "'");
    }
    // Works like choice(), but yields the blend constant stored beside the name instead of an
    // index.
    void factor(const char* key, uint32_t& out) {
        std::string s;
        const PlistValue* v = present(key);
        if (!v) return;
        string(key, s);
        if (!ok()) return;
        for (const auto& f : kFactors)
            if (s == f.name) {
                out = f.value;
                return;
            }
        fail(key, "unknown blend factor '" + s + "'");
    }
    void fail(const char* key, const std::string& why) {
        // A later fault does not replace the first one, so callers may call fail() without
        // checking ok() first.
        if (ok()) reason_ = std::string("key '") + key + "': " + why;
    }

private:
    // Null means either that the key is absent or that an earlier read failed. The readers treat
    // both the same way, by leaving their output alone.
    const PlistValue* present(const char* key) { return ok() ? d_.find(key) : nullptr; }
    const PlistValue& d_;
    std::string& reason_;
};

// The position of a name is the numeric value of its enumerator: "radial" is index 1, as is
// EmitterMode::Radial. Reordering either side without the other would silently change what files
// mean.
constexpr const char* kModes[] = {"gravity", "radial"};
constexpr const char* kPositionTypes[] = {"free", "relative", "grouped"};

void readEmitter(KeyReader& k, ParticleConfig& c) {
    // These starting values are what a dict without the keys gets: gravity mode, free particles
    // and the current format version. A dict with no formatVersion is therefore accepted.
    int mode = 0, type = 0, version = kFormatVersion;
    k.integer("formatVersion", version, 0, 1 << 30);
    if (version != kFormatVersion) k.fail("formatVersion", "version " + std::to_string(version) + " is not supported");
    k.choice("mode", kModes, mode);
    k.choice("positionType", kPositionTypes, type);
    c.mode = static_cast<EmitterMode>(mode);
    c.positionType = static_cast<PositionType>(type);
    // A dict must allow at least one particle. The empty system with a limit of 0 is made by
    // ParticleSystem itself, not by a file.
    k.integer("maxParticles", c.maxParticles, 1, ParticleConfig::kMaxParticlesLimit);
    k.number("duration", c.duration);
    k.number("positionVarianceX", c.positionVariance.x);
    k.number("positionVarianceY", c.positionVariance.y);
}

void readParticle(KeyReader& k, ParticleConfig& c) {
    k.ranged("life", c.life);
    k.ranged("angle", c.angle);
    k.ranged("startSize", c.startSize);
    k.ranged("endSize", c.endSize);
    k.ranged("startSpin", c.startSpin);
    k.ranged("endSpin", c.endSpin);
    k.color("startColor", c.startColor);
    k.color("startColorVariance", c.startColorVariance);
    k.color("endColor", c.endColor);
    k.color("endColorVariance", c.endColorVariance);
}

void readModes(KeyReader& k, ParticleConfig& c) {
    k.ranged("speed", c.speed);
    k.number("gravityX", c.gravity.x);
    k.number("gravityY", c.gravity.y);
    k.ranged("radialAccel", c.radialAccel);
    k.ranged("tangentialAccel", c.tangentialAccel);
    k.ranged("startRadius", c.startRadius);
    k.ranged("endRadius", c.endRadius);
    k.ranged("rotatePerSecond", c.rotatePerSecond);
}

void readDrawing(KeyReader& k, ParticleConfig& c) {
    k.string("texture", c.texture);
    k.data("textureData", c.textureData);
    k.factor("blendSource", c.blend.src);
    k.factor("blendDestination", c.blend.dst);
}

PlistValue colorArray(const Color4F& c) {
    PlistValue a = PlistValue::makeArray();
    a.push(c.r).push(c.g).push(c.b).push(c.a);
    return a;
}

// Writes the same key pair that KeyReader::ranged() reads, so the "Variance" suffix has to stay
// identical in both.
void putRanged(PlistValue& d, const std::string& key, const Ranged& r) {
    d.set(key, r.value).set(key + "Variance", r.variance);
}

}  // namespace

// The enum value indexes the table without a check, so it must be one of the declared enumerators;
// the same holds for positionTypeName().
const char* emitterModeName(EmitterMode m) { return kModes[static_cast<int>(m)]; }
const char* positionTypeName(PositionType t) { return kPositionTypes[static_cast<int>(t)]; }
const char* blendFactorName(uint32_t factor) {
    for (const auto& f : kFactors)
        if (f.value == factor) return f.name;
    return "";
}

bool readParticleConfig(const PlistValue& dict, ParticleConfig& out, std::string& reason) {
    // Text left over from an earlier call would make KeyReader::ok() false from the start, and the
    // dict would be refused without being read.
    reason.clear();
    if (!dict.isDict()) {
        reason = std::string("expected a dict at the top, found ") + PlistValue::typeName(dict.type());
        return false;
    }
    // Filled in place of the caller's object, so out keeps its former contents when any key is
    // refused.
    ParticleConfig c;
    KeyReader k(dict, reason);
    readEmitter(k, c);
    readParticle(k, c);
    readModes(k, c);
    readDrawing(k, c);
    // Without a rate, emit just fast enough to keep the system full.
    c.emissionRate = c.life.value > 0 ? static_cast<float>(c.maxParticles) / c.life.value
                                      : static_cast<float>(c.maxParticles);
    // Read after life and maxParticles because the default above is derived from them: 100
    // particles living 4 s give 25 per second. An explicit key replaces that figure.
    k.number("emissionRate", c.emissionRate);
    // number() accepts negative values, which other keys such as duration need, so the sign of the
    // rate is tested separately.
    if (k.ok() && c.emissionRate < 0) k.fail("emissionRate", "must not be negative");
    if (!k.ok()) return false;
    out = std::move(c);
    return true;
}

// Numbers, colours and modes are written even when they equal the defaults, so the result does not
// lean on the reader's defaults. This matters for emissionRate, which the reader would otherwise
// derive from life and maxParticles.
PlistValue writeParticleConfig(const ParticleConfig& c) {
    PlistValue d = PlistValue::makeDict();
    d.set("formatVersion", kFormatVersion)
        .set("mode", emitterModeName(c.mode))
        .set("positionType", positionTypeName(c.positionType))
        .set("maxParticles", c.maxParticles)
        .set("duration", c.duration)
        .set("emissionRate", c.emissionRate)
        .set("positionVarianceX", c.positionVariance.x)
        .set("positionVarianceY", c.positionVariance.y)
        .set("gravityX", c.gravity.x)
        .set("gravityY", c.gravity.y)
        .set("startColor", colorArray(c.startColor))
        .set("startColorVariance", colorArray(c.startColorVariance))
        .set("endColor", colorArray(c.endColor))
        .set("endColorVariance", colorArray(c.endColorVariance));
    putRanged(d, "life", c.life);
    putRanged(d, "angle", c.angle);
    putRanged(d, "startSize", c.startSize);
    putRanged(d, "endSize", c.endSize);
    putRanged(d, "startSpin", c.startSpin);
    putRanged(d, "endSpin", c.endSpin);
    putRanged(d, "speed", c.speed);
    putRanged(d, "radialAccel", c.radialAccel);
    putRanged(d, "tangentialAccel", c.tangentialAccel);
    putRanged(d, "startRadius", c.startRadius);
    putRanged(d, "endRadius", c.endRadius);
    putRanged(d, "rotatePerSecond", c.rotatePerSecond);
    // An absent key reads back as an empty string, the field's default, so leaving out empty ones
    // loses nothing.
    if (!c.texture.empty()) d.set("texture", c.texture);
    if (!c.textureData.empty()) d.set("textureData", PlistValue::makeData(c.textureData));
    // Factors we have no name for cannot be written; the reader's default stands.
    if (*blendFactorName(c.blend.src)) d.set("blendSource", blendFactorName(c.blend.src));
    if (*blendFactorName(c.blend.dst)) d.set("blendDestination", blendFactorName(c.blend.dst));
    return d;
}

}  // namespace pc
