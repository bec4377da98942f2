// Loading and saving a full regatta: 120 entries with finishes in all 24 races.
#include <benchmark/benchmark.h>

#include <memory>

#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "support/regatta_fixture.hpp"
#include "support/session.hpp"

namespace {

// Each benchmark builds one of these before its loop, so writing the regatta is not part of the
// time measured.
struct FullRegatta {
  kx::test::Session s;
  FullRegatta() {
    kx::test::RegattaTable regatta{.name = "bench"};
    // Indexing the literal gives class 1 "H", class 2 "R" and class 3 "F".
    for (int c = 1; c <= 3; ++c)
      regatta.classes.push_back({c, "Class " + std::to_string(c), std::string(1, "HRF"[c - 1])});
    for (int i = 1; i <= kx::MaxEntries; ++i) {
      // Entries 1, 2, 3 go to classes 2, 3, 1, and so on round.
      const int cls = 1 + i % 3;
      kx::test::RegattaEntry e{
          .racer = "RACER " + std::to_string(i),
          .cls = cls,
          .sail = std::to_string(1000 + i),
          .handicap = cls == 2 ? "92/95/90/88/85" : std::to_string(100 + i),
      };
      // Class 3 gets places (entry 2 is 1, entry 5 is 2); the others get a time that depends on
      // the race alone, 11:11:05 in race 1.
      for (int r = 1; r <= kx::MaxRaces; ++r)
        e.finishes.push_back(cls == 3 ? std::to_string(i / 3 + 1)
                                      : "11:" + std::to_string(10 + r) + ":05");
      regatta.entries.push_back(e);
    }
    kx::test::MakeRegatta(s, regatta);
  }
};

void BM_LoadEntries120(benchmark::State& state) {
  FullRegatta r;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kx::LoadEntriesFile(r.s.p()));
    benchmark::DoNotOptimize(r.s.model().EntryCount);
  }
}
BENCHMARK(BM_LoadEntries120);

void BM_SaveEntries120(benchmark::State& state) {
  FullRegatta r;
  // Loaded once outside the loop, so that only the saves are timed.
  benchmark::DoNotOptimize(kx::LoadEntriesFile(r.s.p()));
  for (auto _ : state) benchmark::DoNotOptimize(kx::SaveEntriesFile(r.s.p()));
}
BENCHMARK(BM_SaveEntries120);

void BM_LoadSaveEvent(benchmark::State& state) {
  FullRegatta r;
  for (auto _ : state) {
    kx::LoadEventFile(r.s.p());
    kx::SaveEventFile(r.s.p());
  }
}
BENCHMARK(BM_LoadSaveEvent);

}  // namespace
