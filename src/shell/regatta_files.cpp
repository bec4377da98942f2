/*
 * Converts the regatta model to and from two files of fixed-size binary records: one record for
 * the event, and one per entry. Encode and Decode place each field by its byte offset; the load
 * and save functions read or replace whole files around them. EntriesAreWholeFile links the two
 * directions: loading sets it only when all records are in memory, and saving entries refuses
 * without it. Saving entries also tidies the model and recomputes RaceTopPosition, which belongs
 * to the event record, so the new values reach the disk only with a later event save.
 */
#include "shell/regatta_files.hpp"

#include <string>

#include "base/errors.hpp"
#include "base/numbers.hpp"
#include "base/record_file.hpp"
#include "shell/data_files.hpp"
#include "shell/program.hpp"

namespace kx {

namespace {

// EventRecord offsets.
constexpr size_t kTitle = 0, kDate = 51, kRaceDate = 72, kDistance = 288, kWind = 2880,
                 kClassName = 3744, kClassSystem = 3972, kStartTime = 3996, kTopPosition = 6588;
// Ordered by class, then race: 216 bytes per class are 24 races of 9. Class 2, race 3 is at 288 +
// 216 + 18 = 522. Twelve classes end at 2880, where kWind begins, so a changed stride or limit
// would run into the next block.
size_t DistanceAt(int c, int r) {
  return kDistance + 216 * (c - 1) + 9 * (r - 1);
}
// 72 bytes per class are 24 races of 3; twelve classes end at 2880 + 864 = 3744, where the class
// names start.
size_t WindAt(int c, int r) {
  return kWind + 72 * (c - 1) + 3 * (r - 1);
}
size_t StartAt(int c, int r) {
  return kStartTime + 216 * (c - 1) + 9 * (r - 1);
}

// EntryRecord offsets.
constexpr size_t kNumber = 0, kRacer = 2, kYachtType = 18, kClass = 34, kClassNameE = 36,
                 kSail = 55, kPhrf = 66, kTcf = 73, kPortsmouth = 80, kRaceHandicap = 115,
                 kFinish = EntryRecord::FinishOffset(1), kReserved = 499, kLast = 643, kFirst = 659,
                 kYachtName = 675, kCrew = 691;

template <int N>
void Get(StrN<N>& field, const uint8_t* in, size_t offset) {
  field = StrN<N>::Decode(in + offset);
}
template <int N>
void Put(const StrN<N>& field, uint8_t* out, size_t offset) {
  field.EncodeTo(out + offset);
}

// A new name is cut to 8 characters when it is typed; a longer name chosen from the list (a file
// copied in from elsewhere) is used whole, so the file listed is the file opened.
std::string RegattaFileName(const Program& p, const char* ext) {
  return p.model.RegattaName.str() + ext;
}

}  // namespace

void EventRecord::Encode(const RegattaModel& m, uint8_t* out) {
  // Bytes that no field writes are then zero and not whatever the buffer held.
  std::fill(out, out + Size, 0);
  Put(m.EventTitle, out, kTitle);
  Put(m.EventDate, out, kDate);
  for (int r = 1; r <= MaxRaces; ++r) {
    Put(m.RaceDate[r], out, kRaceDate + 9 * (r - 1));
    PutInt16(out + kTopPosition + 2 * (r - 1), m.RaceTopPosition[r]);
  }
  for (int c = 1; c <= MaxClasses; ++c) {
    Put(m.ClassName[c], out, kClassName + 19 * (c - 1));
    Put(m.ClassSystem[c], out, kClassSystem + 2 * (c - 1));
    for (int r = 1; r <= MaxRaces; ++r) {
      Put(m.StartTime[c][r], out, StartAt(c, r));
      Put(m.RaceDistance[c][r], out, DistanceAt(c, r));
      Put(m.WindSpeed[c][r], out, WindAt(c, r));
    }
  }
}

void EventRecord::Decode(const uint8_t* in, RegattaModel& m) {
  Get(m.EventTitle, in, kTitle);
  Get(m.EventDate, in, kDate);
  for (int r = 1; r <= MaxRaces; ++r) {
    m.RaceTopPosition[r] = GetInt16(in + kTopPosition + 2 * (r - 1));
    Get(m.RaceDate[r], in, kRaceDate + 9 * (r - 1));
  }
  for (int c = 1; c <= MaxClasses; ++c) {
    Get(m.ClassName[c], in, kClassName + 19 * (c - 1));
    Get(m.ClassSystem[c], in, kClassSystem + 2 * (c - 1));
    // Files from before the letters were used hold digits.
    static constexpr char kLegacy[] = {'H', 'R', 'F', 'T'};
    // '1' to '4' select index 0 to 3, so "3" becomes "F". Any other text stays as read, and the
    // next event save writes the letter.
    char letter = m.ClassSystem[c].First();
    if (m.ClassSystem[c].Length() == 1 && letter >= '1' && letter <= '4')
      m.ClassSystem[c] = std::string(1, kLegacy[letter - '1']);
    for (int r = 1; r <= MaxRaces; ++r) {
      Get(m.StartTime[c][r], in, StartAt(c, r));
      Get(m.RaceDistance[c][r], in, DistanceAt(c, r));
      Get(m.WindSpeed[c][r], in, WindAt(c, r));
    }
  }
}

// The number stored is the parameter; e.EntryNumber is not read. HandicapText has no place in the
// record, so SaveEntriesFile first copies it to the fields that do.
void EntryRecord::Encode(const Entry& e, int entry_number, uint8_t* out) {
  std::fill(out, out + Size, 0);
  PutInt16(out + kNumber, entry_number);
  Put(e.RacerName, out, kRacer);
  Put(e.YachtType, out, kYachtType);
  PutInt16(out + kClass, e.EntryClass);
  Put(e.EntryClassName, out, kClassNameE);
  Put(e.SailNumber, out, kSail);
  Put(e.PhrfNumber, out, kPhrf);
  Put(e.TcfNumber, out, kTcf);
  for (int k = 1; k <= 5; ++k) Put(e.PortsmouthNumbers[k], out, kPortsmouth + 7 * (k - 1));
  for (int r = 1; r <= MaxRaces; ++r) {
    Put(e.RaceHandicap[r], out, kRaceHandicap + 7 * (r - 1));
    Put(e.FinishEntry[r], out, kFinish + 9 * (r - 1));
  }
  // kReserved .. kLast: 24 reals, all zero (left as filled above).
  static_assert(kReserved + 24 * 6 == kLast);
  Put(e.LastName, out, kLast);
  Put(e.FirstName, out, kFirst);
  Put(e.YachtName, out, kYachtName);
  Put(e.CrewName, out, kCrew);
}

// Leaves HandicapText alone; LoadEntriesFile derives it after this call.
void EntryRecord::Decode(const uint8_t* in, Entry& e) {
  e.EntryNumber = GetInt16(in + kNumber);
  Get(e.RacerName, in, kRacer);
  Get(e.YachtType, in, kYachtType);
  e.EntryClass = GetInt16(in + kClass);
  Get(e.EntryClassName, in, kClassNameE);
  Get(e.SailNumber, in, kSail);
  Get(e.PhrfNumber, in, kPhrf);
  Get(e.TcfNumber, in, kTcf);
  Get(e.LastName, in, kLast);
  Get(e.FirstName, in, kFirst);
  Get(e.YachtName, in, kYachtName);
  Get(e.CrewName, in, kCrew);
  for (int k = 1; k <= 5; ++k) Get(e.PortsmouthNumbers[k], in, kPortsmouth + 7 * (k - 1));
  for (int r = 1; r <= MaxRaces; ++r) {
    Get(e.FinishEntry[r], in, kFinish + 9 * (r - 1));
    Get(e.RaceHandicap[r], in, kRaceHandicap + 7 * (r - 1));
  }
}

bool IsStoredFinishCharacter(char ch) {
  // Colons, blanks and small letters other than 'r' fail, so SaveEntriesFile keeps "02:21:20" as
  // "022120" and "dnf" as an empty text.
  if (ch == '.' || ch == 'r' || (ch >= '0' && ch <= '9')) return true;
  switch (ch) {
    case 'B':  // BFD, OCS and UFD of today's rules
    case 'C':
    case 'D':
    case 'E':
    case 'F':
    case 'M':
    case 'N':
    case 'O':
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
    case 'T':
    case 'U':
      return true;
    default:
      return false;
  }
}

std::filesystem::path EventFilePath(const Program& p) {
  return ResolveName(p.dir, RegattaFileName(p, EventFileExtension));
}
std::filesystem::path EntriesFilePath(const Program& p) {
  return ResolveName(p.dir, RegattaFileName(p, EntriesFileExtension));
}

void LoadEventFile(Program& p) {
  auto file = EventFilePath(p);
  CreateIfMissing(file, "LoadEventFile");
  Bytes data = ReadWholeFile(file, "LoadEventFile");
  // A file just created is empty, and the model then keeps what it held: the event part must be
  // reset beforehand if it is to start blank.
  if (data.empty()) return;
  // A longer file is accepted and only its first record is read. EventFileProblem tests for the
  // same shortfall, so a screen can tell the user before this throws.
  if (data.size() < EventRecord::Size) throw RuntimeError(100, "LoadEventFile");
  EventRecord::Decode(data.data(), p.model);
}

FileNotice EventFileProblem(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // A missing file gives no notice because LoadEventFile creates it, and an empty one because it
  // is accepted there.
  if (ec || size == 0 || size >= EventRecord::Size) return {};
  return {{"The event file " + file.filename().string() + " has " + std::to_string(size) +
               " bytes, less than one record of " + std::to_string(EventRecord::Size) + ".",
           "The regatta cannot be opened. The file is left as it is, for repair."}};
}

void SaveEventFile(Program& p) {
  Bytes data(EventRecord::Size);
  EventRecord::Encode(p.model, data.data());
  // Only the read-only case is handled here; other exceptions pass to the caller.
  try {
    ReplaceFileSafely(EventFilePath(p), data, "SaveEventFile");
  } catch (const ReadOnlyFile& e) {
    ShowFileNotice(p, {{e.Message()}});
  }
}

EntriesLoad LoadEntriesFile(Program& p) {
  CopySettings(p);
  auto& m = p.model;
  m.EntryCount = 0;
  // Cleared before the file is touched, so an exception or an early return below leaves
  // SaveEntriesFile refusing to write.
  m.EntriesAreWholeFile = false;
  auto file = EntriesFilePath(p);
  CreateIfMissing(file, "LoadEntriesFile");
  Bytes data = ReadWholeFile(file, "LoadEntriesFile");
  const size_t records = data.size() / EntryRecord::Size;
  const size_t rest = data.size() % EntryRecord::Size;
  const std::string name = file.filename().string();

  int slot = 0;
  for (size_t k = 0; k < records; ++k) {
    const uint8_t* in = data.data() + k * EntryRecord::Size;
    const int entry_class = GetInt16(in + kClass);
    // Skipped records take no slot, so the limit below counts only the racers that would be
    // loaded.
    if (!m.LoadAllClasses && entry_class != m.SelectedClass) continue;
    // Tested before a slot is taken: exactly MaxEntries racers still load, and one more empties
    // the model.
    if (slot == MaxEntries) {
      // More racers than the model holds: load none rather than a part that a save would cut.
      ResetEntries(m);
      m.EntryCount = 0;
      return {EntriesLoadOutcome::TooManyRacers,
              {{"The entries file " + name + " holds more than " + std::to_string(MaxEntries) +
                    " racers" + (m.LoadAllClasses ? "" : " of this class") + ".",
                "This program holds at most " + std::to_string(MaxEntries) +
                    ", so the entries are not loaded.",
                "The file is left as it is."}}};
    }
    Entry& e = m.Entries[++slot];
    EntryRecord::Decode(in, e);
    auto& pn = e.PortsmouthNumbers;
    // Number 5 copies number 4, so it has to wait until 2 to 4 are filled. "95.2", "", "93.1", "",
    // "" becomes 95.2, 95.2, 93.1, 95.2, 95.2.
    for (int n = 2; n <= 4; ++n)
      if (pn[n].Empty()) pn[n] = pn[1];
    if (pn[5].Empty()) pn[5] = pn[4];
    e.HandicapText = DeriveHandicapText(m, e);
  }
  m.EntryCount = slot;
  if (rest != 0) {
    return {EntriesLoadOutcome::PartialRecord,
            {{"The entries file " + name + " ends in a partial record of " + std::to_string(rest) +
                  " bytes.",
              "The " + std::to_string(records) + " whole records are loaded, but changes",
              "to the entries are not saved, so that nothing in the file is lost.",
              "Keep a copy of the file and repair it."}}};
  }
  // Stays false when one class was loaded: a save rewrites the whole file and would drop the
  // racers of the other classes.
  m.EntriesAreWholeFile = m.LoadAllClasses;
  return {};
}

void LoadEntriesFileTelling(Program& p) {
  ShowFileNotice(p, LoadEntriesFile(p).Notice);
}

EntriesSave SaveEntriesFile(Program& p) {
  auto& m = p.model;
  auto file = EntriesFilePath(p);
  // Tested before anything changes, so a refusal here leaves the model untouched as well.
  if (!m.EntriesAreWholeFile) {
    return {
        false,
        {{"The entries in memory are not the whole entries file " + file.filename().string() + ",",
          "so they are not written back: the file is left as it is."}}};
  }
  // Rebuilt from zero, so a position since corrected downwards, or one of a deleted racer, no
  // longer counts.
  for (int r = 1; r <= MaxRaces; ++r) m.RaceTopPosition[r] = 0;
  Bytes data;
  data.reserve(static_cast<size_t>(m.EntryCount) * EntryRecord::Size);
  int written = 0;
  for (int i = 1; i <= m.EntryCount; ++i) {
    Entry& e = m.Entries[i];
    const ScoringSystem system = ClassScoringSystem(m, e.EntryClass);
    // HandicapText goes back only to the field of the class's own system, cut to 6 characters;
    // handicaps for the other systems keep their values.
    if (system == ScoringSystem::TimeOnDistance) e.PhrfNumber = e.HandicapText.View().substr(0, 6);
    if (system == ScoringSystem::TimeOnTime) e.TcfNumber = e.HandicapText.View().substr(0, 6);
    if (system == ScoringSystem::Portsmouth) SplitPortsmouthText(m, i);
    // Finishes are cleaned in memory too, and before positions are read from them below.
    for (int r = 1; r <= MaxRaces; ++r) {
      std::string kept;
      for (char ch : e.FinishEntry[r].View())
        if (IsStoredFinishCharacter(ch)) kept += ch;
      if (kept != e.FinishEntry[r].View()) e.FinishEntry[r] = kept;
    }
    // A racer with an empty name is deleted: left out, and the rest numbered by file place.
    if (e.RacerName.Empty()) continue;
    // Each race keeps the highest position over all classes scored this way: 4, 7 and 5 give 7.
    if (ScoredByPosition(system)) {
      for (int r = 1; r <= MaxRaces; ++r) {
        int position = ReadWholeNumber(e.FinishEntry[r].View());
        if (position > m.RaceTopPosition[r]) m.RaceTopPosition[r] = position;
      }
    }
    // If the second of four racers has no name, slots 1, 3 and 4 are written as 1, 2 and 3. The
    // slots and EntryCount stay as they are.
    e.EntryNumber = ++written;
    data.resize(data.size() + EntryRecord::Size);
    EntryRecord::Encode(e, written, data.data() + data.size() - EntryRecord::Size);
  }
  try {
    ReplaceFileSafely(file, data, "SaveEntriesFile");
  } catch (const ReadOnlyFile& e) {
    // The model keeps its tidied fields and new numbers although the file was not written.
    return {false, {{e.Message()}}};
  }
  return {true, {}};
}

// The caller gets only yes or no; the reason has been shown by then.
bool SaveEntriesFileTelling(Program& p) {
  const EntriesSave save = SaveEntriesFile(p);
  ShowFileNotice(p, save.Notice);
  return save.Written;
}

void SplitPortsmouthText(RegattaModel& m, int entry) {
  Entry& e = m.Entries[entry];
  std::string parts[6];  // 1..5 used; a sixth part and beyond is dropped
  int current = 1;
  // A separator moves on to the next part; other characters are ignored and do not separate.
  // "95.2/93.1,,88" gives 95.2, 93.1, empty, 88, empty, and the empty ones are then filled with
  // 95.2 and 88.
  for (char ch : e.HandicapText.View()) {
    if (ch == '.' || (ch >= '0' && ch <= '9')) {
      // current is tested first because parts has no index 6. Characters past the fifth are
      // dropped: "123.45" becomes "123.4".
      if (current <= 5 && parts[current].size() < 5) parts[current] += ch;
    } else if (ch == ',' || ch == '-' || ch == '/' || ch == ':' || ch == ';') {
      ++current;
      if (current > 5) current = 6;
    }
  }
  // The same filling rule as in LoadEntriesFile. A text without digits or points leaves all five
  // empty.
  for (int k = 2; k <= 4; ++k)
    if (parts[k].empty()) parts[k] = parts[1];
  if (parts[5].empty()) parts[5] = parts[4];
  for (int k = 1; k <= 5; ++k) e.PortsmouthNumbers[k] = parts[k];
}

}  // namespace kx
