/*
 * Turns CSV text into a plan for adding entries to a regatta or records to the skipper file, and
 * changes neither itself. ReadCsvTable splits the text into a header and records of equal length;
 * a planner then maps the columns and reads each record through its own RowFields, which keeps the
 * first reason for refusal. A fault in the table as a whole ends the work with a Problem, while a
 * fault in one row refuses that row only. After the fields are read, the checks run in stages, a
 * stage being skipped once the row has a reason against it.
 */
#include "publish/csv_import.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "base/cp437.hpp"
#include "base/numbers.hpp"
#include "publish/results_csv.hpp"
#include "skippers/skipper_file.hpp"

namespace kx {

namespace {

std::string RowText(int row) {
  return "row " + std::to_string(row);
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

std::string HexCode(char32_t ch) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
  return text;
}

std::string UpperAscii(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// Header names are matched as people type them: any case, spaces around them ignored.
std::string ColumnKey(std::string_view name) {
  // " Last Name " becomes "last name", and a name of blanks only becomes an empty key. Spaces
  // inside the name stay, so two of them between words make a different name.
  const auto first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const auto last = name.find_last_not_of(" \t");
  std::string key(name.substr(first, last - first + 1));
  for (char& ch : key)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return key;
}

std::string Quoted(std::string_view cp437) {
  return "\"" + Cp437ToUtf8(cp437) + "\"";
}

// The columns of one table: where each known one stands.
struct ColumnMap {
  std::string Problem;
  // Normalised name to position in the header. ReadCsvTable lets through only records as long as
  // the header, so the position is valid in each record's Fields too.
  std::map<std::string, size_t> At;
  ImportColumns Columns;
};

ColumnMap MapColumns(const CsvTable& table, ExportKind kind, const char* what,
                     const std::vector<std::string>& taken,
                     const std::vector<std::string>& required) {
  ColumnMap map;
  // Known names are those the export writes plus those the importer takes. A header outside them
  // is listed as Unknown, one known but not taken as NotImported; neither stops the import.
  std::vector<std::string> known = ExportHeader(kind);
  for (const auto& name : taken)
    if (std::find(known.begin(), known.end(), name) == known.end()) known.push_back(name);
  for (size_t k = 0; k < table.Header.size(); ++k) {
    const std::string key = ColumnKey(table.Header[k]);
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      map.Columns.Unknown.push_back(PrintableText(table.Header[k]));
      continue;
    }
    // Names are compared after ColumnKey, so "Sail" and " SAIL" count as the same column twice.
    // Unknown names do not get this far and may repeat.
    if (!map.At.emplace(key, k).second) {
      map.Problem = "the header row names the column \"" + key + "\" twice";
      return map;
    }
    if (std::find(taken.begin(), taken.end(), key) == taken.end())
      map.Columns.NotImported.push_back(key);
  }
  if (map.At.empty()) {
    map.Problem = std::string("its first row is no header row of ") + what +
                  ": it names none of the columns that kelmorix export " + what + " writes";
    return map;
  }
  for (const auto& name : required) {
    if (!map.At.count(name)) {
      map.Problem = "the header row has no column \"" + name + "\"";
      return map;
    }
  }
  return map;
}

// The fields of one row, each taken once, converted and held to its width. The first problem
// found is the row's reason; later fields are still read so the row's racing name is known.
class RowFields {
 public:
  RowFields(const ColumnMap& map, const CsvRecord& record) : map_(map), record_(record) {}

  // The CP437 text of a column, "" when the file has no such column.
  std::string Text(const std::string& column, int width) {
    // The width counts CP437 bytes, one per character, so an accented letter that takes two bytes
    // in UTF-8 counts once. Text that is too long is refused, not cut. An empty result may mean
    // missing, empty or refused; Problem() tells a refusal from the rest.
    const auto at = map_.At.find(column);
    if (at == map_.At.end()) return "";
    const Cp437Text text = CsvFieldToCp437(record_.Fields[at->second]);
    if (!text.Problem.empty()) {
      Refuse("the " + column + " " + text.Problem);
      return "";
    }
    if (static_cast<int>(text.Text.size()) > width) {
      Refuse("the " + column + " " + Quoted(text.Text) + " is longer than " +
             std::to_string(width) + " characters");
      return "";
    }
    return text.Text;
  }
  // The same, upper-cased as the screens upper-case the field while it is typed.
  std::string Upper(const std::string& column, int width) {
    return UpperAscii(Text(column, width));
  }
  // The raw field, for showing a racing name that could not be read.
  std::string Raw(const std::string& column) const {
    const auto at = map_.At.find(column);
    return at == map_.At.end() ? "" : PrintableText(record_.Fields[at->second]);
  }

  // Only the first problem is kept. An empty one changes nothing, which lets callers pass the
  // result of NumberProblem straight in.
  void Refuse(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
  }
  const std::string& Problem() const { return problem_; }

 private:
  // References, not copies: the map and the record must outlive this object.
  const ColumnMap& map_;
  const CsvRecord& record_;
  std::string problem_;
};

enum class NumberKind { Phrf, Tcf, Portsmouth };

// A handicap number as the registration grid takes it (digits, one decimal point, a minus sign
// for PHRF only, as the grid uses "-" to part Portsmouth numbers) and as scoring can use it:
// a TCF above 0, a Portsmouth number of 1 or more. Empty is allowed: the number is missing.
std::string NumberProblem(const std::string& column, std::string_view text, NumberKind kind,
                          bool check_value) {
  // With check_value false only the form is tested, so a TCF of "0" passes for a boat whose class
  // does not use it. A PHRF number has no limit on its value in either case.
  if (text.empty()) return "";
  std::string_view digits = text;
  if (kind == NumberKind::Phrf && digits.front() == '-') digits.remove_prefix(1);
  // Digits and points together must make up the whole text. "87.5" gives 3 + 1 = 4 characters and
  // passes; "8 7" gives 2 of 3 and fails, and so does "." for want of a digit.
  const auto count =
      std::count_if(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  const auto points = std::count(digits.begin(), digits.end(), '.');
  if (count == 0 || points > 1 || count + points != static_cast<long>(digits.size()))
    return "the " + column + " " + Quoted(text) + " is not a number";
  if (!check_value) return "";
  const Real6 value = ReadNumber(text);
  if (kind == NumberKind::Tcf && value <= 0)
    return "the " + column + " " + Quoted(text) + " is not above 0";
  if (kind == NumberKind::Portsmouth && value < 1)
    return "the " + column + " " + Quoted(text) + " is below 1";
  return "";
}

const char* const kPortsmouthColumns[] = {"portsmouth", "portsmouth light", "portsmouth medium",
                                          "portsmouth heavy", "portsmouth multihull"};

// The handicap numbers of a row: PHRF, TCF and the five Portsmouth numbers.
struct Numbers {
  std::string Phrf, Tcf;
  std::string Portsmouth[6];  // 1..5
};

Numbers ReadNumbers(RowFields& f, int portsmouth_width) {
  Numbers n;
  n.Phrf = f.Text("phrf", 6);
  n.Tcf = f.Text("tcf", 6);
  for (int k = 1; k <= 5; ++k)
    n.Portsmouth[k] = f.Text(kPortsmouthColumns[k - 1], portsmouth_width);
  return n;
}

void CheckNumbers(RowFields& f, const Numbers& n, bool phrf_used, bool tcf_used,
                  bool portsmouth_used) {
  // The form of all seven numbers is checked whatever the class; the flags add the value check for
  // those that will be used.
  f.Refuse(NumberProblem("phrf", n.Phrf, NumberKind::Phrf, phrf_used));
  f.Refuse(NumberProblem("tcf", n.Tcf, NumberKind::Tcf, tcf_used));
  for (int k = 1; k <= 5; ++k)
    f.Refuse(NumberProblem(kPortsmouthColumns[k - 1], n.Portsmouth[k], NumberKind::Portsmouth,
                           portsmouth_used));
}

// The Portsmouth numbers of a handicap typed as in the registration grid ("87.5/90/85"), parted
// where the entries file writer parts them; nothing when the text holds anything else, more
// than five numbers or a number the writer would cut.
std::optional<std::vector<std::string>> PortsmouthParts(std::string_view text) {
  // "87.5/90/85" gives 87.5, 90, 85 and two empty parts. Two separators in a row leave an empty
  // part between them, and "100.25" is turned down at its sixth character.
  std::vector<std::string> parts(1);
  for (const char ch : text) {
    if (ch == '.' || (ch >= '0' && ch <= '9')) {
      parts.back() += ch;
      if (parts.back().size() > 5) return std::nullopt;
    } else if (ch == ',' || ch == '-' || ch == '/' || ch == ':' || ch == ';') {
      parts.emplace_back();
      if (parts.size() > 5) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  parts.resize(5);
  return parts;
}

// As the entries loader fills them: light, medium and heavy from the default, multihull from
// heavy.
void FillPortsmouthGaps(std::string (&numbers)[6]) {
  // With 87.5 as default and 85 as heavy, light and medium become 87.5 and multihull 85. Heavy is
  // filled before multihull looks at it, so a lone default reaches all five.
  for (int k = 2; k <= 4; ++k)
    if (numbers[k].empty()) numbers[k] = numbers[1];
  if (numbers[5].empty()) numbers[5] = numbers[4];
}

// The class column: a class number 1..12, or its label A, B or C, as the grid takes them.
int ClassNumber(std::string_view text) {
  // 0 means no class. "B" gives 1 + 10 = 11, as "11" does; "0" and "07" give 0.
  if (text.size() == 1) {
    const char ch = text[0];
    if (ch >= '1' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'C') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'c') return ch - 'a' + 10;
    return 0;
  }
  if (text == "10" || text == "11" || text == "12") return (text[1] - '0') + 10;
  return 0;
}

std::string ClassText(const RegattaModel& m, int c) {
  return "class " + ClassLabel(c) + " (" + PrintableText(Cp437ToUtf8(m.ClassName[c].View())) + ")";
}

// The handicap column placed into the numbers of the class's system. A number given in its own
// column as well must agree with it.
void PlaceHandicap(RowFields& f, const RegattaModel& m, int c, std::string_view handicap,
                   Numbers& n) {
  const ScoringSystem system = ClassScoringSystem(m, c);
  // Compared as text, so "87.5" and "87.50" differ.
  auto agree = [&](const char* column, std::string& number, const std::string& value) {
    if (!number.empty() && number != value)
      f.Refuse("the handicap " + Quoted(handicap) + " and the " + column + " " + Quoted(number) +
               " differ");
    number = value;
  };
  switch (system) {
    case ScoringSystem::TimeOnDistance:
    case ScoringSystem::TimeOnTime: {
      const bool phrf = system == ScoringSystem::TimeOnDistance;
      // The handicap was read with a limit of 29 characters; as a single PHRF or TCF number it is
      // held to 6, the width of its own column.
      if (handicap.size() > 6) {
        f.Refuse("the handicap " + Quoted(handicap) + " is longer than 6 characters");
        return;
      }
      if (handicap.empty()) return;
      f.Refuse(
          NumberProblem("handicap", handicap, phrf ? NumberKind::Phrf : NumberKind::Tcf, true));
      agree(phrf ? "phrf" : "tcf", phrf ? n.Phrf : n.Tcf, std::string(handicap));
      return;
    }
    case ScoringSystem::Portsmouth: {
      if (handicap.empty()) return;
      const auto parts = PortsmouthParts(handicap);
      if (!parts) {
        f.Refuse("the handicap " + Quoted(handicap) +
                 " is not up to five Portsmouth numbers parted by \"/\"");
        return;
      }
      std::string numbers[6];
      for (int k = 1; k <= 5; ++k) numbers[k] = (*parts)[static_cast<size_t>(k - 1)];
      if (numbers[1].empty()) {
        f.Refuse("the handicap " + Quoted(handicap) + " has no default Portsmouth number first");
        return;
      }
      // Filled before the comparison: "87.5" alone stands for 87.5 in all five places, so a light
      // column of 90 beside it is a disagreement.
      FillPortsmouthGaps(numbers);
      for (int k = 1; k <= 5; ++k) {
        f.Refuse(NumberProblem("handicap", numbers[k], NumberKind::Portsmouth, true));
        agree(kPortsmouthColumns[k - 1], n.Portsmouth[k], numbers[k]);
      }
      return;
    }
    case ScoringSystem::OneDesignByTime:
    case ScoringSystem::OneDesignByPosition:
      return;  // the text is derived from the system; one-design boats sail level
    case ScoringSystem::None:
      if (!handicap.empty())
        f.Refuse(ClassText(m, c) + " has no scoring system, so the handicap " + Quoted(handicap) +
                 " has no place: give it as phrf, tcf or portsmouth");
      return;
  }
}

}  // namespace

// The outer loop reads one row, the inner one a field at a time. Fields are parted by commas only.
// A non-empty Problem means the table may hold just the rows before it, so callers must look at
// Problem first.
CsvRead ReadCsvTable(std::string_view text) {
  CsvRead result;
  // A UTF-8 byte order mark would otherwise become part of the first column name and make it
  // unknown.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Tested before the search for zero bytes, since plain text in UTF-16 is full of them and would
  // be reported as binary.
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
    result.Problem = "it is UTF-16 text: save it as UTF-8 CSV";
    return result;
  }
  if (text.find('\0') != std::string_view::npos) {
    result.Problem = "it holds binary data, not text";
    return result;
  }
  bool have_header = false;
  size_t i = 0;
  // row counts records, blank ones included, not lines: a quoted field with a line end inside
  // stays in one row, as in a spreadsheet.
  for (int row = 1; i < text.size(); ++row) {
    CsvRecord record;
    record.Row = row;
    bool quoted_any = false;
    for (;;) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        quoted_any = true;
        // Starts after the opening quote. Commas and line ends inside are data. For a doubled
        // quote, one step below and one by the loop pass both characters, so "a""b" in the file
        // yields a"b.
        for (++i;; ++i) {
          if (i >= text.size()) {
            result.Problem = RowText(row) + ": a quoted field is not closed";
            return result;
          }
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"';
              ++i;
              continue;
            }
            ++i;
            break;
          }
          field += text[i];
        }
        if (i < text.size() && text[i] != ',' && !IsLineEnd(text[i])) {
          result.Problem = RowText(row) + ": text follows the closing quote of a field";
          return result;
        }
      } else {
        for (; i < text.size() && text[i] != ',' && !IsLineEnd(text[i]); ++i) {
          if (text[i] == '"') {
            result.Problem = RowText(row) + ": a double quote stands in a field that is not quoted";
            return result;
          }
          field += text[i];
        }
      }
      // Pushed even when empty, so "a," has two fields and an empty line has one.
      record.Fields.push_back(std::move(field));
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    // CR LF, a lone CR and a lone LF each end one row.
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;

    const bool blank = std::all_of(record.Fields.begin(), record.Fields.end(),
                                   [](const std::string& f) { return f.empty(); });
    if (!have_header) {
      if (blank && !quoted_any) continue;  // blank lines before the header
      result.Table.Header = std::move(record.Fields);
      have_header = true;
      continue;
    }
    // A row of another length would put values under the wrong columns, so the whole table is
    // refused rather than the row.
    if (record.Fields.size() != result.Table.Header.size()) {
      if (record.Fields.size() == 1 && blank) continue;  // an empty line
      result.Problem = RowText(row) + " has " + std::to_string(record.Fields.size()) +
                       " fields where the header row has " +
                       std::to_string(result.Table.Header.size()) + ": it is not one table";
      return result;
    }
    if (blank) continue;  // a spreadsheet's empty row
    result.Table.Records.push_back(std::move(record));
  }
  if (!have_header) result.Problem = "it is empty";
  return result;
}

// Stops at the first character that cannot be kept and empties the text, so a caller gets all of
// the field or none. Problem starts with a verb, as callers put "the sail" or the like before it.
Cp437Text CsvFieldToCp437(std::string_view utf8) {
  Cp437Text result;
  size_t pos = 0;
  int character = 0;
  while (pos < utf8.size()) {
    ++character;
    char32_t ch;
    if (!DecodeUtf8At(utf8, pos, ch)) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X",
                    static_cast<unsigned>(static_cast<uint8_t>(utf8[pos])));
      result.Problem =
          "is not UTF-8 text: character " + std::to_string(character) + " is the byte " + byte;
      result.Text.clear();
      return result;
    }
    if (ch == '\r' || ch == '\n') {
      result.Problem = "holds a line end";
    } else if (ch == '\t') {
      result.Problem = "holds a tab";
    } else if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) {
      result.Problem = "holds the control character " + HexCode(ch);
    } else if (const int code = UnicodeToCp437(ch); code < 0) {
      std::string shown;
      AppendUtf8(shown, ch);
      result.Problem = "holds the character \"" + shown + "\" (" + HexCode(ch) +
                       "), which the program's character set (code page 437) does not have";
    } else if (code < 0x20 || code == 0x7F) {
      std::string shown;
      AppendUtf8(shown, ch);
      result.Problem = "holds the character \"" + shown + "\" (" + HexCode(ch) +
                       "), which code page 437 has only among its control codes";
    } else {
      result.Text += static_cast<char>(code);
      continue;
    }
    result.Text.clear();
    return result;
  }
  return result;
}

std::string PrintableText(std::string_view utf8) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t ch;
    // One '?' per byte that cannot be decoded, then another try at the next byte. Line ends and
    // tabs also become '?', so the result stays on one line.
    if (!DecodeUtf8At(utf8, pos, ch)) {
      out += '?';
      ++pos;
    } else if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) {
      out += '?';
    } else {
      AppendUtf8(out, ch);
    }
  }
  return out;
}

// Plans the rows in file order. m is only read, so a racing name is looked up both among the
// regatta's entries and among the earlier rows of this table. plan.Rows gets one row for each
// record, refused or not; plan.Added gets only the accepted ones.
EntriesImport PlanEntriesImport(const RegattaModel& m, const CsvTable& table) {
  EntriesImport plan;
  static const std::vector<std::string> taken = {"racer",
                                                 "class",
                                                 "sail",
                                                 "yacht type",
                                                 "handicap",
                                                 "phrf",
                                                 "tcf",
                                                 "last name",
                                                 "first name",
                                                 "yacht name",
                                                 "crew",
                                                 "portsmouth",
                                                 "portsmouth light",
                                                 "portsmouth medium",
                                                 "portsmouth heavy",
                                                 "portsmouth multihull"};
  const ColumnMap columns =
      MapColumns(table, ExportKind::Entries, "entries", taken, {"racer", "class"});
  if (!columns.Problem.empty()) {
    plan.Problem = columns.Problem;
    return plan;
  }
  plan.Columns = columns.Columns;
  const std::string regatta = PrintableText(Cp437ToUtf8(m.RegattaName.View()));
  std::map<std::string, int> rows_of;  // racing name -> the first row that gave it

  for (const CsvRecord& record : table.Records) {
    RowFields f(columns, record);
    ImportRow row;
    row.Row = record.Row;
    Entry e;
    // Read first, so that on the next line a problem can only be the racing name's own and the raw
    // text is shown in its place.
    e.RacerName = f.Upper("racer", 15);
    row.RacerName = f.Problem().empty() ? Cp437ToUtf8(e.RacerName.View()) : f.Raw("racer");
    const std::string class_text = f.Text("class", 2);
    e.SailNumber = f.Text("sail", 10);
    e.YachtType = f.Upper("yacht type", 15);
    const std::string handicap = f.Text("handicap", 29);
    e.LastName = f.Text("last name", 15);
    e.FirstName = f.Text("first name", 15);
    e.YachtName = f.Text("yacht name", 15);
    e.CrewName = f.Text("crew", 30);
    const int c = ClassNumber(class_text);
    const bool portsmouth_class = ClassScoringSystem(m, c) == ScoringSystem::Portsmouth;
    // The entries file writer keeps five characters of each number of a Portsmouth class.
    Numbers n = ReadNumbers(f, portsmouth_class ? 5 : 6);

    const std::string racer = e.RacerName.str();
    if (f.Problem().empty()) {
      if (racer.empty()) {
        f.Refuse("there is no racer name");
      } else {
        for (int i = 1; i <= m.EntryCount; ++i) {
          if (m.Entries[i].RacerName == racer) {
            f.Refuse("already entered in regatta " + regatta);
            row.AlreadyThere = true;
            break;
          }
        }
        if (const auto earlier = rows_of.find(racer); earlier != rows_of.end())
          f.Refuse("the same racing name as " + RowText(earlier->second));
      }
    }
    // emplace keeps the first row for a name, so a third row with it still points to the first.
    // Refused rows count too: a later row with the same name is refused even if the first is not
    // added.
    if (!racer.empty()) rows_of.emplace(racer, record.Row);
    if (f.Problem().empty()) {
      if (class_text.empty()) {
        f.Refuse("there is no class");
      } else if (c == 0) {
        f.Refuse("the class " + Quoted(class_text) + " is no class number (1 to 12, or A, B, C)");
      } else if (!ClassInUse(m, c)) {
        f.Refuse("class " + ClassLabel(c) + " is not in use in regatta " + regatta);
      }
    }
    if (f.Problem().empty()) {
      const ScoringSystem system = ClassScoringSystem(m, c);
      CheckNumbers(f, n, system == ScoringSystem::TimeOnDistance,
                   system == ScoringSystem::TimeOnTime, portsmouth_class);
      if (f.Problem().empty()) PlaceHandicap(f, m, c, handicap, n);
      // Numbers 2 to 5 are searched. A row with no Portsmouth number at all passes; one with only
      // a heavy number does not, as there is no default to fill the others from.
      if (f.Problem().empty() && portsmouth_class && n.Portsmouth[1].empty() &&
          std::any_of(n.Portsmouth + 2, n.Portsmouth + 6, [](const auto& s) { return !s.empty(); }))
        f.Refuse("the portsmouth numbers have no default number (column \"portsmouth\")");
    }
    // Counts rows already accepted in this plan: with two places left, the third good row is
    // refused.
    if (f.Problem().empty() && m.EntryCount + static_cast<int>(plan.Added.size()) >= MaxEntries)
      f.Refuse("the regatta holds " + std::to_string(MaxEntries) + " entries at most");

    row.Problem = f.Problem();
    if (row.Added()) {
      e.EntryClass = c;
      e.EntryClassName = m.ClassName[c];
      e.PhrfNumber = n.Phrf;
      e.TcfNumber = n.Tcf;
      // Done only after the agreement and default checks, which need to see what the file really
      // gave.
      FillPortsmouthGaps(n.Portsmouth);
      for (int k = 1; k <= 5; ++k) e.PortsmouthNumbers[k] = n.Portsmouth[k];
      for (int r = 1; r <= MaxRaces; ++r) e.RaceMark[r] = 'x';
      // Last, because it is derived from the class and numbers set above. The file's own handicap
      // text is not stored.
      e.HandicapText = DeriveHandicapText(m, e);
      plan.Added.push_back(e);
    }
    plan.Rows.push_back(std::move(row));
  }
  return plan;
}

// Works like PlanEntriesImport with two differences: only the last name is required, and no known
// column is left over as NotImported. existing serves the search for duplicates, record_count the
// size limit.
SkippersImport PlanSkippersImport(const std::vector<Skipper>& existing, int record_count,
                                  const CsvTable& table) {
  SkippersImport plan;
  const std::vector<std::string> taken = ExportHeader(ExportKind::Skippers);
  const ColumnMap columns =
      MapColumns(table, ExportKind::Skippers, "skippers", taken, {"last name"});
  if (!columns.Problem.empty()) {
    plan.Problem = columns.Problem;
    return plan;
  }
  plan.Columns = columns.Columns;
  std::map<std::string, int> rows_of;

  for (const CsvRecord& record : table.Records) {
    RowFields f(columns, record);
    ImportRow row;
    row.Row = record.Row;
    Skipper s;
    s.RacerName = f.Upper("racer", 15);
    // Noted now because later fields may add a problem of their own, which must not make the
    // racing name count as unread.
    const bool racer_read = f.Problem().empty();
    s.LastName = f.Text("last name", 15);
    s.FirstName = f.Text("first name", 15);
    s.CrewName = f.Text("crew", 30);
    s.StreetLine1 = f.Text("street 1", 35);
    s.StreetLine2 = f.Text("street 2", 35);
    s.City = f.Text("city", 25);
    s.State = f.Upper("state", 2);
    s.ZipCode = f.Text("zip code", 10);
    s.HomePhone = f.Text("home phone", 13);
    s.BusinessPhone = f.Text("business phone", 13);
    s.YachtType = f.Upper("yacht type", 15);
    s.YachtName = f.Text("yacht name", 15);
    s.SailNumber = f.Text("sail", 10);
    const Numbers n = ReadNumbers(f, 6);
    // A row without a racing name gets one from MakeRacingName once the fields above are read; the
    // duplicate checks then use that name.
    if (s.RacerName.Empty() && !s.LastName.Empty()) MakeRacingName(s);
    const std::string racer = s.RacerName.str();
    row.RacerName = racer_read ? Cp437ToUtf8(racer) : f.Raw("racer");

    if (f.Problem().empty()) {
      if (s.LastName.Empty()) {
        f.Refuse("there is no last name (a record without one counts as deleted)");
      } else if (s.LastName == "|") {
        f.Refuse("the last name \"|\" marks a record for the next sort to drop");
      } else {
        for (const Skipper& old : existing) {
          // Records with an empty or "|" last name do not count, so a racing name used only by
          // them is free again.
          if (!old.LastName.Empty() && !(old.LastName == "|") && old.RacerName == racer) {
            f.Refuse("already in the skipper file");
            row.AlreadyThere = true;
            break;
          }
        }
        if (const auto earlier = rows_of.find(racer); earlier != rows_of.end())
          f.Refuse("the same racing name as " + RowText(earlier->second));
      }
    }
    if (!racer.empty()) rows_of.emplace(racer, record.Row);
    // A skipper belongs to no class here, so each number given must be usable for scoring,
    // whichever system it is for.
    if (f.Problem().empty()) CheckNumbers(f, n, true, true, true);
    if (f.Problem().empty() && record_count + static_cast<int>(plan.Added.size()) >= SkipperSortMax)
      f.Refuse("the skipper file holds " + std::to_string(SkipperSortMax) + " records at most");

    row.Problem = f.Problem();
    if (row.Added()) {
      // Gaps in the Portsmouth numbers stay empty in a skipper record, unlike in an entry.
      s.PhrfNumber = n.Phrf;
      s.TcfNumber = n.Tcf;
      for (int k = 1; k <= 5; ++k) s.PortsmouthNumbers[k] = n.Portsmouth[k];
      plan.Added.push_back(s);
    }
    plan.Rows.push_back(std::move(row));
  }
  return plan;
}

}  // namespace kx
