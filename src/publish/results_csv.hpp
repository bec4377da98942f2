#pragma once
// Results and data files as CSV for spreadsheets and club web sites: RFC 4180 fields, UTF-8
// text (the program keeps CP437), CR LF line ends and a header row naming the columns.

#include <string>
#include <string_view>
#include <vector>

#include "scoring/scoring_state.hpp"

namespace kx {

struct Program;

// One field: CP437 text as UTF-8, quoted (quotes doubled) when it holds a comma, a double quote,
// a CR or an LF.
std::string CsvField(std::string_view cp437_text);
// The fields joined by commas and ended by CR LF.
std::string CsvRow(const std::vector<std::string>& cp437_fields);

// The results of scoring runs as one CSV table. Feed it each race as the race results printout
// sees it and each class's standings as the standings printout sees them; Text() is the header
// and every row in the order fed. The rows have the printouts' order, positions, points, marks
// and throw-outs; DNC entries are left out of a race when the printout leaves them out.
class ResultsCsv {
 public:
  // A race of a handicap class, after it has been ordered and scored: one row per entry,
  // race = its number. A class scored by finish position has no race rows, as it has no race
  // results printout.
  void AddRace(const Program& p, const ScoringRunState& s);
  // The standings of a class, after sorting and the tie-break: one row per entry with
  // race = "standings", a cell per race scored ("2.00", "9.00f" with the result code's letter,
  // "T" or "Tf" for a discarded result) and the counted total.
  void AddStandings(const Program& p, const ScoringRunState& s);

  // The header (columns "race 1".. for the most races any standings had) and the rows.
  std::string Text() const;

 private:
  std::vector<std::vector<std::string>> rows_;
  int race_columns_ = 0;
};

enum class ExportKind { Entries, Skippers, Handicaps };

// The header row naming the fields of a record of the kind.
std::vector<std::string> ExportHeader(ExportKind kind);
// The entries of the loaded regatta (slots 1..EntryCount), the records of the skipper file in
// file order without deleted ones, or the yacht types of the handicap file, as CSV with its
// header. Reads only: a missing file exports as the header alone.
std::string ExportCsv(Program& p, ExportKind kind);

}  // namespace kx
