// Sorting a full entries file (120 entries) by sail number: one already in order, which the sort
// leaves unwritten, and one in reverse order, which it rewrites.
#include <benchmark/benchmark.h>

#include <string>

#include "base/record_file.hpp"
#include "entry/sort_entries.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "support/session.hpp"

namespace {

// Sail numbers 1000 to 1119, ascending or descending in the file.
kx::Bytes FullEntries(bool ascending) {
  kx::Bytes data(kx::MaxEntries * kx::EntryRecord::Size);
  for (int i = 1; i <= kx::MaxEntries; ++i) {
    kx::Entry e;
    const int sail = ascending ? 999 + i : 1000 + kx::MaxEntries - i;
    e.RacerName = "RACER " + std::to_string(sail);
    e.EntryClass = 1;
    e.SailNumber = std::to_string(sail);
    kx::EntryRecord::Encode(e, i, data.data() + (i - 1) * kx::EntryRecord::Size);
  }
  return data;
}

void BM_SortEntriesAlreadySorted120(benchmark::State& state) {
  kx::test::Session s;
  s.model().RegattaName = "bench";
  s.WriteFile("bench.fin", FullEntries(true));
  for (auto _ : state) kx::SortEntriesBySailNumber(s.p());
}
BENCHMARK(BM_SortEntriesAlreadySorted120);

void BM_SortEntriesReversed120(benchmark::State& state) {
  kx::test::Session s;
  s.model().RegattaName = "bench";
  const kx::Bytes reversed = FullEntries(false);
  for (auto _ : state) {
    state.PauseTiming();
    s.WriteFile("bench.fin", reversed);
    state.ResumeTiming();
    kx::SortEntriesBySailNumber(s.p());
  }
}
BENCHMARK(BM_SortEntriesReversed120);

}  // namespace
