#!/usr/bin/env python3
"""Prints the constants of engine/math/ExactMath.cpp, from pi computed in integer arithmetic.

Run it to check them or to derive more: python3 scripts/exact-math-constants.py
"""
import math
from fractions import Fraction

BITS = 600  # far more than any constant below needs


def atan_inverse(k, scale):
    """atan(1/k) * scale, by its series in integers."""
    total, power, n, sign = 0, scale // k, 1, 1
    while power:
        total += sign * (power // n)
        power //= k * k
        n += 2
        sign = -sign
    return total


def pi_scaled():
    """pi * 2^BITS (Machin's formula)."""
    scale = 1 << (BITS + 16)
    return (16 * atan_inverse(5, scale) - 4 * atan_inverse(239, scale)) >> 16


PI = Fraction(pi_scaled(), 1 << BITS)


def round_to_bits(value, bits):
    """value rounded to `bits` significant bits."""
    exponent = 0
    while abs(value) >= 2:
        value /= 2
        exponent += 1
    while abs(value) < 1:
        value *= 2
        exponent -= 1
    return Fraction(round(value * (1 << (bits - 1))), 1 << (bits - 1)) * Fraction(2) ** exponent


def atan(x):
    """atan of a rational 0 <= x <= 1, as a Fraction good to far beyond a double."""
    # Halve the angle twice (atan x = 2 atan(x / (1 + sqrt(1 + x^2)))), then sum the series.
    one = 1 << BITS
    t = int(x * one)
    for _ in range(2):
        t = t * one // (one + math.isqrt(one * one + t * t))
    total, power, n, sign, t2 = 0, t, 1, 1, t * t // one
    while power:
        total += sign * (power // n)
        power = power * t2 // one
        n += 2
        sign = -sign
    return Fraction(4 * total, one)


def hex_double(value):
    return float(value).hex()


def main():
    half_pi = PI / 2
    part1 = round_to_bits(half_pi, 28)
    part2 = round_to_bits(half_pi - part1, 28)
    part3 = round_to_bits(half_pi - part1 - part2, 53)
    print("pi/2 parts:", hex_double(part1), hex_double(part2), hex_double(part3))

    two_over_pi = Fraction(2) / PI
    bits = int(two_over_pi * (1 << 256))  # the first 256 bits after the point
    words = [(bits >> (32 * (7 - i))) & 0xFFFFFFFF for i in range(8)]
    print("2/pi bits:", ", ".join(f"0x{w:08X}" for w in words))

    for k in range(1, 8):
        print(f"atan({k}/8):", hex_double(atan(Fraction(k, 8))))


if __name__ == "__main__":
    main()
