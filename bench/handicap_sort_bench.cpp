// Sorting a full handicap file (260 yacht types) as the sort item does: read into memory, Shell
// sort by yacht type, one safe rewrite. The unsorted file is put back before each run.
#include <benchmark/benchmark.h>

#include <string>

#include "base/record_file.hpp"
#include "handicaps/handicap_file.hpp"
#include "shell/program.hpp"
#include "support/session.hpp"

namespace {

// Yacht types in reverse order, the worst the file is likely to be in; or already sorted.
kx::Bytes FullHandicapFile(bool ascending) {
  kx::Bytes data(kx::HandicapListMax * kx::HandicapRecord::Size);
  for (int i = 1; i <= kx::HandicapListMax; ++i) {
    kx::HandicapItem item;
    const int key = ascending ? 999 + i : 1000 + kx::HandicapListMax - i;
    item.YachtType = "TYPE " + std::to_string(key);
    item.PhrfNumber = std::to_string(100 + i % 200);
    item.PortsmouthNumbers[1] = "91.1";
    kx::HandicapRecord::Encode(item, data.data() + (i - 1) * kx::HandicapRecord::Size);
  }
  return data;
}

void BM_SortHandicapFileReversed260(benchmark::State& state) {
  kx::test::Session s;
  const kx::Bytes reversed = FullHandicapFile(false);
  for (auto _ : state) {
    state.PauseTiming();
    s.WriteFile("Handicap.prm", reversed);
    state.ResumeTiming();
    benchmark::DoNotOptimize(kx::SortHandicapFile(s.p()));
  }
}
BENCHMARK(BM_SortHandicapFileReversed260);

// Already in order: read and sorted, but not written.
void BM_SortHandicapFileAlreadySorted260(benchmark::State& state) {
  kx::test::Session s;
  s.WriteFile("Handicap.prm", FullHandicapFile(true));
  for (auto _ : state) benchmark::DoNotOptimize(kx::SortHandicapFile(s.p()));
}
BENCHMARK(BM_SortHandicapFileAlreadySorted260);

}  // namespace
