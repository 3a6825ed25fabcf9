/*
 * Reads the same texts with engine::floatFromCharsByStrtod and std::from_chars, as double and as
 * float, and expects the same error code, stopping point and value.
 */
#include "engine/util/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The page's reading must agree with the desktop's standard library, case by case.
template <class T>
void expectSameAsStd(const std::string& text) {
    SCOPED_TRACE("\"" + text + "\"");
    // Both start at -7, which none of the texts spells, so an output left alone on failure differs
    // from one overwritten with 0.
    T ours = T(-7), theirs = T(-7);
    const char* first = text.data();
    const char* last = first + text.size();
    const auto a = engine::floatFromCharsByStrtod(first, last, ours);
    const auto b = std::from_chars(first, last, theirs);
    EXPECT_EQ(a.ec, b.ec);
    EXPECT_EQ(a.ptr - first, b.ptr - first);
    // NaN compares unequal even to itself, so it needs its own check.
    if (std::isnan(theirs))
        EXPECT_TRUE(std::isnan(ours));
    else
        EXPECT_EQ(ours, theirs);
}

TEST(FloatChars, ReadsAsStdFromCharsDoes) {
    for (const char* text : {"1.5", "-2", "0", "-0", ".5", "5.", "3e2", "1e3x", "12abc", "", " 1", "+1", "-", "--1",
                             "abc", "1e999", "-1e999", "inf", "-infinity", "nan", "0x1p3", "-0x10", "2.5e-3",
                             "1e", "1e+", "7 "}) {
        expectSameAsStd<double>(text);
        expectSameAsStd<float>(text);
    }
}

}  // namespace
