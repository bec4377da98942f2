// Costs of the arithmetic and number texts that every scoring pass leans on.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/numbers.hpp"
#include "base/real6.hpp"

namespace {

// The 256 samples run from 38.125 (i = 1: 37.125 + 1.0) to just above 9504, so none is zero and
// any of them can serve as a divisor. The count is a power of two because the benchmarks pick a
// sample with `& 255`.
std::vector<kx::Real6> SampleValues() {
  std::vector<kx::Real6> values;
  for (int i = 1; i <= 256; ++i) values.push_back(kx::Real6(i * 37.125 + 1.0 / i));
  return values;
}

void BM_Real6Add(benchmark::State& state) {
  const auto values = SampleValues();
  kx::Real6 total;
  size_t i = 0;
  for (auto _ : state) {
    ++i;
    // The step of 7 keeps the operands apart: i = 1 adds samples 1 and 7. They coincide only when
    // i is a multiple of 128.
    total = values[i & 255] + values[(i * 7) & 255];
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Real6Add);

void BM_Real6Multiply(benchmark::State& state) {
  const auto values = SampleValues();
  size_t i = 0;
  for (auto _ : state) {
    ++i;
    kx::Real6 product = values[i & 255] * values[(i * 7) & 255];
    benchmark::DoNotOptimize(product);
  }
}
BENCHMARK(BM_Real6Multiply);

void BM_Real6Divide(benchmark::State& state) {
  const auto values = SampleValues();
  size_t i = 0;
  for (auto _ : state) {
    ++i;
    kx::Real6 quotient = values[i & 255] / values[(i * 7) & 255];
    benchmark::DoNotOptimize(quotient);
  }
}
BENCHMARK(BM_Real6Divide);

void BM_Real6EncodeDecode(benchmark::State& state) {
  const auto values = SampleValues();
  size_t i = 0;
  for (auto _ : state) {
    // One iteration covers both directions, so the time shown is encoding plus decoding.
    const std::array<uint8_t, 6> bytes = values[i++ & 255].Encode();
    kx::Real6 back = kx::Real6::Decode(bytes.data());
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_Real6EncodeDecode);

void BM_NumberToText(benchmark::State& state) {
  const auto values = SampleValues();
  size_t i = 0;
  for (auto _ : state) {
    std::string text = kx::NumberToText(values[i++ & 255], 8, 2);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_NumberToText);

void BM_ReadNumber(benchmark::State& state) {
  // Four texts, so that `& 3` walks through them evenly: leading blanks, a plain decimal, a signed
  // exponent and a value below one. The result is an average over these forms.
  const std::array<std::string, 4> texts = {"  87.5", "12345.25", "-3.125e2", "0.01"};
  size_t i = 0;
  for (auto _ : state) {
    kx::Real6 value = kx::ReadNumber(texts[i++ & 3]);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ReadNumber);

}  // namespace
