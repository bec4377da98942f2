// How fast the finish grid answers a key (the redraw of the screen included), and how long
// sorting a full entries file takes. Each key must be answered well under a millisecond.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/record_file.hpp"
#include "entry/finish_screens.hpp"
#include "entry/sort_entries.hpp"
#include "screen/printer.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "support/regatta_fixture.hpp"

namespace {

struct BenchDone {};

// Feeds the same keys round and round; each key read is one benchmark iteration. Present copies
// every cell, as a terminal's redraw must at least look at each one.
class LoopTerminal : public kx::Terminal {
 public:
  LoopTerminal(benchmark::State& state, std::vector<kx::Key> keys)
      : state_(state), keys_(std::move(keys)) {}
  void Present(const kx::Screen& screen) override {
    for (int row = 1; row <= kx::Screen::Rows; ++row)
      for (int col = 1; col <= kx::Screen::Cols; ++col)
        shown_[row - 1][col - 1] = screen.At(row, col);
    benchmark::DoNotOptimize(shown_);
  }
  kx::Key ReadKey() override {
    if (!state_.KeepRunning()) throw BenchDone{};
    return keys_[next_++ % keys_.size()];
  }
  void Tone(int, int) override {}

 private:
  benchmark::State& state_;
  std::vector<kx::Key> keys_;
  size_t next_ = 0;
  kx::Cell shown_[kx::Screen::Rows][kx::Screen::Cols];
};

class BenchDir {
 public:
  BenchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kelmorix-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A regatta of 120 entries in three classes, one scored by position, with finishes in race 1.
void MakeRegatta(kx::Program& p) {
  kx::test::RegattaTable regatta{
      .name = "BENCH", .classes = {{1, "PHRF", "H"}, {2, "Portsmouth", "R"}, {3, "Lasers", "F"}}};
  for (int i = 1; i <= 120; ++i) {
    const int cls = 1 + i % 3;
    regatta.entries.push_back(
        {.racer = "RACER " + std::to_string(i),
         .cls = cls,
         .sail = std::to_string((i * 7919) % 100000),
         .finishes = {cls == 3 ? std::to_string(i / 3) : "14" + std::to_string(10 + i % 50) + "03"},
         .phrf = std::to_string(100 + i % 97)});
  }
  kx::test::MakeRegatta(p, regatta);
}

void RunFinishGrid(benchmark::State& state, std::string_view script) {
  BenchDir dir;
  LoopTerminal terminal(state, kx::ParseKeyScript(script));
  kx::MemoryPrinter printer;
  auto p = std::make_unique<kx::Program>(terminal, printer, dir.path());
  MakeRegatta(*p);
  auto g = std::make_unique<kx::GridState>();
  try {
    kx::FinishGridScreen(*p, *g, 1);
  } catch (const BenchDone&) {
  }
}

// Typing times and moving between lines: the keys of a finish being recorded.
void BM_FinishGridKeystroke(benchmark::State& state) {
  RunFinishGrid(state,
                "141103{Down}{Left}{Right}151512{Up}{Down}d{Right}s{Down}{Bksp}{Home}{End}{Up}");
}
BENCHMARK(BM_FinishGridKeystroke);

// A page key stores the page and draws the next one whole.
void BM_FinishGridPageKey(benchmark::State& state) {
  RunFinishGrid(state, "{F10}{F9}");
}
BENCHMARK(BM_FinishGridPageKey);

void BM_SortEntries120(benchmark::State& state) {
  BenchDir dir;
  kx::ScriptTerminal terminal;
  kx::MemoryPrinter printer;
  auto p = std::make_unique<kx::Program>(terminal, printer, dir.path());
  MakeRegatta(*p);
  const kx::Bytes unsorted = kx::ReadWholeFile(kx::EntriesFilePath(*p), "bench");
  for (auto _ : state) {
    state.PauseTiming();
    kx::ReplaceFileSafely(kx::EntriesFilePath(*p), unsorted, "bench");
    state.ResumeTiming();
    kx::SortEntriesBySailNumber(*p);
  }
}
BENCHMARK(BM_SortEntries120)->Unit(benchmark::kMicrosecond);

}  // namespace
