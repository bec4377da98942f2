// Scoring a full class: 120 entries over 24 races with throw-outs and the tie-break, printing
// every race's results and the standings, brief or full, to a printer kept in memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "scoring/scoring_run.hpp"
#include "scoring/standings.hpp"
#include "screen/printer.hpp"
#include "screen/script_terminal.hpp"
#include "shell/program.hpp"
#include "shell/regatta_files.hpp"
#include "support/regatta_fixture.hpp"

namespace {

namespace fs = std::filesystem;

class FullClass {
 public:
  // all_tied: no entry came to any race, so every entry has the same results, no tie-break pass
  // can separate them and all 121 passes run.
  explicit FullClass(bool all_tied) {
    std::string pattern = (fs::temp_directory_path() / "kelmorix-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    p_ = std::make_unique<kx::Program>(terminal_, printer_, dir_);
    kx::test::RegattaTable regatta{.name = "bench", .selected_class = 1};
    kx::test::RegattaClass phrf{1, "PHRF", "H"};
    phrf.starts.assign(kx::MaxRaces, "11:00:00");
    phrf.distances.assign(kx::MaxRaces, "6.5");
    regatta.classes = {phrf};
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int i = 1; i <= kx::MaxEntries; ++i) {
      kx::test::RegattaEntry e{.racer = "RACER " + std::to_string(i),
                               .sail = std::to_string(1000 + i),
                               .handicap = std::to_string(90 + i % 60)};
      for (int r = 1; r <= kx::MaxRaces && !all_tied; ++r) {
        const unsigned roll = next();
        if (roll % 17 == 0) {
          e.finishes.push_back(roll % 2 ? "DNF" : "DSQ");
          continue;
        }
        // Whole minutes only, so equal corrected times (and shared places) are common.
        const int minutes = 20 + static_cast<int>(roll % 50);
        char text[8];
        std::snprintf(text, sizeof text, "%02d%02d00", 12 + minutes / 60, minutes % 60);
        e.finishes.push_back(text);
      }
      regatta.entries.push_back(e);
    }
    kx::test::MakeRegatta(*p_, regatta);
    // Output to the printer: the printouts run in full, and the screen never waits for a key.
    p_->report.PrinterOn = true;
    choices_.RacesToScore = kx::MaxRaces;
    choices_.ThrowOutCount = 3;
  }
  ~FullClass() {
    p_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  kx::Program& p() { return *p_; }
  kx::MemoryPrinter& printer() { return printer_; }
  const kx::ScoringChoices& choices() const { return choices_; }
  kx::ScoringPrompts& prompts() { return prompts_; }

 private:
  fs::path dir_;
  kx::ScriptTerminal terminal_;
  kx::MemoryPrinter printer_;
  std::unique_ptr<kx::Program> p_;
  kx::ScoringChoices choices_;
  // The fleet holds no RCP result and no stop: nothing is ever asked.
  struct : kx::ScoringPrompts {
    kx::Real6 RcpPoints(int, std::string_view) override { return kx::Real6(); }
    void ElapsedTimeError(std::string_view, std::string_view, std::string_view) override {}
    void Stop(const kx::ScoringStopped&) override {}
  } prompts_;
};

// One run as the committee starts it; range(0) 1 is the full-information form. The printed text
// is dropped before each run so that the memory used stays that of one run.
void RunAndPrint(benchmark::State& state, FullClass& fleet) {
  fleet.p().report.FullPrintout = state.range(0) == 1;
  size_t printed = 0;
  for (auto _ : state) {
    fleet.printer().text.clear();
    auto result = kx::ScoringRun(fleet.p(), fleet.choices(), fleet.prompts());
    benchmark::DoNotOptimize(result.Work[1].SeriesTotal);
    printed = fleet.printer().text.size();
  }
  state.counters["printed_bytes"] = static_cast<double>(printed);
}

void BM_ScoringRun120x24(benchmark::State& state) {
  FullClass fleet(false);
  RunAndPrint(state, fleet);
}
BENCHMARK(BM_ScoringRun120x24)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The tie-break's worst case: 120 entries tied through all 121 passes (DNC everywhere).
void BM_ScoringRun120x24AllTied(benchmark::State& state) {
  FullClass fleet(true);
  RunAndPrint(state, fleet);
}
BENCHMARK(BM_ScoringRun120x24AllTied)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
