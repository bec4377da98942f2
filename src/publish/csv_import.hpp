#pragma once
// Entries and skippers brought in from CSV files: those `kelmorix export` writes, and those
// spreadsheets and online entry forms produce. Reading and judging only; nothing here touches a
// file, so the command can show everything it would do before it does any of it.
//
// Every row is held to what the registration screens accept: a text no longer than its field,
// characters the program's code page holds, a class in use, handicap numbers the scoring can
// use, a racing name not entered twice. A row that fails is refused whole with one reason; no
// text is cut or changed to make it fit, except that the fields the screens upper-case as they
// are typed (racing name, yacht type, state) are upper-cased here too.

#include <string>
#include <string_view>
#include <vector>

#include "shell/regatta_model.hpp"

namespace kx {

// One record of a CSV file: its row as a spreadsheet numbers it (the header is row 1; a field
// that holds a line end does not start a new row) and its fields, still UTF-8.
struct CsvRecord {
  int Row = 0;
  std::vector<std::string> Fields;
};

struct CsvTable {
  std::vector<std::string> Header;
  // The rows after the header; a row whose every field is empty is left out.
  std::vector<CsvRecord> Records;
};

struct CsvRead {
  CsvTable Table;
  std::string Problem;  // why the text is no CSV table; empty when it is one
  explicit operator bool() const { return Problem.empty(); }
};

// RFC 4180: fields separated by commas, records by CR LF or LF; a field in double quotes may
// hold commas, line ends and doubled quotes. A UTF-8 byte order mark at the start is skipped.
// Refused as a whole: UTF-16 text, text with zero bytes (a binary file), an unclosed quoted field,
// a quote inside a field that is not quoted or text after a closing quote, no header row, and a row
// with more or fewer fields than the header (a ragged table).
CsvRead ReadCsvTable(std::string_view text);

struct Cp437Text {
  std::string Text;     // CP437
  std::string Problem;  // the character that cannot be stored, or the bytes that are no UTF-8
};

// A field's UTF-8 text in the program's CP437. A character the code page lacks, a control
// character (a tab or a line end inside a quoted field) and a character the code page keeps
// only among its control codes (such as the section sign) are refused, as is invalid UTF-8:
// none of them can be typed on the screens, and in a printout they would act as commands.
Cp437Text CsvFieldToCp437(std::string_view utf8);

// Outside text made safe to show on a terminal: bytes that are no UTF-8 and control characters
// become "?".
std::string PrintableText(std::string_view utf8);

// What the import did with one row of the file.
struct ImportRow {
  int Row = 0;
  std::string RacerName;  // UTF-8 for showing: the racing name as it would be stored, when known
  std::string Problem;    // UTF-8: why the row is refused; empty when the row is added
  // Refused only because the racing name is there already (a file imported a second time).
  bool AlreadyThere = false;
  bool Added() const { return Problem.empty(); }
};

struct ImportColumns {
  std::vector<std::string> NotImported;  // columns the export writes that the import leaves alone
  std::vector<std::string> Unknown;      // columns the program does not know (printable UTF-8)
};

struct EntriesImport {
  std::string Problem;  // the file refused as a whole; then nothing else is filled
  ImportColumns Columns;
  std::vector<ImportRow> Rows;  // every row in file order
  // The entries of the rows added, in row order, ready to follow the regatta's own: numbers
  // and handicap text as the entries loader leaves them, no finishes.
  std::vector<Entry> Added;
};

// Judges each row against the regatta in m: its event loaded and every entry of every class.
// Columns are matched by their header names (ignoring case and surrounding spaces): "racer" and
// "class" must be there, every other column may be missing and is then empty. "entry", "class
// name" and "finish 1".."finish 24" are not imported: an entry gets its number by its place and
// its class designation from the regatta, and results are typed on the finish screens.
// Unknown columns are ignored and listed. Past MaxEntries the extra rows are refused.
EntriesImport PlanEntriesImport(const RegattaModel& m, const CsvTable& table);

struct SkippersImport {
  std::string Problem;
  ImportColumns Columns;
  std::vector<ImportRow> Rows;
  std::vector<Skipper> Added;  // racing names made where the row gave none
};

// Judges each row against the skipper file: `existing` are its whole records in file order
// (deleted ones too) and `record_count` the records it holds, a partial one at the end counted,
// as a deleted record still takes its place until the file is compacted. "last name" must be a
// column. Past SkipperSortMax records the extra rows are refused.
SkippersImport PlanSkippersImport(const std::vector<Skipper>& existing, int record_count,
                                  const CsvTable& table);

}  // namespace kx
