#pragma once
// The one process-wide context. It is created in main (or by a test on a temporary directory)
// and passed by reference to every operation; nothing else holds state.

#include <filesystem>

#include "screen/context.hpp"
#include "screen/grid_state.hpp"
#include "shell/regatta_model.hpp"
#include "shell/report_sink.hpp"
#include "shell/settings.hpp"

namespace kx {

struct Program : ScreenContext {
  Program(Terminal& t, PrinterChannel& printer, std::filesystem::path data_dir);

  std::filesystem::path dir;  // the data directory; every file name is resolved under it
  RegattaModel model;
  SettingsBlock settings;
  WorkingSettings work;
  ReportSink report;
  GridState grid_state;  // the form editor's work area and state, shared by every form
};

// Removes the work files an interrupted earlier run left in the data directory: the temporary
// files of the safe rewrites and the skipper compaction's work file. Only for the holder of the
// directory's lock (DirectoryLock), as another copy may be writing them.
void RemoveLeftoverWorkFiles(const std::filesystem::path& dir);

// Clears the event part: every class unused ("_") and without a letter ("-").
void ResetEvent(Program& p);
// Clears the working flags of a fresh regatta selection.
void ResetWorkingFlags(Program& p);

}  // namespace kx
