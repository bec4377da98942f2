#pragma once
// Where a printout goes: always the screen, and also the printer, an ASCII text file, or both.
// Every printout composes its lines in ReportLine and writes them through here, in the order
// printer, file, screen.
//
// A file named *.html or *.htm (any case) is a web page and *.csv a spreadsheet table. The
// scoring printouts write their results to such a file as a page of its own (HoldFileText while
// they run, then WriteFilePage); every other printout's text goes to an .html file as the text
// in a <pre> page, to a .csv file as it is.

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

enum class AsciiFileKind { Text, Html, Csv };

// The kind a file's name asks for: by its extension, in any case.
AsciiFileKind AsciiFileKindOf(const std::filesystem::path& file);

struct ReportSink {
  bool PrinterOn = false;
  bool AsciiFileOn = false;
  std::FILE* AsciiFile = nullptr;
  std::filesystem::path AsciiFilePath;
  StrN<80> ReportLine;
  bool FullPrintout = false;    // full-information printouts; clear means brief
  bool PrintDncs = true;        // race results include DNC entries
  bool KeyAfterOutput = false;  // the main menu waits for a key after the scoring visit
  AsciiFileKind AsciiKind = AsciiFileKind::Text;  // of the open ASCII file, from its name
  // Set while a printout whose results go to an .html or .csv file as a page runs: its text
  // lines are not written to the file.
  bool HoldFileText = false;
  bool PreStarted = false;  // the head of an .html file's <pre> page has been written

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

// A whole page (UTF-8 HTML or CSV, as it is) to the ASCII file, whatever HoldFileText says;
// nothing when the file is off. Throws OutputFailed as the lines do.
void WriteFilePage(Program& p, std::string_view page);

// Creates (empties) the ASCII file; false when it cannot be created. Its kind comes from its
// name.
bool OpenAsciiFile(Program& p, const std::filesystem::path& file);
// Ends an .html file's <pre> page, then closes the file.
void CloseAsciiFile(Program& p);
// Ends a printout's printer job and closes its ASCII file however the printout ended, so the next
// printout starts afresh. False when the printer did not take the whole job.
bool FinishOutputs(Program& p);

// CP437 text as UTF-8 for HTML text and attribute values: & < > " ' as character references,
// control bytes as the glyphs the screen shows them with (HTML allows no control characters).
std::string HtmlText(std::string_view cp437_text);

}  // namespace kx
