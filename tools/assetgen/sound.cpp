// Cue synthesis: everything is built from sines, noise and envelopes, so the
// pack needs no recorded material.
#include "tools/assetgen/sound.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetgen/color.h"

namespace pc::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSoundRate;

// The state is the generator's whole memory, so cues that start from one name hash get the same
// noise on each run. The product wraps at 32 bits by the rules of unsigned arithmetic.
struct Noise {
    uint32_t state;
    double next() {  // -1..1
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24; divided by 2^23 they span 0 to just under 2. A state
        // of 0x80000000 gives exactly 0.
        return (state >> 8) / double(1 << 23) - 1.0;
    }
};

// A one-pole low-pass keeps noise soft.
struct LowPass {
    double a, y = 0;
    // `a` is the share of the remaining distance that y covers per sample: a cutoff of 900 Hz
    // gives 1 - exp(-0.128), about 0.12.
    explicit LowPass(double cutoff) : a(1 - std::exp(-2 * kPi * cutoff / kRate)) {}
    double step(double x) { return y += a * (x - y); }
};

using Voice = std::function<double(double t, double T)>;

// Calls the voice once per sample in time order, which voices with a running phase, filter or
// noise rely on. At least 0.02 s is rendered, but T is passed on as given.
std::vector<double> render(double seconds, const Voice& v) {
    size_t n = size_t(std::max(0.02, seconds) * kRate);
    std::vector<double> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = v(i / kRate, seconds);
    return out;
}

double decay(double t, double rate) { return std::exp(-t * rate); }

// Scales by the loudest sample; the 1e-9 floor keeps silence from dividing by zero. `peak` must
// not exceed 1, or the result no longer fits int16_t. The loudest value is measured before the
// fades, so a cue that peaks in its first milliseconds ends up under `peak`.
std::vector<int16_t> toPcm(std::vector<double> x, double peak) {
    double mx = 1e-9;
    for (double v : x) mx = std::max(mx, std::fabs(v));
    // 5 ms is 220 samples; a buffer under 880 samples fades over a quarter at each end instead, so
    // the two ramps never overlap.
    size_t fade = std::min(x.size() / 4, size_t(kRate * 0.005));
    for (size_t i = 0; i < fade; ++i) {  // no clicks at either end
        double g = double(i) / fade;
        x[i] *= g;
        x[x.size() - 1 - i] *= g;
    }
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) out[i] = int16_t(std::lround(x[i] / mx * peak * 32767));
    return out;
}

// Equal temperament: note 69 is 440 Hz, 60 about 261.6 Hz.
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace

void normalize(std::vector<int16_t>& pcm, double peak) {
    // Starting at 1 keeps silence from dividing by zero. With a loudest sample of 8000 and a peak
    // of 0.8, 8000 becomes 26214.
    int mx = 1;
    for (int16_t v : pcm) mx = std::max(mx, std::abs(int(v)));
    for (auto& v : pcm) v = int16_t(std::lround(v * peak * 32767.0 / mx));
}

std::vector<int16_t> synthCue(const std::string& cue, const std::string& name, double seconds) {
    uint32_t h = nameHash(name);
    // The cast matters: h % 13 is unsigned, and taking 6 from a smaller value would wrap. A
    // remainder of 0 gives about 0.71, 12 about 1.41.
    double shift = std::pow(2.0, (int(h % 13) - 6) / 12.0);  // +- half an octave
    Noise noise{h | 1};
    auto len = [&](double natural) { return seconds > 0 ? seconds : natural; };

    if (cue == "click") {
        double f = 1800 * shift;
        return toPcm(render(len(0.07), [&](double t, double) {
            return (std::sin(2 * kPi * f * t) * 0.7 + noise.next() * 0.3) * decay(t, 70);
        }), 0.8);
    }
    if (cue == "pop") {
        double f0 = 320 * shift, f1 = 980 * shift;
        double phase = 0;
        return toPcm(render(len(0.16), [&](double t, double T) {
            double f = f0 + (f1 - f0) * std::min(1.0, t / (T * 0.6));
            // The phase is summed sample by sample because the frequency moves; sin(2 * pi * f *
            // t) with a changing f would not sound at f.
            phase += 2 * kPi * f / kRate;
            return std::sin(phase) * decay(t, 22);
        }), 0.8);
    }
    if (cue == "chime" || cue == "beep") {
        double f = (cue == "chime" ? 880 : 660) * shift;
        return toPcm(render(len(cue == "chime" ? 0.7 : 0.18), [&](double t, double T) {
            if (cue == "beep") return (std::sin(2 * kPi * f * t) > 0 ? 0.5 : -0.5) * (t < T * 0.8 ? 1 : 0.2);
            // The partial at 1.5 f joins after 0.12 s: the comparison multiplies as 0 or 1.
            return (std::sin(2 * kPi * f * t) + 0.4 * std::sin(2 * kPi * f * 2.76 * t) +
                    0.5 * std::sin(2 * kPi * f * 1.5 * t) * (t > 0.12)) * decay(t, 5);
        }), 0.75);
    }
    if (cue == "sparkle") {
        const double notes[] = {84, 88, 91, 96, 91, 100};
        // Turns the ratio back into semitones, -6 to 6, so it can be added to note numbers.
        double base = std::log2(shift) * 12;
        return toPcm(render(len(0.9), [&](double t, double) {
            double sum = 0;
            for (int i = 0; i < 6; ++i) {
                double start = i * 0.09;
                // Each note runs on its own clock and so enters at phase 0, without a step. The
                // last one starts at 0.45 s; a shorter cue ends before it.
                if (t >= start) sum += std::sin(2 * kPi * midi(notes[i] + base) * (t - start)) * decay(t - start, 9);
            }
            return sum;
        }), 0.7);
    }
    if (cue == "whoosh" || cue == "rub" || cue == "pour") {
        LowPass lp(cue == "whoosh" ? 900 * shift : cue == "rub" ? 2400 * shift : 700);
        double strokes = 3 + h % 3;
        double blip = 0, blipF = 0;
        return toPcm(render(len(cue == "whoosh" ? 0.45 : cue == "rub" ? 0.8 : 1.4), [&](double t, double T) {
            // Whoosh swells and falls once. Rub has one hump per stroke and never drops under
            // 0.35. Pour rises in 1/8 s and fades over the last 1/4 s.
            double env = cue == "whoosh" ? std::sin(kPi * t / T)
                       : cue == "rub"    ? 0.35 + 0.65 * std::fabs(std::sin(kPi * strokes * t / T))
                                         : std::min(1.0, t * 8) * std::min(1.0, (T - t) * 4);
            double v = lp.step(noise.next()) * env;
            if (cue == "pour") {  // bubbles on top of running water
                // The threshold is passed by about 0.035% of samples, some 15 bubbles a second,
                // each at 300 to 800 Hz. The factor below shrinks a bubble to a third in about 30
                // ms.
                if (noise.next() > 0.9993) blipF = 300 + 500 * std::fabs(noise.next()), blip = 1;
                blip *= 0.9992;
                v = v * 0.7 + std::sin(2 * kPi * blipF * t) * blip * 0.35;
            }
            return v;
        }), 0.7);
    }
    if (cue == "buzz") {
        double f = 110 * shift, phase = 0;
        LowPass lp(1800);
        return toPcm(render(len(1.2), [&](double t, double) {
            // This phase counts cycles, not radians, so its fractional part is the sawtooth
            // directly. The pitch wavers by 3% six times a second.
            phase += f * (1 + 0.03 * std::sin(2 * kPi * 6 * t)) / kRate;
            double saw = 2 * (phase - std::floor(phase)) - 1;
            return lp.step(saw + 0.2 * noise.next()) * (0.8 + 0.2 * std::sin(2 * kPi * 9 * t));
        }), 0.55);
    }
    if (cue == "thud") {
        double phase = 0;
        return toPcm(render(len(0.25), [&](double t, double) {
            // With a shift of 1 the pitch drops from 170 Hz towards 60 Hz.
            phase += 2 * kPi * (60 + 110 * shift * decay(t, 18)) / kRate;
            return (std::sin(phase) + 0.25 * noise.next() * decay(t, 60)) * decay(t, 14);
        }), 0.85);
    }
    if (cue == "clap") {  // hand claps: short bright noise bursts, four a second
        LowPass lp(3000);
        return toPcm(render(len(1.0), [&](double t, double) {
            double local = std::fmod(t, 0.25);
            return lp.step(noise.next()) * decay(local, 45) + 0.3 * noise.next() * decay(local, 120);
        }), 0.75);
    }
    if (cue == "bark") {  // two soft cartoon "woofs" with a falling pitch
        LowPass lp(1200);
        double phase = 0;
        return toPcm(render(len(0.6), [&](double t, double T) {
            // Each half of the cue holds one woof in its first 0.32 T; the rest is silent. At 0.6
            // s that is 0.19 s of sound, falling by about 73 Hz.
            double local = std::fmod(t, T / 2), env = std::sin(kPi * std::min(1.0, local / (T * 0.32)));
            phase += 2 * kPi * (420 * shift - 380 * local) / kRate;
            return (std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * lp.step(noise.next())) *
                   (local < T * 0.32 ? env : 0);
        }), 0.7);
    }
    // An unknown cue kind still gets a sound, a short plain tone, rather than an error.
    return toPcm(render(len(0.2), [&](double t, double) {
        return std::sin(2 * kPi * 600 * shift * t) * decay(t, 12);
    }), 0.7);
}

std::vector<int16_t> synthMusic(const std::string& name, double seconds) {
    // C - G - Am - F, one bar each at a beat of 0.5 s; melody on a pentatonic
    // walk decided by the name, so the tune is the same every build.
    const double beat = 0.5;
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    const int scale[] = {72, 74, 76, 79, 81, 84};
    const int beatsPerChord = 4, cycle = 4 * beatsPerChord;
    // Rounds to whole rounds of the four chords, 16 beats or 8 s, with one as the minimum: 20 s is
    // 2.5 rounds and becomes 3, or 24 s.
    int beats = std::max(1, int(std::lround(seconds / beat / cycle))) * cycle;
    uint32_t h = nameHash(name);
    std::vector<int> melody(beats);
    int step = 2;
    for (int b = 0; b < beats; ++b) {
        h = h * 1103515245u + 12345u;
        // Moves down, stays or moves up one place; the clamp keeps `step` a valid index into the
        // six notes of `scale`.
        step = std::clamp(step + int((h >> 16) % 3) - 1, 0, 5);
        melody[b] = (b % 8 == 7) ? -1 : scale[step];  // a rest closes each phrase
    }
    double total = beats * beat;
    auto pluck = [](double f, double t) {
        return (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t)) * std::exp(-t * 3.2);
    };
    auto pcm = render(total, [&](double t, double) {
        int b = int(t / beat);
        double tb = t - b * beat;
        const int* chord = chords[(b / beatsPerChord) % 4];
        double v = 0;
        for (int k = 0; k < 3; ++k)  // soft pad, re-struck each bar
            v += 0.12 * std::sin(2 * kPi * midi(chord[k]) * t) *
                 (0.6 + 0.4 * std::exp(-std::fmod(t, 4 * beat) * 1.5));
        if (b % 2 == 0) v += 0.35 * pluck(midi(chord[0] - 12), tb);
        if (melody[b] > 0) v += 0.4 * pluck(midi(melody[b]), tb);
        // A note rings on through the following beat. After these two beats pluck() is down to
        // about 4%, so the cut is faint.
        if (b > 0 && melody[b - 1] > 0) v += 0.4 * pluck(midi(melody[b - 1]), tb + beat);
        return v;
    });
    // The loop point: the first beat's notes carry the last beat's tails.
    size_t tail = size_t(beat * kRate);
    for (size_t i = 0; i < tail && i < pcm.size(); ++i) {
        double t = total + i / kRate;
        int last = beats - 1;
        if (melody[last] > 0) pcm[i] += 0.4 * pluck(midi(melody[last]), t - last * beat);
    }
    // Scaled here and not by toPcm(), whose fades at both ends would leave a dip where the tune
    // loops.
    std::vector<int16_t> out(pcm.size());
    double mx = 1e-9;
    for (double v : pcm) mx = std::max(mx, std::fabs(v));
    for (size_t i = 0; i < pcm.size(); ++i) out[i] = int16_t(std::lround(pcm[i] / mx * 0.6 * 32767));
    return out;
}

}  // namespace pc::assetgen
