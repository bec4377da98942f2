// Sorting a skipper file of 600 records by name, the most the sort takes: one in reverse order,
// which it rewrites, and one already in order, which it leaves unwritten.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/record_file.hpp"
#include "shell/program.hpp"
#include "skippers/skipper_file.hpp"
#include "support/session.hpp"

namespace {

// Last names N0001 to N0600, ascending or descending in the file, with every field filled.
kx::Bytes FullSkipperFile(bool ascending) {
  kx::Bytes data(kx::SkipperSortMax * kx::SkipperRecord::Size);
  for (int i = 1; i <= kx::SkipperSortMax; ++i) {
    kx::Skipper s;
    char name[16];
    std::snprintf(name, sizeof name, "N%04d", ascending ? i : kx::SkipperSortMax + 1 - i);
    s.LastName = name;
    s.FirstName = "Alexandrina";
    kx::MakeRacingName(s);
    s.CrewName = "Crew of " + std::string(name);
    s.StreetLine1 = "12 Harbour Road";
    s.City = "Port Town";
    s.YachtType = "CATALINA 27";
    s.SailNumber = name;
    s.PhrfNumber = "204";
    kx::SkipperRecord::Encode(s, data.data() + (i - 1) * kx::SkipperRecord::Size);
  }
  return data;
}

void BM_SortSkipperFileReversed600(benchmark::State& state) {
  kx::test::Session s{kx::test::Headless{}};
  const kx::Bytes reversed = FullSkipperFile(false);
  for (auto _ : state) {
    state.PauseTiming();
    s.WriteFile("skippers.prm", reversed);
    state.ResumeTiming();
    benchmark::DoNotOptimize(kx::SortSkipperFileByKey(s.p()));
  }
}
BENCHMARK(BM_SortSkipperFileReversed600);

void BM_SortSkipperFileAlreadySorted600(benchmark::State& state) {
  kx::test::Session s{kx::test::Headless{}};
  s.WriteFile("skippers.prm", FullSkipperFile(true));
  for (auto _ : state) benchmark::DoNotOptimize(kx::SortSkipperFileByKey(s.p()));
}
BENCHMARK(BM_SortSkipperFileAlreadySorted600);

}  // namespace
