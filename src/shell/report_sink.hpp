#pragma once
// Where a printout goes: always the screen, and also the printer, an ASCII text file, or both.
// Every printout composes its lines in ReportLine and writes them through here, in the order
// printer, file, screen.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/strn.hpp"

namespace kx {

struct Program;

// A printer or file that fails while a printout is written ends that printout: the printout's
// caller catches this, shows the message and returns to its menu. No data file is involved.
struct OutputFailed {
  std::string message;
};

struct ReportSink {
  bool PrinterOn = false;
  bool AsciiFileOn = false;
  std::FILE* AsciiFile = nullptr;
  std::filesystem::path AsciiFilePath;
  StrN<80> ReportLine;
  bool FullPrintout = false;    // full-information printouts; clear means brief
  bool PrintDncs = true;        // race results include DNC entries
  bool KeyAfterOutput = false;  // the main menu waits for a key after the scoring visit

  ReportSink() = default;
  ReportSink(const ReportSink&) = delete;
  ReportSink& operator=(const ReportSink&) = delete;
  ~ReportSink();
};

// ReportLine and a line end (CR LF in the file) to each active destination.
void EmitLine(Program& p);
// ReportLine without the line end.
void EmitPart(Program& p);
// Text straight to the printer (form feeds, page breaks); nothing when the printer is off.
void EmitToPrinter(Program& p, std::string_view text);
// Text straight to the ASCII file; nothing when it is off.
void EmitToFile(Program& p, std::string_view text);

// Creates (empties) the ASCII file; false when it cannot be created.
bool OpenAsciiFile(Program& p, const std::filesystem::path& file);
void CloseAsciiFile(Program& p);

}  // namespace kx
