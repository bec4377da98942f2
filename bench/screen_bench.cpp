// Menus and grids redraw whole rows on every key, and the terminal then looks for what changed:
// both must stay far below what a typist can notice.

#include <benchmark/benchmark.h>

#include <string>

#include "screen/cell_shadow.hpp"
#include "screen/screen.hpp"

namespace {

void BM_WriteAtFullScreen(benchmark::State& state) {
  kx::Screen screen;
  const std::string row(80, 'x');
  for (auto _ : state) {
    for (int r = 1; r <= kx::Screen::Rows; ++r) screen.WriteAt(row, r, 1, kx::NormalAttr);
    benchmark::DoNotOptimize(screen.At(25, 80));
  }
}
BENCHMARK(BM_WriteAtFullScreen);

// One key's worth of change: the selection bar moves from one row to the next.
void BM_ShadowDiffOneBarMove(benchmark::State& state) {
  kx::Screen screen;
  kx::CellShadow shadow;
  int drawn = 0;
  auto draw = [&](int, int, const kx::Cell&) { ++drawn; };
  shadow.Update(screen, draw);
  int bar = 2;
  for (auto _ : state) {
    screen.WriteAt(std::string(78, ' '), bar, 2, kx::NormalAttr);
    bar = bar == 24 ? 2 : bar + 1;
    screen.WriteAt(std::string(78, ' '), bar, 2, kx::HighlightAttr);
    shadow.Update(screen, draw);
  }
  benchmark::DoNotOptimize(drawn);
}
BENCHMARK(BM_ShadowDiffOneBarMove);

void BM_ShadowDiffUnchanged(benchmark::State& state) {
  kx::Screen screen;
  kx::CellShadow shadow;
  auto draw = [](int, int, const kx::Cell&) {};
  shadow.Update(screen, draw);
  for (auto _ : state) benchmark::DoNotOptimize(shadow.Update(screen, draw));
}
BENCHMARK(BM_ShadowDiffUnchanged);

}  // namespace
