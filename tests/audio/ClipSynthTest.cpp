/*
 * Judges the synthesised clips by measuring their samples, without a sound device: which names can
 * be made, how loud the clips are, how softly they start and end, how unlike each other they are
 * and how their pitch moves. Small helpers turn 16-bit samples into levels, find the peak of a
 * stretch and estimate pitch from sign changes. Effects come from make and makeAll, while the
 * music comes from makeLoop, which has its own set of names and is also checked for its seam and
 * for gaps.
 */
#include "audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using audio::ClipSynth;
using audio::SoundClip;

// Full scale is 32767, so the lowest sample, -32768, comes out a hair above 1.
float level(std::int16_t sample) {
    return float(std::abs(int(sample))) / 32767.0f;
}

// The sample at to is not read, and an empty range gives 0. The caller keeps to within the clip.
float peakOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, level(s[i]));
    return peak;
}

// Sign changes per second over [from, to) of the clip, a rough pitch for tonal sounds.
double crossingRate(const SoundClip& clip, double fromPart, double toPart) {
    // A plain tone changes sign twice a cycle, so 400 Hz gives a rate of about 800.
    auto from = std::size_t(fromPart * clip.samples.size()), to = std::size_t(toPart * clip.samples.size());
    int changes = 0;
    // Starts one past from because a change needs a sample before it. Zero counts as positive, so
    // a wave that falls to zero and rises again adds no change.
    for (std::size_t i = from + 1; i < to; ++i)
        if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++changes;
    return changes / (double(to - from) / clip.sampleRate);
}

TEST(ClipSynth, MakesEveryPlayedClipAndRefusesOthers) {
    std::set<std::string> names(ClipSynth::names().begin(), ClipSynth::names().end());
    EXPECT_EQ(names, (std::set<std::string>{"bounce", "clipTrap", "failed", "floorBreak", "speedUp",
                                            "diamond", "button", "daySign"}));
    for (const SoundClip& clip : ClipSynth::makeAll()) EXPECT_TRUE(names.count(clip.name)) << clip.name;
    // The set drops repeated names but the list of clips does not, so equal sizes also rule out a
    // clip made twice.
    EXPECT_EQ(ClipSynth::makeAll().size(), names.size());
    for (const char* unknown : {"bg", "Bounce", ""}) {
        SCOPED_TRACE(unknown);
        try {
            ClipSynth::make(unknown);
            ADD_FAILURE() << "expected an error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + unknown + "\""), std::string::npos)
                << e.what();
        }
    }
}

TEST(ClipSynth, EveryClipIsShortNormalisedAndFadesInAndOut) {
    for (const SoundClip& clip : ClipSynth::makeAll()) {
        SCOPED_TRACE(clip.name);
        const auto& s = clip.samples;
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_GE(clip.seconds(), 0.03);
        EXPECT_LE(clip.seconds(), 0.6);
        // Stops here on a tiny clip, since front and back need a sample and s.size() - 4 would
        // wrap round to a huge index.
        ASSERT_GT(s.size(), 8u);
        float peak = peakOf(s, 0, s.size());
        EXPECT_GE(peak, 0.85f) << "not normalised";
        EXPECT_LE(peak, 0.95f) << "no headroom, or clipped";
        // A clip that starts or stops away from zero clicks.
        EXPECT_LE(level(s.front()), 0.005f);
        EXPECT_LE(level(s.back()), 0.005f);
        // Four samples are about 0.09 ms at 44100 Hz.
        EXPECT_LE(peakOf(s, 0, 4), 0.05f) << "attack too sharp";
        EXPECT_LE(peakOf(s, s.size() - 4, s.size()), 0.05f) << "release too sharp";
    }
}

TEST(ClipSynth, ClipsSoundDifferentFromEachOther) {
    auto clips = ClipSynth::makeAll();
    for (std::size_t a = 0; a < clips.size(); ++a)
        for (std::size_t b = a + 1; b < clips.size(); ++b) {
            SCOPED_TRACE(clips[a].name + " vs " + clips[b].name);
            // Clips differ in length, so only the stretch that both have is compared, from their
            // starts.
            std::size_t n = std::min(clips[a].samples.size(), clips[b].samples.size());
            double dot = 0, ea = 0, eb = 0;
            for (std::size_t i = 0; i < n; ++i) {
                double x = clips[a].samples[i], y = clips[b].samples[i];
                dot += x * y, ea += x * x, eb += y * y;
            }
            // Dividing by both energies takes loudness out: the same wave at another volume still
            // scores 1. The absolute value makes an upside-down copy count as the same sound too.
            EXPECT_LT(std::abs(dot) / std::sqrt(ea * eb), 0.5);
        }
}

// Each clip's pitch does what its name promises, so swapped or broken recipes show.
TEST(ClipSynth, PitchMovesAsEachClipPromises) {
    struct Case {
        const char* name;
        double minRatio;  // crossing rate of the last third over the first third
        double maxRatio;
        double minRate, maxRate;  // over the whole clip
    };
    // Bounds such as 0 and 1e9 leave a check open, so bounce is judged by its rate and speedUp by
    // its ratio. For failed, 1 / 1.15 is about 0.87: its last third must change sign at least 13
    // percent less often than its first.
    const Case cases[] = {
        {"bounce", 0.0, 10.0, 0, 800},      // low
        {"diamond", 0.0, 10.0, 2500, 1e9},  // bright
        {"speedUp", 1.8, 10.0, 0, 1e9},     // rising sweep
        {"daySign", 1.3, 10.0, 0, 1e9},     // rising arpeggio
        {"failed", 0.0, 1 / 1.15, 0, 1e9},  // falling tones
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundClip clip = ClipSynth::make(c.name);
        double ratio = crossingRate(clip, 2.0 / 3, 1.0) / crossingRate(clip, 0.0, 1.0 / 3);
        double rate = crossingRate(clip, 0.0, 1.0);
        EXPECT_GE(ratio, c.minRatio);
        EXPECT_LE(ratio, c.maxRatio);
        EXPECT_GE(rate, c.minRate);
        EXPECT_LE(rate, c.maxRate);
    }
}

TEST(ClipSynth, TheMusicIsACalmLoopWithoutASeam) {
    EXPECT_EQ(ClipSynth::loopNames(), std::vector<std::string>{"bg"});
    EXPECT_THROW(ClipSynth::makeLoop("bounce"), std::invalid_argument);
    const SoundClip music = ClipSynth::makeLoop("bg");
    const auto& s = music.samples;
    EXPECT_EQ(music.name, "bg");
    EXPECT_NEAR(music.seconds(), 8.0, 1e-3);
    EXPECT_LE(peakOf(s, 0, s.size()), 0.95f);
    double energy = 0;
    int biggestStep = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        energy += double(s[i]) * s[i];
        // The first sample has no neighbour before it; its distance from the last one is held
        // against this biggest step below.
        if (i > 0) biggestStep = std::max(biggestStep, std::abs(int(s[i]) - int(s[i - 1])));
    }
    const double rms = std::sqrt(energy / double(s.size())) / 32767.0;
    EXPECT_GT(rms, 0.05) << "audible all through";
    EXPECT_LT(rms, 0.4) << "soft, not a wall of sound";
    // From the last sample back to the first is a step like any other: no click at the loop.
    EXPECT_LE(std::abs(int(s.front()) - int(s.back())), biggestStep);
    // Quiet stretches would be gaps in the music: every tenth of a second has sound.
    for (std::size_t from = 0; from + 4410 <= s.size(); from += 4410)
        EXPECT_GT(peakOf(s, from, from + 4410), 0.05f) << "at " << double(from) / 44100 << " s";
}

}  // namespace
