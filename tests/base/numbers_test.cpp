/*
 * Checks reading numbers from text and writing them back, mostly through tables of cases that
 * GoogleTest feeds one at a time to a shared test body. Reading skips leading blanks but answers
 * zero for text that is not wholly a number or does not fit, so the result alone cannot tell "abc"
 * from "0". Writing starts from a Real6, rounds halves away from zero and pads to a minimum width.
 * The last test joins both directions: text written with two decimals must read back as the same
 * Real6.
 */
#include "base/numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kx {
namespace {

struct ReadCase {
  const char* text;
  double expected;
};
// GoogleTest finds this overload by the argument's type and describes a failing case with it;
// without it the struct would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class ReadNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsTheTextOrZero) {
  const Real6 value = ReadNumber(GetParam().text);
  // The expected double is rounded to Real6 as well, because 0.1 has no exact binary form and its
  // nearest double differs from its nearest Real6.
  EXPECT_EQ(value, Real6(GetParam().expected));
  // Equality of doubles takes -0.0 and 0.0 as the same, so the sign bit needs its own check; "-0"
  // and "-1e39" are rows where a minus sign could slip through.
  if (value.IsZero()) {
    EXPECT_FALSE(std::signbit(value.ToDouble()));
  }
}

// The format ends just below 2^127, about 1.7e38, and starts at 2^-128, about 2.9e-39. So "1e38"
// is kept, while "1e39" and "1e-40" give zero although a double could hold them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberTest,
    testing::Values(ReadCase{"12", 12}, ReadCase{" 12", 12}, ReadCase{"   87.5", 87.5},
                    ReadCase{"1.5", 1.5}, ReadCase{".5", 0.5}, ReadCase{"5.", 5},
                    ReadCase{"-3", -3}, ReadCase{"+4", 4}, ReadCase{"-.25", -0.25},
                    ReadCase{"0012.50", 12.5}, ReadCase{"1e2", 100}, ReadCase{"2.5E-1", 0.25},
                    ReadCase{"1e+2", 100}, ReadCase{"-1.5e3", -1500}, ReadCase{"0.1", 0.1},
                    ReadCase{"86399", 86399}, ReadCase{"-0", 0},
                    // Not entirely a number: zero, without a word.
                    ReadCase{"", 0}, ReadCase{"  ", 0}, ReadCase{"12 ", 0}, ReadCase{"abc", 0},
                    ReadCase{"12a", 0}, ReadCase{"1.2.3", 0}, ReadCase{".", 0}, ReadCase{"-", 0},
                    ReadCase{"+-1", 0}, ReadCase{"- 3", 0}, ReadCase{"1e", 0}, ReadCase{"1e+", 0},
                    ReadCase{"e5", 0}, ReadCase{"1,5", 0}, ReadCase{"0x10", 0}, ReadCase{"inf", 0},
                    ReadCase{"nan", 0}, ReadCase{"1 2", 0},
                    // Too large for the format, or too small to be anything but zero.
                    ReadCase{"1e39", 0}, ReadCase{"-1e39", 0}, ReadCase{"1e400", 0},
                    ReadCase{"1e-40", 0}, ReadCase{"1e-400", 0}, ReadCase{"1e38", 1e38}));

TEST(ReadNumberTest, RoundsTheDecimalOnceNotThroughADouble) {
  // 1 + 2^-40 lies halfway between 1 and the next value; a double reading of a decimal a hair
  // away from it lands exactly on the halfway point.
  EXPECT_EQ(ReadNumber("1.0000000000009094957").ToDouble(), 1 + 0x1p-39);
  // This text lies about 1e-18 below the halfway point and the one above about 1e-18 over it;
  // doubles just above 1 are about 2.2e-16 apart and cannot keep that difference.
  EXPECT_EQ(ReadNumber("1.0000000000009094937").ToDouble(), 1.0);
  // Exactly 1 + 2^-40 written out in full: a true tie, which goes to the even neighbour, 1.0.
  EXPECT_EQ(ReadNumber("1.0000000000009094947017729282379150390625").ToDouble(), 1.0);
  EXPECT_EQ(ReadNumber("-1.0000000000009094957").ToDouble(), -1 - 0x1p-39);
}

struct WholeCase {
  const char* text;
  int expected;
};
void PrintTo(const WholeCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class ReadWholeNumberTest : public testing::TestWithParam<WholeCase> {};

TEST_P(ReadWholeNumberTest, ReadsTheTextOrZero) {
  EXPECT_EQ(ReadWholeNumber(GetParam().text), GetParam().expected);
}

// The range is that of a signed 16-bit number, and a value outside it gives zero instead of
// wrapping: 32768 must not become -32768.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadWholeNumberTest,
    testing::Values(WholeCase{"12", 12}, WholeCase{" 12", 12}, WholeCase{"-3", -3},
                    WholeCase{"+4", 4}, WholeCase{"007", 7}, WholeCase{"32767", 32767},
                    WholeCase{"-32768", -32768}, WholeCase{"-0", 0}, WholeCase{"", 0},
                    WholeCase{"  ", 0}, WholeCase{"12 ", 0}, WholeCase{"3.0", 0},
                    WholeCase{"3x", 0}, WholeCase{"1e2", 0}, WholeCase{"-", 0}, WholeCase{"+", 0},
                    WholeCase{"--1", 0}, WholeCase{"32768", 0}, WholeCase{"-32769", 0},
                    WholeCase{"65536", 0}, WholeCase{"99999999999999999999999", 0}));

struct TextCase {
  double value;
  // A minimum, not a limit: 123456.789 with width 4 and one decimal still prints all eight
  // characters.
  int width;
  int decimals;
  const char* expected;
};
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.value << " width " << c.width << " decimals " << c.decimals;
}

class NumberToTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(NumberToTextTest, FormatsTheValue) {
  const TextCase& c = GetParam();
  EXPECT_EQ(NumberToText(Real6(c.value), c.width, c.decimals), c.expected);
}

// 2^66 is 73786976294838206464, so the last row expects twelve significant digits and then zeros
// up to the units place.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberToTextTest,
    testing::Values(
        // Halves round away from zero.
        TextCase{4.125, 0, 2, "4.13"}, TextCase{-4.125, 0, 2, "-4.13"}, TextCase{0.5, 0, 0, "1"},
        TextCase{2.5, 0, 0, "3"}, TextCase{-2.5, 0, 0, "-3"}, TextCase{1.5, 0, 0, "2"},
        TextCase{0.05, 0, 1, "0.1"}, TextCase{0.125, 0, 0, "0"},
        // The value as seen, not its binary noise.
        TextCase{2.675, 0, 2, "2.68"}, TextCase{1.005, 0, 2, "1.01"},
        TextCase{-1.005, 0, 2, "-1.01"}, TextCase{1.0 / 3, 0, 5, "0.33333"},
        TextCase{2.0 / 3, 0, 3, "0.667"}, TextCase{1.5, 0, 14, "1.50000000000000"},
        // Zero and values that round to it carry no minus sign.
        TextCase{0, 0, 2, "0.00"}, TextCase{0, 3, 0, "  0"}, TextCase{-0.001, 0, 2, "0.00"},
        TextCase{-0.4, 0, 0, "0"}, TextCase{-0.005, 0, 2, "-0.01"}, TextCase{0.004, 0, 2, "0.00"},
        TextCase{1e-30, 0, 2, "0.00"},
        // Carries through the digits.
        TextCase{999.995, 0, 2, "1000.00"}, TextCase{9.96, 0, 1, "10.0"},
        TextCase{0.96, 0, 1, "1.0"}, TextCase{-99.5, 0, 0, "-100"},
        // Width pads on the left and never cuts.
        TextCase{12.3, 8, 2, "   12.30"}, TextCase{-7, 6, 0, "    -7"},
        TextCase{123456.789, 4, 1, "123456.8"}, TextCase{86399, 5, 0, "86399"},
        TextCase{123.4, 0, 4, "123.4000"},
        // Large values in full digits.
        TextCase{1e12, 0, 0, "1000000000000"}, TextCase{987654321012.0, 0, 2, "987654321012.00"},
        TextCase{1e15, 0, 0, "1000000000000000"}, TextCase{0x1p66, 0, 0, "73786976294800000000"}));

TEST(NumberToTextTest, NegativeDecimalsPrintAsWholeNumbers) {
  EXPECT_EQ(NumberToText(Real6(2.5), 0, -1), "3");
}

TEST(NumberToTextTest, ReadsBackWhatItWrote) {
  // None of these values has more than two decimals, so writing with two loses nothing and the
  // comparison can be exact.
  for (const double value : {0.0, 1.25, -3.5, 87.75, 12345.5, 0.01}) {
    EXPECT_EQ(ReadNumber(NumberToText(Real6(value), 0, 2)), Real6(value)) << value;
    // Padding is leading blanks, which reading skips.
    EXPECT_EQ(ReadNumber(NumberToText(Real6(value), 12, 2)), Real6(value)) << value;
  }
}

}  // namespace
}  // namespace kx
