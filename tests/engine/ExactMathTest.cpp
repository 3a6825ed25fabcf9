/*
 * Compares engine::exact with the C library by bit pattern, because == cannot tell +0 from -0 and
 * NaN equals nothing. The two sweeps measure the distance with floatsApart and keep only the
 * largest one with its arguments, so a fault prints one line and not a million. The tables of
 * special values and pinned results ask for identical bits instead, NaN aside. The one-argument
 * functions go through kOneArgument, so a row added there is covered by both the sweep and the
 * special values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/math/ExactMath.h"

// The engine's own trigonometry against the C library's: within one float everywhere (the
// library's double functions, rounded to float, are the reference), and the C functions' results
// for zeros, infinities, NaN and atan2's quadrants. The pinned bits show any change of the
// implementation, which would change replays.
namespace {

namespace exact = engine::exact;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();
// The smallest positive float, bit pattern 1. Flushing it to zero is one float off, which the
// sweeps allow but the bit comparison of the special values catches.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr float kPi = std::numbers::pi_v<float>;

uint32_t bitsOf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float floatOf(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// How many floats apart: 0 for equal values (and for two NaNs), one for neighbours; +0 and -0
// are one apart, so a lost sign shows.
int64_t floatsApart(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    // Puts the floats on one line of integers: kTiny is 1, +0 is 0, -0 is -1 and -kTiny is -2.
    // With int64_t the difference between the two far ends, almost 2^32, does not overflow.
    auto line = [](float f) {
        const int64_t bits = bitsOf(f) & 0x7FFFFFFF;
        return std::signbit(f) ? -bits - 1 : bits;
    };
    const int64_t d = line(a) - line(b);
    return d < 0 ? -d : d;
}

struct OneArgument {
    const char* name;
    float (*exact)(float);
    double (*reference)(double);  // the C library's double function, rounded to float after
    float (*c)(float);            // its float function
};

// std::sin and the others are overloaded, so each lambda's parameter type picks the double or the
// float version; having no captures, it converts to a plain function pointer.
const OneArgument kOneArgument[] = {
    {"sin", exact::sin, [](double x) { return std::sin(x); }, [](float x) { return std::sin(x); }},
    {"cos", exact::cos, [](double x) { return std::cos(x); }, [](float x) { return std::cos(x); }},
    {"tan", exact::tan, [](double x) { return std::tan(x); }, [](float x) { return std::tan(x); }},
    {"asin", exact::asin, [](double x) { return std::asin(x); }, [](float x) { return std::asin(x); }},
    {"atan", exact::atan, [](double x) { return std::atan(x); }, [](float x) { return std::atan(x); }},
};

// Arguments where a reduction or a series would show a fault, of both signs.
std::vector<float> awkwardArguments() {
    // The floats closest to multiples of pi/2, from 2^0 to 2^95: the hardest to reduce.
    std::vector<float> xs = {0x1.921fb6p+0f,  0x1.921fb6p+1f,  0x1.2d97c8p+2f,  0x1.f9cbe2p+7f,
                             0x1.f9cbe2p+8f,  0x1.9a48dep+15f, 0x1.e768f6p+24f, 0x1.4665d2p+25f,
                             0x1.47d0fep+34f, 0x1.628d4cp+40f, 0x1.32ede2p+85f, 0x1.f37c8ap+95f};
    // The product is taken in double and rounded once. A step of 7 changes the quadrant each time:
    // k = 1, 8, 15, 22 leaves 1, 0, 3, 2 when divided by 4.
    for (int k = 1; k <= 100000; k += 7) xs.push_back(float(k * std::numbers::pi / 2));
    // The edges of the reductions (pi/4, 2^25), of the arctangent's centres, of asin and of floats.
    for (float edge : {kPi / 4, 0x1p25f, 0.0625f, 0.1875f, 0.9375f, 1.0f, 16.0f}) {
        xs.insert(xs.end(), {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, kInf)});
    }
    xs.insert(xs.end(), {kMax, std::numeric_limits<float>::min(), kTiny, 0x1p-13f, 1e-30f});
    // The count is fixed first because the loop appends to the list it reads; with xs.size() in
    // the condition it would never reach its end.
    const size_t count = xs.size();
    for (size_t i = 0; i < count; ++i) xs.push_back(-xs[i]);
    return xs;
}

std::vector<float> sweptArguments() {
    // Every binade of both signs, NaN and the infinities among them, then [-10, 10] closely.
    std::vector<float> xs;
    // The counter has 64 bits because a 32-bit one would wrap before reaching 2^32 and loop for
    // ever. The step gives about 2049 samples for each binade of 2^23 patterns.
    for (uint64_t bits = 0; bits < (uint64_t(1) << 32); bits += 4093) xs.push_back(floatOf(uint32_t(bits)));
    for (int i = 0; i <= 200000; ++i) xs.push_back(float(-10 + i * 1e-4));
    const std::vector<float> awkward = awkwardArguments();
    xs.insert(xs.end(), awkward.begin(), awkward.end());
    return xs;
}

TEST(ExactMathTest, OneArgumentFunctionsAreWithinOneFloatOfTheCLibrary) {
    const std::vector<float> xs = sweptArguments();
    for (const OneArgument& f : kOneArgument) {
        int64_t worst = 0;
        float worstAt = 0;
        for (float x : xs) {
            const int64_t apart = floatsApart(f.exact(x), float(f.reference(x)));
            if (apart > worst) worst = apart, worstAt = x;
        }
        EXPECT_LE(worst, 1) << f.name << "(" << std::hexfloat << worstAt << ") is " << worst << " floats off";
    }
}

TEST(ExactMathTest, Atan2IsWithinOneFloatOfTheCLibrary) {
    std::vector<float> values;
    // The step is 3 short of 2^22, so a binade gets about two samples and the low mantissa bits
    // change from one to the next. With the 14 values added below there are 1039 values, about
    // 1.08 million pairs.
    for (uint64_t bits = 3; bits < (uint64_t(1) << 32); bits += 4194301)
        values.push_back(floatOf(uint32_t(bits)));
    for (float v : {1.0f, 0.5f, 3.0f, 1e-30f, 1e30f, kTiny, kMax}) values.insert(values.end(), {v, -v});
    int64_t worst = 0;
    float worstY = 0, worstX = 0;
    for (float y : values) {
        for (float x : values) {
            const int64_t apart = floatsApart(exact::atan2(y, x), float(std::atan2(double(y), double(x))));
            if (apart > worst) worst = apart, worstY = y, worstX = x;
        }
    }
    EXPECT_LE(worst, 1) << "atan2(" << std::hexfloat << worstY << ", " << worstX << ") is " << worst
                        << " floats off";
}

TEST(ExactMathTest, ZerosInfinitiesAndNaNAreTheCFunctions) {
    // Each has an exact answer, which the C functions give to the bit, a zero's sign included.
    for (const OneArgument& f : kOneArgument) {
        for (float x : {0.0f, -0.0f, kTiny, -kTiny, 1e-30f, -1e-30f, kInf, -kInf, kNaN}) {
            const float got = f.exact(x), want = f.c(x);
            // Two NaNs may differ in their payload bits, so a NaN is tested as such and not by its
            // pattern.
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got)) << f.name << "(" << x << ") = " << got;
            else
                EXPECT_EQ(bitsOf(got), bitsOf(want))
                    << f.name << "(" << x << ") = " << got << ", not " << want;
        }
    }
    // Dividing kPi by 2 or 4 changes only its exponent, so the results are still the floats
    // nearest to pi/2 and pi/4.
    struct Case {
        float got, want;
        const char* call;
    } cases[] = {
        {exact::asin(1), kPi / 2, "asin(1)"},
        {exact::asin(-1), -kPi / 2, "asin(-1)"},
        {exact::asin(std::nextafter(1.0f, 2.0f)), kNaN, "asin(1 + ulp)"},
        {exact::asin(-2), kNaN, "asin(-2)"},
        {exact::atan(kMax), kPi / 2, "atan(max)"},
        {exact::atan(-kMax), -kPi / 2, "atan(-max)"},
        {exact::atan(1), kPi / 4, "atan(1)"},
    };
    for (const Case& c : cases) {
        if (std::isnan(c.want))
            EXPECT_TRUE(std::isnan(c.got)) << c.call << " = " << c.got;
        else
            EXPECT_EQ(bitsOf(c.got), bitsOf(c.want)) << c.call << " = " << c.got << ", not " << c.want;
    }
}

TEST(ExactMathTest, Atan2QuadrantsAndSignedZerosAreTheCFunction) {
    // Three quarters of pi needs a rounding, so it is worked out in double and rounded once;
    // starting from kPi would carry that float's own error along.
    const float kHalfPi = kPi / 2, kQuarterPi = kPi / 4, kThreeQuarterPi = float(3 * std::numbers::pi / 4);
    // The sign of a zero decides the answer: with x = -0, y = 0 gives pi and y = -0 gives -pi. The
    // last two rows have a quotient too small for a float, so they land on 0 and -pi.
    struct Case {
        float y, x, angle;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},
        {-0.0f, 0.0f, -0.0f},
        {0.0f, -0.0f, kPi},
        {-0.0f, -0.0f, -kPi},
        {0.0f, -1.0f, kPi},
        {-0.0f, -1.0f, -kPi},
        {0.0f, 1.0f, 0.0f},
        {-0.0f, 1.0f, -0.0f},
        {1.0f, 0.0f, kHalfPi},
        {1.0f, -0.0f, kHalfPi},
        {-1.0f, 0.0f, -kHalfPi},
        {-1.0f, -0.0f, -kHalfPi},
        {1.0f, 1.0f, kQuarterPi},
        {1.0f, -1.0f, kThreeQuarterPi},
        {-1.0f, -1.0f, -kThreeQuarterPi},
        {-1.0f, 1.0f, -kQuarterPi},
        {kInf, kInf, kQuarterPi},
        {kInf, -kInf, kThreeQuarterPi},
        {-kInf, -kInf, -kThreeQuarterPi},
        {-kInf, kInf, -kQuarterPi},
        {kInf, 1.0f, kHalfPi},
        {-kInf, -1.0f, -kHalfPi},
        {1.0f, kInf, 0.0f},
        {-1.0f, kInf, -0.0f},
        {1.0f, -kInf, kPi},
        {-1.0f, -kInf, -kPi},
        {kTiny, kMax, 0.0f},
        {-kTiny, -kMax, -kPi},
    };
    for (const Case& c : cases) {
        const float got = exact::atan2(c.y, c.x);
        EXPECT_EQ(bitsOf(got), bitsOf(c.angle)) << "atan2(" << c.y << ", " << c.x << ") = " << got;
        // Holds the table itself against the library, so a wrong angle in a row shows as a
        // disagreement between the two checks.
        EXPECT_EQ(bitsOf(got), bitsOf(std::atan2(c.y, c.x))) << "atan2(" << c.y << ", " << c.x << ")";
    }
    for (float v : {0.0f, 1.0f, -kInf}) {
        EXPECT_TRUE(std::isnan(exact::atan2(kNaN, v)));
        EXPECT_TRUE(std::isnan(exact::atan2(v, kNaN)));
    }
}

// Some rows can be read by hand: atan(1e8f) has the bits of kPi / 2 and atan2(1e-20f, -1e20f)
// those of kPi. The argument of cos(0x1.f9cbe2p+7f) lies next to 161 * pi/2, so the result is only
// about -4e-9 and depends on digits of pi that a float cannot hold.
TEST(ExactMathTest, PinnedResultsKeepTheirBits) {
    // A change here changes every replay: keep it only with recordings made anew.
    struct Pinned {
        const char* call;
        float value;
        uint32_t bits;
    } pinned[] = {
        {"sin(1.0f)", exact::sin(1.0f), 0x3F576AA4},
        {"sin(-0.5f)", exact::sin(-0.5f), 0xBEF57744},
        {"sin(100.0f)", exact::sin(100.0f), 0xBF01A12E},
        {"cos(0x1.f9cbe2p+7f)", exact::cos(0x1.f9cbe2p+7f), 0xB18FD1DE},
        {"tan(0x1.47d0fep+34f)", exact::tan(0x1.47d0fep+34f), 0xCDECEBA8},
        {"sin(1e6f)", exact::sin(1e6f), 0xBEB33259},
        {"sin(0x1p25f)", exact::sin(0x1p25f), 0xBF79FD0A},
        {"sin(1e30f)", exact::sin(1e30f), 0xBF4A89B0},
        {"cos(1.0f)", exact::cos(1.0f), 0x3F0A5140},
        {"cos(-3.0f)", exact::cos(-3.0f), 0xBF7D7026},
        {"cos(1e10f)", exact::cos(1e10f), 0x3F5F84C5},
        {"cos(0x1.f37c8ap+95f)", exact::cos(0x1.f37c8ap+95f), 0xB0DDEEA9},
        {"tan(0.5f)", exact::tan(0.5f), 0x3F0BDA7B},
        {"tan(1.5f)", exact::tan(1.5f), 0x41619F6B},
        {"tan(-1e5f)", exact::tan(-1e5f), 0x3D12854F},
        {"tan(3e38f)", exact::tan(3e38f), 0xBFE73D2D},
        {"asin(0.3f)", exact::asin(0.3f), 0x3E9C00AD},
        {"asin(-0.999f)", exact::asin(-0.999f), 0xBFC35650},
        {"asin(1e-5f)", exact::asin(1e-5f), 0x3727C5AC},
        {"atan(0.1f)", exact::atan(0.1f), 0x3DCC1F14},
        {"atan(-7.0f)", exact::atan(-7.0f), 0xBFB6E62C},
        {"atan(1e8f)", exact::atan(1e8f), 0x3FC90FDB},
        {"atan2(1.0f, -2.0f)", exact::atan2(1.0f, -2.0f), 0x402B6374},
        {"atan2(-3.0f, 0.25f)", exact::atan2(-3.0f, 0.25f), 0xBFBE6B7B},
        {"atan2(1e-20f, -1e20f)", exact::atan2(1e-20f, -1e20f), 0x40490FDB},
    };
    for (const Pinned& p : pinned)
        EXPECT_EQ(bitsOf(p.value), p.bits) << p.call << " = " << std::hexfloat << p.value;
}

}  // namespace
