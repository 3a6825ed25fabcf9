#include "audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <stdexcept>

namespace audio {
namespace {

constexpr double kRate = ClipSynth::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<float>;

Buffer silence(double seconds) {
    return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

double timeOf(std::size_t i) {
    return double(i) / kRate;
}

// Fixed seed: the same noise every run, so a clip sounds the same each time.
std::minstd_rand noiseSource(unsigned seed) {
    return std::minstd_rand(seed);
}

double whiteNoise(std::minstd_rand& rng) {
    return std::uniform_real_distribution<double>(-1.0, 1.0)(rng);
}

double triangle(double phase) {
    double x = std::fmod(phase / kTwoPi, 1.0);
    return 4.0 * std::abs(x - 0.5) - 1.0;
}

// A band-limited-ish sawtooth from its first few harmonics.
double softSaw(double phase, int harmonics) {
    double s = 0;
    for (int k = 1; k <= harmonics; ++k) s += std::sin(k * phase) / k;
    return s * 0.6;
}

// A decaying sine partial starting at `start` seconds.
void addPartial(Buffer& buf, double start, double freq, double amp, double decaySeconds) {
    for (std::size_t i = static_cast<std::size_t>(start * kRate); i < buf.size(); ++i) {
        double t = timeOf(i) - start;
        buf[i] += float(amp * std::sin(kTwoPi * freq * t) * std::exp(-t / decaySeconds));
    }
}

// Raised-cosine fade in and out: a clip that starts or stops at full level clicks.
void fadeEdges(Buffer& buf, double attackSeconds, double releaseSeconds) {
    auto ramp = [](double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); };
    std::size_t attack = static_cast<std::size_t>(attackSeconds * kRate);
    std::size_t release = static_cast<std::size_t>(releaseSeconds * kRate);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        double gain = 1.0;
        if (i < attack) gain *= ramp(double(i) / attack);
        std::size_t fromEnd = buf.size() - 1 - i;
        if (fromEnd < release) gain *= ramp(double(fromEnd) / release);
        buf[i] *= float(gain);
    }
}

std::vector<std::int16_t> toPcm(const Buffer& buf) {
    float peak = 0;
    for (float s : buf) peak = std::max(peak, std::abs(s));
    float gain = peak > 0 ? ClipSynth::kPeak / peak : 0.0f;
    std::vector<std::int16_t> pcm(buf.size());
    for (std::size_t i = 0; i < buf.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(buf[i] * gain * 32767.0f));
    return pcm;
}

// A soft low thump whose pitch drops like a rubber ball.
Buffer bounce() {
    Buffer buf = silence(0.2);
    double phase = 0;
    for (std::size_t i = 0; i < buf.size(); ++i) {
        double t = timeOf(i);
        phase += kTwoPi * (70.0 + 110.0 * std::exp(-t / 0.03)) / kRate;
        buf[i] =
            float(std::sin(phase) * std::exp(-t / 0.06) + 0.3 * std::sin(2 * phase) * std::exp(-t / 0.025));
    }
    fadeEdges(buf, 0.002, 0.02);
    return buf;
}

// A harsh, overdriven buzz with a noise crack at the front.
Buffer clipTrap() {
    Buffer buf = silence(0.32);
    auto rng = noiseSource(7);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        double t = timeOf(i);
        double square = std::sin(kTwoPi * 95.0 * t) >= 0 ? 1.0 : -1.0;
        double buzz = 0.6 * square + 0.5 * softSaw(kTwoPi * 143.0 * t, 6);
        buzz *= 0.6 + 0.4 * std::sin(kTwoPi * 31.0 * t);
        double crack = whiteNoise(rng) * std::exp(-t / 0.012);
        buf[i] = float(std::tanh(3.0 * (buzz * std::exp(-t / 0.12) + 1.5 * crack)));
    }
    fadeEdges(buf, 0.002, 0.03);
    return buf;
}

// Three falling tones, the last sagging further.
Buffer failed() {
    struct Note {
        double freq, seconds, sag;
    };
    const Note notes[] = {{392.0, 0.18, 1.0}, {349.2, 0.18, 1.0}, {311.1, 0.22, 0.94}};
    Buffer buf;
    for (const Note& note : notes) {
        Buffer tone = silence(note.seconds);
        double phase = 0;
        for (std::size_t i = 0; i < tone.size(); ++i) {
            double t = timeOf(i);
            double glide = 1.0 + (note.sag - 1.0) * (t / note.seconds);
            double vibrato = 1.0 + 0.006 * std::sin(kTwoPi * 5.5 * t);
            phase += kTwoPi * note.freq * glide * vibrato / kRate;
            tone[i] = float(0.8 * triangle(phase) + 0.2 * std::sin(phase));
        }
        fadeEdges(tone, 0.008, 0.03);
        buf.insert(buf.end(), tone.begin(), tone.end());
    }
    return buf;
}

// Crunchy noise, darkening as it fades, over a dull thud.
Buffer floorBreak() {
    Buffer buf = silence(0.3);
    auto rng = noiseSource(11);
    double smoothed = 0;
    for (std::size_t i = 0; i < buf.size(); ++i) {
        double t = timeOf(i);
        double cutoff = 400.0 + 3600.0 * std::exp(-t / 0.06);
        double alpha = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        smoothed += alpha * (whiteNoise(rng) - smoothed);
        double crackle = whiteNoise(rng) > 0.97 ? whiteNoise(rng) * 2.0 : 0.0;
        double thud = std::sin(kTwoPi * 60.0 * t) * std::exp(-t / 0.05);
        double crunch = std::round((2.5 * smoothed + crackle) * 6.0) / 6.0;  // coarse steps sound gritty
        buf[i] = float((crunch + 0.8 * thud) * std::exp(-t / 0.08));
    }
    fadeEdges(buf, 0.002, 0.03);
    return buf;
}

// An exponential upward sweep.
Buffer speedUp() {
    Buffer buf = silence(0.42);
    double phase = 0;
    for (std::size_t i = 0; i < buf.size(); ++i) {
        double t = timeOf(i);
        double freq = 250.0 * std::pow(1500.0 / 250.0, t / 0.42);
        phase += kTwoPi * freq / kRate;
        buf[i] = float(softSaw(phase, 4) * (0.6 + 0.4 * t / 0.42));
    }
    fadeEdges(buf, 0.01, 0.04);
    return buf;
}

// Two bell strikes high up, with inharmonic partials.
Buffer diamond() {
    Buffer buf = silence(0.5);
    for (auto [start, base] : {std::pair{0.0, 1760.0}, std::pair{0.08, 2637.0}}) {
        addPartial(buf, start, base, 1.0, 0.15);
        addPartial(buf, start, base * 2.76, 0.4, 0.07);
        addPartial(buf, start, base * 5.40, 0.15, 0.04);
    }
    fadeEdges(buf, 0.002, 0.05);
    return buf;
}

// A short, soft tick.
Buffer button() {
    Buffer buf = silence(0.05);
    auto rng = noiseSource(3);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        double t = timeOf(i);
        buf[i] = float(std::sin(kTwoPi * 1800.0 * t) * std::exp(-t / 0.008) +
                       0.3 * whiteNoise(rng) * std::exp(-t / 0.002));
    }
    fadeEdges(buf, 0.001, 0.01);
    return buf;
}

// A rising major arpeggio, each note ringing on under the next.
Buffer daySign() {
    Buffer buf = silence(0.56);
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};
    for (int k = 0; k < 4; ++k) {
        addPartial(buf, 0.09 * k, notes[k], 1.0, 0.12);
        addPartial(buf, 0.09 * k, notes[k] * 2.0, 0.3, 0.06);
    }
    fadeEdges(buf, 0.003, 0.05);
    return buf;
}

// A sine wave by rotation, one multiply-add pair a sample: the music is long, and a call to sin
// for every sample of every voice would hold the start of the game up by a quarter of a second.
class Sine {
public:
    explicit Sine(double hz)
        : stepSin_(std::sin(kTwoPi * hz / kRate)), stepCos_(std::cos(kTwoPi * hz / kRate)) {}
    double next() {
        const double value = sin_;
        sin_ = value * stepCos_ + cos_ * stepSin_;
        cos_ = cos_ * stepCos_ - value * stepSin_;
        return value;
    }

private:
    double sin_ = 0, cos_ = 1;
    double stepSin_, stepCos_;
};

// A calm loop of four chords, two seconds each: a soft pad, a bass note and a slow arpeggio with
// an echo. Every sound is added round the loop's end into its start, so the loop has no seam.
Buffer bg() {
    constexpr double kChordSeconds = 2.0;
    constexpr int kChords = 4;
    constexpr double kLoopSeconds = kChordSeconds * kChords;
    Buffer buf = silence(kLoopSeconds);
    const std::size_t n = buf.size();
    auto add = [&](double start, const Buffer& sound, double level) {
        std::size_t at = static_cast<std::size_t>(std::fmod(start + kLoopSeconds, kLoopSeconds) * kRate);
        for (float sample : sound) {
            buf[at] += float(level * sample);
            if (++at == n) at = 0;
        }
    };
    // Shapes are shared by every note of a kind, so each is worked out once.
    auto table = [](double seconds, auto&& shape) {
        std::vector<double> values(static_cast<std::size_t>(seconds * kRate));
        for (std::size_t k = 0; k < values.size(); ++k) values[k] = shape(timeOf(k));
        return values;
    };
    auto shaped = [](const std::vector<double>& shape, auto&& voice) {
        Buffer sound(shape.size());
        for (std::size_t k = 0; k < shape.size(); ++k) sound[k] = float(shape[k] * voice());
        return sound;
    };
    // Rises over 10 ms, decays, and fades out over the last 0.3 s of `seconds`.
    auto envelope = [](double t, double seconds, double decay) {
        double attack = std::min(1.0, t / 0.01), release = std::clamp((seconds - t) / 0.3, 0.0, 1.0);
        const double fade = release >= 1 ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * release);
        return attack * std::exp(-t / decay) * fade;
    };
    // The pad swells in before its chord and out after it.
    constexpr double kPadSeconds = kChordSeconds + 1.0;
    const auto padShape =
        table(kPadSeconds, [](double t) { return 0.5 - 0.5 * std::cos(kTwoPi * t / kPadSeconds); });
    const auto bassShape = table(2.5, [&](double t) { return envelope(t, 2.5, 0.8); });
    const auto noteShape = table(2.0, [&](double t) { return envelope(t, 2.0, 0.55); });
    // Cmaj7, Am7, Fmaj7, Gadd9, low voicings.
    const double chords[kChords][4] = {{130.81, 164.81, 196.00, 246.94},
                                       {110.00, 130.81, 164.81, 196.00},
                                       {87.31, 110.00, 130.81, 164.81},
                                       {98.00, 123.47, 146.83, 220.00}};
    for (int c = 0; c < kChords; ++c) {
        const double at = c * kChordSeconds;
        // Two slightly detuned voices a tone, worked out side by side (they do not wait on each other).
        std::vector<Sine> pad;
        for (double f : chords[c]) pad.insert(pad.end(), {Sine(f - 0.4), Sine(f + 0.4)});
        auto padChord = [&] {
            double sum = 0;
            for (Sine& voice : pad) sum += voice.next();
            return sum;
        };
        add(at - 0.5, shaped(padShape, padChord), 0.1);
        Sine root(chords[c][0] * 0.5), octave(chords[c][0]);
        add(at, shaped(bassShape, [&] { return root.next() + 0.2 * octave.next(); }), 0.45);
        for (int k = 0; k < 4; ++k) {
            Sine tone(chords[c][k] * 2), overtone(chords[c][k] * 4);
            const Buffer note = shaped(noteShape, [&] { return tone.next() + 0.25 * overtone.next(); });
            add(at + 0.5 * k, note, 0.32);
            add(at + 0.5 * k + 0.25, note, 0.12);  // the echo
        }
    }
    return buf;
}

struct Recipe {
    const char* name;
    Buffer (*make)();
};

constexpr Recipe kRecipes[] = {
    {"bounce", bounce},   {"clipTrap", clipTrap}, {"failed", failed}, {"floorBreak", floorBreak},
    {"speedUp", speedUp}, {"diamond", diamond},   {"button", button}, {"daySign", daySign},
};

constexpr Recipe kLoops[] = {{"bg", bg}};

}  // namespace

const std::vector<std::string>& ClipSynth::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list;
        for (const Recipe& r : kRecipes) list.emplace_back(r.name);
        return list;
    }();
    return all;
}

SoundClip ClipSynth::make(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (name == r.name) return SoundClip{r.name, kSampleRate, toPcm(r.make())};
    }
    throw std::invalid_argument("audio: no synthesised clip named \"" + std::string(name) + "\"");
}

std::vector<SoundClip> ClipSynth::makeAll() {
    std::vector<SoundClip> clips;
    for (const std::string& name : names()) clips.push_back(make(name));
    return clips;
}

const std::vector<std::string>& ClipSynth::loopNames() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list;
        for (const Recipe& r : kLoops) list.emplace_back(r.name);
        return list;
    }();
    return all;
}

SoundClip ClipSynth::makeLoop(std::string_view name) {
    for (const Recipe& r : kLoops) {
        if (name == r.name) return SoundClip{r.name, kSampleRate, toPcm(r.make())};
    }
    throw std::invalid_argument("audio: no synthesised loop named \"" + std::string(name) + "\"");
}

}  // namespace audio
