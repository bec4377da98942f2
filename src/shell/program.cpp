/*
 * Sets up the shared context and clears the parts of it that belong to one regatta. ResetEvent
 * overwrites the event data in the model; ResetWorkingFlags touches only two flags and the lengths
 * of the class names.
 */
#include "shell/program.hpp"

#include "base/record_file.hpp"
#include "shell/data_files.hpp"

namespace kx {

void RemoveLeftoverWorkFiles(const std::filesystem::path& dir) {
  // This is the two-argument overload, not a call to itself; it receives the skipper work file by
  // name.
  kx::RemoveLeftoverWorkFiles(dir, {SkipperWorkFileName});
}

Program::Program(Terminal& t, PrinterChannel& printer, std::filesystem::path data_dir)
    : ScreenContext(t, printer), dir(std::move(data_dir)) {
  AllocateModel(model);
}

void ResetEvent(Program& p) {
  auto& m = p.model;
  m.EventTitle.Clear();
  m.EventDate.Clear();
  for (int r = 1; r <= MaxRaces; ++r) {
    m.RaceDate[r].Clear();
    m.RaceTopPosition[r] = 0;
    for (int c = 1; c <= MaxClasses; ++c) {
      m.StartTime[c][r].Clear();
      m.RaceDistance[c][r].Clear();
      m.WindSpeed[c][r].Clear();
    }
  }
  for (int c = 1; c <= MaxClasses; ++c) {
    m.ClassName[c] = "_";
    m.ClassSystem[c] = "-";
  }
  p.menus.ClassChooserLine = 1;
  p.report.PrintDncs = true;
}

void ResetWorkingFlags(Program& p) {
  p.menus.CancelFlag = false;
  p.report.PrinterOn = false;
  // The length goes, the first character stays: it still marks an unused slot.
  for (int c = 1; c <= MaxClasses; ++c) p.model.ClassName[c].SetLength(0);
}

}  // namespace kx
