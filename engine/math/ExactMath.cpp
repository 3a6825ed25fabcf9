#include "engine/math/ExactMath.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

// Only IEEE's exactly rounded operations below (+ - * / sqrt floor, comparisons, conversions),
// so every compiler and C library gives the same bits. The constants come from
// scripts/exact-math-constants.py.
namespace engine::exact {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kTwoOverPi = 2 / std::numbers::pi;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// pi/2 in three parts (Cody-Waite): the first two have 28 bits, so n * part is exact for
// |n| < 2^25 and x - n * part1 loses nothing.
constexpr double kHalfPiPart1 = 0x1.921fb54p+0;
constexpr double kHalfPiPart2 = 0x1.10b4612p-30;
constexpr double kHalfPiPart3 = -0x1.676733ae8fe48p-60;
// From here on n needs more bits than the parts leave, and the bits of 2/pi are multiplied out.
constexpr float kHugeRadians = 0x1p25f;

// The first 256 bits of 2/pi after the point: enough for the largest float (2^128).
constexpr uint32_t kTwoOverPiBits[] = {0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0,
                                       0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561};

// atan(k/8) for k = 0..8, the centres the arctangent is taken about.
constexpr double kAtanEighths[] = {0,
                                   0x1.fd5ba9aac2f6ep-4,
                                   0x1.f5b75f92c80ddp-3,
                                   0x1.6f61941e4def1p-2,
                                   0x1.dac670561bb4fp-2,
                                   0x1.1e00babdefeb4p-1,
                                   0x1.4978fa3269ee1p-1,
                                   0x1.700a7c5784634p-1,
                                   std::numbers::pi / 4};

// An angle as quarter turns plus a remainder of at most about pi/4.
struct QuarterTurns {
    double remainder;
    int quarter;  // 0..3
};

// Horner's rule: c[0] + z * (c[1] + z * (c[2] + ...)).
template <size_t N>
double horner(double z, const double (&c)[N]) {
    double sum = c[N - 1];
    for (size_t i = N - 1; i-- > 0;) sum = c[i] + z * sum;
    return sum;
}

// Taylor series on |r| <= pi/4: the first term left out is below 2^-53 of the result.
constexpr double kSinTerms[] = {-1.0 / 6,        1.0 / 120,        -1.0 / 5040,         1.0 / 362880,
                                -1.0 / 39916800, 1.0 / 6227020800, -1.0 / 1307674368000};
constexpr double kCosTerms[] = {-1.0 / 2,       1.0 / 24,        -1.0 / 720,         1.0 / 40320,
                                -1.0 / 3628800, 1.0 / 479001600, -1.0 / 87178291200, 1.0 / 20922789888000};

double sinNearZero(double r) {
    const double r2 = r * r;
    return r + r * r2 * horner(r2, kSinTerms);
}

double cosNearZero(double r) {
    return 1 + r * r * horner(r * r, kCosTerms);
}

// Ordinary arguments: n = nearest quarter turn, r = x - n * pi/2 with pi/2 in its three parts.
QuarterTurns reduceOrdinary(double x) {
    const double n = std::floor(x * kTwoOverPi + 0.5);
    const double r = ((x - n * kHalfPiPart1) - n * kHalfPiPart2) - n * kHalfPiPart3;
    return {r, int(int64_t(n) & 3)};
}

// 32 bits of 2/pi from bit `index` after the point (0 is the first).
uint32_t twoOverPiWord(int index) {
    const int word = index / 32, shift = index % 32;
    const uint64_t pair = (uint64_t(kTwoOverPiBits[word]) << 32) | kTwoOverPiBits[word + 1];
    return uint32_t(pair >> (32 - shift));
}

// |x| >= 2^25: x = m * 2^e with an integer m of 24 bits, and x * 2/pi mod 4 is worked out in
// integers from the bits of 2/pi that matter: those before bit e-1 only add whole turns, those
// after the 128 taken add less than 2^-100 of a quarter turn.
QuarterTurns reduceHuge(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const uint64_t m = (bits & 0x7FFFFF) | 0x800000;
    const int e = int((bits >> 23) & 0xFF) - 150;  // at least 2 from 2^25 on
    const int first = e - 2;
    // m times the 128-bit window, in 32-bit limbs from the lowest: 152 bits.
    uint32_t product[5];
    uint64_t carry = 0;
    for (int limb = 0; limb < 4; ++limb) {
        const uint64_t t = m * twoOverPiWord(first + 32 * (3 - limb)) + carry;
        product[limb] = uint32_t(t);
        carry = t >> 32;
    }
    product[4] = uint32_t(carry);
    // The product is x * 2/pi * 2^126 (mod 4 * 2^126): bits 126 and 127 count the quarter
    // turns, the bits below are the fraction of one.
    int quarter = int(product[3] >> 30);
    const uint64_t fraction =
        (uint64_t(product[3] & 0x3FFFFFFF) << 34) | (uint64_t(product[2]) << 2) | (product[1] >> 30);
    const uint32_t fractionLow = (product[1] << 2) | (product[0] >> 30);
    // Read as signed, a fraction of a half or more is the next quarter turn less the rest.
    const int64_t signedFraction = int64_t(fraction);
    if (signedFraction < 0) ++quarter;
    const double turns = double(signedFraction) * 0x1p-64 + double(fractionLow) * 0x1p-96;
    double r = turns * kHalfPi;
    if (x < 0) {
        r = -r;
        quarter = -quarter;
    }
    return {r, quarter & 3};
}

QuarterTurns reduce(float x) {
    const float size = std::fabs(x);
    if (size <= float(kPi / 4)) return {x, 0};
    if (size < kHugeRadians) return reduceOrdinary(x);
    return reduceHuge(x);
}

// Taylor series of atan on |u| <= 1/16: the first term left out is below 2^-56 of u.
constexpr double kAtanTerms[] = {-1.0 / 3, 1.0 / 5, -1.0 / 7, 1.0 / 9, -1.0 / 11, 1.0 / 13};

double atanNearZero(double u) {
    const double u2 = u * u;
    return u + u * u2 * horner(u2, kAtanTerms);
}

// atan(t) for 0 <= t <= 1, about the nearest eighth c: atan t = atan c + atan((t-c)/(1+tc)).
double atanUpToOne(double t) {
    const int k = int(t * 8 + 0.5);
    const double c = k / 8.0;
    return kAtanEighths[k] + atanNearZero((t - c) / (1 + t * c));
}

// atan(t) for t >= 0, infinity included.
double atanNonNegative(double t) {
    if (t <= 1) return atanUpToOne(t);
    return kHalfPi - atanUpToOne(1 / t);
}

float withSignOf(float x, double magnitude) {
    return float(std::signbit(x) ? -magnitude : magnitude);
}

}  // namespace

float sin(float radians) {
    if (std::isnan(radians) || radians == 0) return radians;  // the series would turn -0 into +0
    if (std::isinf(radians)) return kNaN;
    const QuarterTurns a = reduce(radians);
    switch (a.quarter) {
        case 0:
            return float(sinNearZero(a.remainder));
        case 1:
            return float(cosNearZero(a.remainder));
        case 2:
            return float(-sinNearZero(a.remainder));
        default:
            return float(-cosNearZero(a.remainder));
    }
}

float cos(float radians) {
    if (std::isnan(radians)) return radians;
    if (std::isinf(radians)) return kNaN;
    const QuarterTurns a = reduce(radians);
    switch (a.quarter) {
        case 0:
            return float(cosNearZero(a.remainder));
        case 1:
            return float(-sinNearZero(a.remainder));
        case 2:
            return float(-cosNearZero(a.remainder));
        default:
            return float(sinNearZero(a.remainder));
    }
}

float tan(float radians) {
    if (std::isnan(radians) || radians == 0) return radians;
    if (std::isinf(radians)) return kNaN;
    const QuarterTurns a = reduce(radians);
    const double s = sinNearZero(a.remainder), c = cosNearZero(a.remainder);
    return float(a.quarter % 2 == 0 ? s / c : -c / s);
}

float asin(float x) {
    if (std::isnan(x)) return x;
    const double size = std::fabs(double(x));
    if (size > 1) return kNaN;
    if (size == 1) return withSignOf(x, kHalfPi);
    // asin x = atan(x / sqrt(1 - x^2)); x^2 of a float is exact in double.
    return withSignOf(x, atanNonNegative(size / std::sqrt(1 - size * size)));
}

float atan(float x) {
    if (std::isnan(x)) return x;
    return withSignOf(x, atanNonNegative(std::fabs(double(x))));
}

float atan2(float y, float x) {
    if (std::isnan(y)) return y;
    if (std::isnan(x)) return x;
    const double ay = std::fabs(double(y)), ax = std::fabs(double(x));
    double angle;  // of (|y|, x), in [0, pi]
    if (ay == 0 && ax == 0) {
        angle = std::signbit(x) ? kPi : 0;
    } else if (std::isinf(ay) && std::isinf(ax)) {
        angle = x > 0 ? kPi / 4 : 3 * kPi / 4;
    } else {
        // A quotient of floats neither overflows nor underflows in double; y/inf and 0/x are 0.
        angle = ay <= ax ? atanUpToOne(ay / ax) : kHalfPi - atanUpToOne(ax / ay);
        if (std::signbit(x)) angle = kPi - angle;
    }
    return withSignOf(y, angle);
}

}  // namespace engine::exact
