/*
 * Pins down Real6, a six-byte floating-point format with 40 significant bits, from its byte layout
 * to its arithmetic. Conversions and operations round to the nearest value in the format, ties to
 * even, and the result must come from the exact value, not from one already rounded to a double.
 * Results too small become a plain zero, while results too large and divisions by zero throw
 * RuntimeError. Expected values are mostly written as powers of two, so that the double on the
 * other side of a comparison is itself exact.
 */
#include "base/real6.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ios>
#include <ostream>
#include <random>

#include "base/errors.hpp"

namespace kx {
namespace {

using Bytes = std::array<uint8_t, 6>;

// The bytes as a file holds them, for values whose layout is worked out by hand.
struct EncodingCase {
  double value;
  // Byte 0 is the exponent plus 129; bytes 1 to 5 hold the fraction, lowest byte first, with the
  // leading 1 left out and the sign in the top bit of byte 5. For -3.25 = -1.625 * 2^1, byte 0 is
  // 0x82, the fraction 0.625 gives 0x50, and the sign makes it 0xD0.
  Bytes bytes;
};
void PrintTo(const EncodingCase& c, std::ostream* out) {
  *out << c.value;
}

class Real6EncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(Real6EncodingTest, EncodesAndDecodesToTheKnownBytes) {
  const EncodingCase& c = GetParam();
  EXPECT_EQ(Real6(c.value).Encode(), c.bytes);
  // Compared with the rounded value and not with c.value, since 1/3 does not fit in 40 bits.
  EXPECT_EQ(Real6::Decode(c.bytes.data()).ToDouble(), Real6(c.value).ToDouble());
}

// The last two rows are the ends of the range: exponent byte 1 with an empty fraction is the
// smallest positive value, and 0xFF with a full fraction is the largest.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, Real6EncodingTest,
    testing::Values(
        EncodingCase{0.0, {0, 0, 0, 0, 0, 0}}, EncodingCase{1.0, {0x81, 0, 0, 0, 0, 0}},
        EncodingCase{-1.0, {0x81, 0, 0, 0, 0, 0x80}}, EncodingCase{0.5, {0x80, 0, 0, 0, 0, 0}},
        EncodingCase{2.0, {0x82, 0, 0, 0, 0, 0}}, EncodingCase{10.0, {0x84, 0, 0, 0, 0, 0x20}},
        EncodingCase{0.75, {0x80, 0, 0, 0, 0, 0x40}}, EncodingCase{100.0, {0x87, 0, 0, 0, 0, 0x48}},
        EncodingCase{-3.25, {0x82, 0, 0, 0, 0, 0xD0}},
        EncodingCase{86399.0, {0x91, 0, 0, 0x80, 0xBF, 0x28}},
        // 0.0101... in binary: the 40th bit and those after it round the last up.
        EncodingCase{1.0 / 3.0, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
        EncodingCase{0x1p-128, {0x01, 0, 0, 0, 0, 0}},
        EncodingCase{0x1p126 * (2 - 0x1p-39), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}));

TEST(Real6Test, ExponentByteZeroIsZeroWhateverTheMantissa) {
  for (const Bytes& bytes : {Bytes{0, 1, 2, 3, 4, 5}, Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                             Bytes{0, 0, 0, 0, 0, 0x80}}) {
    const Real6 value = Real6::Decode(bytes.data());
    EXPECT_TRUE(value.IsZero());
    // Encoding writes the one standard zero, so the stray mantissa and sign bits are not kept and
    // these patterns do not survive a round trip.
    EXPECT_EQ(value.Encode(), (Bytes{0, 0, 0, 0, 0, 0}));
  }
}

TEST(Real6Test, EveryNonZeroPatternSurvivesDecodeAndEncode) {
  // The fixed seed repeats the same patterns on each run, so a failure can be reproduced.
  std::mt19937 random(12345);
  // Drawn as int because the standard does not allow uint8_t as the type of this distribution.
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 2000; ++i) {
    Bytes bytes;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
    // Exponent byte 0 means zero and would come back as six zero bytes, so it is moved to the
    // smallest exponent of a non-zero value.
    if (bytes[0] == 0) bytes[0] = 1;
    const Real6 value = Real6::Decode(bytes.data());
    ASSERT_EQ(value.Encode(), bytes);
    // The decoded value is already in the format: rounding it again changes nothing.
    ASSERT_EQ(Real6(value.ToDouble()).ToDouble(), value.ToDouble());
    uint8_t out[6];
    value.EncodeTo(out);
    ASSERT_EQ(Real6::Decode(out), value);
  }
}

// Rounding a double to the format: the tie cases sit exactly halfway between two neighbours
// (one unit of the format at 1.0 is 2^-39).
struct RoundingCase {
  double input;
  double expected;
};
void PrintTo(const RoundingCase& c, std::ostream* out) {
  *out << std::hexfloat << c.input;
}

class Real6RoundingTest : public testing::TestWithParam<RoundingCase> {};

TEST_P(Real6RoundingTest, RoundsToFortyBitsHalfToEven) {
  EXPECT_EQ(Real6(GetParam().input).ToDouble(), GetParam().expected);
  // Rounding works on the magnitude, so a negative input must give the mirrored result.
  EXPECT_EQ(Real6(-GetParam().input).ToDouble(), -GetParam().expected);
}

// Between 1 and 2 the neighbours are 1 + k * 2^-39, and a tie goes to the even k: 1 + 3 * 2^-40
// lies between k = 1 and k = 2 and becomes 1 + 2^-38. The lower limit is applied after rounding:
// 2^-128 * (1 - 2^-42) first rounds up to 2^-128 and is kept, while 2^-128 * (1 - 2^-40) already
// fits in 40 bits, stays below the limit and becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Ties, Real6RoundingTest,
    testing::Values(RoundingCase{1 + 0x1p-40, 1.0},                    // tie, down to even
                    RoundingCase{1 + 3 * 0x1p-40, 1 + 0x1p-38},        // tie, up to even
                    RoundingCase{1 + 0x1p-40 + 0x1p-52, 1 + 0x1p-39},  // just above the tie
                    RoundingCase{1 + 0x1p-40 - 0x1p-52, 1.0},          // just below it
                    RoundingCase{2 - 0x1p-40, 2.0},                    // carries the exponent
                    RoundingCase{86399.0, 86399.0},                    // exact stays exact
                    RoundingCase{0x1p-128 * (1 - 0x1p-42), 0x1p-128},  // rounds up to smallest
                    RoundingCase{0x1p-128 * (1 - 0x1p-40), 0.0},       // 40 bits, but too small
                    RoundingCase{1e-40, 0.0},                          // underflow
                    RoundingCase{0x1p-129, 0.0}));

TEST(Real6Test, SmallValuesAboveTheLimitAreKept) {
  EXPECT_FALSE(Real6(1e-30).IsZero());
  EXPECT_EQ(Real6::Decode(Real6(1e-30).Encode().data()), Real6(1e-30));
  // Rounding to 40 bits moves 1e-30 by less than 1e-42, well within the tolerance.
  EXPECT_NEAR(Real6(1e-30).ToDouble(), 1e-30, 1e-41);
  EXPECT_TRUE((Real6(0x1p-128) * 0.5).IsZero());
  EXPECT_TRUE((Real6(0x1p-128) / 4).IsZero());
}

TEST(Real6Test, WholeNumbersRoundOnceEvenBeyondDoublePrecision) {
  EXPECT_EQ(Real6((int64_t{1} << 40) + 1).ToDouble(), 0x1p40);      // tie, to even
  // From 2^40 on, neighbours are 2 apart, so adding 1 or 3 lands exactly halfway: the first goes
  // down to 2^40, the second up to 2^40 + 4.
  EXPECT_EQ(Real6((int64_t{1} << 40) + 3).ToDouble(), 0x1p40 + 4);  // tie, to even
  // Through a double this would land on a tie first and round down to 2^54.
  EXPECT_EQ(Real6((int64_t{1} << 54) + (1 << 14) + 1).ToDouble(), 0x1p54 + 0x1p15);
  EXPECT_EQ(Real6(-(int64_t{1} << 54) - (1 << 14) - 1).ToDouble(), -0x1p54 - 0x1p15);
  // The largest unsigned value must round up to 2^64; read as a signed number it would be -1.
  EXPECT_EQ(Real6(uint64_t{0xFFFFFFFFFFFFFFFF}).ToDouble(), 0x1p64);
  EXPECT_EQ(Real6(int16_t{-32768}).ToDouble(), -32768.0);
  EXPECT_EQ(Real6(2147483647).ToDouble(), 2147483647.0);
}

TEST(Real6Test, ArithmeticRoundsAfterEveryOperation) {
  // A double keeps the small part; the format cannot.
  EXPECT_EQ((Real6(1) + Real6(0x1p-45)).ToDouble(), 1.0);
  // Just below 1 the neighbours are 2^-40 apart, and 2^-45 is still far less than half of that.
  EXPECT_EQ((Real6(1) - Real6(0x1p-45)).ToDouble(), 1.0);
  Real6 total;
  double double_total = 0;
  for (int i = 0; i < 1000; ++i) {
    total += Real6(0.01);
    double_total += Real6(0.01).ToDouble();
  }
  // Both sums add the same rounded 0.01, so they can differ only through the rounding after each
  // addition.
  EXPECT_NE(total.ToDouble(), double_total);
  EXPECT_EQ(Real6(total.ToDouble()), total);  // every intermediate is in the format
  EXPECT_NEAR(total.ToDouble(), 10.0, 1e-8);

  EXPECT_EQ((Real6(1) / Real6(3)).Encode(), (Bytes{0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}));
  // 1/3 is rounded up, so three times it is exactly 1 + 2^-41, less than half a step above 1, and
  // rounds back to 1.
  EXPECT_EQ((Real6(1) / 3 * 3).ToDouble(), 1.0);
}

// Results whose double lands exactly halfway between two neighbours although the exact result
// does not: rounding the double again would go the wrong way.
struct ExactRoundingCase {
  const char* name;
  double a, b;
  char op;
  double expected;
};
void PrintTo(const ExactRoundingCase& c, std::ostream* out) {
  *out << c.name;
}

class Real6ExactRoundingTest : public testing::TestWithParam<ExactRoundingCase> {};

// The default branch divides, so a mistyped operator in the table would run as a division.
Real6 Apply(char op, Real6 a, Real6 b) {
  switch (op) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    default:
      return a / b;
  }
}

TEST_P(Real6ExactRoundingTest, RoundsTheExactResult) {
  const ExactRoundingCase& c = GetParam();
  const Real6 a(c.a), b(c.b);
  // Both operands must be exact in the format; otherwise the test would round a different
  // calculation from the one in the table.
  ASSERT_EQ(a.ToDouble(), c.a);
  ASSERT_EQ(b.ToDouble(), c.b);
  EXPECT_EQ(Apply(c.op, a, b).ToDouble(), c.expected);
  // The same magnitude with the signs flipped.
  const bool additive = c.op == '+' || c.op == '-';
  // A sum or difference changes sign only when both operands do, but a product or quotient when
  // just one does; flipping both there would leave the result positive.
  EXPECT_EQ(Apply(c.op, -a, additive ? -b : b).ToDouble(), -c.expected);
}

// In the first row the exact sum is 1 + 2^-40 + 2^-60. A double drops the 2^-60 and leaves a tie,
// which would go down to 1.0, while the exact sum lies above the tie and rounds up to 1 + 2^-39.
INSTANTIATE_TEST_SUITE_P(
    DoubleRounding, Real6ExactRoundingTest,
    testing::Values(ExactRoundingCase{"sum", 1.0, 0x1p-40 + 0x1p-60, '+', 1 + 0x1p-39},
                    ExactRoundingCase{"difference", 1.0, -0x1p-40 - 0x1p-60, '-', 1 + 0x1p-39},
                    ExactRoundingCase{"negative sum", -1.0, -0x1p-40 - 0x1p-60, '+', -1 - 0x1p-39},
                    ExactRoundingCase{"product", 0x1.00000c80e8p+0, 0x1.0000147902p+0, '*',
                                      0x1.000020f9eap+0},
                    ExactRoundingCase{"quotient", 0x1.5a71ffa062p+0, 0x1.be5a5076cep+0, '/',
                                      0x1.8d660e0b32p-1}));

TEST(Real6Test, OverflowAndDivisionByZeroAreRuntimeErrors) {
  const Real6 largest = Real6::Decode(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}.data());
  auto expect_error = [](int number, auto&& operation) {
    try {
      operation();
      // Reached only when the operation returns normally; an exception of another type passes this
      // catch and fails the test through GoogleTest.
      ADD_FAILURE() << "no RuntimeError " << number;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number, number);
      EXPECT_EQ(error.where, "Real6");
    }
  };
  expect_error(205, [&] { return largest * 2; });
  expect_error(205, [&] { return largest + largest; });
  expect_error(205, [&] { return -largest - largest; });
  expect_error(205, [&] { return largest / 0.5; });
  expect_error(205, [] { return Real6(0x1p127); });
  expect_error(205, [] { return Real6(-0x1p127); });
  expect_error(205, [] { return Real6(0x1p127 * (1 - 0x1p-41)); });  // rounds up to 2^127
  expect_error(205, [] { return Real6(INFINITY); });
  // NaN has no pattern in the format and is reported with the overflow number.
  expect_error(205, [] { return Real6(NAN); });
  expect_error(200, [] { return Real6(1) / Real6(0); });
  // Zero divided by zero counts as division by zero as well, where a double would give NaN.
  expect_error(200, [] { return Real6(0) / Real6(); });
  // Neighbours of the largest value are 2^87 apart, so adding 1 rounds back to it and does not
  // overflow.
  EXPECT_NO_THROW(largest + Real6(1));
  // Exactly the largest value, 2^127 * (1 - 2^-40), which needs no rounding.
  EXPECT_NO_THROW(Real6(0x1p127 * (1 - 0x1p-40)));
}

TEST(Real6Test, ZeroIsNeverNegative) {
  const Bytes zero{0, 0, 0, 0, 0, 0};
  // Each entry is a different way to a negative zero: conversion, negation, product, quotient,
  // underflow, Trunc and Round.
  for (const Real6 value : {Real6(-0.0), -Real6(0), Real6(-1) * Real6(0), Real6(0) / Real6(-5),
                            Real6(-1e-45), Real6(-0.5).Trunc(), Real6(-0.4).Round()}) {
    EXPECT_EQ(value.Encode(), zero);
    EXPECT_FALSE(std::signbit(value.ToDouble()));
  }
}

// Trunc cuts toward zero and Round takes halves away from zero, so 2.5 becomes 3, unlike the ties
// to even used when a value is fitted to the format. Near 1e11 the neighbours are 0.125 apart, so
// that half is still stored exactly; 1e30 has no fraction left to remove.
TEST(Real6Test, TruncAndRound) {
  struct Case {
    double value, trunc, round;
  };
  for (const Case& c :
       {Case{2.5, 2, 3}, Case{-2.5, -2, -3}, Case{2.4999, 2, 2}, Case{-7.5001, -7, -8},
        Case{0.5, 0, 1}, Case{3, 3, 3}, Case{1e11 + 0.5, 1e11, 1e11 + 1}, Case{1e30, 1e30, 1e30}}) {
    EXPECT_EQ(Real6(c.value).Trunc(), Real6(c.trunc)) << c.value;
    EXPECT_EQ(Real6(c.value).Round(), Real6(c.round)) << c.value;
  }
}

TEST(Real6Test, MixesWithLiteralsAndOtherArithmeticTypes) {
  Real6 x = 10;
  x = x + 1;
  x = 2 * x - 2.5;
  x = x * 0.75f;
  x /= 2L;
  x -= int16_t{1};
  x += uint8_t{1};
  x *= size_t{2};
  // Each step from 10 to 14.625 fits in 40 bits, so plain double arithmetic gives the same result
  // and can serve as the expected value.
  EXPECT_EQ(x, Real6(((11 * 2 - 2.5) * 0.75 / 2 - 1 + 1) * 2));
  EXPECT_TRUE(x < 100);
  EXPECT_TRUE(100 > x);
  EXPECT_TRUE(x >= 14.625);
  EXPECT_TRUE(x == 14.625);
  EXPECT_TRUE(x != 14);
  EXPECT_EQ(Real6(0.1), 0.1);  // both sides in the format
  EXPECT_LT(Real6(-1), Real6());
  // A strong ordering is possible because NaN is refused on conversion and zero has a single form.
  EXPECT_EQ(Real6(3) <=> Real6(3.0), std::strong_ordering::equal);
}

}  // namespace
}  // namespace kx
