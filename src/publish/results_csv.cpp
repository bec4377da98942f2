/*
 * Builds CSV text along two paths that share CsvRow and CsvField, which turn CP437 fields into
 * UTF-8. ResultsCsv gathers rows in the order its Add methods are called, and Text writes the
 * header only at the end, since its width depends on the standings added. Both Add methods read
 * the selected class and its scores as they stand at the call, so a class must be added while it
 * is selected and scored. ExportCsv instead makes its whole text in one call, from the entries in
 * the model or the records of a file on disk.
 */
#include "publish/results_csv.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/cp437.hpp"
#include "base/numbers.hpp"
#include "handicaps/handicap_file.hpp"
#include "publish/result_values.hpp"
#include "scoring/printouts.hpp"
#include "scoring/scoring_prompts.hpp"
#include "scoring/standings.hpp"
#include "scoring/time_text.hpp"
#include "shell/program.hpp"
#include "skippers/skipper_file.hpp"

namespace kx {

namespace {

// AddRace and AddStandings fill these twelve fields by place, not by name, so a column added or
// moved here must change in both.
const char* const kResultColumns[] = {"class",     "race",     "position", "racer",
                                      "sail",      "handicap", "finish",   "elapsed",
                                      "corrected", "points",   "code",     "total"};

// The whole file at path, or nothing when there is none: the export never creates one.
std::string ReadIfPresent(const std::filesystem::path& path) {
  // With an error_code the test returns false instead of throwing, so a path that cannot be
  // examined also gives "". Binary mode keeps record bytes from being translated as line ends.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Steps through data in units of Record::Size; a partial record at the end fails the loop test and
// is left out. Each record decodes into a fresh Item, so nothing carries over from the one before.
// When fields_of returns no fields the record is dropped, as CsvRow would write a blank line for
// it.
template <typename Record, typename Item, typename Fields>
std::string RecordsCsv(const std::string& data, const Fields& fields_of) {
  std::string text;
  for (size_t at = 0; at + Record::Size <= data.size(); at += Record::Size) {
    Item item{};
    Record::Decode(reinterpret_cast<const uint8_t*>(data.data() + at), item);
    const std::vector<std::string> fields = fields_of(item);
    if (!fields.empty()) text += CsvRow(fields);
  }
  return text;
}

void AddPortsmouth(std::vector<std::string>& fields, const Array1<StrN<6>, 5>& numbers) {
  for (int k = 1; k <= 5; ++k) fields.push_back(numbers[k].str());
}

const char* const kPortsmouthColumns[] = {"portsmouth", "portsmouth light", "portsmouth medium",
                                          "portsmouth heavy", "portsmouth multihull"};

}  // namespace

std::string CsvField(std::string_view cp437_text) {
  const std::string text = Cp437ToUtf8(cp437_text);
  // Searching byte by byte works on UTF-8 because no byte of a multi-byte character equals an
  // ASCII one. A field such as 12" mast comes out as "12"" mast".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvRow(const std::vector<std::string>& cp437_fields) {
  std::string row;
  for (size_t k = 0; k < cp437_fields.size(); ++k)
    row += (k == 0 ? "" : ",") + CsvField(cp437_fields[k]);
  return row + "\r\n";
}

void ResultsCsv::AddRace(const Program& p, const ScoringRunState& s) {
  if (ScoredByPosition(s.System)) return;
  const auto& m = p.model;
  const int race = s.Choices.ScoredRace;
  for (int i = 1; i <= m.EntryCount; ++i) {
    const EntryScoring& w = s.Work[i];
    if (!p.report.PrintDncs && w.RacePenaltyCode == "DNC") continue;
    const Entry& e = m.Entries[i];
    const bool penalised = !w.RacePenaltyCode.Empty();
    // A penalised entry shows no finish or times but keeps its handicap and points; one-design by
    // time keeps the finish and blanks only the elapsed and corrected times.
    const bool no_times = penalised || s.System == ScoringSystem::OneDesignByTime;
    // The callback reads scores from the model, not from the rows written, so leaving out a DNC
    // above does not change what PositionLabel sees.
    const int position = PositionLabel(i, [&](int k) { return m.Entries[k].RaceScore[race]; });
    // The code field also names the adjustments that changed the points ("DNF DPI", "ZFP").
    std::string code = w.RacePenaltyCode.str();
    std::string adjusted = AdjustmentCodesText(w, race);
    // Each pass shortens the text, so the loop ends: "ZFP and DPI" becomes "ZFP DPI". With average
    // redress and the code "DNF" the field then reads "DNF ZFP DPI RDG".
    for (size_t at; (at = adjusted.find(" and ")) != std::string::npos;)
      adjusted.replace(at, 5, " ");
    if (w.AverageRedress[race]) adjusted += adjusted.empty() ? "RDG" : " RDG";
    if (!adjusted.empty()) code += (code.empty() ? "" : " ") + adjusted;
    rows_.push_back({m.ClassName[m.SelectedClass].str(), std::to_string(race),
                     std::to_string(position), e.RacerName.str(), e.SailNumber.str(),
                     HandicapValueText(s.System, w.HandicapUsed),
                     penalised ? "" : FinishValueText(e.FinishEntry[race].View()),
                     no_times ? "" : ElapsedTimeText(w.ElapsedTime),
                     no_times ? "" : CorrectedValueText(w.CorrectedTime),
                     DecimalText(e.RaceScore[race], 2), code, ""});
  }
}

// Entries and Work are read at the same index, so both must be in the same order at the call. The
// six blanks stand for handicap to code and keep the total in the twelfth column.
void ResultsCsv::AddStandings(const Program& p, const ScoringRunState& s) {
  const auto& m = p.model;
  const int races = s.Choices.RacesToScore;
  // Classes may score different numbers of races and the largest sets the header: 5 and then 7
  // give "race 1" to "race 7".
  race_columns_ = std::max(race_columns_, races);
  for (int pos = 1; pos <= m.EntryCount; ++pos) {
    const Entry& e = m.Entries[pos];
    std::vector<std::string> row{m.ClassName[m.SelectedClass].str(),
                                 "standings",
                                 std::to_string(StandingsPosition(s, pos)),
                                 e.RacerName.str(),
                                 e.SailNumber.str(),
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 DecimalText(s.Work[pos].CountedTotal, 2)};
    for (int r = 1; r <= races; ++r)
      row.push_back(StandingsCellText(e.RaceScore[r], StandingsMark(e, s.Work[pos], r)));
    rows_.push_back(std::move(row));
  }
}

std::string ResultsCsv::Text() const {
  std::vector<std::string> header(std::begin(kResultColumns), std::end(kResultColumns));
  for (int r = 1; r <= race_columns_; ++r) header.push_back("race " + std::to_string(r));
  std::string text = CsvRow(header);
  for (const auto& row : rows_) text += CsvRow(row);
  return text;
}

// ExportCsv writes its fields in this same order, so the two must change together. The entry and
// skipper imports match columns by name, so a renamed column would no longer be recognised there.
std::vector<std::string> ExportHeader(ExportKind kind) {
  std::vector<std::string> header;
  switch (kind) {
    case ExportKind::Entries:
      header = {"entry", "racer",    "yacht type", "class", "class name",
                "sail",  "handicap", "phrf",       "tcf"};
      header.insert(header.end(), std::begin(kPortsmouthColumns), std::end(kPortsmouthColumns));
      header.insert(header.end(), {"last name", "first name", "yacht name", "crew"});
      for (int r = 1; r <= MaxRaces; ++r) header.push_back("finish " + std::to_string(r));
      break;
    case ExportKind::Skippers:
      header = {"last name",  "first name", "racer",          "crew",
                "street 1",   "street 2",   "city",           "state",
                "zip code",   "home phone", "business phone", "yacht type",
                "yacht name", "sail",       "phrf",           "tcf"};
      header.insert(header.end(), std::begin(kPortsmouthColumns), std::end(kPortsmouthColumns));
      break;
    case ExportKind::Handicaps:
      header = {"yacht type", "phrf", "tcf"};
      header.insert(header.end(), std::begin(kPortsmouthColumns), std::end(kPortsmouthColumns));
      break;
  }
  return header;
}

std::string ExportCsv(Program& p, ExportKind kind) {
  // The header goes in first, so with no entries, or no skipper or handicap file, it is the whole
  // result.
  std::string text = CsvRow(ExportHeader(kind));
  switch (kind) {
    case ExportKind::Entries:
      for (int i = 1; i <= p.model.EntryCount; ++i) {
        const Entry& e = p.model.Entries[i];
        std::vector<std::string> f{
            std::to_string(e.EntryNumber), e.RacerName.str(),      e.YachtType.str(),
            std::to_string(e.EntryClass),  e.EntryClassName.str(), e.SailNumber.str(),
            e.HandicapText.str(),          e.PhrfNumber.str(),     e.TcfNumber.str()};
        AddPortsmouth(f, e.PortsmouthNumbers);
        f.insert(f.end(),
                 {e.LastName.str(), e.FirstName.str(), e.YachtName.str(), e.CrewName.str()});
        // Finishes go out as stored, without the colons FinishValueText adds, and all MaxRaces
        // columns are filled to match the header.
        for (int r = 1; r <= MaxRaces; ++r) f.push_back(e.FinishEntry[r].str());
        text += CsvRow(f);
      }
      break;
    case ExportKind::Skippers:
      text += RecordsCsv<SkipperRecord, Skipper>(
          ReadIfPresent(SkipperFilePath(p)), [](const Skipper& s) {
            if (s.LastName.Empty()) return std::vector<std::string>{};  // a deleted record
            std::vector<std::string> f{
                s.LastName.str(),    s.FirstName.str(),   s.RacerName.str(),     s.CrewName.str(),
                s.StreetLine1.str(), s.StreetLine2.str(), s.City.str(),          s.State.str(),
                s.ZipCode.str(),     s.HomePhone.str(),   s.BusinessPhone.str(), s.YachtType.str(),
                s.YachtName.str(),   s.SailNumber.str(),  s.PhrfNumber.str(),    s.TcfNumber.str()};
            AddPortsmouth(f, s.PortsmouthNumbers);
            return f;
          });
      break;
    case ExportKind::Handicaps:
      text += RecordsCsv<HandicapRecord, HandicapItem>(
          ReadIfPresent(HandicapFilePath(p)), [](const HandicapItem& h) {
            std::vector<std::string> f{h.YachtType.str(), h.PhrfNumber.str(), h.TcfNumber.str()};
            AddPortsmouth(f, h.PortsmouthNumbers);
            return f;
          });
      break;
  }
  return text;
}

}  // namespace kx
